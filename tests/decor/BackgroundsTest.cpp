// Backgrounds and textures: the fill settings dialog and its texture tiles
// at every scale, the ready-made card, and the windows nothing opens
// (texture, background layer, album catalogue, columns, layer frame).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QFile>
#include <QTest>

#include <functional>
#include <string>

#include "decor/windows/CardPickerWindow.h"
#include "decor/windows/AlbumWindow.h"
#include "decor/windows/BorderFillWindow.h"
#include "decor/windows/BackgroundLayerWindow.h"
#include "decor/windows/LayerFrameWindow.h"
#include "decor/Controls.h"
#include "decor/Fills.h"
#include "decor/windows/ColumnBackgroundWindow.h"
#include "decor/windows/TextureWindow.h"
#include "tests/decor/DecorFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class Backgrounds : public lvxtest::DecorFixture {
 protected:
  void ExtraFiles(lvxtest::TempProgramFolder& folder) override {
    SavePicture(folder, "Cards/card.png", Quadrants(40, 30));
    // Albums: three spreads, then a page (left half red, right half blue).
    for (const char* n : {"Albums/1.png", "Albums/2.png", "Albums/3.png"}) SavePicture(folder, n, Quadrants(60, 40));
    SavePicture(folder, "Albums/4.png", lvxtest::MakeBitmap32(30, 40, [](int x, int) {
                  return x < 15 ? clRed32 : clBlue32;
                }));
    // A column strip: 8 x 2, each column its own colour, the rows alike.
    const QString strip = folder.File("Columns/0.gif");
    QDir().mkpath(QFileInfo(strip).path());
    imagepack::SaveGif(strip, lvxtest::MakeBitmap32(8, 2, [](int x, int) { return Color32(static_cast<uint8_t>(30 * x), 0, 0); }),
                       imagepack::TGifColors::k256);
    QDir().mkpath(folder.File("Frames"));
    for (int n = 1; n <= 8; ++n)
      imagepack::SaveGif(folder.File("Frames/Frame" + QString::number(n) + ".gif"), Quadrants(8, 8),
                         imagepack::TGifColors::k256);
  }
  QString TextureFile(const char* name) { return Folder().File(QString("Textures/") + name); }
};

TEST_F(Backgrounds, FillSettingsStartWithTheirDefaultsAndTheLastTexture) {
  EXPECT_TRUE(Backg->SK->isChecked());
  EXPECT_EQ(Backg->SColor->Color(), rtl::clWhite);
  EXPECT_EQ(Backg->GradType->currentIndex(), 0);
  EXPECT_EQ(Backg->GC1->Color(), rtl::clWhite);
  EXPECT_EQ(Backg->GC2->Color(), rtl::clBlue);
  EXPECT_EQ(Backg->RTX->currentIndex(), 2);
  ASSERT_EQ(Backg->DAVIS->ImageCount(), 2);
  EXPECT_EQ(Backg->DAVIS->SelectedImage(), 1);
  EXPECT_TRUE(Backg->TeName->text().isEmpty());
  // Each fill's controls only with its own choice, from the activation on.
  modalAnswer = [](vcl::TForm&) {
    EXPECT_TRUE(Backg->Col->isEnabled());
    EXPECT_FALSE(Backg->Col1->isEnabled());
    EXPECT_FALSE(Backg->DAVIS->isEnabled());
    Backg->TK->click();
    EXPECT_FALSE(Backg->Col->isEnabled());
    EXPECT_TRUE(Backg->RTX->isEnabled());
    Backg->GK->click();
    EXPECT_TRUE(Backg->GradType->isEnabled());
    EXPECT_FALSE(Backg->RTX->isEnabled());
    return vcl::mrCancel;
  };
  form->Button18Click();
  EXPECT_EQ(modalCount, 1);
}

TEST_F(Backgrounds, AnoTakesTheSelectedTextureAndCancelDoesNot) {
  modalAnswer = [](vcl::TForm&) {
    Backg->TK->click();
    Backg->Button2->click();
    return vcl::mrCancel;
  };
  form->Button18Click();
  EXPECT_TRUE(Backg->TeName->text().isEmpty());
  EXPECT_TRUE(Backg->TK->isChecked());  // the choice itself stays
  modalAnswer = [](vcl::TForm&) {
    Backg->Button1->click();  // no thumbnail clicked: the last one
    return vcl::mrOk;
  };
  form->Button17Click();
  EXPECT_EQ(Backg->TeName->text(), TextureFile("b.png"));
  // With no thumbnail selected the earlier texture stays.
  Backg->DAVIS->SetSelectedImage(-1);
  Backg->Button1Click();
  EXPECT_EQ(Backg->TeName->text(), TextureFile("b.png"));
}

TEST_F(Backgrounds, TextureWithoutAChoiceTellsTheUser) {
  lvxtest::MessageCatcher messages;
  TBitmap32 target(20, 10);
  target.Clear(0xFF123456);
  Backg->TextureIt(target);
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_EQ(messages.LastText(), "Пожалуйста, выберите текстуру.");
  EXPECT_EQ(messages.shown[0].title, "Lumivex");
  for (int64_t i = 0; i < target.PixelCount(); ++i) EXPECT_EQ(target.Bits()[i], 0xFF123456u);
}

TEST_F(Backgrounds, TextureAtItsOwnSize) {
  Backg->TeName->setText(TextureFile("a.png"));
  Backg->RTX->setCurrentIndex(0);
  TBitmap32 target(7, 5);
  Backg->TextureIt(target);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(target.Pixel(x, y), Color32(static_cast<uint8_t>(10 + x % 3), static_cast<uint8_t>(20 + y % 2), 30));
}

TEST_F(Backgrounds, TileSizesFollowTheBorderedBitmapOrThePicture) {
  // A picture 1000 wide with a border of 150 on each side: the border's
  // bitmap is 1300 wide. "10%" of that is 130; "15%" is Round(1000 / 6.7) =
  // 149, "20%" 200, "25%" 250 of the picture. The 200 x 100 texture keeps
  // its proportions: heights 65, Round(74.5) = 74, 100, 125.
  form->CreateNewImage(1000, 100, 0xFFFFFFFF);
  Backg->TeName->setText(TextureFile("b.png"));
  struct Case {
    int item, tw, th;
  } cases[] = {{1, 130, 65}, {2, 149, 74}, {3, 200, 100}, {4, 250, 125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Backg->RTX->setCurrentIndex(c.item);
    TBitmap32 target(1300, 260);
    Backg->TextureIt(target);
    // The quarter centres of the first tile and of the next ones across and down.
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b) {
        const int x0 = a * c.tw, y0 = b * c.th;
        EXPECT_EQ(target.Pixel(x0 + c.tw / 4, y0 + c.th / 4), clRed32) << a << "," << b;
        EXPECT_EQ(target.Pixel(x0 + 3 * c.tw / 4, y0 + c.th / 4), clBlue32) << a << "," << b;
        EXPECT_EQ(target.Pixel(x0 + c.tw / 4, y0 + 3 * c.th / 4), clGreen32) << a << "," << b;
      }
  }
}

TEST_F(Backgrounds, ATileThatWouldRoundToNothingStillFills) {
  // 10 % of a bitmap 4 wide is Round(0.4) = 0: the tile is one pixel wide.
  Backg->TeName->setText(TextureFile("b.png"));
  Backg->RTX->setCurrentIndex(1);
  TBitmap32 target(4, 3);
  Backg->TextureIt(target);
  for (int64_t i = 0; i < target.PixelCount(); ++i) EXPECT_EQ(AlphaComponent(target.Bits()[i]), 255);
}

TEST_F(Backgrounds, ThePickersAreShapedAsTheirWindowsHaveThem) {
  // The textures of the fill settings and the composition's layouts take
  // several cells, the cards lie in one row, the texture window's cells are buttons.
  EXPECT_TRUE(Backg->DAVIS->MultiSelect);
  EXPECT_TRUE(form->CPVIS->MultiSelect);
  EXPECT_TRUE(Album->ALView->HorizontalStrip());
  EXPECT_TRUE(Textur->View->CellsAsButtons);
  // The texture picker is disabled, and so takes no clicks, until "Textura" is chosen.
  modalAnswer = [](vcl::TForm&) {
    EXPECT_FALSE(Backg->DAVIS->isEnabled());
    QTest::mouseClick(Backg->DAVIS->viewport(), Qt::LeftButton, {}, Backg->DAVIS->CellRect(0).center());
    EXPECT_EQ(Backg->DAVIS->SelectedImage(), 1);
    Backg->TK->click();
    QTest::mouseClick(Backg->DAVIS->viewport(), Qt::LeftButton, {}, Backg->DAVIS->CellRect(0).center());
    EXPECT_EQ(Backg->DAVIS->SelectedImage(), 0);
    return vcl::mrCancel;
  };
  form->Button18Click();
}

TEST_F(Backgrounds, ReadyMadeCardIsStretchedOverThePicture) {
  form->CreateNewImage(80, 60, 0xFF000000);
  const TBitmap32 before = Copy(form->Background());
  Album->ALView->SetSelectedImage(-1);
  Album->Button1Click();  // no card chosen: nothing
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  ASSERT_EQ(Album->ALView->ImageCount(), 1);
  Album->ALView->SetSelectedImage(0);
  Album->Button1Click();
  EXPECT_EQ(form->Background().Width(), 80);
  EXPECT_EQ(form->Background().Pixel(10, 10), clRed32);
  EXPECT_EQ(form->Background().Pixel(70, 50), clWhite32);
  EXPECT_EQ(form->StatusText(1), "80x60");
  EXPECT_EQ(form->UndoRecord.Kind, "none");  // the composition records its own step
  // The hidden other choice: the picture becomes the card.
  Album->CRP->setChecked(true);
  Album->Button1Click();
  EXPECT_EQ(form->Background().Width(), 40);
  EXPECT_EQ(form->StatusText(1), "40x30");
}

TEST_F(Backgrounds, TextureDialogRecordsTheCanvasAndTakesTheFirstTexture) {
  form->CreateNewImage(9, 4, 0xFFFFFFFF);
  const TBitmap32 before = Copy(form->Background());
  Textur->RTX->setCurrentIndex(0);
  ASSERT_EQ(Textur->View->SelectedImage(), -1);
  modalAnswer = [](vcl::TForm&) {
    Textur->Button1->click();
    return vcl::mrOk;
  };
  form->Button3Click();
  EXPECT_EQ(Textur->View->SelectedImage(), 0);
  EXPECT_EQ(form->Background().Pixel(4, 3), Color32(11, 21, 30));  // a.png at its own size
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  EXPECT_EQ(form->UndoRecord.LayerIndex, BackgroundIndex);
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

TEST_F(Backgrounds, BackgroundLayerOfEachFill) {
  form->CreateNewImage(400, 300, 0xFFFFFFFF);
  BackLa->UpDown1->setValue(4);
  BackLa->UpDown2->setValue(2);
  BackLa->RadioButton2->setChecked(true);
  BackLa->Panel6->SetColor(rtl::clRed);
  BackLa->Panel7->SetColor(rtl::clBlack);
  // Nothing opens the dialog: its activation and "ANO" are run directly.
  BackLa->Activate();
  BackLa->Button1Click();
  auto* layer = dynamic_cast<TBitmapLayer*>(form->Selection);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->Bitmap().Width(), 4);
  // "Zprava doleva": red at the left: 255, 191, 127, 64.
  const uint8_t reds[] = {255, 191, 127, 64};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(layer->Bitmap().Pixel(x, 1), Color32(reds[x], 0, 0)) << x;
  EXPECT_EQ(layer->Bitmap().DrawMode, TDrawMode::dmBlend);
  const TFloatPoint c = form->ViewCentreOnPicture();
  EXPECT_EQ(layer->Location(), FloatRect(c.X - 2, c.Y - 1, c.X + 2, c.Y + 1));
  // "Dolů" and the plain colour.
  BackLa->ComboBox2->setCurrentIndex(1);
  BackLa->UpDown2->setValue(4);
  TBitmap32 down;
  BackLa->MakeFill(down);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(down.Pixel(3, y), Color32(reds[y], 0, 0)) << y;
  BackLa->RadioButton1->setChecked(true);
  BackLa->Panel5->SetColor(0x00FF00);
  BackLa->MakeFill(down);
  EXPECT_EQ(down.Pixel(2, 2), 0xFF00FF00u);
}

TEST_F(Backgrounds, AlbumCatalogueSpreadsAndPages) {
  form->CreateNewImage(120, 60, 0xFF000000);
  // A spread is stretched over the whole picture.
  Album2->View->SetSelectedImage(0);
  Album2->Button1Click();
  EXPECT_EQ(form->Background().Pixel(5, 5), clRed32);
  EXPECT_EQ(form->Background().Pixel(115, 55), clWhite32);
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  // A page goes into the left half and its mirror image into the right.
  Album2->View->SetSelectedImage(3);
  Album2->Button1Click();
  EXPECT_EQ(form->Background().Pixel(5, 30), clRed32);
  EXPECT_EQ(form->Background().Pixel(55, 30), clBlue32);
  EXPECT_EQ(form->Background().Pixel(65, 30), clBlue32);
  EXPECT_EQ(form->Background().Pixel(115, 30), clRed32);
  // With the canvas made to the album's proportions: a page 30 x 40 doubled
  // to 60 x 40 gives a height of Round(120 / 1.5) = 80.
  Album2->SetProp->setChecked(true);
  Album2->Button1Click();
  EXPECT_EQ(form->Background().Width(), 120);
  EXPECT_EQ(form->Background().Height(), 80);
  EXPECT_EQ(form->StatusText(1), "120x80");
  // An upright picture takes the spread turned a quarter clockwise: its top
  // left (red) comes to the top right.
  form->CreateNewImage(40, 60, 0xFF000000);
  Album2->SetProp->setChecked(false);
  Album2->View->SetSelectedImage(0);
  Album2->Button1Click();
  EXPECT_EQ(form->Background().Pixel(35, 5), clRed32);
  EXPECT_EQ(form->Background().Pixel(5, 5), clGreen32);
}

TEST_F(Backgrounds, ColumnStripRepeatsDownThePreview) {
  OtherBack->CNBChange();
  const TBitmap32& p = OtherBack->EIX->Bitmap();
  ASSERT_EQ(p.Width(), OtherBack->EIX->width());
  ASSERT_EQ(p.Height(), OtherBack->EIX->height());
  for (int y : {0, 1, 2, 100, p.Height() - 1}) EXPECT_EQ(p.Pixel(5, y), p.Pixel(5, 0)) << y;
  EXPECT_EQ(RedComponent(p.Pixel(0, 7)), 0);  // the strip's first column at the left edge
  EXPECT_GT(RedComponent(p.Pixel(p.Width() - 1, 7)), 180);
}

// A data picture of these windows that is missing or damaged gives the
// program's one message, naming the file, and leaves the picture, its
// history and the window's preview as they were.
TEST_F(Backgrounds, AMissingOrDamagedDataPictureIsReportedAndChangesNothing) {
  struct Case {
    const char* window;
    const char* file;
    std::function<void()> run;
    std::function<const TBitmap32&()> preview;  // the window's own picture, if it has one
  };
  const Case cases[] = {
      {"texture", "Textures/a.png",
       [] {
         Textur->View->SetSelectedImage(0);
         Textur->Button1Click();
       },
       nullptr},
      {"album catalogue", "Albums/1.png",
       [] {
         Album2->View->SetSelectedImage(0);
         Album2->Button1Click();
       },
       nullptr},
      {"columns", "Columns/0.gif",
       [] {
         OtherBack->CNB->setCurrentIndex(0);
         OtherBack->CNBChange();
       },
       [] { return std::cref(OtherBack->EIX->Bitmap()); }},
      {"layer frame", "Frames/Frame1.gif", [] { Border->Activate(); }, [] { return std::cref(Border->Image1->Bitmap()); }},
  };
  for (const bool damaged : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.window) + (damaged ? ", damaged" : ", missing"));
      const QString file = Folder().File(c.file);
      QFile::remove(file);
      if (damaged) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
      }
      form->CreateNewImage(30, 20, 0xFF336699);
      const TBitmap32 before = Copy(form->Background());
      const TBitmap32 shown = c.preview ? Copy(c.preview()) : TBitmap32();
      lvxtest::MessageCatcher messages;
      c.run();
      ASSERT_EQ(messages.Count(), 1);
      EXPECT_EQ(messages.LastText(), "Datový soubor programu chybí nebo je poškozený: " + file);
      EXPECT_EQ(messages.shown.back().title, "Lumivex");
      EXPECT_TRUE(SameBitmap(form->Background(), before));
      EXPECT_EQ(form->UndoRecord.Kind, "none");
      if (c.preview) EXPECT_TRUE(SameBitmap(c.preview(), shown));
    }
  }
}

TEST_F(Backgrounds, CompositionGradientBeginsWithItsSecondColour) {
  // "Přímočarý - vodorovný" (10): the composition's GC2 at the left, GC1 at the right.
  form->CreateNewImage(300, 20, 0x00000000);
  form->FillGradientBackground(10, rtl::clRed, rtl::clBlue);
  EXPECT_LT(RedComponent(form->Background().Pixel(0, 10)), 4);
  EXPECT_GT(BlueComponent(form->Background().Pixel(0, 10)), 251);
  EXPECT_GT(RedComponent(form->Background().Pixel(299, 10)), 251);
  EXPECT_EQ(AlphaComponent(form->Background().Pixel(150, 10)), 255);
  EXPECT_EQ(form->GDE->Style, fills::TGradientStyle::gsLinearH);
}

TEST_F(Backgrounds, LayerFrameStepsThroughItsPresets) {
  Border->Activate();
  EXPECT_EQ(Border->Preset, 1);
  EXPECT_FALSE(Border->Button3->isEnabled());
  EXPECT_TRUE(Border->Button4->isEnabled());
  for (int i = 0; i < 9; ++i) Border->Button4Click();
  EXPECT_EQ(Border->Preset, 8);
  EXPECT_FALSE(Border->Button4->isEnabled());
  EXPECT_TRUE(Border->Button3->isEnabled());
}

}  // namespace
