// Text layers: the dialog's preview, apply and cancel, the nine placements
// with the margin, the opacity, the rendering arithmetic (alignments, TAB
// indents, line spacing, the font the working bitmap measures with), the
// style toggles and the tool bar's way into the editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "decor/windows/TextWindow.h"
#include "platform/g32/Text.h"
#include "tests/decor/DecorFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class Text : public lvxtest::DecorFixture {
 protected:
  void SetUp() override {
    DecorFixture::SetUp();
    form->CreateNewImage(400, 300, 0xFFFFFFFF);
  }
  // The point of the picture at the middle of the view.
  TFloatPoint ViewCentre() const {
    const TRect vp = form->ImgView->GetViewportRect();
    return form->ImgView->ControlToBitmapF((vp.Left + vp.Right) / 2, (vp.Top + vp.Bottom) / 2);
  }
  TBitmapLayer* TextLayer() const {
    TBitmapLayer* found = nullptr;
    int count = 0;
    for (TCustomLayer* l : form->Layers().All())
      if (l->Tag == TextLayerTag) {
        found = dynamic_cast<TBitmapLayer*>(l);
        ++count;
      }
    EXPECT_LE(count, 1);
    return found;
  }
  // Opens the dialog; inside runs while it shows, and the answer closes it.
  void Open(const std::function<void()>& inside, vcl::TModalResult answer = vcl::mrCancel) {
    modalAnswer = [inside, answer](vcl::TForm&) {
      inside();
      return answer;
    };
    form->N33Click();
  }
  void SetLines(const QString& text) { Texter->Rtf->setPlainText(text); }
  // Aligns paragraph i.
  void Align(int i, QToolButton* button) {
    QTextCursor c(Texter->Rtf->document()->findBlockByNumber(i));
    Texter->Rtf->setTextCursor(c);
    button->click();
  }
  // The leftmost column with ink in rows [top, bottom) of the mask pass.
  static int LeftInk(const TBitmap32& b, int top, int bottom) {
    for (int x = 0; x < b.Width(); ++x)
      for (int y = top; y < bottom && y < b.Height(); ++y)
        if (b.Pixel(x, y) & 0xFFFFFF) return x;
    return -1;
  }
  static TFont32 Font30() {
    TFont32 f;
    f.Name = "Arial";
    f.Size = 30;
    return f;
  }
};

TEST_F(Text, DefaultPreviewSitsAtTheTopOnTheViewCentresColumn) {
  Open([] { Texter->Button3->click(); });
  TBitmapLayer* l = TextLayer();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(form->Selection, l);
  // Two blanks and "Text" wide, one line and 10 pixels high, at Arial 30.
  const TFont32 f = Font30();
  const int w = TextWidth(f, "  ") + TextWidth(f, "Text"), h = TextHeight(f, "Text") + 10;
  ASSERT_EQ(l->Bitmap().Width(), w);
  ASSERT_EQ(l->Bitmap().Height(), h);
  const TFloatPoint c = ViewCentre();
  EXPECT_FLOAT_EQ(l->Location().Top, 0.f);
  EXPECT_FLOAT_EQ(l->Location().Bottom, static_cast<float>(h));
  EXPECT_FLOAT_EQ(l->Location().Left, rtl::F32(c.X - w / 2.0L));
  EXPECT_FLOAT_EQ(l->Location().Right, rtl::F32(c.X - w / 2.0L + w));
  EXPECT_EQ(l->Bitmap().MasterAlpha, 255);
  EXPECT_EQ(l->Bitmap().DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(l->Bitmap().StretchFilter, TStretchFilter::sfLinear);
  EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
  // Black where the text is, fully opaque inside the strokes, clear elsewhere.
  int opaque = 0;
  for (int64_t i = 0; i < l->Bitmap().PixelCount(); ++i) {
    const TColor32 p = l->Bitmap().Bits()[i];
    EXPECT_EQ(p & 0xFFFFFF, 0u);
    opaque += AlphaComponent(p) == 255;
  }
  EXPECT_GT(opaque, 50);
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(0, 0)), 0);
  EXPECT_EQ(AlphaComponent(l->Bitmap().Pixel(w - 1, h - 1)), 0);
}

TEST_F(Text, PreviewsReplaceEachOtherAndCancelRemovesThem) {
  Open([this] {
    Texter->Button3->click();
    Texter->Button3->click();
    EXPECT_NE(TextLayer(), nullptr);
    Texter->Button2->click();
  });
  EXPECT_EQ(TextLayer(), nullptr);
  EXPECT_EQ(form->Layers().Count(), 1);  // the hidden rubber band
  EXPECT_EQ(form->Selection, nullptr);
  // "Zrušit" without a preview changes nothing, even with a layer selected.
  TBitmapLayer* pic = AddLayer(Pattern(20, 20, 3), FloatRect(0, 0, 20, 20));
  form->SetSelection(pic);
  Open([] { Texter->Button2->click(); });
  EXPECT_EQ(form->Selection, pic);
  EXPECT_EQ(form->Layers().IndexOf(pic), 0);
}

TEST_F(Text, TitleBarCloseKeepsThePreviewUntilTheNextOne) {
  // Closed without a button: the preview stays as an ordinary selected layer.
  Open([] { Texter->Button3->click(); });
  TBitmapLayer* first = TextLayer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(form->Selection, first);
  const uint64_t firstSerial = first->Serial();
  // The next preview frees it as the earlier text layer.
  Open([] { Texter->Button3->click(); });
  TBitmapLayer* second = TextLayer();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->Serial(), firstSerial);
  EXPECT_EQ(form->Layers().Count(), 2);  // the text layer and the rubber band
}

TEST_F(Text, ApplyFlattensEveryLayerAndLeavesNothingToUndo) {
  const TBitmap32 pic = Pattern(30, 30, 9);
  AddLayer(pic, FloatRect(300, 200, 330, 230));
  form->SaveUndoEffect();
  const TBitmap32 before = Copy(form->Background());
  Open([] { Texter->Button1->click(); }, vcl::mrOk);
  EXPECT_EQ(form->Layers().Count(), 0);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_FALSE(form->N17->Enabled());
  // The other layer is in the picture now, and so is the black text.
  EXPECT_EQ(form->Background().Pixel(315, 215), pic.Pixel(15, 15));
  int black = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 400; ++x) black += form->Background().Pixel(x, y) == clBlack32;
  EXPECT_GT(black, 50);
  form->N17Click();
  EXPECT_EQ(form->Background().Pixel(315, 215), pic.Pixel(15, 15));
  EXPECT_FALSE(SameBitmap(form->Background(), before));
}

TEST_F(Text, OpacityReduction) {
  struct Case {
    int percent, masterAlpha;
  } cases[] = {{0, 255}, {50, 127} /* 127.5 rounds to 128 */, {80, 51}, {10, 229} /* 25.5 -> 26 */};
  for (const Case& c : cases) {
    Texter->TexOp->setValue(c.percent);
    Open([] { Texter->Button3->click(); }, vcl::mrOk);
    ASSERT_NE(TextLayer(), nullptr);
    EXPECT_EQ(TextLayer()->Bitmap().MasterAlpha, c.masterAlpha) << c.percent;
  }
}

TEST_F(Text, NinePlacementsAndTheMargin) {
  struct Case {
    QPushButton* TTexter::*button;
    int margin;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
  } cases[] = {{&TTexter::TL, 7, 0, 0}, {&TTexter::TM, 0, 1, 0}, {&TTexter::TR, 12, 2, 0},
               {&TTexter::ML, 10, 0, 1}, {&TTexter::MM, 10, 1, 1}, {&TTexter::MR, 0, 2, 1},
               {&TTexter::BL, 3, 0, 2}, {&TTexter::BM, 0, 1, 2}, {&TTexter::RM, 10, 2, 2}};
  SetLines("Ab\nLonger line");
  for (const Case& c : cases) {
    Texter->UpDown1->setValue(c.margin);
    Open([&] {
      (Texter->*c.button)->click();
      Texter->Button3->click();
    }, vcl::mrOk);
    TBitmapLayer* l = TextLayer();
    ASSERT_NE(l, nullptr);
    const long double w = l->Bitmap().Width(), h = l->Bitmap().Height(), d = c.margin;
    const TFloatPoint p = ViewCentre();
    const long double cx = p.X, cy = p.Y;
    const long double x = c.column == 0 ? 0 : c.column == 1 ? cx - w / 2 : 2 * cx - w;
    const long double y = c.row == 0 ? d : c.row == 1 ? cy - h / 2 : 2 * cy - h - d;
    SCOPED_TRACE((Texter->*c.button)->objectName().toStdString());
    EXPECT_FLOAT_EQ(l->Location().Left, rtl::F32(x));
    EXPECT_FLOAT_EQ(l->Location().Top, rtl::F32(y));
    EXPECT_FLOAT_EQ(l->Location().Right, rtl::F32(x + w));
    EXPECT_FLOAT_EQ(l->Location().Bottom, rtl::F32(y + h));
  }
  // The marker itself stays where it is when clicked.
  Texter->LOBR->click();
  EXPECT_EQ(Texter->LOBR->pos(), Texter->RM->pos());
}

TEST_F(Text, TabsIndentByTenPixelsInEveryAlignment) {
  SetLines("\t\tAB\nAB");
  QToolButton* buttons[] = {Texter->ToolButton12, Texter->ToolButton13, Texter->ToolButton14};
  for (QToolButton* b : buttons) {
    Align(0, b);
    Align(1, b);
    Texter->RenderIt(7);
    Texter->RenderIt(555);
    const TBitmap32& m = Texter->Image->Bitmap();
    const int h = TextHeight(Font30(), "");
    const int first = LeftInk(m, 5, 5 + h), second = LeftInk(m, 5 + h, 5 + 2 * h);
    ASSERT_GE(second, 0);
    EXPECT_EQ(first - second, 20) << b->objectName().toStdString();
  }
}

TEST_F(Text, ATabInsideALineKeepsTheLettersBeforeIt) {
  // Only the TABs at the start of a line indent it; a TAB further on drops
  // nothing: "M\tM" starts where "M" starts.
  SetLines("M\tM\nM");
  Texter->RenderIt(7);
  Texter->RenderIt(555);
  const int h = TextHeight(Font30(), "");
  const TBitmap32& m = Texter->Image->Bitmap();
  EXPECT_EQ(LeftInk(m, 5, 5 + h), LeftInk(m, 5 + h, 5 + 2 * h));
}

TEST_F(Text, CentredAndRightAlignedLinesMixWithTheirOwnArithmetic) {
  // Every line starts with the same letter, so the ink moves exactly as x.
  SetLines("Mi\nMiMiMi\nMiM\nMiMiM");
  Align(0, Texter->ToolButton13);
  Align(1, Texter->ToolButton13);
  Align(2, Texter->ToolButton13);
  Align(3, Texter->ToolButton14);
  Texter->RenderIt(7);
  Texter->RenderIt(555);
  const TFont32 f = Font30();
  const int h = TextHeight(f, "");
  const QString lines[] = {"Mi", "MiMiMi", "MiM", "MiMiM"};
  int w = 0;
  for (const QString& s : lines) w = std::max(w, TextWidth(f, s));
  const TBitmap32& m = Texter->Image->Bitmap();
  ASSERT_EQ(m.Width(), TextWidth(f, "  ") + w);
  ASSERT_EQ(m.Height(), 4 * h + 10);  // spaced by the first line's height
  int x[4], ink[4];
  for (int i = 0; i < 4; ++i) {
    const int sw = TextWidth(f, lines[i]);
    x[i] = i < 3 ? rtl::Round((w - sw) / 2.0L) : w - sw;
    ink[i] = LeftInk(m, 5 + i * h, 5 + (i + 1) * h);
  }
  for (int i = 1; i < 4; ++i) EXPECT_EQ(ink[i] - ink[0], x[i] - x[0]) << lines[i].toStdString();
  // The widest line, centred, starts at 0.
  EXPECT_EQ(x[1], 0);
}

TEST_F(Text, TheSecondRenderingMeasuresWithTheEditorsFont) {
  Open([] {
    Texter->FoSize->setEditText("40");  // SetParams: the editor's font becomes 40
    Texter->RenderIt(7);                // measured with the font of the last rendering (30)
    const TFont32 f30 = Font30();
    EXPECT_EQ(Texter->Image->Bitmap().Height(), TextHeight(f30, "") + 10);
    Texter->Button3->click();           // twice: the second measures at 40
  }, vcl::mrOk);
  TFont32 f40 = Font30();
  f40.Size = 40;
  ASSERT_NE(TextLayer(), nullptr);
  EXPECT_EQ(TextLayer()->Bitmap().Height(), TextHeight(f40, "") + 10);
  EXPECT_EQ(TextLayer()->Bitmap().Width(), TextWidth(f40, "  ") + TextWidth(f40, "Text"));
}

TEST_F(Text, EmptyTextAndOpaqueBackground) {
  SetLines("");
  Open([] { Texter->Button3->click(); }, vcl::mrOk);
  TBitmapLayer* l = TextLayer();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Bitmap().Width(), TextWidth(Font30(), "  "));
  EXPECT_EQ(l->Bitmap().Height(), 10);
  for (int64_t i = 0; i < l->Bitmap().PixelCount(); ++i) EXPECT_EQ(AlphaComponent(l->Bitmap().Bits()[i]), 0);
  // Without the transparent background: a strip of the background colour.
  Texter->Alpha->setChecked(false);
  Texter->SetBcColoColor(0x00C0FF);  // orange
  Open([] { Texter->Button3->click(); }, vcl::mrOk);
  l = TextLayer();
  for (int64_t i = 0; i < l->Bitmap().PixelCount(); ++i) EXPECT_EQ(l->Bitmap().Bits()[i], 0xFFFFC000u);
  // With text: the colours of the tool bar, opaque everywhere.
  SetLines("Hi");
  Texter->SetFoColoColor(0x0000FF);  // red
  Open([] { Texter->Button3->click(); }, vcl::mrOk);
  l = TextLayer();
  int red = 0;
  for (int64_t i = 0; i < l->Bitmap().PixelCount(); ++i) {
    EXPECT_EQ(AlphaComponent(l->Bitmap().Bits()[i]), 255);
    red += l->Bitmap().Bits()[i] == 0xFFFF0000u;
  }
  EXPECT_GT(red, 20);
  EXPECT_EQ(l->Bitmap().Pixel(0, 0), 0xFFFFC000u);
}

TEST_F(Text, StyleTogglesKeepEachOther) {
  // Bold after italic keeps the italic (the buttons always show the font).
  Texter->ItBut->click();
  Texter->BoldButton->click();
  EXPECT_TRUE(Texter->RtfFont().Bold);
  EXPECT_TRUE(Texter->RtfFont().Italic);
  EXPECT_TRUE(Texter->ItBut->isChecked());
  EXPECT_TRUE(Texter->BoldButton->isChecked());
  Texter->Under->click();
  Texter->BoldButton->click();
  EXPECT_FALSE(Texter->RtfFont().Bold);
  EXPECT_TRUE(Texter->RtfFont().Italic);
  EXPECT_TRUE(Texter->RtfFont().Underline);
  EXPECT_FALSE(Texter->BoldButton->isChecked());
  // Bold text is wider than regular text.
  TFont32 bold = Font30(), regular = Font30();
  bold.Bold = true;
  EXPECT_GT(TextWidth(bold, "Text"), TextWidth(regular, "Text"));
}

TEST_F(Text, ColoursReachTheTextThroughSetParams) {
  Texter->SetFoColoColor(0x00FF00);
  EXPECT_EQ(Texter->RtfFontColor(), rtl::Color32(rtl::clBlack));
  Texter->SetParams();
  EXPECT_EQ(Texter->RtfFontColor(), 0xFF00FF00u);
  // A colour chosen through the button's pop-up: closing it gives the
  // focus back to the dialog, whose activation runs SetParams.
  TColorDialogState::Hook = [](TColorDialogState& d) {
    d.Color = 0x0000FF;
    return true;
  };
  Texter->FoColo->click();
  TColorDialogState::Hook = nullptr;
  EXPECT_EQ(Texter->RtfFontColor(), 0xFFFF0000u);
}

TEST_F(Text, TheFontListOffersEveryInstalledFamilyWithArialChosen) {
  QStringList listed;
  for (int i = 0; i < Texter->Fontos->count(); ++i) listed << Texter->Fontos->itemText(i);
  EXPECT_EQ(Texter->Fontos->currentText(), "Arial");
  EXPECT_EQ(Texter->RtfFont().Name, "Arial");
  EXPECT_TRUE(listed.contains("Arial"));
  // Each family once, by its name without the foundry, in name order.
  for (const QString& f : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(f)) continue;
    const QString name = f.contains(" [") ? f.left(f.indexOf(" [")) : f;
    EXPECT_EQ(listed.count(name), 1) << f.toStdString();
  }
  for (int i = 1; i < listed.size(); ++i)
    EXPECT_LT(listed[i - 1].compare(listed[i], Qt::CaseInsensitive), 0) << listed[i].toStdString();
  EXPECT_GT(listed.size(), 1);
}

TEST_F(Text, ASizeThatIsNotANumberStopsAfterTheFontName) {
  Texter->Fontos->setCurrentText("DejaVu Serif");
  Texter->FoSize->setEditText("3x");  // the handler stops with an error, silently
  EXPECT_EQ(Texter->RtfFont().Name, "DejaVu Serif");
  EXPECT_EQ(Texter->RtfFont().Size, 30);
  Texter->FoSize->setEditText("24");
  EXPECT_EQ(Texter->RtfFont().Size, 24);
}

// A size at which the text would pass the program's pixel limit is refused
// with a message and the previous size stays; the dialog goes on rendering
// and previewing afterwards, also at sizes typed after the refusal.
TEST_F(Text, ASizeBeyondThePixelLimitIsRefusedAndTheDialogGoesOn) {
  lvxtest::MessageCatcher messages;
  Open([&] {
    SetLines("Pozdrav z výletu");
    Texter->FoSize->setEditText("20000");
    EXPECT_EQ(messages.Count(), 1) << "the size is refused with a message";
    EXPECT_EQ(Texter->FoSize->currentText(), "30") << "the previous size stays in the field";
    EXPECT_EQ(Texter->RtfFont().Size, 30);
    Texter->Button3->click();
    ASSERT_NE(TextLayer(), nullptr) << "the preview still works";
    Texter->FoSize->setEditText("48");
    EXPECT_EQ(Texter->RtfFont().Size, 48);
    Texter->Button3->click();
  });
  EXPECT_EQ(messages.Count(), 1);
  TBitmapLayer* l = TextLayer();
  ASSERT_NE(l, nullptr);
  EXPECT_GT(l->Bitmap().Height(), 48) << "rendered at the new size";
}

// A size of 0 or below, typed into the shown window's size field, would give
// a layer without a visible word: it is refused with a message as a size
// beyond the limit is, the previous size stays, and the preview shows the
// text at that size.
TEST_F(Text, ASizeOfZeroOrBelowIsRefusedAndThePreviousSizeStays) {
  lvxtest::MessageCatcher messages;
  QApplication::setActiveWindow(form);
  struct TSeen {
    int messages = 0;
    QString field, message;
    int size = 0, layerHeight = 0;
    bool ink = false;
  };
  for (const char* typed : {"0", "-4"}) {
    SCOPED_TRACE(typed);
    messages.shown.clear();
    TSeen seen;
    const vcl::ModalHook hook = vcl::GetModalHook();
    vcl::SetModalHook(nullptr);
    QTimer::singleShot(0, [&] {
      QApplication::setActiveWindow(Texter);
      SetLines("Ahoj");
      Texter->FoSize->setFocus();
      QApplication::processEvents();
      QWidget* focused = QApplication::focusWidget();
      QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(focused, typed);
      seen.messages = messages.Count();
      seen.message = messages.LastText();
      seen.field = Texter->FoSize->currentText();
      seen.size = Texter->RtfFont().Size;
      Texter->Button3->click();  // "Náhled"
      if (TBitmapLayer* l = TextLayer()) {
        seen.layerHeight = l->Bitmap().Height();
        Texter->RenderIt(555);
        seen.ink = LeftInk(Texter->Image->Bitmap(), 0, Texter->Image->Bitmap().Height()) >= 0;
      }
      Texter->Button2->click();  // "Zrušit"
    });
    form->N33Click();
    vcl::SetModalHook(hook);
    EXPECT_EQ(seen.messages, 1) << "the size is refused with a message";
    EXPECT_TRUE(seen.message.contains("Zůstává velikost 30")) << seen.message.toStdString();
    EXPECT_EQ(seen.field, "30") << "the previous size stays in the field";
    EXPECT_EQ(seen.size, 30);
    EXPECT_GT(seen.layerHeight, 30) << "the preview is at the previous size";
    EXPECT_TRUE(seen.ink) << "with the word drawn";
  }
}

// The dialog recovers even when a rendering fails (text that only grows
// too large with many lines): a later, smaller text renders again.
TEST_F(Text, AFailedRenderingDoesNotStopTheNextOne) {
  lvxtest::MessageCatcher messages;
  Open([&] {
    Texter->FoSize->setEditText("1500");
    SetLines(QString("W\n").repeated(120));
    Texter->Button3->click();  // far beyond the limit
    EXPECT_EQ(messages.Count(), 1);
    SetLines("Ahoj");
    Texter->Button3->click();
    Texter->Button3->click();
  });
  EXPECT_EQ(messages.Count(), 1);
  EXPECT_NE(TextLayer(), nullptr);
}

}  // namespace
