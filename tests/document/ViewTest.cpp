/*
 * Drives the document window's picture view through its handlers and controls, then checks the
 * resulting zoom, percentage box text, modified flag and rendered pixels. The zoom tests loop over
 * tables of cases: each round puts the view in a known state, triggers one action and compares
 * floats exactly. The drawing tests read the view's render buffer directly, so many of them need
 * no shown window. A derived fixture opens the full-screen preview through a modal hook that
 * stands in for the user, except in one test that runs the real modal loop. The order inside a
 * round matters, because preparing a picture itself marks the document as modified.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "platform/imagepack/Codecs.h"
#include "tests/document/DocumentFixture.h"
#include "tools/windows/FullScreenWindow.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class View : public lvxtest::DocumentFixture {
 protected:
  // Gives the view a client area of w x h pixels.
  void SizeView(int w, int h) {
    // The frame takes fw pixels on each side, so the outer size is the wanted client area plus 2 *
    // fw in both directions. The tests can then count on an exact buffer size, such as 40 x 24.
    const int fw = form->ImgView->frameWidth();
    const QSize old = form->ImgView->size();
    form->ImgView->resize(w + 2 * fw, h + 2 * fw);
    // A hidden window lays out its children only when shown; the view's
    // viewport follows its new size at once.
    QResizeEvent e(form->ImgView->size(), old);
    QApplication::sendEvent(form->ImgView, &e);
  }
  // Sets the zoom and leaves a "?" in the box as a marker. A later "?" proves that the tested
  // action never wrote to the box; a percentage proves that it did, even if the zoom stayed the
  // same.
  void SetScale(float s) {
    form->ImgView->SetScale(s);
    // With signals blocked the "?" is not handled as typed text. Otherwise it would be rejected
    // like "abc" and replaced by the current percentage, and the marker would be lost.
    form->ScaleCombo->blockSignals(true);
    form->ScaleCombo->setEditText("?");
    form->ScaleCombo->blockSignals(false);
  }
  QString BoxText() const { return form->ScaleCombo->currentText(); }
};

// ---- The percentage box ----------------------------------------------------

struct BoxCase {
  const char* typed;
  float scale;        // the zoom afterwards (from 1.0)
  const char* shown;  // the box afterwards
};

// Accepted text is a whole number from 1 to 2000; spaces, a leading plus and the percent sign are
// allowed, so " 7 5 % " gives 75. Rejected text keeps the zoom of 1.0 and the box goes back to
// "100%". The eleven-digit entry does not fit in 32 bits and must be rejected too, not wrapped
// into the range.
const BoxCase kBox[] = {
    {"150%", 1.5f, "150%"},    {"150", 1.5f, "150%"},     {" 7 5 % ", 0.75f, "75%"}, {"1", 0.01f, "1%"},
    {"2000%", 20.0f, "2000%"}, {"+40", 0.4f, "40%"},      {"0", 1.0f, "100%"},       {"-5", 1.0f, "100%"},
    {"2500", 1.0f, "100%"},    {"2001%", 1.0f, "100%"},   {"abc", 1.0f, "100%"},     {"1e2", 1.0f, "100%"},
    {"$10", 1.0f, "100%"},     {"99999999999", 1.0f, "100%"},
};

TEST_F(View, ThePercentageBoxTakesWholeNumbersFromOneToTwoThousand) {
  SetBackground(Pattern(10, 10, 1));
  for (const BoxCase& c : kBox) {
    SCOPED_TRACE(c.typed);
    // Each case starts from 1.0, otherwise a rejected entry would show the zoom left by the case
    // before it.
    form->ImgView->SetScale(1.0f);
    // Cleared after SetBackground, which sets the mark, so the check at the end of the round sees
    // only what the typed text did.
    form->ModifiedFlag = CleanMark;
    form->ScaleCombo->setEditText(c.typed);
    EXPECT_EQ(form->ImgView->Scale(), c.scale);
    EXPECT_EQ(BoxText(), c.shown);
    // The caret stands just before the "%".
    EXPECT_EQ(form->ScaleCombo->lineEdit()->cursorPosition(), BoxText().size() - 1);
    EXPECT_EQ(form->ModifiedFlag, CleanMark);
  }
}

// Text with nothing left besides spaces and "%" is treated differently from bad text such as
// "abc": neither the zoom nor the box is touched, so the user can empty the box before typing a
// new number.
TEST_F(View, DeletingTheWholeTextChangesNothing) {
  form->ImgView->SetScale(2.0f);
  form->ScaleCombo->setEditText(" % ");
  EXPECT_EQ(form->ImgView->Scale(), 2.0f);
  EXPECT_EQ(BoxText(), " % ");
  form->ScaleCombo->setEditText("");
  EXPECT_EQ(form->ImgView->Scale(), 2.0f);
  EXPECT_EQ(BoxText(), "");
}

TEST_F(View, AnOutOfRangeNumberShowsTheCurrentZoomRounded) {
  // 0.125 and 0.375 are exact in binary, so both percentages are true halves. 12 rules out
  // rounding halves up, and 38 rules out cutting off the fraction.
  form->ImgView->SetScale(0.125f);  // 12.5 % -> 12, halves to even
  form->ScaleCombo->setEditText("0");
  EXPECT_EQ(BoxText(), "12%");
  form->ImgView->SetScale(0.375f);  // 37.5 % -> 38
  form->ScaleCombo->setEditText("x");
  EXPECT_EQ(BoxText(), "38%");
}

// ---- The wheel -------------------------------------------------------------

struct WheelCase {
  float from;
  bool up;  // up zooms out
  float to;
  const char* shown;
};

// Each step is one 32-bit float operation: 1 / 1.1f = 0.909090877, 1 * 1.1f = 1.10000002.
const WheelCase kWheel[] = {
    {0.21f, true, 0.2f, "20%"},  {0.2f, true, 0.2f, "20%"},   {19.0f, false, 20.0f, "2000%"},
    {20.0f, false, 20.0f, "2000%"}, {1.0f, true, 0.909090877f, "91%"}, {1.0f, false, 1.10000002f, "110%"},
    {0.25f, false, 0.275000006f, "28%"},
};

// The table covers both limits: 0.21 / 1.1 is about 0.191 and is held at 0.2, while 19 * 1.1 =
// 20.9 is held at 20. The steps starting exactly on a limit leave the zoom alone but must still
// replace the "?" in the box.
TEST_F(View, TheWheelStepsByAFactorOfOnePointOneWithinItsLimits) {
  SetBackground(Pattern(10, 10, 1));
  for (const WheelCase& c : kWheel) {
    SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
    SetScale(c.from);
    form->ModifiedFlag = CleanMark;
    c.up ? form->ImgViewMouseWheelUp() : form->ImgViewMouseWheelDown();
    EXPECT_EQ(form->ImgView->Scale(), c.to);
    EXPECT_EQ(BoxText(), c.shown);
    EXPECT_EQ(form->ModifiedFlag, CleanMark);
  }
}

// Starts at 3.0 with "?" in the box, so both the zoom and the text have to be set by the click.
TEST_F(View, ActualSizeIsOneHundredPercentAndKeepsTheDocumentClean) {
  SetBackground(Pattern(10, 10, 1));
  SetScale(3.0f);
  form->ModifiedFlag = CleanMark;
  form->N1002Click();
  EXPECT_EQ(form->ImgView->Scale(), 1.0f);
  EXPECT_EQ(BoxText(), "100%");
  EXPECT_EQ(form->ModifiedFlag, CleanMark);
}

// ---- Fit to window ----------------------------------------------------------

struct FitCase {
  int w, h;          // the picture
  int cw, ch;        // the view's client area
  float startScale;
  float scale;       // afterwards
  const char* shown; // the box afterwards ("?" when untouched)
};

// The expected zoom is built in two roundings: the ratio of the sides as a 32-bit float, then the
// division by 1.1 in long double, narrowed once at the end. Dividing plain floats could differ in
// the last bit and fail the exact comparison. In the cases where nothing happens, the start zoom
// is repeated as the result.
const FitCase kFit[] = {
    // 1000 / 500 = 2 >= 800 / 600: 0.8 / 1.1 = 0.7272..., shown 73 %.
    {1000, 500, 800, 600, 1.0f, static_cast<float>(static_cast<long double>(0.8f) / 1.1L), "73%"},
    // 500 / 1000 < 1.333: 600 / 1000 = 0.6, / 1.1 = 0.5454..., 55 %.
    {500, 1000, 800, 600, 1.0f, static_cast<float>(static_cast<long double>(0.6f) / 1.1L), "55%"},
    // Only as wide as the view: 800 / 300 >= 1.333, 1 / 1.1, 91 %.
    {800, 300, 800, 600, 2.0f, static_cast<float>(1.0L / 1.1L), "91%"},
    // Smaller in both directions: nothing, whatever the zoom.
    {799, 599, 800, 600, 8.0f, 8.0f, "?"},
    {10, 10, 800, 600, 0.5f, 0.5f, "?"},
    // A view without an area: nothing.
    {1000, 500, 0, 0, 1.5f, 1.5f, "?"},
    // No picture: nothing.
    {0, 0, 800, 600, 1.5f, 1.5f, "?"},
};

TEST_F(View, FitTakesTheLimitingSideAndDividesByOnePointOne) {
  for (const FitCase& c : kFit) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + std::to_string(c.cw) + "x" +
                 std::to_string(c.ch));
    form->Background().SetSize(c.w, c.h);
    SizeView(c.cw, c.ch);
    // Comes after the picture and view sizes are set, so whatever those changes did to the zoom or
    // the box is overwritten before the click.
    SetScale(c.startScale);
    form->ModifiedFlag = CleanMark;
    form->N35Click();
    EXPECT_EQ(form->ImgView->Scale(), c.scale);
    EXPECT_EQ(BoxText(), c.shown);
    EXPECT_EQ(form->ModifiedFlag, CleanMark);
  }
}

// Whatever sets the zoom, the box shows it: a fitted photo followed by a
// small picture, a project or a new page is at 100 % and says so.
TEST_F(View, TheBoxShowsTheZoomInForceAfterEveryWayOfBringingAPicture) {
  // The window is really shown here, so the fit works with the view size that the layout gives it.
  form->resize(900, 700);
  form->show();
  imagepack::SaveBmp(Folder().File("small.bmp"), Pattern(40, 30, 2), 32);
  form->CreateNewImage(50, 40, 0xFF204060u);
  form->SaveProject(Folder().File("small.lvx"));
  // The lambdas run later, inside the loop. A failed ASSERT in one of them leaves only that
  // lambda; the checks after the call still run.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"a small picture opened", [&] { ASSERT_TRUE(form->OpenDialogFile(Folder().File("small.bmp"))); }},
      {"a project opened", [&] { ASSERT_TRUE(form->OpenDialogFile(Folder().File("small.lvx"))); }},
      {"a new page", [&] { form->CreateNewImage(60, 50, 0xFFFFFFFFu); }},
  };
  imagepack::SaveBmp(Folder().File("large.bmp"), Pattern(2000, 1500, 1), 32);
  for (const auto& [what, bring] : ways) {
    SCOPED_TRACE(what);
    // The large picture is opened again in each round, so each way starts from a fitted zoom and
    // not from the 100 % left by the round before.
    ASSERT_TRUE(form->OpenDialogFile(Folder().File("large.bmp")));
    form->FitOpenedPicture();
    const float fitted = form->ImgView->Scale();
    // The view is no wider than the 900 pixel window, so the fit gives at most 900 / 2000 / 1.1,
    // about 0.41. If the zoom were already 1.0 here, the checks after bring() would prove nothing.
    ASSERT_LT(fitted, 0.5f);
    ASSERT_EQ(BoxText(), QString::number(std::lround(fitted * 100)) + "%");
    bring();
    EXPECT_EQ(form->ImgView->Scale(), 1.0f);
    EXPECT_EQ(BoxText(), "100%");
  }
}

// ---- Editor background, interpolation, change handler ------------------------

TEST_F(View, TheCheckerboardStartsWithAGreySquareAtTheTopLeft) {
  form->N103->SetChecked(true);
  SizeView(40, 24);
  const TBitmap32& buf = form->ImgView->RenderBuffer();  // no picture: all editor background
  ASSERT_EQ(buf.Width(), 40);
  ASSERT_EQ(buf.Height(), 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) {
      // Squares are 8 pixels wide and high, and are grey where column and row number are both even
      // or both odd. Pixel (8, 0) is in column 1, row 0 and is white; (8, 8) is in column 1, row 1
      // and is grey again. The comparison includes the alpha byte, which is 0x1F for grey.
      const bool grey = ((x / 8) % 2) == ((y / 8) % 2);
      ASSERT_EQ(buf.Pixel(x, y), grey ? 0x1FB0B0B0u : 0xFFFFFFFFu) << x << "," << y;
    }
}

TEST_F(View, WithoutTheCheckerboardThePlainColourIsOpaque) {
  form->N103->SetChecked(false);
  // This colour keeps red in its lowest byte, while buffer pixels keep blue there, so 0x00336699
  // has to come out as 0xFF996633: red and blue swapped, and alpha filled in.
  form->BufColor.Color = 0x00336699;  // blue 33, green 66, red 99
  SizeView(20, 10);
  form->ImgView->Invalidate();
  const TBitmap32& buf = form->ImgView->RenderBuffer();
  EXPECT_EQ(buf.Pixel(0, 0), 0xFF996633u);
  EXPECT_EQ(buf.Pixel(19, 9), 0xFF996633u);
  // A picture is drawn over it; the rest stays the colour.
  SetBackground(lvxtest::MakeBitmap32(4, 4, [](int, int) { return 0xFF102030u; }));
  form->ImgView->SetScale(1.0f);
  const TBitmap32& shown = form->ImgView->RenderBuffer();
  const TFloatRect br = form->ImgView->GetBitmapRect();
  // The rectangle has float edges. Cutting off the fraction and adding 1 gives a pixel inside the
  // 4 x 4 picture even if its left or top edge falls between two pixels.
  EXPECT_EQ(shown.Pixel(static_cast<int>(br.Left) + 1, static_cast<int>(br.Top) + 1), 0xFF102030u);
  EXPECT_EQ(shown.Pixel(0, 0), 0xFF996633u);
}

TEST_F(View, InterpolationSetsTheFilterOfThePictureAndEveryPictureLayer) {
  SetBackground(Pattern(10, 10, 1));
  TBitmapLayer* a = AddLayer(Pattern(2, 2, 1), FloatRect(0, 0, 2, 2));
  TBitmapLayer* b = AddLayer(Pattern(2, 2, 2), FloatRect(0, 0, 2, 2));
  // A layer without a picture of its own, so the handler has to get past it while it sets the
  // filters of the others.
  AddFrame(SelectionFrameTag, FloatRect(0, 0, 2, 2));
  // The check box starts checked, and Qt signals a toggle only when the state changes, so it is
  // unchecked first.
  form->ImageInterpolate->setChecked(false);
  EXPECT_EQ(form->Background().StretchFilter, TStretchFilter::sfNearest);
  EXPECT_EQ(a->Bitmap().StretchFilter, TStretchFilter::sfNearest);
  EXPECT_EQ(b->Bitmap().StretchFilter, TStretchFilter::sfNearest);
  form->ImageInterpolate->setChecked(true);
  EXPECT_EQ(form->Background().StretchFilter, TStretchFilter::sfLinear);
  EXPECT_EQ(a->Bitmap().StretchFilter, TStretchFilter::sfLinear);
  EXPECT_EQ(b->Bitmap().StretchFilter, TStretchFilter::sfLinear);
}

TEST_F(View, TheChangeHandlerKeepsMenusAndStatusInStep) {
  // The clipboard is shared by the whole application; an image left there by another test would
  // enable N47.
  QApplication::clipboard()->clear();
  EXPECT_FALSE(form->SidePanel->isHidden());
  form->ModifiedFlag = CleanMark;
  SetBackground(Pattern(12, 7, 1));  // the view reports the change
  EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
  EXPECT_TRUE(form->SidePanel->isHidden());
  EXPECT_EQ(form->StatusText(1), "12x7");
  EXPECT_FALSE(form->N17->Enabled());
  EXPECT_FALSE(form->N47->Enabled());
  form->SaveUndoCanvas();
  QApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_ARGB32));
  // Called directly so that the menu items are worked out again after the two changes above: the
  // stored undo step enables N17 and the clipboard image enables N47. N18 stays disabled, as
  // nothing has been undone yet.
  form->ImgViewChange();
  EXPECT_TRUE(form->N17->Enabled());
  EXPECT_FALSE(form->N18->Enabled());
  EXPECT_TRUE(form->N47->Enabled());
  EXPECT_TRUE(form->Item("N38")->Enabled());  // the picture menu follows the picture
}

// No picture is loaded, so the zoom step alone has to reach the change handler that hides the
// panel.
TEST_F(View, AZoomChangeOfTheEmptyViewHidesTheStartPage) {
  EXPECT_FALSE(form->SidePanel->isHidden());
  form->ImgViewMouseWheelDown();
  EXPECT_TRUE(form->SidePanel->isHidden());
}

TEST_F(View, ASelectionFrameFarLargerThanTheViewIsStillDrawnInGrey) {
  // At 2000 % the frame over a 2000 x 2000 picture is 40000 pixels wide:
  // only its visible part is made.
  SetBackground(lvxtest::MakeBitmap32(2000, 2000, [](int, int) { return 0xFF2040C0u; }));
  SizeView(300, 200);
  form->N98Click();
  form->ImgView->SetScale(20.0f);
  const TBitmap32& buf = form->ImgView->RenderBuffer();
  // Intensity (61 * 0x20 + 174 * 0x40 + 21 * 0xC0) >> 8 = 66.
  EXPECT_EQ(buf.Pixel(buf.Width() / 2, buf.Height() / 2), 0xFF424242u);
  // A second point away from the centre shows that the grey covers an area. The weighted sum is
  // 1952 + 11136 + 4032 = 17120, and 17120 / 256 is 66.9, cut to 66 = 0x42.
  EXPECT_EQ(buf.Pixel(buf.Width() / 3, buf.Height() / 4), 0xFF424242u);
}

TEST_F(View, TheCheckedVkladatDrawsSmoothlyFromTheStartWhateverBringsThePicture) {
  // Black and white side by side, shown eight times larger: smooth drawing
  // puts greys between them, blocky drawing none.
  const TBitmap32 pair = lvxtest::MakeBitmap32(2, 1, [](int x, int) { return x ? 0xFFFFFFFFu : 0xFF000000u; });
  // Each way must end with a 2 x 1 picture, black on the left and white on the right, and none may
  // touch the interpolation check box. The lambdas reach the window through the fixture's member,
  // so they use the one made by the latest SetUp.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"a new page", [&] {
         form->CreateNewImage(2, 1, 0xFF000000u);
         form->Background().SetPixel(1, 0, 0xFFFFFFFFu);
       }},
      {"an opened file", [&] {
         imagepack::SaveBmp(Folder().File("pair.bmp"), pair, 32);
         ASSERT_TRUE(form->OpenDialogFile(Folder().File("pair.bmp")));
       }},
      {"a pasted picture", [&] {
         QApplication::clipboard()->setImage(pair.ToQImage());
         form->PasteAsImage();
       }},
      {"flattened layers", [&] {
         form->CreateNewImage(2, 1, 0xFF000000u);
         AddLayer(pair, FloatRect(0, 0, 2, 1));
         form->mnFlattenClick();
       }},
      {"an undone step", [&] {
         form->CreateNewImage(2, 1, 0xFF000000u);
         form->Background().SetPixel(1, 0, 0xFFFFFFFFu);
         form->SaveUndoCanvas();
         form->Background().Clear(0xFF808080u);
         form->N17Click();
       }},
  };
  for (const auto& [what, bring] : ways) {
    SCOPED_TRACE(what);
    // A fresh start: the check box is checked and nothing has toggled it.
    TearDown();
    // Calls stay paired: this SetUp is matched by the TearDown of the next round, or by the
    // framework's own after the last one.
    SetUp();
    SizeView(100, 100);
    EXPECT_TRUE(form->ImageInterpolate->isChecked());
    bring();
    ASSERT_EQ(form->Background().Width(), 2);
    form->ImgView->SetScale(8.0f);
    const TBitmap32& buf = form->ImgView->RenderBuffer();
    const TFloatRect br = form->ImgView->GetBitmapRect();
    int greys = 0;
    for (int x = static_cast<int>(br.Left); x < static_cast<int>(br.Right); ++x) {
      // At zoom 8 the picture covers 16 x 8 pixels, so Top + 4 is a row in its middle. The lowest
      // byte is enough for a grey. Values near black and white are not counted, so blocky drawing,
      // with only 0x00 and 0xFF, gives zero.
      const uint8_t v = buf.Pixel(x, static_cast<int>(br.Top) + 4) & 0xFF;
      if (v > 0x10 && v < 0xF0) ++greys;
    }
    EXPECT_GT(greys, 0);
  }
}

// ---- Full-screen preview ------------------------------------------------------

class FullScreen : public View {
 protected:
  // Opens the preview and sends it what the user does; returns whether it closed.
  bool Closes(const std::function<void(TFull&)>& act) {
    bool closed = false;
    // Runs inside N34Click in place of the modal loop. The window counts as closed if act made it
    // set a modal result itself; the hook returns mrNone and supplies no answer of its own. It
    // holds references to locals, so it may only be called before Closes returns.
    modalAnswer = [&](vcl::TForm& f) {
      EXPECT_EQ(&f, Full);
      act(*Full);
      closed = f.ModalResult() != vcl::mrNone;
      return vcl::mrNone;
    };
    form->N34Click();
    return closed;
  }
  // Sends the key straight to the widget and waits for it to be handled, so the result does not
  // depend on keyboard focus.
  static void Key(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
};

TEST_F(FullScreen, ClosesOnEscapeOrAClickAndOnNoOtherKey) {
  SetBackground(Pattern(6, 4, 1));
  EXPECT_TRUE(Closes([](TFull& f) { Key(&f, Qt::Key_Escape); }));
  for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_F1, Qt::Key_Delete})
    EXPECT_FALSE(Closes([key](TFull& f) { Key(&f, key); })) << key;
  EXPECT_TRUE(Closes([](TFull& f) {
    // The press alone has to close the preview; no release is sent. It goes to the image, as that
    // is what lies under the mouse.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(f.Image321, &e);
  }));
}

TEST_F(FullScreen, OpensForRealOverTheWholeScreenAndClosesOnEscape) {
  // No modal hook: the window is shown by the window system, as for a user.
  SetBackground(Pattern(40, 30, 1));
  form->show();
  const vcl::ModalHook hook = vcl::GetModalHook();
  // Without a hook N34Click enters a real modal loop and returns only when the window closes. The
  // old hook is put back at the end, so the loop uses EXPECT: a failed ASSERT would leave the test
  // before that.
  vcl::SetModalHook(nullptr);
  QRect shownAt;
  bool visible = false;
  for (int run = 0; run < 2; ++run) {  // a second opening shows it again
    // Queued before the window opens and fired by its modal loop. It records the visible state
    // first and then presses Escape; without that key N34Click would not return.
    QTimer::singleShot(0, Full, [&] {
      visible = Full->isVisible();
      shownAt = Full->geometry();
      Key(Full, Qt::Key_Escape);
    });
    form->N34Click();
    const QRect screen = form->screen()->geometry();
    EXPECT_TRUE(visible) << run;
    EXPECT_EQ(shownAt.size(), screen.size()) << run;
    EXPECT_EQ(shownAt.topLeft(), screen.topLeft()) << run;
    EXPECT_FALSE(Full->isVisible()) << run;
    EXPECT_EQ(Full->Image321->size(), screen.size()) << run;
  }
  vcl::SetModalHook(hook);
}

TEST_F(FullScreen, ShowsTheFlattenedPictureAndClearsTheSelection) {
  SetBackground(lvxtest::MakeBitmap32(6, 4, [](int, int) { return 0xFF204060u; }));
  TBitmapLayer* l = AddLayer(lvxtest::MakeBitmap32(2, 2, [](int, int) { return 0xFFF0E0D0u; }), FloatRect(1, 1, 3, 3));
  form->SetSelection(l);
  TBitmap32 shown;
  // The picture is copied while the preview is open, and the checks run on the copy after it has
  // closed.
  modalAnswer = [&](vcl::TForm&) {
    shown.Assign(Full->Image321->Bitmap());
    return vcl::mrCancel;
  };
  form->N34Click();
  EXPECT_EQ(modalCount, 1);
  EXPECT_EQ(form->Selection, nullptr);
  ASSERT_EQ(shown.Width(), 6);
  ASSERT_EQ(shown.Height(), 4);
  // The layer's rectangle from 1 to 3 leaves out its right and bottom edges, so it covers columns
  // and rows 1 and 2: four of the 24 pixels. The others must keep the background colour.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(shown.Pixel(x, y), (x >= 1 && x < 3 && y >= 1 && y < 3) ? 0xFFF0E0D0u : 0xFF204060u) << x << "," << y;
  EXPECT_EQ(shown.StretchFilter, TStretchFilter::sfNearest);  // the copy brings its own filter
  EXPECT_TRUE(Full->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Full->windowState() & Qt::WindowMaximized);
}

}  // namespace
