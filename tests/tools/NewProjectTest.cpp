// The new project window and command: page formats, millimetre and pixel
// conversions with their rounding, the delayed recomputation, orientation,
// the page preview, and what the command does with the result. Also the
// unopened new-image window's proportion rules.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "tests/common/AppFixture.h"
#include "tools/windows/NewImageWindow.h"
#include "tools/windows/NewProjectWindow.h"

using namespace g32;

namespace {

class NewProject : public lvxtest::AppFixture {
 protected:
  TTemplates& T() { return *Templates; }
  // Back to the defaults of creation: 800 x 600 points at 72 dpi.
  void Reset() {
    {
      const QSignalBlocker block(T().CEP);
      T().CEP->setCurrentIndex(0);
    }
    T().Resol->setValue(72);
    T().WI->setValue(800);
    T().HE->setValue(600);
    T().Timer1Timer();
  }
  void Choose(int format) {
    T().Shabl->setCurrentIndex(format);
    T().ShablChange();
  }
  void ChooseUnit(int unit) {
    T().CEP->setCurrentIndex(unit);
    T().CEPChange();
  }
  QString Kilobytes() { return T().Label7->text(); }
  static void ClickLink(QLabel* link) { QTest::mouseClick(link, Qt::LeftButton); }
};

TEST_F(NewProject, DefaultsAfterCreation) {
  EXPECT_EQ(NewCanvasWidth, 800);
  EXPECT_EQ(NewCanvasHeight, 600);
  EXPECT_EQ(T().WI->value(), 800);
  EXPECT_EQ(T().HE->value(), 600);
  EXPECT_EQ(T().Resol->value(), 72);
  EXPECT_FALSE(T().Millimetres());
  EXPECT_EQ(T().Label3->text(), "Точек");
  EXPECT_TRUE(T().Alba->isChecked());
  EXPECT_EQ(Kilobytes(), "1875");
  EXPECT_EQ(T().Shabl->currentIndex(), 0);
  EXPECT_EQ(T().Shabl->count(), 12);
  EXPECT_FALSE(T().Timer1->isActive());
}

TEST_F(NewProject, FormatsAt72Dpi) {
  // Paper and photo sizes: Round(72 * mm / 25.4) pixels, shown in
  // millimetres as Round(pixels * 25.4 / 72); screens in pixels.
  struct Case {
    int format, width, height, fieldW, fieldH;
    bool mm;
    const char* kb;
  };
  const Case cases[] = {
      {1, 842, 595, 297, 210, true, "1957"},    // A4: 841.9 x 595.3
      {2, 1684, 1191, 594, 420, true, "7835"},  // postcard: 1683.8 x 1190.6
      {3, 369, 255, 130, 90, true, "368"},      // 368.50 x 255.1
      {4, 425, 283, 150, 100, true, "470"},
      {5, 595, 425, 210, 150, true, "988"},
      {6, 850, 567, 300, 200, true, "1883"},
      {7, 640, 480, 640, 480, false, "1200"},
      {8, 800, 600, 800, 600, false, "1875"},
      {9, 720, 576, 720, 576, false, "1620"},
      {10, 1024, 768, 1024, 768, false, "3072"},
      {11, 800, 600, 800, 600, false, "1875"},  // the square entry sets no size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Reset();
    Choose(c.format);
    EXPECT_EQ(NewCanvasWidth, c.width);
    EXPECT_EQ(NewCanvasHeight, c.height);
    EXPECT_EQ(T().WI->value(), c.fieldW);
    EXPECT_EQ(T().HE->value(), c.fieldH);
    EXPECT_EQ(T().Millimetres(), c.mm);
    EXPECT_EQ(T().Label3->text(), "Точек");  // the unit changed without its handler
    EXPECT_EQ(Kilobytes(), c.kb);
    // The chosen size stands: nothing is recomputed from the fields, and a
    // recomputation from them would come back to the same size.
    EXPECT_FALSE(T().Timer1->isActive());
    T().Timer1Timer();
    EXPECT_EQ(NewCanvasWidth, c.width);
    EXPECT_EQ(NewCanvasHeight, c.height);
    EXPECT_TRUE(T().Alba->isChecked());
  }
}

TEST_F(NewProject, AScreenFormatChosenInMillimetresGivesExactlyItsPixels) {
  // The fields show Round(pixels * 25.4 / dpi) millimetres; recomputed from
  // those, 640 x 480 at 72 dpi would become 641 x 479 (226 and 169 mm).
  struct Case {
    int format, dpi, width, height, fieldW, fieldH;
  };
  const Case cases[] = {
      {7, 72, 640, 480, 226, 169},   {8, 72, 800, 600, 282, 212},    {9, 72, 720, 576, 254, 203},
      {10, 72, 1024, 768, 361, 271}, {7, 300, 640, 480, 54, 41},     {10, 600, 1024, 768, 43, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + " at " + std::to_string(c.dpi));
    Reset();
    T().Resol->setValue(c.dpi);
    ChooseUnit(1);
    Choose(c.format);
    EXPECT_EQ(T().WI->value(), c.fieldW);
    EXPECT_EQ(T().HE->value(), c.fieldH);
    EXPECT_FALSE(T().Timer1->isActive());
    if (T().Timer1->isActive()) T().Timer1Timer();  // its tick, had it been started
    EXPECT_EQ(NewCanvasWidth, c.width);
    EXPECT_EQ(NewCanvasHeight, c.height);
    EXPECT_EQ(Kilobytes(), QString::number(rtl::Round(c.width * c.height * 4 / 1024.0L)));
    // Turned to portrait and back, it keeps its pixels too.
    T().Book->setChecked(true);
    T().BookClick();
    EXPECT_FALSE(T().Timer1->isActive());
    EXPECT_EQ(NewCanvasWidth, c.height);
    EXPECT_EQ(NewCanvasHeight, c.width);
    EXPECT_EQ(T().WI->value(), c.fieldH);
    T().Alba->setChecked(true);
    T().AlbaClick();
    EXPECT_EQ(NewCanvasWidth, c.width);
    EXPECT_EQ(NewCanvasHeight, c.height);
    // OK makes a canvas of exactly that size.
    modalAnswer = [](vcl::TForm&) { return vcl::mrOk; };
    form->mnFileNewClick();
    EXPECT_EQ(form->Background().Width(), c.width);
    EXPECT_EQ(form->Background().Height(), c.height);
  }
}

TEST_F(NewProject, A4At300DpiAndTheUserDefinedEntry) {
  T().Resol->setValue(300);
  Choose(1);
  EXPECT_EQ(NewCanvasWidth, 3508);
  EXPECT_EQ(NewCanvasHeight, 2480);
  // User-defined: millimetres, same size: Round(3508 * 25.4 / 300) = 297.
  T().Resol->setValue(72);
  Reset();
  Choose(0);
  EXPECT_TRUE(T().Millimetres());
  EXPECT_EQ(NewCanvasWidth, 800);
  EXPECT_EQ(T().WI->value(), 282);
  EXPECT_EQ(T().HE->value(), 212);
  EXPECT_EQ(T().Label3->text(), "Точек");
}

TEST_F(NewProject, PointsToMillimetresAndBackMovesAPixel) {
  ChooseUnit(1);
  EXPECT_EQ(T().Label3->text(), "Миллиметров");
  // 800 * 25.4 / 72 = 282.2 and 600 * 25.4 / 72 = 211.7.
  EXPECT_EQ(T().WI->value(), 282);
  EXPECT_EQ(T().HE->value(), 212);
  EXPECT_TRUE(T().Timer1->isActive());
  T().Timer1Timer();
  // 282 / 25.4 * 72 = 799.4 and 212 / 25.4 * 72 = 600.9.
  EXPECT_EQ(NewCanvasWidth, 799);
  EXPECT_EQ(NewCanvasHeight, 601);
  EXPECT_EQ(Kilobytes(), "1876");  // 799 * 601 * 4 / 1024 = 1875.7
  ChooseUnit(0);
  EXPECT_EQ(T().Label3->text(), "Точек");
  EXPECT_EQ(T().WI->value(), 799);
  EXPECT_EQ(T().HE->value(), 601);
}

TEST_F(NewProject, ResolutionRecomputesAtOnceAndSidesStayAtLeastOnePixel) {
  ChooseUnit(1);  // 282 x 212 mm
  T().Resol->setValue(300);
  EXPECT_FALSE(T().Timer1->isActive());
  EXPECT_EQ(NewCanvasWidth, 3331);   // 282 / 25.4 * 300 = 3330.7
  EXPECT_EQ(NewCanvasHeight, 2504);  // 212 / 25.4 * 300 = 2503.9
  EXPECT_EQ(Kilobytes(), "32581");   // 3331 * 2504 * 4 / 1024 = 32581.3
  T().WI->setValue(1);
  T().HE->setValue(1);
  T().Resol->setValue(1);  // 1 / 25.4 would round to no pixel at all
  EXPECT_EQ(NewCanvasWidth, 1);
  EXPECT_EQ(NewCanvasHeight, 1);
  EXPECT_EQ(Kilobytes(), "0");
}

TEST_F(NewProject, LargestSizeInKilobytes) {
  T().WI->setValue(32000);
  T().HE->setValue(32000);
  T().Timer1Timer();
  EXPECT_EQ(Kilobytes(), "4000000");
  T().WI->setValue(40000);
  EXPECT_EQ(T().WI->value(), 32000);
  EXPECT_EQ(CanvasKilobytes(2015748, 2015748), 15872031248);  // no overflow at millimetre sizes
}

TEST_F(NewProject, OrientationFollowsTheSizeAndSwapsTheFields) {
  T().BookClick();  // 800 x 600 is landscape: the fields swap
  EXPECT_EQ(T().WI->value(), 600);
  EXPECT_EQ(T().HE->value(), 800);
  T().Timer1Timer();
  EXPECT_TRUE(T().Book->isChecked());
  T().BookClick();  // already portrait: nothing changes
  EXPECT_EQ(T().WI->value(), 600);
  // In millimetres the fields get the swapped size converted.
  ChooseUnit(1);
  T().Timer1Timer();
  T().AlbaClick();
  // 601 x 799 pixels become 799 x 601: Round(799 * 25.4 / 72) = 282 by 212.
  EXPECT_EQ(T().WI->value(), 282);
  EXPECT_EQ(T().HE->value(), 212);
  T().Timer1Timer();
  EXPECT_TRUE(T().Alba->isChecked());
  // Equal sides leave the buttons as they are.
  ChooseUnit(0);
  T().WI->setValue(500);
  T().HE->setValue(500);
  T().Timer1Timer();
  EXPECT_TRUE(T().Alba->isChecked());
  T().Book->setChecked(true);
  T().Timer1Timer();
  EXPECT_TRUE(T().Book->isChecked());
}

TEST_F(NewProject, PagePreviewShape) {
  struct Case {
    int w, h;
    QRect sp;
  };
  const Case cases[] = {
      {800, 600, QRect(360, 64, 257, 193)},  // Round(257 / 1.333) = 193, Top Round(56) + 8
      {257, 192, QRect(360, 64, 257, 192)},  // Top Round(56.5) + 8: halves go to even
      {95, 100, QRect(360, 25, 257, 271)},   // x = 0.95 still counts as wide
      {600, 800, QRect(388, 27, 202, 270)},  // Width Round(202.5) = 202, Left Round(43.5) + 344
      {100, 300, QRect(444, 27, 90, 270)},
  };
  for (const Case& c : cases) {
    T().WI->setValue(c.w);
    T().HE->setValue(c.h);
    EXPECT_EQ(T().SP->geometry(), c.sp) << c.w << "x" << c.h;
  }
}

// ---- The command ---------------------------------------------------------------------

TEST_F(NewProject, OkMakesAWhiteCanvasOfThePointSizeTypedJustNow) {
  form->OpenPictureDialog1.FileName = "/tmp/a.jpg";
  form->SavePictureDialog1.FileName = "/tmp/b.png";
  form->PreviewBackup->SetSize(4, 4);
  modalAnswer = [&](vcl::TForm& f) {
    EXPECT_EQ(&f, Templates);
    T().WI->setValue(1000);  // less than 50 ms before OK
    return vcl::mrOk;
  };
  ClickLink(form->Label11);
  EXPECT_EQ(modalCount, 1);
  EXPECT_EQ(form->Background().Width(), 1000);
  EXPECT_EQ(form->Background().Height(), 600);
  EXPECT_EQ(form->Background().Pixel(999, 599), 0xFFFFFFFFu);
  EXPECT_TRUE(form->OpenPictureDialog1.FileName.isEmpty());
  EXPECT_TRUE(form->SavePictureDialog1.FileName.isEmpty());
  EXPECT_TRUE(form->PreviewBackup->Empty());
  EXPECT_TRUE(form->Start->isHidden());
  EXPECT_TRUE(form->Save1->Enabled());
  EXPECT_TRUE(form->N3->Enabled());
  EXPECT_TRUE(form->SidePanel->isHidden());  // the new canvas changed the view
  EXPECT_EQ(form->StatusText(0), "Новый проект");
  EXPECT_EQ(form->StatusText(1), "1000x600");
}

TEST_F(NewProject, InMillimetresTheLastRecomputedSizeCounts) {
  ChooseUnit(1);
  T().Timer1Timer();  // 799 x 601
  modalAnswer = [&](vcl::TForm&) {
    T().WI->setValue(100);  // not yet recomputed
    return vcl::mrOk;
  };
  form->Item("mnFileNew")->Click();
  EXPECT_EQ(form->Background().Width(), 799);
  EXPECT_EQ(form->Background().Height(), 601);
}

TEST_F(NewProject, RevertGoesBackToTheNewPage) {
  modalAnswer = [&](vcl::TForm&) {
    T().WI->setValue(30);
    T().HE->setValue(20);
    return vcl::mrOk;
  };
  form->mnFileNewClick();
  const std::pair<const char*, std::function<void()>> reverts[] = {
      {"the tool bar's Obnovit", [&] { form->findChild<QToolButton*>("LbButton5")->click(); }},
      {"Zrušit všechny efekty (Obnovit)", [&] { form->Item("N137")->Click(); }},
  };
  for (const auto& [what, revert] : reverts) {
    SCOPED_TRACE(what);
    // Work on the page: an effect, then a resize.
    form->SaveUndoEffect();
    form->Background().FillRectS(2, 2, 9, 7, 0xFF0000FFu);
    form->Background().SetSize(15, 10);
    revert();
    ASSERT_EQ(form->Background().Width(), 30);
    ASSERT_EQ(form->Background().Height(), 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) ASSERT_EQ(form->Background().Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    EXPECT_EQ(form->UndoRecord.Kind, "none");
  }
}

TEST_F(NewProject, CancelLeavesThePictureEmptyAndShowsTheOldCompositionPanel) {
  modalAnswer = [](vcl::TForm&) { return vcl::mrCancel; };
  form->mnFileNewClick();
  EXPECT_TRUE(form->Background().Empty());
  EXPECT_TRUE(form->Start->isHidden());
  EXPECT_FALSE(form->Panel1->isHidden());
  EXPECT_FALSE(form->SidePanel->isHidden());
  EXPECT_FALSE(form->Save1->Enabled());
  EXPECT_EQ(form->StatusText(0), "Новый проект");
  EXPECT_EQ(form->StatusText(1), "0x0");
}

TEST_F(NewProject, ACanvasTooLargeForABitmapIsReportedAndTheStartPageStays) {
  ChooseUnit(1);
  T().Resol->setValue(1600);
  T().WI->setValue(32000);
  T().HE->setValue(32000);
  T().Timer1Timer();
  EXPECT_EQ(NewCanvasWidth, 2015748);  // 32000 / 25.4 * 1600
  lvxtest::MessageCatcher messages;
  modalAnswer = [](vcl::TForm&) { return vcl::mrOk; };
  form->mnFileNewClick();
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_EQ(messages.LastText(), "Plátno 2015748 x 2015748 bodů je příliš velké.");
  EXPECT_TRUE(form->Background().Empty());
  EXPECT_FALSE(form->Start->isHidden());
  EXPECT_FALSE(form->Save1->Enabled());
}

// ---- The new-image window (opened by nothing) -----------------------------------

TEST_F(NewProject, NewImageProportionsTieHeightAndWidth) {
  TNewImageForm& n = *NewImageForm;
  struct Case {
    int proportion, width, height;  // width typed gives height; height typed gives width
    int heightFromWidth, widthFromHeight;
  };
  const Case cases[] = {
      {1, 640, 480, 640, 480},  {2, 640, 480, 396, 777},  // 640 / 1.618 = 395.6, 480 * 1.618 = 776.6
      {3, 640, 480, 480, 640},  {4, 640, 480, 429, 716},  // 428.8, 716.4
      {5, 640, 480, 454, 676},  {6, 640, 480, 358, 857},  // 454.4, 676.1; 358.4, 857.1
      {3, 6, 480, 4, 640},      {3, 2, 480, 2, 640},      // 4.5 and 1.5 go to the even neighbour
  };
  for (const Case& c : cases) {
    n.Proportions->setCurrentIndex(c.proportion);
    n.ImgWidth->setValue(c.width == n.ImgWidth->value() ? c.width + 1 : c.width);
    n.ImgWidth->setValue(c.width);
    EXPECT_EQ(n.ImgHeight->value(), c.heightFromWidth) << c.proportion << " " << c.width;
    n.ImgHeight->setValue(c.height == n.ImgHeight->value() ? c.height + 1 : c.height);
    n.ImgHeight->setValue(c.height);
    EXPECT_EQ(n.ImgWidth->value(), c.widthFromHeight) << c.proportion;
  }
  // "Jakékoliv" ties nothing; activation goes back to it.
  n.Proportions->setCurrentIndex(2);
  n.Activate();
  EXPECT_EQ(n.Proportions->currentIndex(), 0);
  EXPECT_EQ(n.OpenPictureFolder, rtl::ProgramFolder());
  const int h = n.ImgHeight->value();
  n.ImgWidth->setValue(123);
  EXPECT_EQ(n.ImgHeight->value(), h);
}

TEST_F(NewProject, NewImageBackgroundModesEnableOnlyTheirOwnControls) {
  TNewImageForm& n = *NewImageForm;
  EXPECT_TRUE(n.ColorButton1->isEnabled());
  EXPECT_FALSE(n.SlopeDirection->isEnabled());
  EXPECT_FALSE(n.TextureButton->isEnabled());
  n.Slope->click();
  EXPECT_FALSE(n.ColorButton1->isEnabled());
  EXPECT_TRUE(n.SlopeButton2->isEnabled());
  EXPECT_TRUE(n.SlopeDirection->isEnabled());
  n.Texture->click();
  EXPECT_FALSE(n.SlopeButton1->isEnabled());
  EXPECT_TRUE(n.TextureButton->isEnabled());
}

}  // namespace
