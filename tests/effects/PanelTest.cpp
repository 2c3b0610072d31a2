// The "Efekty" tab through the program: the galleries of the category
// folders, the preview protocol of "Náhled", "Použít" and "Zrušit", the
// data files each preset reads, and what the history keeps when a preset
// writes the background image while a layer is selected.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "effects/windows/BlurWindow.h"
#include "effects/windows/SharpenWindow.h"
#include "decor/Controls.h"
#include "effects/windows/WavesWindow.h"
#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbView.h"
#include "tests/effects/EffectsFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// The category folders and how many previews each holds here.
const char* const kFolders[] = {"Prev/Effects/Color", "Prev/Effects/Svetos", "Prev/Effects/Tradic",
                                "Prev/Effects/Geom", "Prev/Effects/Art"};
const int kCounts[] = {9, 15, 12, 9, 12};

int Mix(int s, int d, int a) { return (s * a + d * (255 - a) + 127) / 255; }
int Brightened(int c, int amount) { return std::min(255, std::max(0, c + (amount * c) / 255)); }

TBitmap32 Uniform(int w, int h, TColor32 c) {
  TBitmap32 b(w, h);
  b.Clear(c);
  return b;
}

class Panel : public lvxtest::EffectsFixture {
 protected:
  void PrepareFolder(lvxtest::TempProgramFolder& f) override {
    for (int c = 0; c < 5; ++c)
      for (int i = 1; i <= kCounts[c]; ++i) WritePicture(f, QString("%1/%2.png").arg(kFolders[c]).arg(i, 2, 10, QChar('0')), Gray32(static_cast<uint8_t>(i * 10)));
    // Every data file a preset or an area reads, each one uniform grey.
    for (int i = 1; i <= 15; ++i) WritePicture(f, QString("Svet/%1.jpg").arg(i, 2, 10, QChar('0')), Gray32(255));
    WritePicture(f, "Svet/IrisRound.jpg", Gray32(255));
    WritePicture(f, "Svet/02.jpg", Gray32(255));
    for (const char* n : {"04.bmp", "05.bmp"}) WritePicture(f, QString("Plasma/") + n, Gray32(128));
    for (int k = 1; k <= 9; ++k) WritePicture(f, OverlayPath(k), Gray32(static_cast<uint8_t>(OverlayGrey(k))));
    WritePicture(f, "Masks/M12.png", Gray32(255));
  }
  // The overlay files by their number and a grey of their own.
  static QString OverlayPath(int k) {
    const char* files[] = {"03.jpg", "01.jpg", "05.jpg", "002.jpg", "007.jpg", "06.jpg", "s001.jpg", "s002.jpg", "s003.jpg"};
    return QString("Plasma/") + files[k - 1];
  }
  static int OverlayGrey(int k) { return 40 + 20 * k; }
  // Written straight, not through the program's writer (which syncs each file to the disk).
  static void WritePicture(const lvxtest::TempProgramFolder& f, const QString& relative, TColor32 c) {
    QDir().mkpath(QFileInfo(f.File(relative)).path());
    const TBitmap32 b = Uniform(8, 6, c);
    const imagepack::TBytes bytes = relative.endsWith(".jpg")   ? imagepack::EncodeJpeg(b, 100)
                                    : relative.endsWith(".bmp") ? imagepack::EncodeBmp(b, 24)
                                                                : imagepack::EncodePng(b);
    f.Write(relative, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  }

  void SetUp() override {
    EffectsFixture::SetUp();
    SetBackground(Uniform(16, 12, Gray32(100)));
    form->FormActivate();  // as at start-up: the colour gallery
  }
  // The category chosen as the user chooses it, and a thumbnail selected.
  void Choose(int category, int index) {
    form->EFBox->setCurrentIndex(category);
    form->Prev->SetSelectedImage(index);
  }
  void Preview(int category, int index) {
    Choose(category, index);
    form->PrevClick();
  }
  TColor32 At(int x = 3, int y = 3) const { return form->Background().Pixel(x, y); }
};

// ---- The galleries ---------------------------------------------------------------------

TEST_F(Panel, ACategoryFillsItsGalleryInNameOrderAndSelectsTheLast) {
  for (int c = 0; c < 5; ++c) {
    form->EFBox->setCurrentIndex(c);
    ASSERT_EQ(form->Prev->ImageCount(), kCounts[c]) << c;
    EXPECT_TRUE(form->Prev->ImageFileName(0).endsWith(QString(kFolders[c]) + "/01.png")) << c;
    EXPECT_EQ(form->PresetIndex(), kCounts[c] - 1) << c;
    EXPECT_TRUE(form->APP->isEnabled());
    EXPECT_EQ(form->Light->isVisibleTo(form), c == 1) << c;
    EXPECT_EQ(form->Colororing->isVisibleTo(form), c == 0) << c;
  }
}

TEST_F(Panel, NamesSortWithoutRegardToCaseAndOnlyPicturesAreListed) {
  const QString dir = "Prev/Effects/Geom/";
  QDir(Folder().File(dir)).removeRecursively();
  for (const char* n : {"b.png", "A.PNG", "c.jpg.txt", "C.bmp"}) WritePicture(Folder(), dir + n, Gray32(9));
  form->EFBox->setCurrentIndex(3);
  ASSERT_EQ(form->Prev->ImageCount(), 3);
  EXPECT_TRUE(form->Prev->ImageFileName(0).endsWith("/A.PNG"));
  EXPECT_TRUE(form->Prev->ImageFileName(1).endsWith("/b.png"));
  EXPECT_TRUE(form->Prev->ImageFileName(2).endsWith("/C.bmp"));
  EXPECT_EQ(form->PresetIndex(), 2);
}

TEST_F(Panel, TheActivationResetsCategoryAndAreaWithoutTheAreaHandler) {
  form->Accent->setCurrentIndex(2);  // the user's choice enables the outline controls
  form->EFBox->setCurrentIndex(3);
  form->BridBar->SetPosition(150);
  form->FormActivate();
  EXPECT_EQ(form->EFBox->currentIndex(), 0);
  EXPECT_EQ(form->Accent->currentIndex(), 0);
  EXPECT_TRUE(form->AcCont->isEnabled());
  EXPECT_TRUE(form->Thicka->isEnabled());
  EXPECT_EQ(form->Prev->ImageCount(), 9);
  EXPECT_EQ(form->BridBar->Position(), 70);
}

TEST_F(Panel, OnlyTheColourCategorySetsTheManualBrightnessBack) {
  form->BridBar->SetPosition(150);
  form->EFBox->setCurrentIndex(2);
  EXPECT_EQ(form->BridBar->Position(), 150);
  form->EFBox->setCurrentIndex(0);
  EXPECT_EQ(form->BridBar->Position(), 70);
}

TEST_F(Panel, AMissingFolderEmptiesTheGalleryQuietly) {
  lvxtest::MessageCatcher messages;
  form->EFBox->setCurrentIndex(4);
  ASSERT_EQ(form->Prev->ImageCount(), 12);
  QDir(Folder().File("Prev/Effects/Geom")).removeRecursively();
  form->EFBox->setCurrentIndex(3);
  EXPECT_EQ(form->Prev->ImageCount(), 0);
  EXPECT_EQ(form->PresetIndex(), -1);
  EXPECT_EQ(messages.Count(), 0);
  // "Náhled" then applies nothing.
  const TBitmap32 before = Copy(form->Background());
  form->PrevClick();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

TEST_F(Panel, AnEmptyFolderGivesAnEmptyGalleryAndAnEnabledPouzit) {
  QDir(Folder().File("Prev/Effects/Color")).removeRecursively();
  QDir().mkpath(Folder().File("Prev/Effects/Color"));
  form->FormActivate();
  EXPECT_EQ(form->Prev->ImageCount(), 0);
  EXPECT_TRUE(form->APP->isEnabled());
  form->PrevClick();
  EXPECT_EQ(UndoKind(), "none");
}

TEST_F(Panel, AChangeOfCategoryDuringAFillTakesThePanelOver) {
  // While the gallery of "Umělecké efekty" fills, the user picks
  // "Efekty pokřivení", whose folder is gone: the earlier fill stops and
  // leaves the panel as the later change left it.
  QDir(Folder().File("Prev/Effects/Geom")).removeRecursively();
  form->APP->setEnabled(false);
  bool changed = false;
  QTimer::singleShot(0, [&] {
    changed = true;
    form->EFBox->setCurrentIndex(3);
  });
  form->EFBox->setCurrentIndex(4);
  ASSERT_TRUE(changed);
  EXPECT_EQ(form->EFBox->currentIndex(), 3);
  EXPECT_EQ(form->Prev->ImageCount(), 0);
  EXPECT_FALSE(form->APP->isEnabled());
  // And a change to a folder that exists fills it alone.
  QTimer::singleShot(0, [&] { form->EFBox->setCurrentIndex(1); });
  form->EFBox->setCurrentIndex(4);
  EXPECT_EQ(form->Prev->ImageCount(), 15);
  EXPECT_TRUE(form->Prev->ImageFileName(14).contains("/Svetos/"));
  EXPECT_TRUE(form->Light->isVisibleTo(form));
  EXPECT_TRUE(form->APP->isEnabled());
}

// ---- The controls ---------------------------------------------------------------------------

TEST_F(Panel, OutlineControlsFollowTheRectangleAreasAndTheColourControlsTheManualTint) {
  for (int area = 0; area < 7; ++area) {
    form->Accent->setCurrentIndex(area);
    EXPECT_EQ(form->AcCont->isEnabled(), area == 1 || area == 2) << area;
    EXPECT_EQ(form->Thicka->isEnabled(), area == 1 || area == 2) << area;
  }
  EXPECT_FALSE(form->CEB->isEnabled());
  form->Precig->setChecked(true);
  EXPECT_TRUE(form->CEB->isEnabled());
  EXPECT_TRUE(form->BridBar->isEnabled());
  form->Precig->setChecked(false);
  EXPECT_FALSE(form->BridBar->isEnabled());
}

TEST_F(Panel, TheSlidersMarkTheDocumentModified) {
  for (g32::TGaugeBar* g : {form->Thicka, form->BridBar, form->LBrid}) {
    form->ModifiedFlag = CleanMark;
    g->SetPosition(g->Position() + 1);
    EXPECT_EQ(form->ModifiedFlag, ModifiedMark) << g->objectName().toStdString();
  }
}

TEST_F(Panel, TheColourButtonPutsAConfirmedColourIntoTheSwatch) {
  TColorDialogState::Hook = [](TColorDialogState& d) {
    d.Color = 0x123456;
    return true;
  };
  form->SpeedButton7Click();
  EXPECT_EQ(form->ColCol->Color(), 0x123456);
  TColorDialogState::Hook = [](TColorDialogState& d) {
    d.Color = 0x654321;
    return false;
  };
  form->SpeedButton7Click();
  EXPECT_EQ(form->ColCol->Color(), 0x123456);
  TColorDialogState::Hook = nullptr;
}

// ---- Colour presets ----------------------------------------------------------------------------

TEST_F(Panel, AColourPresetTintsByTheTableAndTheSwatchShowsTheTint) {
  // Grey 100 has the lightness 300 / 765: a full channel of the tint gives
  // Round(255 * 300 / 765) = 100, brightened by 70 to 127.
  Preview(0, 2);
  EXPECT_EQ(At(), Color32(127, 0, 0));
  EXPECT_EQ(form->ColCol->Color(), 0x0000FF);
  EXPECT_EQ(form->AllColor.Color, 0x0000FF);
  Preview(0, 0);
  EXPECT_EQ(At(), Color32(0, 127, 0));
  // The manual tint: the swatch's colour and the slider's brightness,
  // whatever thumbnail is chosen.
  form->Precig->setChecked(true);
  form->ColCol->SetColor(0xFF0000);
  form->BridBar->SetPosition(1);
  Preview(0, 4);
  EXPECT_EQ(At(), Color32(0, 0, 100));
}

TEST_F(Panel, AGalleryCellWithoutAPresetAppliesNothing) {
  WritePicture(Folder(), "Prev/Effects/Color/10.png", Gray32(1));
  form->FormActivate();
  ASSERT_EQ(form->PresetIndex(), 9);
  form->Accent->setCurrentIndex(2);  // no outline either
  const TBitmap32 before = Copy(form->Background());
  form->PrevClick();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(UndoKind(), "none");
  // After an unconfirmed tint the extra cell still takes that tint back
  // first, and "Použít" then keeps the untouched picture.
  Preview(0, 2);
  ASSERT_EQ(At(), Color32(127, 0, 0));
  form->Prev->SetSelectedImage(9);
  form->PrevClick();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  form->APP->click();
  form->Button16->click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

// ---- The preview protocol ---------------------------------------------------------------------

TEST_F(Panel, TwoPreviewsAndPouzitLeaveTheSecondOnly) {
  Preview(0, 0);
  Preview(0, 2);
  form->APP->click();
  EXPECT_EQ(At(), Color32(127, 0, 0));
  EXPECT_EQ(UndoKind(), "none");
  // The next preview undoes nothing: the red picture is tinted again.
  Preview(0, 2);
  EXPECT_EQ(At(), Color32(Brightened(42, 70), 0, 0));  // lightness 127 / 765 of 255 is 42
}

TEST_F(Panel, AResizeAfterAConfirmedPreviewSurvivesTheNextPreview) {
  Preview(0, 0);
  form->APP->click();
  form->SaveUndoSize();
  form->Background().Assign(Uniform(8, 6, At()));
  Preview(0, 2);
  EXPECT_EQ(form->Background().Width(), 8);
  EXPECT_EQ(At(), Color32(Brightened(42, 70), 0, 0));
  // "Zrušit" takes back the preview only.
  form->Button16->click();
  EXPECT_EQ(form->Background().Width(), 8);
  EXPECT_EQ(At(), Color32(0, 127, 0));
}

TEST_F(Panel, ZrusitGivesThePictureBackAndRedoAppliesThePreviewAgain) {
  const TBitmap32 before = Copy(form->Background());
  Preview(0, 0);
  form->Button16->click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  form->N18Click();
  EXPECT_EQ(At(), Color32(0, 127, 0));
  // Still the unconfirmed preview: the next one replaces it.
  Preview(0, 2);
  EXPECT_EQ(At(), Color32(127, 0, 0));
}

TEST_F(Panel, TheDoubleClickPreviewsLikeNahled) {
  Choose(0, 2);
  form->Prev->OnDblClick();
  EXPECT_EQ(At(), Color32(127, 0, 0));
  form->PVIEW->click();
  EXPECT_EQ(At(), Color32(127, 0, 0));  // the same preview, replaced
}

// ---- Data files ----------------------------------------------------------------------------------

TEST_F(Panel, LightPresetsReadTheirMapsAndTheLastTwoSwapTheirFiles) {
  // Map i gets the grey 15 i, so each preview shows which map it read.
  for (int i = 1; i <= 15; ++i)
    WritePicture(Folder(), QString("Svet/%1.jpg").arg(i, 2, 10, QChar('0')), Gray32(static_cast<uint8_t>(15 * i)));
  const int lit = Brightened(100, 119);
  for (int index = 0; index < 15; ++index) {
    const int file = index == 13 ? 15 : index == 14 ? 14 : index + 1;
    Preview(1, index);
    EXPECT_EQ(At(), Gray32(static_cast<uint8_t>(Mix(lit, 100, 15 * file)))) << "preset " << index;
  }
}

TEST_F(Panel, EachArtisticOverlayPresetUsesItsOwnOverlay) {
  const int overlayOf[] = {4, 6, 1, 2, 3, 5, 7, 8, 9};
  for (int n = 3; n <= 11; ++n) {
    Preview(4, n);
    const int g = OverlayGrey(overlayOf[n - 3]);
    EXPECT_EQ(At(), Gray32(static_cast<uint8_t>(Mix(g, 100, g)))) << "preset " << n;
  }
}

TEST_F(Panel, AMissingOrDamagedDataFileIsReportedBeforeAnythingChanges) {
  Preview(0, 0);  // an unconfirmed preview that must stay
  const TBitmap32 before = Copy(form->Background());
  const struct {
    const char* file;
    int category, index, area;
    bool missing;
  } cases[] = {
      {"Svet/05.jpg", 1, 4, 0, true},   {"Svet/05.jpg", 1, 4, 0, false},
      {"Plasma/05.bmp", 4, 1, 0, true}, {"Plasma/s002.jpg", 4, 10, 0, false},
      {"Masks/M12.png", 4, 2, 0, true}, {"Svet/IrisRound.jpg", 0, 2, 3, true},
      {"Svet/02.jpg", 3, 4, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray kept = Folder().Read(c.file);
    if (c.missing) QFile::remove(Folder().File(c.file));
    else Folder().Write(c.file, "not a picture");
    lvxtest::MessageCatcher messages;
    Choose(c.category, c.index);
    {
      const QSignalBlocker quiet(form->Accent);
      form->Accent->setCurrentIndex(c.area);
    }
    form->PrevClick();
    ASSERT_EQ(messages.Count(), 1);
    // The file is named where it lies, not by the program's own path for it.
    EXPECT_EQ(messages.LastText(), "Datový soubor programu chybí nebo je poškozený: " + Folder().File(c.file));
    EXPECT_TRUE(SameBitmap(form->Background(), before));
    EXPECT_EQ(UndoKind(), "effect");  // still the first preview's step
    EXPECT_EQ(form->PreviewPending, PreviewMark);
    Folder().Write(c.file, kept);
  }
  form->Button16->click();
  EXPECT_TRUE(SameBitmap(form->Background(), Uniform(16, 12, Gray32(100))));
}

// ---- Presets that write the background image while a layer is selected ----------------------------

class PanelWithLayer : public Panel {
 protected:
  TBitmapLayer* layer = nullptr;
  TBitmap32 layerBefore, backgroundBefore;
  void SetUp() override {
    Panel::SetUp();
    layer = AddLayer(LayerPicture(6, 4), FloatRect(2, 2, 8, 6));
    form->SetSelection(layer);
    layerBefore = Copy(layer->Bitmap());
    backgroundBefore = Copy(form->Background());
  }
  // After the preview: which bitmaps changed; "Zrušit" restores both; Redo
  // brings both back as the preview left them.
  void ExpectTakenBack(bool layerChanges, bool backgroundChanges) {
    EXPECT_EQ(!layer->Bitmap().SamePixels(layerBefore), layerChanges);
    EXPECT_EQ(!form->Background().SamePixels(backgroundBefore), backgroundChanges);
    const TBitmap32 layerAfter = Copy(layer->Bitmap()), backgroundAfter = Copy(form->Background());
    form->Button16->click();
    EXPECT_TRUE(SameBitmap(layer->Bitmap(), layerBefore));
    EXPECT_TRUE(SameBitmap(form->Background(), backgroundBefore));
    form->N18Click();
    EXPECT_TRUE(SameBitmap(layer->Bitmap(), layerAfter));
    EXPECT_TRUE(SameBitmap(form->Background(), backgroundAfter));
    form->N17Click();
    EXPECT_TRUE(SameBitmap(layer->Bitmap(), layerBefore));
    EXPECT_TRUE(SameBitmap(form->Background(), backgroundBefore));
  }
};

TEST_F(PanelWithLayer, EveryPresetIsTakenBackOnTheBitmapsItWrote) {
  const struct {
    int category, index, area;
    bool layerChanges, backgroundChanges;
  } cases[] = {
      {0, 2, 0, true, false},   // a tint: the layer
      {0, 2, 2, true, true},    // with "Jen uprostřed" and its outline on the background
      {1, 0, 0, false, true},   // light: the background
      {2, 5, 0, true, false},   // negative: the layer
      {2, 9, 0, false, true},   // brightness +70: the background
      {3, 7, 0, false, false},  // mosaic on a uniform picture changes nothing, but records the background
      {3, 2, 0, false, true},   // lens
      {4, 2, 0, true, true},    // the old photo: sepia on the layer, the rest on the background
      {4, 5, 0, false, true},   // an overlay
  };
  form->Background().Assign(Pattern(16, 12, 40));
  backgroundBefore = Copy(form->Background());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "category " << c.category << " preset " << c.index << " area " << c.area);
    form->Accent->setCurrentIndex(c.area);
    Preview(c.category, c.index);
    if (c.category == 3 && c.index == 7) {
      EXPECT_EQ(form->UndoRecord.LayerIndex, BackgroundIndex);
      form->Button16->click();
      continue;
    }
    ExpectTakenBack(c.layerChanges, c.backgroundChanges);
    form->Button16->click();
  }
}

TEST_F(PanelWithLayer, TheOldPhotoTintsTheLayerAndBrightensTheBackground) {
  form->Background().Clear(Gray32(100));
  backgroundBefore = Copy(form->Background());
  Preview(4, 2);
  // The vignette here is white: the background is only brightened.
  EXPECT_EQ(At(), Gray32(static_cast<uint8_t>(Brightened(100, 150))));
  // The layer keeps its alpha and is tinted sepia by its lightness.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const TColor32 o = layerBefore.Pixel(x, y), n = layer->Bitmap().Pixel(x, y);
      const long double l = static_cast<double>((RedComponent(o) + GreenComponent(o) + BlueComponent(o)) / 765.0);
      ASSERT_EQ(n, Color32(rtl::Round(200 * l), rtl::Round(191 * l), rtl::Round(119 * l), AlphaComponent(o))) << x << "," << y;
    }
}

TEST_F(PanelWithLayer, TraditionalPresetsLeaveTheirValuesInTheDialogs) {
  Waves->Nu->setCurrentIndex(2);
  Preview(2, 2);
  EXPECT_EQ(Waves->Nu->currentIndex(), 0);
  Preview(2, 6);
  EXPECT_EQ(DeFoc->Value->Position(), 2);
  EXPECT_TRUE(DeFoc->Ras->isChecked());
  Preview(2, 7);
  EXPECT_EQ(DeFoc->Value->Position(), 3);
  EXPECT_FALSE(DeFoc->Ras->isChecked());
  Preview(2, 8);
  EXPECT_EQ(Effect->Value->Position(), 5);
  EXPECT_TRUE(form->PreviewBackup->Empty());
}

}  // namespace
