// Borders of a layer: the ornament border with its contour (sizes, bands,
// tiling from the corner, the dialog's preview, confirm and cancel) and the
// relief outline with its ring contrasts and its outer frame.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "decor/Controls.h"
#include "decor/windows/ReliefOutlineWindow.h"
#include "decor/windows/OrnamentBorderWindow.h"
#include "tests/decor/DecorationFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// Blends one channel of src over dst at opacity a. The 127 added before the division rounds to the
// nearest value: Over(255, 51, 128) is (13005 + 26112 + 127) / 255 = 153.
int Over(int src, int a, int dst) { return (src * a + dst * (255 - a) + 127) / 255; }

// Ornament N: an 8 x 8 tile; pat2 tells each pixel's place (red column,
// green row), the others are plain.
TBitmap32 Ornament(int n) {
  return lvxtest::MakeBitmap32(8, 8, [n](int x, int y) {
    if (n == 2) return Color32(static_cast<uint8_t>(100 + x), static_cast<uint8_t>(100 + y), 7);
    // Every plain ornament gets its own red, 6 for the first up to 228 for the thirty-eighth,
    // which still fits in a byte, so one pixel tells which tile was used.
    return Color32(static_cast<uint8_t>(n * 6), 50, 50);
  });
}

// Writes the ornament files before a test and drives the border dialog through modalAnswer, which
// fills in the window once a menu handler opens it.
class Borders : public lvxtest::DecorationFixture {
 protected:
  void DataFiles(lvxtest::TempProgramFolder& folder) override {
    for (int n = 1; n <= OrnamentsWritten(); ++n) Save(folder, "Patterns/pat" + QString::number(n) + ".bmp", Ornament(n));
  }
  // Virtual so that a derived fixture can leave the later ornament files out.
  virtual int OrnamentsWritten() const { return 38; }

  // Starts from a fresh 600 x 400 picture and selects the new layer, because the border and relief
  // menu items work on the selection.
  TBitmapLayer* SelectedLayer(const TBitmap32& b, const TFloatRect& loc) {
    SetBackground(Plain(600, 400, 0xFFEEEEEE));
    TBitmapLayer* l = AddLayer(b, loc);
    form->SetSelection(l);
    return l;
  }
  // Runs the border dialog: the settings, then "Náhled" or "ANO".
  void RunBorder(const std::function<void(TSbor&)>& set, bool ok) {
    // Both captures are copies: modalAnswer is kept in the fixture after this call returns, when
    // the settings passed in by reference may already be gone.
    modalAnswer = [set, ok](vcl::TForm& f) {
      auto& s = static_cast<TSbor&>(f);
      set(s);
      (ok ? s.Button1 : s.Button3)->click();
      return ok ? vcl::mrNone : vcl::mrCancel;  // without "ANO" the window is closed as it stands
    };
    form->N107Click();
  }
};

// The layer grows by twice the width: 200 + 40 = 240 by 100 + 40 = 140. The picture then fills
// columns 20 to 219 and rows 20 to 119, and the contour takes the three pixels next to it, 17 to
// 19 and 220 to 222 across.
TEST_F(Borders, TheBorderGrowsTheLayerAndItsContourLiesAroundThePicture) {
  // Width 20, contour 3, a 200 x 100 layer.
  const TBitmap32 picture = Pattern(200, 100, 3);
  TBitmapLayer* l = SelectedLayer(picture, FloatRect(50, 40, 250, 140));
  RunBorder([](TSbor& s) {
    s.Wd->setValue(20);
    s.Cont->setValue(3);
    // The panels take colours with blue in the high byte and red in the low one, while bitmap
    // pixels are ARGB: 0x00FF0000 here comes out as 0xFF0000FF in the bitmap.
    s.Panel3->SetColor(0x00FF0000);  // blue
    s.Panel1->SetColor(0x0000FFFF);  // yellow
  }, true);
  const TBitmap32& b = l->Bitmap();
  ASSERT_EQ(b.Width(), 240);
  ASSERT_EQ(b.Height(), 140);
  const TColor32 border = 0xFF0000FF, contour = 0xFFFFFF00;
  // The points lie in pairs on both sides of each edge, so a contour one pixel too wide or too
  // narrow fails: 16 and 17 at the upper left, 222 and 223 at the lower right.
  const struct {
    int x, y;
    TColor32 c;
  } px[] = {{16, 16, border}, {17, 17, contour}, {19, 60, contour}, {222, 122, contour}, {223, 123, border},
            {120, 17, contour}, {120, 16, border}, {0, 0, border}, {239, 139, border}};
  for (const auto& p : px) EXPECT_EQ(b.Pixel(p.x, p.y), p.c) << p.x << "," << p.y;
  EXPECT_EQ(b.Pixel(20, 20), picture.Pixel(0, 0));
  EXPECT_EQ(b.Pixel(219, 119), picture.Pixel(199, 99));
  // The layer's rectangle grows by 40 to the right and downwards.
  EXPECT_EQ(l->Location(), FloatRect(50, 40, 290, 180));
  EXPECT_EQ(form->Selection, l);
  EXPECT_EQ(form->UndoRecord.Kind, "geom");
  // Undo has to bring back the bitmap and the rectangle together; with only one of them restored
  // the layer would be shown stretched.
  form->N17Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), picture));
  EXPECT_EQ(l->Location(), FloatRect(50, 40, 250, 140));
}

TEST_F(Borders, TheContourNeverReachesOutOfTheBorder) {
  // Contour 0 leaves none; a contour wider than the border minus one is cut
  // to it, whatever the up-down holds.
  for (auto [cont, firstContourColumn] : {std::pair{0, -1}, {25, 1}}) {
    SCOPED_TRACE(cont);
    TBitmapLayer* l = SelectedLayer(Plain(20, 10, 0xFF000000), FloatRect(0, 0, 20, 10));
    // The init-capture is needed because cont is a structured binding, which a lambda cannot
    // capture directly before C++20.
    RunBorder([cont = cont](TSbor& s) {
      s.Wd->setValue(10);
      // Raising the maximum keeps the spin box from clamping 25 by itself, so the limit under test
      // is the one applied when the border is drawn.
      s.Cont->setMaximum(1000);
      s.Cont->setValue(cont);
      s.Panel3->SetColor(0x00FF0000);
      s.Panel1->SetColor(0x0000FFFF);
    }, true);
    const TBitmap32& b = l->Bitmap();
    ASSERT_EQ(b.Width(), 40);
    // Row 15 crosses the picture's rows 10 to 19, so only the left side counts here. With contour
    // 25 and border 10 the contour is cut to 9 and covers columns 1 to 9, leaving column 0 to the
    // border.
    EXPECT_EQ(b.Pixel(0, 15), 0xFF0000FFu);
    if (firstContourColumn < 0) {
      EXPECT_EQ(b.Pixel(9, 15), 0xFF0000FFu);
    } else {
      EXPECT_EQ(b.Pixel(firstContourColumn, 15), 0xFFFFFF00u);
      EXPECT_EQ(b.Pixel(firstContourColumn - 1, 15), 0xFF0000FFu);
    }
  }
}

// The widths typed into the shown window key by key: the contour keeps the
// value the user gave it while the border width passes through smaller
// values ("3" on the way to "30", "1" on the way to "1000"); only the drawn
// contour stays inside a border narrower than it.
TEST_F(Borders, TypingTheBorderWidthKeepsTheContourWidth) {
  // The drawn contour is the smaller of 8 and the border minus one: 8 for borders of 30 and 1000,
  // but 4 for a border of 5.
  const struct {
    const char* typed;
    int border, drawnContour;
  } cases[] = {{"30", 30, 8}, {"1000", 1000, 8}, {"5", 5, 4}};
  form->show();
  QApplication::setActiveWindow(form);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TBitmapLayer* l = SelectedLayer(Plain(20, 10, 0xFF000000), FloatRect(0, 0, 20, 10));
    int contourAfterTyping = -1, borderAfterTyping = -1;
    const vcl::ModalHook hook = vcl::GetModalHook();
    // Without the hook the dialog runs its real event loop, which the typed keys need. The hook is
    // put back after the dialog closes so that the fixture's answers work again.
    vcl::SetModalHook(nullptr);
    // Queued before the menu handler is called, because that call blocks until the dialog closes;
    // the timer fires inside the dialog's own loop. The captured locals are still alive then.
    QTimer::singleShot(0, [&] {
      QApplication::setActiveWindow(Sbor);
      Sbor->Panel3->SetColor(0x00FF0000);  // blue
      Sbor->Panel1->SetColor(0x0000FFFF);  // yellow
      auto type = [](QSpinBox* box, const char* text) {
        box->setFocus();
        // The focus change must be processed first, since the keys are sent to whichever widget
        // holds the focus.
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        // Selecting the old text makes the typed digits replace it instead of being added to it.
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, text);
      };
      // The contour is typed first, so that the border's passing values have a chance to disturb
      // it.
      type(Sbor->Cont, "8");
      type(Sbor->Wd, c.typed);
      contourAfterTyping = Sbor->Cont->value();
      borderAfterTyping = Sbor->Wd->value();
      Sbor->Button1->click();  // "ANO"
    });
    form->N107Click();
    vcl::SetModalHook(hook);
    EXPECT_EQ(borderAfterTyping, c.border);
    EXPECT_EQ(contourAfterTyping, 8) << "the contour keeps the width the user gave it";
    EXPECT_EQ(Sbor->Cont->value(), 8);
    const TBitmap32& b = l->Bitmap();
    ASSERT_EQ(b.Width(), 20 + 2 * c.border);
    // Five rows into the ten-row picture, clear of the top and bottom borders. For border 30 and
    // contour 8 the checked columns are 22 and 21 on the left, 57 and 58 on the right.
    const int row = c.border + 5;
    EXPECT_EQ(b.Pixel(c.border - c.drawnContour, row), 0xFFFFFF00u) << "the contour's outer column";
    EXPECT_EQ(b.Pixel(c.border - c.drawnContour - 1, row), 0xFF0000FFu) << "the border beyond it";
    EXPECT_EQ(b.Pixel(c.border + 20 + c.drawnContour - 1, row), 0xFFFFFF00u);
    EXPECT_EQ(b.Pixel(c.border + 20 + c.drawnContour, row), 0xFF0000FFu);
  }
}

TEST_F(Borders, TheOrnamentIsTiledFromTheCorner) {
  TBitmapLayer* l = SelectedLayer(Plain(20, 12, 0xFF000000), FloatRect(0, 0, 20, 12));
  RunBorder([](TSbor& s) {
    s.Wd->setValue(10);
    s.Cont->setValue(0);
    s.CheckBox1->setChecked(true);
    // Rows count from 0 and ornament files from 1, so row 1 is pat2, the tile whose pixels tell
    // their own position.
    s.ListView1->setCurrentRow(1);  // ornament 2
  }, true);
  const TBitmap32& b = l->Bitmap();
  ASSERT_EQ(b.Width(), 40);
  ASSERT_EQ(b.Height(), 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 40; ++x) {
      // Skips the picture itself. Everywhere else the pattern runs on from the bitmap's corner
      // without restarting at a side: pixel (33, 25) must be tile pixel (1, 1), colour (101, 101,
      // 7).
      if (x >= 10 && x < 30 && y >= 10 && y < 22) continue;
      ASSERT_EQ(b.Pixel(x, y), Color32(static_cast<uint8_t>(100 + x % 8), static_cast<uint8_t>(100 + y % 8), 7))
          << x << "," << y;
    }
}

// With no layer selected, the other menu item borders the picture itself: 60 + 2 x 5 = 70 wide.
// Layers keep their coordinates although the picture's content moves by 5, and the undo step is
// "effect" instead of a layer's "geom".
TEST_F(Borders, OnThePictureTheBorderRecordsAnEffectStep) {
  const TBitmap32 picture = Pattern(60, 40, 1);
  SetBackground(picture);
  AddLayer(Plain(10, 10, 0xFFFF0000), FloatRect(5, 5, 15, 15));  // not selected: it stays where it is
  modalAnswer = [](vcl::TForm& f) {
    auto& s = static_cast<TSbor&>(f);
    s.Wd->setValue(5);
    s.Button1->click();
    return vcl::mrNone;
  };
  form->N61Click();
  ASSERT_EQ(form->Background().Width(), 70);
  EXPECT_EQ(form->Background().Pixel(5, 5), picture.Pixel(0, 0));
  EXPECT_EQ(static_cast<TPositionedLayer*>(form->Layers()[0])->Location(), FloatRect(5, 5, 15, 15));
  EXPECT_EQ(form->UndoRecord.Kind, "effect");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
}

TEST_F(Borders, PreviewsStartFromTheLayerAsItWasAndCancelPutsItBack) {
  const TBitmap32 picture = Pattern(30, 20, 2);
  TBitmapLayer* l = SelectedLayer(picture, FloatRect(10, 10, 40, 30));
  // Starts at -1 so that the final check for row 0 fails if the second dialog never runs.
  int firstRowOnSecondOpening = -1;
  modalAnswer = [&](vcl::TForm& f) {
    auto& s = static_cast<TSbor&>(f);
    s.Wd->setValue(4);
    // Any row other than the first will do; it makes the reset to row 0 at the next opening
    // visible.
    s.ListView1->setCurrentRow(5);
    s.Button3->click();
    s.Button3->click();
    // 30 + 2 x 4 = 38. A second preview built on the first would give 46.
    EXPECT_EQ(l->Bitmap().Width(), 38);  // one border, not two
    EXPECT_EQ(l->Location(), FloatRect(10, 10, 48, 38));
    s.Button2->click();
    return vcl::mrNone;
  };
  form->N107Click();
  EXPECT_TRUE(SameBitmap(l->Bitmap(), picture));
  EXPECT_EQ(l->Location(), FloatRect(10, 10, 40, 30));
  EXPECT_EQ(form->Selection, l);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  // Every opening starts at the first ornament.
  modalAnswer = [&](vcl::TForm& f) {
    firstRowOnSecondOpening = static_cast<TSbor&>(f).ListView1->currentRow();
    return vcl::mrCancel;
  };
  form->N107Click();
  EXPECT_EQ(firstRowOnSecondOpening, 0);
}

TEST_F(Borders, TheOrnamentListHoldsThirtyEightIcons) {
  ASSERT_EQ(Sbor->ListView1->count(), 38);
  EXPECT_EQ(Sbor->ListView1->item(0)->text(), "1");
  EXPECT_EQ(Sbor->ListView1->item(37)->text(), "38");
  EXPECT_FALSE(Sbor->ListView1->item(37)->icon().isNull());
}

class BordersWithFewOrnaments : public Borders {
 protected:
  // Makes pat5 the first missing file.
  int OrnamentsWritten() const override { return 4; }
};

TEST_F(BordersWithFewOrnaments, TheListEndsAtTheFirstMissingOrnamentAndAMissingOneTilesNothing) {
  EXPECT_EQ(Sbor->ListView1->count(), 4);
  TBitmapLayer* l = SelectedLayer(Plain(10, 10, 0xFF000000), FloatRect(0, 0, 10, 10));
  RunBorder([](TSbor& s) {
    s.Wd->setValue(5);
    s.Cont->setValue(0);
    s.CheckBox1->setChecked(true);
    s.ListView1->setCurrentRow(-1);  // none chosen: the first
  }, true);
  EXPECT_EQ(l->Bitmap().Pixel(0, 0), Ornament(1).Pixel(0, 0));
  // Takes the first border off again; otherwise the next one would make the layer 30 wide instead
  // of 20.
  form->N17Click();
  // Ornament 5 is missing: its margin stays empty.
  Sbor->ListView1->addItem("5");
  // Sets only the row: the width of 5 and the ornament choice carry over from the first dialog,
  // because the window keeps its controls' values between openings.
  modalAnswer = [](vcl::TForm& f) {
    auto& s = static_cast<TSbor&>(f);
    s.ListView1->setCurrentRow(4);
    s.Button1->click();
    return vcl::mrNone;
  };
  form->N107Click();
  ASSERT_EQ(l->Bitmap().Width(), 20);
  // The bitmap still grows by the border, but its margin is fully transparent.
  EXPECT_EQ(l->Bitmap().Pixel(0, 0), 0u);
}

// ---- The relief outline ----------------------------------------------------------------------

class Relief : public Borders {
 protected:
  // Runs the relief dialog on a selected grey 128 layer.
  TBitmapLayer* ReliefOn(int w, int h, int thickness, bool outer, int limit = 0) {
    // Mid grey leaves room in both directions, so white highlights and black shadows both show in
    // the red channel.
    TBitmapLayer* l = SelectedLayer(Plain(w, h, 0xFF808080), FloatRect(0, 0, float(w), float(h)));
    modalAnswer = [=](vcl::TForm& f) {
      auto& r = static_cast<TRaiser&>(f);
      r.UpDown1->setValue(thickness);
      (outer ? r.OutBor : r.InBor)->click();
      r.Gran->setValue(limit);
      r.OK->click();
      return vcl::mrNone;
    };
    form->N7Click();
    return l;
  }
};

TEST_F(Relief, RingsRunFromRaisedToSunken) {
  // Contrast falls by 2 per ring from the ring count: ring 9 of 10 has 10 - 18 = -8. The expected
  // opacities are 5.1 per unit for white and 2.55 for black, cut to whole numbers: 8 gives 40 and
  // 20. Below zero the sides swap, so the top darkens and the right side lightens.
  struct {
    const char* name;
    int w, percent, x, y, expected;
  } cases[] = {
      // 10 % of 100: ten rings with contrasts 10, 8, .., 0, .., -8.
      {"ring 0 top: white at 51", 100, 10, 50, 0, Over(255, 51, 128)},
      {"ring 0 bottom: black at 25", 100, 10, 50, 59, Over(0, 25, 128)},
      {"ring 5 has contrast 0", 100, 10, 50, 5, 128},
      {"ring 9 top: black at 20", 100, 10, 50, 9, Over(0, 20, 128)},
      {"ring 9 right: white at 40", 100, 10, 90, 30, Over(255, 40, 128)},
      {"inside the rings", 100, 10, 50, 10, 128},
      // 3 % of 1000: thirty rings, 30 down to -28.
      {"ring 15 of 30 is not drawn", 1000, 3, 500, 15, 128},
      {"ring 29 top: black at 71", 1000, 3, 500, 29, Over(0, 71, 128)},
      {"ring 0 of 30: white at 153", 1000, 3, 500, 0, Over(255, 153, 128)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmapLayer* l = ReliefOn(c.w, 60, c.percent, false);
    EXPECT_EQ(RedComponent(l->Bitmap().Pixel(c.x, c.y)), c.expected);
    EXPECT_EQ(l->Bitmap().Width(), c.w);
  }
}

TEST_F(Relief, TheOuterFrameFollowsTheTabsBorderWidthAndTheRingsStartAtItsEdge) {
  // 3 % of 1000 gives 30 rings; the frame is 10 % of 1000 = 100 pixels of
  // silver (192) on every side, and the layer keeps its rectangle.
  form->UpDown1->SetPosition(10);
  // The frame's 100 pixels come from the width and are used above and below as well, hence 600 +
  // 200 = 800 high. Unlike the ornament border, the larger bitmap is fitted into the unchanged
  // rectangle.
  TBitmapLayer* l = ReliefOn(1000, 600, 3, true);
  ASSERT_EQ(l->Bitmap().Width(), 1200);
  ASSERT_EQ(l->Bitmap().Height(), 800);
  EXPECT_EQ(l->Location(), FloatRect(0, 0, 1000, 600));
  EXPECT_EQ(RedComponent(l->Bitmap().Pixel(600, 0)), Over(255, 153, 192));
  // Row 50 lies past the 30 rings but still within the 100-pixel frame, so it is bare silver; row
  // 100 is the picture's first row.
  EXPECT_EQ(l->Bitmap().Pixel(600, 50), Gray32(192));
  EXPECT_EQ(l->Bitmap().Pixel(600, 100), Gray32(128));
  EXPECT_EQ(form->UndoRecord.Kind, "geom");
  // "Limit" widens the frame: (50 / 100 + 1) x 100 = 150.
  TBitmapLayer* wide = ReliefOn(1000, 600, 3, true, 50);
  // 1000 + 2 x 150.
  EXPECT_EQ(wide->Bitmap().Width(), 1300);
}

TEST_F(Relief, TheWindowPreviewsFromItsBackupAndCancelsToIt) {
  const TBitmap32 picture = Pattern(100, 60, 4);
  TBitmapLayer* l = SelectedLayer(picture, FloatRect(5, 5, 105, 65));
  // Both start false, so the checks after the dialog fail if the window never opened.
  bool frameControlsOff = false, frameControlsOn = false;
  modalAnswer = [&](vcl::TForm& f) {
    auto& r = static_cast<TRaiser&>(f);
    frameControlsOff = !r.Sb2->isEnabled() && !r.Gran->isEnabled();
    r.OutBor->click();
    frameControlsOn = r.Sb2->isEnabled() && r.Gran->isEnabled();
    r.ButtonYES->click();
    // The second preview must equal this copy; rings laid over rings already drawn would change
    // the shading.
    const TBitmap32 once = Copy(l->Bitmap());
    r.ButtonYES->click();
    EXPECT_TRUE(SameBitmap(l->Bitmap(), once));
    r.Button2->click();
    return vcl::mrNone;
  };
  form->N7Click();
  EXPECT_TRUE(frameControlsOff);
  EXPECT_TRUE(frameControlsOn);
  EXPECT_TRUE(SameBitmap(l->Bitmap(), picture));
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  // Without a selected layer the item opens nothing.
  form->SetSelection(nullptr);
  // Compares counts because the earlier dialog has already been counted.
  const int before = modalCount;
  form->N7Click();
  EXPECT_EQ(modalCount, before);
}

}  // namespace
