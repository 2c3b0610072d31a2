// The "Dekorace" tab: its modes and panels, the galleries, the preview,
// confirm and cancel of the panel preview protocol, the button bevel with
// its dialog and the simple border.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>

#include "decor/windows/BorderFillWindow.h"
#include "decor/windows/BevelWindow.h"
#include "decor/Controls.h"
#include "tests/decor/DecorationFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// The blend of one colour channel as the program's blend rule has it: a
// colour of coverage a over an opaque pixel.
int Over(int src, int a, int dst) { return (src * a + dst * (255 - a) + 127) / 255; }

class DecorationTab : public lvxtest::DecorationFixture {
 protected:
  void DataFiles(lvxtest::TempProgramFolder& folder) override {
    // Three frames and two masks for the galleries (their looks do not matter here).
    for (const char* name : {"Original/a.png", "Original/b.png", "Original/c.png", "Masks/M01.png", "Masks/M02.png"})
      Save(folder, name, Plain(8, 6, 0xFF00FF00));
    Save(folder, "Super/s.png", Plain(4, 4, 0xFF0000FF));
    Save(folder, "Textures/t.png", Plain(4, 4, 0xFF00FFFF));
  }
  static int Grey(TColor32 c) { return RedComponent(c); }
};

// ---- Modes and panels ------------------------------------------------------------------

TEST_F(DecorationTab, EachModeShowsItsPanelAndTheListHoldsFiveEntries) {
  ASSERT_EQ(form->FMode->count(), 5);
  EXPECT_EQ(form->FMode->itemText(0), "Efekt tlačítka");
  EXPECT_EQ(form->FMode->itemText(4), "Umělecké rámečky");
  EXPECT_EQ(ShownPanels(), QStringList{"PN1"});
  const char* panels[] = {"PN1", "PN2", "PN3", "PN4", "PN5"};
  for (int i : {3, 1, 4, 0, 2}) {
    ChooseMode(i);
    EXPECT_EQ(ShownPanels(), QStringList{panels[i]}) << i;
  }
}

TEST_F(DecorationTab, AGalleryIsFilledOnceWithItsLastThumbnailSelected) {
  ChooseMode(2);
  ASSERT_EQ(form->OFrame->ImageCount(), 3);
  EXPECT_EQ(form->OFrame->SelectedImage(), 2);
  EXPECT_EQ(form->GalleryFile(*form->OFrame, form->OFS), form->OFS.Directory + "/c.png");
  // A frame added later, and the user's choice, survive choosing the mode again.
  Save(Folder(), "Original/d.png", Plain(8, 6, 0xFF00FF00));
  form->OFrame->SetSelectedImage(0);
  ChooseMode(0);
  ChooseMode(2);
  EXPECT_EQ(form->OFrame->ImageCount(), 3);
  EXPECT_EQ(form->OFrame->SelectedImage(), 0);
  // The other galleries wait for their modes.
  EXPECT_EQ(form->DAMAS->ImageCount(), 0);
  ChooseMode(3);
  EXPECT_EQ(form->DAMAS->ImageCount(), 2);
  ChooseMode(4);
  EXPECT_EQ(form->ARTOS->ImageCount(), 1);
}

TEST_F(DecorationTab, AfterADialogTheTabIsBackAtTheBevelWithItsPanel) {
  ChooseMode(3);
  form->Background().Assign(Plain(100, 80, 0xFF808080));
  modalAnswer = [](vcl::TForm&) { return vcl::mrCancel; };
  form->N121Click();  // the bevel dialog, answered at once
  EXPECT_EQ(modalCount, 1);
  EXPECT_EQ(form->FMode->currentIndex(), 0);
  EXPECT_EQ(ShownPanels(), QStringList{"PN1"});
}

TEST_F(DecorationTab, SlidersMarkTheDocumentModifiedAndTheShadowBoxEnablesItsSliders) {
  for (TGaugeBar* g : {form->PDM, form->Glub, form->UpDown1, form->UpDown4, form->UpDown2, form->Dal, form->ArtDal,
                       form->CHDal}) {
    form->ModifiedFlag = CleanMark;
    g->SetPosition(g->Position() == g->Min() ? g->Min() + 1 : g->Min());
    EXPECT_EQ(form->ModifiedFlag, ModifiedMark) << g->objectName().toStdString();
  }
  EXPECT_FALSE(form->SDAL->isEnabled());
  form->ShadOn->click();
  EXPECT_TRUE(form->SDAL->isEnabled());
  EXPECT_TRUE(form->RSM->isEnabled());
  form->ShadOn->click();
  EXPECT_FALSE(form->RSM->isEnabled());
}

// ---- The button bevel -----------------------------------------------------------------

struct BevelCase {
  const char* name;
  int w, h, pdm, glub;
  bool inner;
  int x, y;      // a pixel of a grey 128 picture
  int expected;  // its grey value afterwards
};

TEST_F(DecorationTab, BevelRingsHaveTheirContrasts) {
  // W = 1000, PDM 2, Glub 50: n = 20 rings, f = 2.4. Ring b has contrast
  // Round((20 - k b) 2.4); light is white at min(255, 512 c div 100), dark
  // black at 255 c div 100 (swapped for negative contrasts).
  const BevelCase cases[] = {
      {"ring 0 top, contrast 48: white at 245", 1000, 800, 2, 50, false, 500, 0, Over(255, 245, 128)},
      {"ring 0 left", 1000, 800, 2, 50, false, 0, 400, Over(255, 245, 128)},
      {"ring 0 bottom: black at 122", 1000, 800, 2, 50, false, 500, 799, Over(0, 122, 128)},
      {"ring 0 right", 1000, 800, 2, 50, false, 999, 400, Over(0, 122, 128)},
      {"ring 0 bottom-left corner is bottom", 1000, 800, 2, 50, false, 0, 799, Over(0, 122, 128)},
      {"ring 19 top, contrast 2: white at 10", 1000, 800, 2, 50, false, 500, 19, Over(255, 10, 128)},
      {"ring 19 bottom: black at 5", 1000, 800, 2, 50, false, 500, 780, Over(0, 5, 128)},
      {"inside the rings", 1000, 800, 2, 50, false, 500, 20, 128},
      {"inner outline, ring 0 as before", 1000, 800, 2, 50, true, 500, 0, Over(255, 245, 128)},
      {"inner outline, ring 10 has contrast 0", 1000, 800, 2, 50, true, 500, 10, 128},
      {"inner outline, ring 19 contrast -43: black at 109", 1000, 800, 2, 50, true, 500, 19, Over(0, 109, 128)},
      {"inner outline, ring 19 bottom: white at 220", 1000, 800, 2, 50, true, 500, 780, Over(255, 220, 128)},
      {"depth 100 doubles: ring 0 contrast 96", 1000, 800, 2, 100, false, 500, 799, Over(0, 244, 128)},
      {"W PDM <= 50: no ring (0.5 rounds to 0)", 25, 20, 2, 50, false, 0, 0, 128},
      {"panorama: ring 14 is the last, its bottom on row 15", 1000, 30, 2, 50, false, 500, 15, Over(0, 35, 128)},
      {"panorama: ring 14 top", 1000, 30, 2, 50, false, 500, 14, Over(255, 71, 128)},
  };
  for (const BevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    form->Background().Assign(Plain(c.w, c.h, 0xFF808080));
    ChooseMode(0);
    form->PDM->SetPosition(c.pdm);
    form->Glub->SetPosition(c.glub);
    form->RCNT->setChecked(c.inner);
    form->Button4Click();
    form->Button6Click();
    EXPECT_EQ(Grey(form->Background().Pixel(c.x, c.y)), c.expected);
    EXPECT_EQ(form->Background().Width(), c.w);  // the bevel draws into the picture
  }
}

TEST_F(DecorationTab, BevelOnACollageKeepsEveryLayerShownAfterPouzitAndAfterZrusit) {
  // Three pictures of a collage, away from the bevel's rings at the edge.
  const TColor32 colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  const float lefts[] = {40, 80, 120};
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "Použít" : "Zrušit");
    StartWithoutLayers();
    SetBackground(Plain(200, 100, 0xFF808080));
    for (int i = 0; i < 3; ++i) AddLayer(Plain(20, 20, colours[i]), FloatRect(lefts[i], 40, lefts[i] + 20, 60));
    ChooseMode(0);
    form->Button20->click();
    (confirm ? form->Button22 : form->Button21)->click();
    ASSERT_EQ(form->Layers().Count(), 3);  // no flatten, nothing removed
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(form->Layers()[i]->Visible()) << "layer " << i;
    // What is saved and printed shows each of the three pictures.
    form->RenderFlatImage();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form->FlatImage->Pixel(static_cast<int>(lefts[i]) + 10, 50), colours[i]);
    if (!confirm) EXPECT_TRUE(SameBitmap(form->Background(), Plain(200, 100, 0xFF808080)));
  }
}

TEST_F(DecorationTab, BevelDialogSetsTheDepthFromTheWidthAndCancelPutsThePictureBack) {
  const TBitmap32 before = Pattern(1000, 40, 3);
  SetBackground(before);
  TBitmapLayer* bottom = AddLayer(Plain(10, 10, 0xFFFF0000), FloatRect(0, 0, 10, 10));
  int depth = 0;
  TBitmap32 onePreview, twoPreviews;
  modalAnswer = [&](vcl::TForm& f) {
    auto& d = static_cast<TEButos&>(f);
    depth = form->Glub->Position();
    d.Button3->click();
    onePreview.Assign(form->Background());
    d.Button3->click();  // previews draw over each other
    twoPreviews.Assign(form->Background());
    d.Button2->click();
    return vcl::mrNone;
  };
  form->N121Click();
  EXPECT_EQ(depth, 5);  // Round(4800 / 1000)
  EXPECT_FALSE(onePreview.SamePixels(twoPreviews));
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_TRUE(bottom->Visible());
  EXPECT_EQ(form->UndoRecord.Kind, "none");  // the dialog records nothing

  // A narrow picture asks for more depth than the slider has.
  SetBackground(Plain(30, 30, 0xFF808080));
  modalAnswer = [](vcl::TForm&) { return vcl::mrCancel; };
  form->N121Click();
  EXPECT_EQ(form->Glub->Position(), 100);
}

// ---- The preview protocol ---------------------------------------------------------------

TEST_F(DecorationTab, TwoPreviewsShowOnlyTheSecondAndConfirmingKeepsIt) {
  const TBitmap32 before = Pattern(100, 50, 1);
  SetBackground(before);
  ChooseMode(1);
  form->Button4Click();
  const TBitmap32 once = Copy(form->Background());
  EXPECT_EQ(once.Width(), 120);
  form->Button4Click();
  EXPECT_TRUE(SameBitmap(form->Background(), once));
  // "Použít", then "Náhled": both borders, one over the other.
  form->Button22->click();
  form->Button20->click();
  EXPECT_EQ(form->Background().Width(), 144);
  EXPECT_EQ(form->Background().Height(), 94);
  // "Zrušit" takes back only the unconfirmed one.
  form->Button21->click();
  EXPECT_TRUE(SameBitmap(form->Background(), once));
  form->Button21->click();  // nothing left to take back
  EXPECT_TRUE(SameBitmap(form->Background(), once));
}

TEST_F(DecorationTab, CancelBringsBackThePictureAndItsLayersExactly) {
  const TBitmap32 before = Pattern(100, 50, 2);
  SetBackground(before);
  const TBitmap32 a = Pattern(10, 8, 5, 0x80), b = Pattern(6, 6, 9);
  TBitmapLayer* la = AddLayer(a, FloatRect(5, 5, 25, 21));
  AddLayer(b, FloatRect(50, 10, 56, 16))->SetVisible(false);
  la->Bitmap().MasterAlpha = 77;
  form->SetSelection(la);
  for (int mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    ChooseMode(mode);
    form->Button4Click();
    EXPECT_EQ(form->Layers().Count(), 0);  // flattened or removed
    form->Button21Click();
    EXPECT_TRUE(SameBitmap(form->Background(), before));
    ASSERT_EQ(form->Layers().Count(), 2);
    auto* ra = dynamic_cast<TBitmapLayer*>(form->Layers()[0]);
    auto* rb = dynamic_cast<TBitmapLayer*>(form->Layers()[1]);
    ASSERT_TRUE(ra && rb);
    EXPECT_TRUE(SameBitmap(ra->Bitmap(), a));
    EXPECT_EQ(ra->Bitmap().MasterAlpha, 77);
    EXPECT_EQ(ra->Bitmap().DrawMode, TDrawMode::dmBlend);
    EXPECT_EQ(ra->Location(), FloatRect(5, 5, 25, 21));
    EXPECT_TRUE(ra->Visible());
    EXPECT_TRUE(SameBitmap(rb->Bitmap(), b));
    EXPECT_FALSE(rb->Visible());
    EXPECT_EQ(form->Selection, nullptr);
  }
}

TEST_F(DecorationTab, RedoAfterCancelShowsThePreviewAgainWithoutTheLayers) {
  SetBackground(Pattern(100, 50, 2));
  AddLayer(Pattern(10, 8, 5), FloatRect(5, 5, 25, 21));
  ChooseMode(1);
  form->Button4Click();
  const TBitmap32 preview = Copy(form->Background());
  form->Button21Click();
  form->N18Click();
  EXPECT_TRUE(SameBitmap(form->Background(), preview));
  EXPECT_EQ(form->Layers().Count(), 0);
  // And the next preview takes it back again: it is still the tab's preview.
  form->Button4Click();
  EXPECT_TRUE(SameBitmap(form->Background(), preview));
  EXPECT_EQ(form->PreviewPending, PreviewMark);
}

TEST_F(DecorationTab, APreviewWithoutAChosenFrameChangesNothing) {
  const TBitmap32 before = Pattern(60, 40, 4);
  SetBackground(before);
  AddLayer(Pattern(10, 8, 5), FloatRect(5, 5, 25, 21));
  ChooseMode(2);
  form->OFrame->SetSelectedImage(-1);
  form->Button20->click();  // ends without a message
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(form->Layers().Count(), 1);
  ChooseMode(3);
  form->DAMAS->SetSelectedImage(-1);
  form->Button20->click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(form->Layers().Count(), 1);
  EXPECT_EQ(form->UndoRecord.Kind, "none") << "nothing to take back";
}

// ---- The simple border ------------------------------------------------------------------

TEST_F(DecorationTab, BorderMarginsComeFromTheWidth) {
  const struct {
    int w, h, side, top, outW, outH;
  } cases[] = {
      {1000, 500, 10, 10, 1200, 700},  // both margins 100
      {400, 800, 5, 20, 440, 960},     // x = 20, y = 80
      {10, 2, 10, 10, 12, 4},          // Round(1) on both
      {25, 10, 2, 2, 25, 10},          // 50 / 100 = 0.5 rounds to 0: no margin
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    form->Background().Assign(Plain(c.w, c.h, 0xFF112233));
    ChooseMode(1);
    form->UpDown1->SetPosition(c.side);
    form->UpDown4->SetPosition(c.top);
    form->Button4Click();
    form->Button6Click();
    EXPECT_EQ(form->Background().Width(), c.outW);
    EXPECT_EQ(form->Background().Height(), c.outH);
    EXPECT_EQ(form->StatusText(1), QString("%1x%2").arg(c.outW).arg(c.outH));
  }
}

TEST_F(DecorationTab, BorderFillAndOutlinesLieWhereTheyShould) {
  // 1000 x 500 with margins of 100; outline width 30 % of the side margin:
  // the inner band is 30 pixels round the picture, the outer band 30 pixels
  // along the canvas's edges.
  const TBitmap32 picture = Pattern(1000, 500, 7);
  SetBackground(picture);
  ChooseMode(1);
  Backg->SK->setChecked(true);
  Backg->SColor->SetColor(0x00336699);  // red 0x99, green 0x66, blue 0x33
  form->BrColor->SetColor(0x0000FF00);
  form->CInner->setChecked(true);
  form->COut->setChecked(true);
  form->UpDown2->SetPosition(30);
  form->Button4Click();
  const TBitmap32& b = form->Background();
  ASSERT_EQ(b.Width(), 1200);
  const TColor32 fill = 0xFF996633, line = 0xFF00FF00;
  const struct {
    int x, y;
    TColor32 c;
  } px[] = {{29, 350, line},  {30, 350, fill},  {69, 350, fill},    {70, 350, line},   {99, 350, line},
            {600, 29, line},  {600, 30, fill},  {600, 69, fill},    {600, 70, line},   {600, 99, line},
            {1100, 350, line}, {1129, 350, line}, {1130, 350, fill}, {1170, 350, line}, {600, 629, line},
            {600, 630, fill}, {600, 669, fill}, {600, 670, line}};
  for (const auto& p : px) EXPECT_EQ(b.Pixel(p.x, p.y), p.c) << p.x << "," << p.y;
  EXPECT_EQ(b.Pixel(100, 100), picture.Pixel(0, 0));
  EXPECT_EQ(b.Pixel(1099, 599), picture.Pixel(999, 499));
}

TEST_F(DecorationTab, AnInnerOutlineWiderThanTheTopMarginStaysInsideTheCanvas) {
  // x = 50, y = 1; g = Round(95 x 50 / 100) = Round(47.5) = 48.
  SetBackground(Plain(100, 100, 0xFF000000));
  ChooseMode(1);
  form->UpDown1->SetPosition(50);
  form->UpDown4->SetPosition(1);
  form->UpDown2->SetPosition(95);
  form->CInner->setChecked(true);
  form->BrColor->SetColor(0x000000FF);
  form->Button4Click();
  ASSERT_EQ(form->Background().Width(), 200);
  ASSERT_EQ(form->Background().Height(), 102);
  EXPECT_EQ(form->Background().Pixel(2, 0), 0xFFFF0000u);
  EXPECT_EQ(form->Background().Pixel(1, 50), 0xFFFFFFFFu);  // the white fill outside the band
}

TEST_F(DecorationTab, BorderGradientFillsRunDownOrAcross) {
  // A 10 x 2 picture gets a 12 x 4 canvas: the vertical gradient from red
  // to black has the rows 255, 191, 127, 64.
  SetBackground(Plain(10, 2, 0xFF0000FF));
  ChooseMode(1);
  Backg->GK->setChecked(true);
  Backg->GC1->SetColor(rtl::clRed);
  Backg->GC2->SetColor(rtl::clBlack);
  Backg->GradType->setCurrentIndex(0);
  form->Button4Click();
  const int rows[] = {255, 191, 127, 64};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(form->Background().Pixel(0, y), Color32(rows[y], 0, 0)) << y;
  Backg->GradType->setCurrentIndex(1);
  form->Button4Click();  // replaces the first preview
  ASSERT_EQ(form->Background().Width(), 12);
  EXPECT_EQ(form->Background().Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(form->Background().Pixel(11, 3), Color32(255 - 234, 0, 0));  // 255 - Round(11 / 12 x 255)
}

TEST_F(DecorationTab, ATextureFillWithoutATextureToldLeavesTheMarginEmpty) {
  lvxtest::MessageCatcher messages;
  SetBackground(Plain(20, 10, 0xFF0000FF));
  ChooseMode(1);
  Backg->TK->setChecked(true);
  form->Button4Click();
  EXPECT_EQ(messages.Count(), 1);
  EXPECT_EQ(messages.LastText(), "Пожалуйста, выберите текстуру.");
  EXPECT_EQ(form->Background().Pixel(0, 0), 0u);
  EXPECT_EQ(form->Background().Pixel(2, 2), 0xFF0000FFu);
}

TEST_F(DecorationTab, TheFillSettingsRebuildTheBorderAtOnceWhileItsPanelShows) {
  SetBackground(Plain(100, 50, 0xFF0000FF));
  ChooseMode(1);
  int widthInDialog = 0;
  modalAnswer = [&](vcl::TForm&) {
    Backg->TK->setChecked(true);
    Backg->RTX->setCurrentIndex(0);
    Backg->Button1->click();  // "ANO": the texture is taken and the border rebuilt
    widthInDialog = form->Background().Width();
    return vcl::mrNone;
  };
  form->Button18->click();
  EXPECT_EQ(widthInDialog, 120);
  EXPECT_EQ(form->Background().Pixel(0, 0), 0xFF00FFFFu);
  // Closed, the tab is back at the bevel; the fill settings now rebuild nothing.
  EXPECT_EQ(ShownPanels(), QStringList{"PN1"});
  modalAnswer = [](vcl::TForm&) {
    Backg->Button1->click();
    return vcl::mrNone;
  };
  form->Button18->click();
  EXPECT_EQ(form->Background().Width(), 120);
}

TEST_F(DecorationTab, ABorderLeavesTheLayersOut) {
  SetBackground(Plain(100, 50, 0xFF0000FF));
  form->SetSelection(AddLayer(Plain(20, 20, 0xFFFF0000), FloatRect(0, 0, 20, 20)));
  ChooseMode(1);
  form->Button4Click();
  EXPECT_EQ(form->Layers().Count(), 0);
  EXPECT_EQ(form->RBLayer, nullptr);
  EXPECT_EQ(form->Background().Pixel(15, 10), 0xFF0000FFu);  // picture pixel (5, 5), no red layer
}

}  // namespace
