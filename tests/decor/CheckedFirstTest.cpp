// Decorations and compositions that cannot be made: a data picture that is
// missing or damaged, a description whose mask offset is not a number, a
// result larger than the biggest bitmap the program makes. Each is told to
// the user, naming the file where it lies or the size, before anything
// changes: the picture, its layers, an unconfirmed preview and the history
// stay as they were, and "Použít" afterwards keeps nothing that was lost.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <vector>

#include "decor/windows/CardPickerWindow.h"
#include "decor/windows/BorderFillWindow.h"
#include "decor/windows/GlowWindow.h"
#include "tests/decor/DecorationFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class CheckedFirst : public lvxtest::DecorationFixture {
 protected:
  void DataFiles(lvxtest::TempProgramFolder& folder) override {
    // A frame with a mask named in its description, one whose mask offset
    // is not a number, and one without a description.
    Save(folder, "Original/f.png", Plain(40, 30, 0xFF204060));
    WriteText(folder, "Original/f.INI", "[Frame]\nMaskFileName=m.png\n[Inviso]\nx0=2\ny0=3\n");
    Save(folder, "Original/Mask/m.png", Plain(10, 6, clWhite32));
    Save(folder, "Original/g.png", Plain(40, 30, 0xFF204060));
    Save(folder, "Original/h.png", Plain(40, 30, 0xFF204060));
    WriteText(folder, "Original/h.INI", "[Frame]\nMaskFileName=m.png\n[Inviso]\nx0=abc\ny0=3\n");
    Save(folder, "Masks/M02.png", Plain(8, 8, clWhite32));
    Save(folder, "Masks/M01.png", Plain(4, 4, clWhite32));
    Save(folder, "Masks/M11.jpg", Plain(16, 16, clWhite32));
    Save(folder, "Super/big.png", Plain(200, 200, 0xFF0000FF));
    Save(folder, "Super/s.png", Plain(4, 4, 0xFF0000FF));
    Save(folder, "Textures/t.png", Plain(4, 4, 0xFF00FFFF));
    Save(folder, "Cards/01.jpg", Plain(64, 48, 0xFF0AC81E));
    QDir().mkpath(folder.File("Decor"));
    for (int n = 0; n < 8; ++n) Save(folder, QString("Captions/%1.png").arg(n), Plain(12, 9, clBlue32));
  }
  void SetUp() override {
    DecorationFixture::SetUp();
    form->Timer1Timer();  // the layouts, as the start-up timer fills them
  }
  // A picture with one picture layer on it, kept for comparing.
  void Document(int w, int h) {
    SetBackground(Pattern(w, h, 3));
    layer = AddLayer(Pattern(4, 1, 7), FloatRect(0, 0, 4, 1));
    background = Copy(form->Background());
    layerPicture = Copy(layer->Bitmap());
  }
  // The picture and its layer are as Document left them (the layer may be
  // one that the history made again from its copy).
  void ExpectUnchanged() {
    EXPECT_TRUE(SameBitmap(form->Background(), background));
    std::vector<TBitmapLayer*> pictures;
    for (TCustomLayer* l : form->Layers().All())
      if (auto* b = dynamic_cast<TBitmapLayer*>(l)) pictures.push_back(b);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(SameBitmap(pictures[0]->Bitmap(), layerPicture));
    EXPECT_EQ(pictures[0]->Location(), FloatRect(0, 0, 4, 1));
    EXPECT_TRUE(pictures[0]->Visible());
  }
  void Pick(imagepack::TImageEnMView* gallery, const vcl::TFileListBox& lister, const QString& name) {
    const int i = lister.Items.indexOf(name);
    ASSERT_GE(i, 0) << name.toStdString();
    gallery->SetSelectedImage(i);
  }
  // Sets a decoration of the tab up; its "Náhled" then runs it.
  void Decoration(int mode, const QString& item = QString()) {
    ChooseMode(mode);
    if (mode == 2) Pick(form->OFrame, form->OFS, item);
    if (mode == 3) Pick(form->DAMAS, form->FLM, item);
    if (mode == 4) Pick(form->ARTOS, form->AFS, item);
    run = [this] { form->Button20->click(); };
  }
  void Composition() {
    form->CPVIS->SetSelectedImage(0);
    run = [this] { form->Button19->click(); };
  }

  TBitmapLayer* layer = nullptr;
  TBitmap32 background, layerPicture;
  std::function<void()> run;
};

// ---- Data files ---------------------------------------------------------------------------------

TEST_F(CheckedFirst, AMissingOrDamagedDataFileIsReportedWhereItLiesAndNothingChanges) {
  enum Damage { kMissing, kTruncated };
  const struct Case {
    const char* file;  // the file the message names
    const char* damaged;  // the file that is damaged (the same unless a description)
    Damage damage;
    std::function<void()> setUp;
  } cases[] = {
      {"Textures/t.png", "Textures/t.png", kTruncated,
       [this] {
         Backg->TK->setChecked(true);
         Backg->TeName->setText(Folder().File("Textures/t.png"));
         Decoration(1);
       }},
      {"Original/f.png", "Original/f.png", kTruncated, [this] { Decoration(2, "f.png"); }},
      {"Original/Mask/m.png", "Original/Mask/m.png", kMissing, [this] { Decoration(2, "f.png"); }},
      {"Original/h.INI", nullptr, kMissing, [this] { Decoration(2, "h.png"); }},
      {"Masks/M02.png", "Masks/M02.png", kTruncated, [this] { Decoration(3, "M02.png"); }},
      {"Super/s.png", "Super/s.png", kTruncated, [this] { Decoration(4, "s.png"); }},
      {"Cards/01.jpg", "Cards/01.jpg", kTruncated,
       [this] {
         form->GCard->setChecked(true);
         Album->ALView->SetSelectedImage(0);
         Composition();
       }},
      {"Masks/M01.png", "Masks/M01.png", kMissing,
       [this] {
         form->PRound->setChecked(true);
         Composition();
       }},
      {"Masks/M11.jpg", "Masks/M11.jpg", kMissing,
       [this] {
         form->SvechP->setChecked(true);
         Composition();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    Document(60, 40);
    const QByteArray kept = c.damaged ? Folder().Read(c.damaged) : QByteArray();
    if (c.damaged && c.damage == kMissing) QFile::remove(Folder().File(c.damaged));
    if (c.damaged && c.damage == kTruncated) Folder().Write(c.damaged, kept.left(kept.size() / 2));
    c.setUp();
    // An unconfirmed bevel before: it stays, and "Zrušit" still takes it back.
    const int mode = form->FMode->currentIndex();
    const std::function<void()> failing = run;
    Decoration(0);
    run();
    const TBitmap32 bevelled = Copy(form->Background());
    ASSERT_FALSE(bevelled.SamePixels(background));
    form->FMode->setCurrentIndex(mode);
    {
      lvxtest::MessageCatcher messages;
      failing();
      ASSERT_EQ(messages.Count(), 1);
      EXPECT_EQ(messages.shown[0].title, "Lumivex");
      EXPECT_EQ(messages.LastText(), "Datový soubor programu chybí nebo je poškozený: " + Folder().File(c.file));
    }
    EXPECT_TRUE(SameBitmap(form->Background(), bevelled));
    EXPECT_EQ(form->UndoRecord.Kind, "effect");
    EXPECT_EQ(form->PreviewPending, PreviewMark);
    form->Button21->click();
    ExpectUnchanged();
    // Mended again for the next case.
    if (c.damaged) Folder().Write(c.damaged, kept);
    Backg->SK->setChecked(true);
    for (QCheckBox* b : {form->PRound, form->SvechP}) b->setChecked(false);
    form->SK->setChecked(true);
  }
}

// ---- Sizes ------------------------------------------------------------------------------------------

TEST_F(CheckedFirst, AResultTooLargeForABitmapIsReportedAndTheLayersStay) {
  // Every size worked out by hand; the limit is 2^28 = 268435456 pixels.
  const struct Case {
    int w, h;
    std::function<void()> setUp;
    const char* message;
  } cases[] = {
      // Margins Round(50 * 11586 / 100) = 5793 on each side, both from the
      // width: 23172 x 11587 = 268493964.
      {11586, 1,
       [this] {
         form->UpDown1->SetPosition(50);
         form->UpDown4->SetPosition(50);
         Decoration(1);
       },
       "Jednoduché ohraničení: obrázek by byl příliš velký (23172 x 11587 bodů)."},
      // The white margin Round(30 * 16800 / 100) = 5040: 26880 x 10081 = 270977280.
      {16800, 1,
       [this] {
         form->Dal->SetPosition(30);
         Decoration(2, "g.png");
       },
       "Originální rámečky: obrázek by byl příliš velký (26880 x 10081 bodů)."},
      // The shadow grows the layer by Round(37200 * 25 / 150) = 6200: 43400 x 6201 = 269123400.
      {37200, 1,
       [this] {
         form->ShadOn->setChecked(true);
         form->SDAL->SetPosition(25);
         Decoration(3, "M02.png");
       },
       "Efekt okraje: obrázek by byl příliš velký (43400 x 6201 bodů)."},
      // p = Round(0.35 * 15100) = 5285: the framed picture is 25670 x 10571 = 271357570.
      {15100, 1,
       [this] {
         form->ArtDal->SetPosition(35);
         Decoration(4, "s.png");
       },
       "Umělecké rámečky: obrázek by byl příliš velký (25670 x 10571 bodů)."},
      // p = Round(0.01 * 100) = 1, so the frame at the 200-pixel tile's
      // resolution is Round(200 / 1 * 102) = 20400 on both sides.
      {100, 100,
       [this] {
         form->ArtDal->SetPosition(1);
         Decoration(4, "big.png");
       },
       "Umělecké rámečky: obrázek by byl příliš velký (20400 x 20400 bodů)."},
      // The glow grows the layer by Round(26300 * 0.15 * 2) = 7890: 34190 x 7891 = 269793290.
      {26300, 1,
       [this] {
         form->SvechP->setChecked(true);
         Composition();
       },
       "Kompozice: obrázek by byl příliš velký (34190 x 7891 bodů)."},
      {37200, 1,
       [this] {
         form->ShadP->setChecked(true);
         form->SDAL->SetPosition(25);
         Composition();
       },
       "Kompozice: obrázek by byl příliš velký (43400 x 6201 bodů)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    form->Layers().Clear();
    form->RBLayer = nullptr;
    Document(c.w, c.h);
    c.setUp();
    {
      lvxtest::MessageCatcher messages;
      run();
      ASSERT_EQ(messages.Count(), 1);
      EXPECT_EQ(messages.LastText(), c.message);
    }
    ExpectUnchanged();
    EXPECT_EQ(form->UndoRecord.Kind, "none");
    EXPECT_EQ(form->PreviewPending, 0);
    // "Použít" has nothing to keep: the layers are still there.
    form->Button22->click();
    ExpectUnchanged();
    for (QCheckBox* b : {form->ShadOn, form->SvechP, form->ShadP}) b->setChecked(false);
  }
}

TEST_F(CheckedFirst, TheSizeIsMeasuredOnThePictureThePreviewStartsFrom) {
  // An unconfirmed border makes 100 x 50 into 120 x 70; the next preview
  // takes it back first, so it starts from 100 x 50 again.
  SetBackground(Pattern(100, 50, 1));
  form->UpDown1->SetPosition(10);
  form->UpDown4->SetPosition(10);
  Decoration(1);
  run();
  ASSERT_EQ(form->Background().Width(), 120);
  ASSERT_EQ(form->Background().Height(), 70);
  EXPECT_EQ(form->PanelPreviewStartSize(), QSize(100, 50));
  // Once it is kept, the next preview starts from the bordered picture.
  form->Button22->click();
  EXPECT_EQ(form->PanelPreviewStartSize(), QSize(120, 70));
}

}  // namespace
