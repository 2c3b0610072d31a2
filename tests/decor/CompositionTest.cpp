// The composition tab: the corners of the eight layouts, the option
// interlocks, the background choice, the layout gallery and the preview
// with its confirm and cancel, and what happens without the data files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "decor/windows/CardPickerWindow.h"
#include "decor/Composition.h"
#include "decor/Controls.h"
#include "decor/DecorShared.h"
#include "decor/Fills.h"
#include "decor/windows/GlowWindow.h"
#include "decor/windows/TextureWindow.h"
#include "platform/imagepack/ThumbView.h"
#include "tests/decor/DecorFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

// ---- The corners ---------------------------------------------------------------------------------

struct CornerCase {
  int layout, w, h;
  float x[4], y[4];  // top-left, top-right, bottom-right, bottom-left
};

// Worked out by hand from the layout table: on 400 x 300, 0.1 W = 40,
// 0.15 W = 60, 0.03 W = 12, 0.06 W = 24, 0.2 W = 80, 0.25 W = 100,
// 0.3 W = 120, 0.15 H = 45, 0.02 H = 6, 0.1 H = 30, 0.25 H = 75. On 333 x
// 250 the fractions are not whole; the float nearest the exact value is
// what each corner holds.
const CornerCase kCorners[] = {
    {0, 400, 300, {60, 340, 388, 12}, {40, 40, 260, 260}},
    {1, 400, 300, {12, 388, 340, 60}, {40, 40, 260, 260}},
    {2, 400, 300, {12, 388, 388, 12}, {12, 45, 288, 255}},
    {3, 400, 300, {24, 376, 376, 24}, {12, 45, 255, 288}},
    {4, 400, 300, {24, 376, 376, 24}, {45, 12, 255, 288}},
    {5, 400, 300, {80, 320, 400, 0}, {45, 0, 300, 255}},
    {6, 400, 300, {100, 400, 400, 100}, {45, 0, 300, 255}},
    {7, 400, 300, {6, 394, 280, 60}, {6, 30, 294, 225}},
    // 0.15 * 333 = 49.95, 0.1 * 333 = 33.3, 0.03 * 333 = 9.99.
    {0, 333, 250, {49.95f, 283.05f, 323.01f, 9.99f}, {33.3f, 33.3f, 216.7f, 216.7f}},
    // 0.15 * 250 = 37.5, 0.03 * 333 = 9.99.
    {2, 333, 250, {9.99f, 323.01f, 323.01f, 9.99f}, {9.99f, 37.5f, 240.01f, 212.5f}},
    // 0.2 * 333 = 66.6, 0.15 * 250 = 37.5.
    {5, 333, 250, {66.6f, 266.4f, 333, 0}, {37.5f, 0, 250, 212.5f}},
    // 0.25 * 333 = 83.25.
    {6, 333, 250, {83.25f, 333, 333, 83.25f}, {37.5f, 0, 250, 212.5f}},
    // 0.02 * 250 = 5, 0.1 * 250 = 25, 0.3 * 333 = 99.9, 0.15 * 333 = 49.95, 0.25 * 250 = 62.5.
    {7, 333, 250, {5, 328, 233.1f, 49.95f}, {5, 25, 245, 187.5f}},
    // Longer than twice the other side, the insets across a picture are
    // those of a picture twice as long as it is wide: on a 1200 x 150
    // panorama the vertical 0.1 W and 0.03 W are 0.1 and 0.03 of 300 (30
    // and 9); on a 100 x 800 portrait the horizontal 0.02 H is 0.02 of 200.
    {0, 1200, 150, {180, 1020, 1164, 36}, {30, 30, 120, 120}},
    {2, 1200, 150, {36, 1164, 1164, 36}, {9, 22.5f, 141, 127.5f}},
    {7, 100, 800, {4, 96, 70, 15}, {16, 80, 784, 600}},
};

TEST(CompositionCorners, EachLayoutPutsThePictureCornersWhereItsTableSays) {
  for (const CornerCase& c : kCorners) {
    compo::TCorners got;
    ASSERT_TRUE(compo::LayoutCorners(c.layout, c.w, c.h, got)) << c.layout;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i].X, c.x[i]) << "layout " << c.layout << " on " << c.w << "x" << c.h << ", corner " << i;
      EXPECT_EQ(got[i].Y, c.y[i]) << "layout " << c.layout << " on " << c.w << "x" << c.h << ", corner " << i;
    }
  }
}

TEST(CompositionCorners, ALayoutOutsideTheEightSetsNoCorners) {
  for (int layout : {-1, 8, 100}) {
    compo::TCorners c{TFloatPoint{1, 2}, TFloatPoint{3, 4}, TFloatPoint{5, 6}, TFloatPoint{7, 8}};
    EXPECT_FALSE(compo::LayoutCorners(layout, 400, 300, c));
    EXPECT_EQ(c[3], (TFloatPoint{7, 8}));
  }
}

TEST(CompositionBend, ThePictureLandsInsideItsCornersOnTransparentWhite) {
  // A 40 x 30 red picture bent by layout 6: (10, 4.5), (40, 0), (40, 30), (10, 25.5).
  TBitmap32 s = lvxtest::MakeBitmap32(40, 30, [](int, int) { return clRed32; });
  compo::TCorners c;
  ASSERT_TRUE(compo::LayoutCorners(6, 40, 30, c));
  TBitmap32 d = compo::Bend(s, c);
  ASSERT_EQ(d.Width(), 40);
  ASSERT_EQ(d.Height(), 30);
  EXPECT_EQ(d.Pixel(2, 15), 0x00FFFFFFu);   // left of the picture
  EXPECT_EQ(d.Pixel(12, 1), 0x00FFFFFFu);   // above its slanted top
  EXPECT_EQ(d.Pixel(25, 15), clRed32);      // inside
  EXPECT_EQ(d.Pixel(12, 15), clRed32);
  // The bend leaves the picture blended, smooth and with a clear edge.
  EXPECT_EQ(s.DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(s.StretchFilter, TStretchFilter::sfLinear);
  EXPECT_EQ(s.Pixel(0, 10), 0x00FF0000u);
  EXPECT_EQ(s.Pixel(39, 29), 0x00FF0000u);
  EXPECT_EQ(s.Pixel(20, 0), 0x00FF0000u);
  EXPECT_EQ(s.Pixel(1, 1), clRed32);
}

TEST(CompositionBend, RoundedCornersTakeTheMaskStretchedWithoutSmoothing) {
  // A 2 x 2 mask, black only at the top left, over a 4 x 4 picture: the
  // top-left 2 x 2 block goes, the rest stays opaque, the colours stay.
  TBitmap32 mask = lvxtest::MakeBitmap32(2, 2, [](int x, int y) { return x == 0 && y == 0 ? clBlack32 : clWhite32; });
  TBitmap32 s = lvxtest::MakeBitmap32(4, 4, [](int x, int y) { return Color32(static_cast<uint8_t>(x * 10), 0, static_cast<uint8_t>(y), 255); });
  compo::RoundCorners(s, mask);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(s.Pixel(x, y), Color32(static_cast<uint8_t>(x * 10), 0, static_cast<uint8_t>(y), x < 2 && y < 2 ? 0 : 255))
          << x << "," << y;
}

// ---- The tab ----------------------------------------------------------------------------------------

constexpr TColor32 kCardColour = 0xFF0AC81Eu;  // (10, 200, 30)

class Composition : public lvxtest::DecorFixture {
 protected:
  void SetUp() override {
    DecorFixture::SetUp();
    form->Timer1Timer();  // the gallery of layouts, as the start-up timer fills it
  }
  void ExtraFiles(lvxtest::TempProgramFolder& folder) override {
    // The glow mask fully white: the whole glow is opaque.
    SavePicture(folder, "Masks/M11.jpg", Plain(16, 16, clWhite32));
    // The rounded corners: a 4 x 4 mask black in its four corner pixels.
    if (WithRoundMask())
      SavePicture(folder, "Masks/M01.png", lvxtest::MakeBitmap32(4, 4, [](int x, int y) {
                    return (x == 0 || x == 3) && (y == 0 || y == 3) ? clBlack32 : clWhite32;
                  }));
    else
      QFile::remove(folder.File("Masks/M01.png"));
    QDir().mkpath(folder.File("Decor"));  // the start-up timer reads it first
    if (WithCaptions())
      for (int n = 0; n < 8; ++n) SavePicture(folder, QString("Captions/%1.png").arg(n), Plain(12, 9, clBlue32));
    SavePicture(folder, "Cards/card.png", Plain(20, 20, kCardColour));
  }
  virtual bool WithRoundMask() const { return true; }
  virtual bool WithCaptions() const { return true; }

  static TBitmap32 Plain(int w, int h, TColor32 c) {
    return lvxtest::MakeBitmap32(w, h, [c](int, int) { return c; });
  }
  // The picture on a black background, layout n chosen.
  void Prepare(const TBitmap32& picture, int layout) {
    SetBackground(picture);
    form->SColor->SetColor(rtl::clBlack);
    form->CPVIS->SetSelectedImage(layout);
  }
  TColor32 At(int x, int y) { return form->Background().Pixel(x, y); }
  static bool Grey(TColor32 c) {
    return RedComponent(c) == GreenComponent(c) && GreenComponent(c) == BlueComponent(c);
  }
};

TEST_F(Composition, TheTabStartsWithItsDefaults) {
  EXPECT_EQ(form->PageControl2->tabText(2), "Kompozice");
  EXPECT_EQ(form->CPVIS->parentWidget(), form->TabSheet9);
  EXPECT_EQ(form->CPVIS->ThumbWidth, 120);
  EXPECT_EQ(form->CPVIS->ThumbHeight, 120);
  for (QCheckBox* c : {form->PRound, form->ShadP, form->SvechP}) {
    EXPECT_FALSE(c->isChecked());
    EXPECT_TRUE(c->isEnabled());
  }
  EXPECT_EQ(form->PRound->text(), "Kulaté rohy");
  EXPECT_EQ(form->ShadP->text(), "Stín");
  EXPECT_EQ(form->SvechP->text(), "Žhnoucí");
  EXPECT_TRUE(form->SK->isChecked());
  EXPECT_FALSE(form->GK->isChecked());
  EXPECT_FALSE(form->GCard->isChecked());
  EXPECT_EQ(form->SColor->Color(), rtl::clWhite);
  EXPECT_EQ(form->GC2->Color(), 0x8000FF);
  EXPECT_EQ(form->GC1->Color(), 0xE35400);
  EXPECT_EQ(form->Panel4->Color(), rtl::clWhite);
  ASSERT_EQ(form->GradType->count(), fills::kGradientStyleCount);
  EXPECT_EQ(form->GradType->currentIndex(), 0);
  EXPECT_EQ(form->GradType->itemText(1), "Paprskovitě - ze středu");
  EXPECT_EQ(form->GradType->itemText(23), "Butterfy");
  EXPECT_EQ(form->Button19->text(), "Náhled");
  EXPECT_TRUE(form->Button19->font().bold());
  EXPECT_EQ(form->Button23->text(), "Použít");
  EXPECT_EQ(form->Button24->text(), "Zrušit");
  EXPECT_EQ(form->Button10->text(), "Vyberte připravené pozadí");
}

TEST_F(Composition, TheGalleryHoldsTheEightLayoutsWithTheFirstSelected) {
  ASSERT_EQ(form->CPVIS->ImageCount(), 8);
  EXPECT_EQ(form->CPVIS->SelectedImage(), 0);
  for (int n = 0; n < 8; ++n) EXPECT_TRUE(form->CPVIS->ImageFileName(n).endsWith(QString("/%1.png").arg(n)));
}

TEST_F(Composition, GlowExcludesRoundedCornersAndShadow) {
  QCheckBox *round = form->PRound, *shadow = form->ShadP, *glow = form->SvechP;
  round->click();
  EXPECT_FALSE(glow->isEnabled());
  shadow->click();
  round->click();
  EXPECT_FALSE(glow->isEnabled()) << "the shadow alone still excludes the glow";
  shadow->click();
  EXPECT_TRUE(glow->isEnabled());
  glow->click();
  EXPECT_FALSE(round->isEnabled());
  EXPECT_FALSE(shadow->isEnabled());
  glow->click();
  EXPECT_TRUE(round->isEnabled());
  EXPECT_TRUE(shadow->isEnabled());
}

TEST_F(Composition, EachBackgroundKindEnablesOnlyItsOwnControls) {
  auto expectKind = [this](int kind, const char* when) {
    EXPECT_EQ(form->Col->isEnabled(), kind == 0) << when;
    EXPECT_EQ(form->GradType->isEnabled(), kind == 1) << when;
    EXPECT_EQ(form->Col1->isEnabled(), kind == 1) << when;
    EXPECT_EQ(form->Col2->isEnabled(), kind == 1) << when;
    EXPECT_EQ(form->Button10->isEnabled(), kind == 2) << when;
  };
  expectKind(0, "at start");
  form->GK->click();
  expectKind(1, "Sklon");
  EXPECT_FALSE(form->SK->isChecked());
  EXPECT_EQ(modalCount, 0);
  // "Připravený" asks for the card at once, with its button already enabled.
  vcl::TForm* shown = nullptr;
  modalAnswer = [&](vcl::TForm& f) {
    shown = &f;
    EXPECT_TRUE(form->Button10->isEnabled());
    return vcl::mrOk;
  };
  form->GCard->click();
  EXPECT_EQ(modalCount, 1);
  EXPECT_EQ(shown, Album);
  expectKind(2, "Připravený");
  EXPECT_FALSE(form->GK->isChecked());
  form->Button10->click();
  EXPECT_EQ(modalCount, 2);
  form->SK->click();
  expectKind(0, "Pevná barva");
  EXPECT_EQ(modalCount, 2);
}

TEST_F(Composition, TheColourPickersTakeOnlyAConfirmedColour) {
  struct Picker {
    QToolButton* button;
    decor::TColorSwatch* swatch;
  };
  form->GK->click();  // the gradient's buttons are enabled with it
  for (Picker p : {Picker{form->Col1, form->GC1}, Picker{form->Col2, form->GC2}, Picker{form->SpeedButton12, form->BrColor}}) {
    const rtl::TColor before = p.swatch->Color();
    TColorDialogState::Hook = [](TColorDialogState& d) {
      d.Color = 0x123456;
      return false;
    };
    p.button->click();
    EXPECT_EQ(p.swatch->Color(), before) << p.button->objectName().toStdString();
    TColorDialogState::Hook = [before](TColorDialogState& d) {
      EXPECT_EQ(d.Color, before) << "the dialog starts from the swatch";
      d.Color = 0x123456;
      return true;
    };
    p.button->click();
    EXPECT_EQ(p.swatch->Color(), 0x123456) << p.button->objectName().toStdString();
  }
  form->SK->click();
  TColorDialogState::Hook = [](TColorDialogState& d) {
    EXPECT_EQ(d.Color, rtl::clWhite);
    d.Color = 0x123456;
    return true;
  };
  form->Col->click();
  EXPECT_EQ(form->SColor->Color(), 0x123456);
  TColorDialogState::Hook = nullptr;
}

TEST_F(Composition, ThePreviewBendsThePictureOntoTheColourAndFlattensIt) {
  Prepare(Quadrants(400, 300), 0);
  form->LayerInterpolate->setChecked(false);
  form->Button19->click();
  EXPECT_EQ(form->Layers().Count(), 0);
  ASSERT_EQ(form->Background().Width(), 400);
  ASSERT_EQ(form->Background().Height(), 300);
  EXPECT_EQ(form->PreviewPending, PreviewMark);
  EXPECT_TRUE(form->LayerInterpolate->isChecked());
  // Layout 0: (60, 40), (340, 40), (388, 260), (12, 260), symmetric about x = 200.
  EXPECT_EQ(At(100, 60), clRed32);
  EXPECT_EQ(At(300, 60), clBlue32);
  EXPECT_EQ(At(50, 250), clGreen32);
  EXPECT_EQ(At(350, 250), clWhite32);
  for (auto [x, y] : {std::pair{30, 50}, {200, 20}, {200, 280}, {395, 150}, {2, 150}})
    EXPECT_EQ(At(x, y), clBlack32) << x << "," << y;
}

// Whatever the picture's proportions, every layout keeps its top on top and
// its left on the left, and the picture keeps at least half its height and
// width: a picture with a red band along one edge and a blue band along the
// opposite one, composed on black, shows the red band before the blue one
// across the middle of the result, and the bands at least half the
// picture's size apart.
TEST_F(Composition, NoLayoutTurnsAPictureOverWhateverItsProportions) {
  const struct {
    const char* ratio;
    int w, h;
  } sizes[] = {{"4:3", 400, 300}, {"16:9", 320, 180}, {"3:1", 600, 200},
               {"8:1", 1200, 150}, {"3:4", 300, 400}, {"1:8", 100, 800}};
  auto kind = [](TColor32 c) {
    const int r = RedComponent(c), g = GreenComponent(c), b = BlueComponent(c);
    if (r > 128 && g < 100 && b < 100) return 'r';
    if (b > 128 && r < 100 && g < 100) return 'b';
    return '.';
  };
  for (const auto& size : sizes)
    for (int layout = 0; layout < compo::kLayoutCount; ++layout)
      for (bool across : {false, true}) {  // bands at the top and bottom, or at the left and right
        SCOPED_TRACE(std::string(size.ratio) + " layout " + std::to_string(layout) + (across ? " left-right" : " top-bottom"));
        const int w = size.w, h = size.h;
        const int length = across ? w : h, band = std::max(4, length / 8);
        Prepare(lvxtest::MakeBitmap32(w, h, [&](int x, int y) {
                  const int at = across ? x : y;
                  return at < band ? clRed32 : at >= length - band ? clBlue32 : clGreen32;
                }),
                layout);
        form->Button19->click();  // "Náhled"
        ASSERT_EQ(form->Background().Width(), w);
        int firstRed = -1, lastRed = -1, firstBlue = -1, lastBlue = -1;
        for (int i = 0; i < length; ++i) {
          const char k = kind(across ? At(i, h / 2) : At(w / 2, i));
          if (k == 'r') {
            if (firstRed < 0) firstRed = i;
            lastRed = i;
          } else if (k == 'b') {
            if (firstBlue < 0) firstBlue = i;
            lastBlue = i;
          }
        }
        form->Button23->click();  // "Použít"
        ASSERT_GE(firstRed, 0) << "the first edge's band shows";
        ASSERT_GE(firstBlue, 0) << "the opposite edge's band shows";
        EXPECT_LT(lastRed, firstBlue) << "the first edge stays before the opposite one";
        EXPECT_GE(lastBlue - firstRed + 1, length / 2) << "the picture keeps at least half its size";
      }
}

TEST_F(Composition, TheGradientAndTheCardLieUnderThePicture) {
  Prepare(Quadrants(400, 300), 5);
  form->GK->click();
  form->GradType->setCurrentIndex(10);
  form->Button19->click();
  TBitmap32 gradient(400, 300);
  fills::FillGradientBackground(gradient, *form->GDE, 10, form->GC2->Color(), form->GC1->Color());
  // Layout 5: (80, 45), (320, 0), (400, 300), (0, 255).
  for (auto [x, y] : {std::pair{10, 20}, {395, 10}, {200, 2}})
    EXPECT_EQ(At(x, y), gradient.Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(At(110, 100), clRed32);

  form->Button24->click();
  Album->ALView->SetSelectedImage(0);
  modalAnswer = [](vcl::TForm&) { return vcl::mrOk; };
  form->GCard->click();
  form->Button19->click();
  for (auto [x, y] : {std::pair{10, 20}, {395, 10}, {200, 2}}) EXPECT_EQ(At(x, y), kCardColour) << x << "," << y;
  EXPECT_EQ(At(300, 250), clWhite32);
}

TEST_F(Composition, TheGlowGrowsThePictureBeforeItIsBentAndItKeepsItsPlace) {
  // A red picture with layout 5, whose bottom-right corner is the picture's
  // own. Without glow the canvas's bottom-right is red; with it the white
  // glow (60 pixels of the 520 x 420 glowing picture, shown at 400 / 520)
  // is bent into that corner and the red picture sits further in.
  Prepare(Plain(400, 300, clRed32), 5);
  form->Button19->click();
  EXPECT_EQ(At(395, 295), clRed32);
  form->Button24->click();
  form->SvechP->click();
  form->Button19->click();
  EXPECT_EQ(form->Layers().Count(), 0);
  EXPECT_EQ(At(395, 295), clWhite32);
  EXPECT_EQ(At(200, 150), clRed32);
  EXPECT_EQ(At(5, 5), clBlack32);
}

TEST_F(Composition, TheShadowFallsRightOfThePicture) {
  // Layout 6 reaches the right edge; the shadow grows the bent layer by 21
  // pixels while it keeps its place, so the picture ends at x = 380 and
  // its grey shadow follows.
  Prepare(Plain(400, 300, clRed32), 6);
  form->SColor->SetColor(rtl::clWhite);
  form->Button19->click();
  EXPECT_EQ(At(385, 150), clRed32);
  form->Button24->click();
  form->ShadP->click();
  form->Button19->click();
  const TColor32 shadow = At(385, 150);
  EXPECT_TRUE(Grey(shadow)) << std::hex << shadow;
  EXPECT_LT(RedComponent(shadow), 250);
  EXPECT_EQ(At(300, 150), clRed32);
  // The blurred shadow fades towards the picture's right edge.
  EXPECT_TRUE(Grey(At(399, 150)));
  EXPECT_GT(RedComponent(At(399, 150)), RedComponent(shadow));
}

TEST_F(Composition, RoundedCornersCutThePictureCorners) {
  Prepare(Plain(400, 300, clRed32), 0);
  form->Button19->click();
  EXPECT_EQ(At(75, 50), clRed32);
  form->Button24->click();
  form->PRound->click();
  form->Button19->click();
  // The mask's top-left pixel covers the picture's top-left 100 x 75.
  EXPECT_EQ(At(75, 50), clBlack32);
  EXPECT_EQ(At(200, 150), clRed32);
  EXPECT_EQ(At(200, 45), clRed32);
}

TEST_F(Composition, PreviewsReplaceEachOtherAndZrusitBringsBackThePictureAndItsLayers) {
  const TBitmap32 original = Pattern(400, 300, 7);
  Prepare(original, 0);
  AddLayer(Plain(50, 50, clBlue32), TFloatRect{10, 10, 60, 60});
  form->Button19->click();
  const TBitmap32 first = Copy(form->Background());
  EXPECT_EQ(form->Layers().Count(), 0);
  form->Button19->click();
  EXPECT_TRUE(SameBitmap(form->Background(), first)) << "a second preview replaces the first";
  form->CPVIS->SetSelectedImage(5);
  form->Button19->click();
  const TBitmap32 five = Copy(form->Background());
  form->Button24->click();
  EXPECT_TRUE(SameBitmap(form->Background(), original));
  ASSERT_EQ(form->Layers().Count(), 1);
  EXPECT_EQ(static_cast<TPositionedLayer*>(form->Layers()[0])->Location(), (TFloatRect{10, 10, 60, 60}));
  // Layout 5 made from the picture itself, not from the first composition.
  form->Button19->click();
  EXPECT_TRUE(SameBitmap(form->Background(), five));
}

TEST_F(Composition, AfterPouzitTheNextPreviewComposesTheComposedPicture) {
  Prepare(Pattern(400, 300, 3), 2);
  form->Button19->click();
  const TBitmap32 composed = Copy(form->Background());
  form->Button23->click();
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  form->Button19->click();
  EXPECT_FALSE(SameBitmap(form->Background(), composed));
  // The inner picture of the second composition is the first one bent again:
  // its corner is the first composition's black background.
  EXPECT_EQ(At(20, 20), clBlack32);
  form->Button24->click();
  EXPECT_TRUE(SameBitmap(form->Background(), composed));
  form->Button24->click();
  EXPECT_TRUE(SameBitmap(form->Background(), composed)) << "nothing is left to take back";
}

TEST_F(Composition, WithoutALayoutOrAPictureThePreviewDoesNothing) {
  Prepare(Pattern(40, 30, 1), -1);
  const TBitmap32 before = Copy(form->Background());
  form->Button19->click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
  EXPECT_EQ(form->PreviewPending, 0);
  form->Background().Delete();
  form->CPVIS->SetSelectedImage(0);
  form->Button19->click();
  EXPECT_TRUE(form->Background().Empty());
  EXPECT_EQ(form->Layers().Count(), 0);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
}

class CompositionWithoutRoundMask : public Composition {
  bool WithRoundMask() const override { return false; }
};

TEST_F(CompositionWithoutRoundMask, RoundedCornersWithoutTheirMaskAreReportedAndChangeNothing) {
  const TBitmap32 original = Pattern(400, 300, 5);
  Prepare(original, 0);
  form->PRound->click();
  lvxtest::MessageCatcher messages;
  form->Button19->click();
  EXPECT_EQ(messages.Count(), 1);
  EXPECT_TRUE(messages.LastText().contains("M01.png")) << messages.LastText().toStdString();
  EXPECT_TRUE(SameBitmap(form->Background(), original));
  EXPECT_EQ(form->Layers().Count(), 0);
  EXPECT_EQ(form->PreviewPending, 0);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  // Without rounded corners the composition still works.
  form->PRound->click();
  form->Button19->click();
  EXPECT_EQ(form->PreviewPending, PreviewMark);
  EXPECT_EQ(messages.Count(), 1);
}

class CompositionWithoutCaptions : public Composition {
  bool WithCaptions() const override { return false; }
};

TEST_F(CompositionWithoutCaptions, TheGalleryStaysEmptyAndThereIsNothingToPreview) {
  EXPECT_EQ(form->CPVIS->ImageCount(), 0);
  EXPECT_EQ(form->CPVIS->SelectedImage(), -1);
  Prepare(Pattern(40, 30, 1), -1);
  const TBitmap32 before = Copy(form->Background());
  form->Button19->click();
  EXPECT_TRUE(SameBitmap(form->Background(), before));
}

// ---- The old composition panel (hidden) ---------------------------------------------------------------

TEST_F(Composition, TheOldPanelIsHiddenAndItsChoicesEnableTheirOwnButtons) {
  EXPECT_TRUE(form->Panel1->isHidden());
  EXPECT_FALSE(form->Button3->isEnabled());
  EXPECT_FALSE(form->Button6->isEnabled());
  form->OTH->click();
  EXPECT_FALSE(form->Button3->isEnabled());
  EXPECT_TRUE(form->Button6->isEnabled());
  // The texture choice lays a texture only once one is chosen in the texture dialog.
  SetBackground(Plain(40, 30, clRed32));
  Textur->View->SetSelectedImage(-1);
  form->TK->click();
  EXPECT_TRUE(form->Button3->isEnabled());
  EXPECT_FALSE(form->Button6->isEnabled());
  EXPECT_EQ(At(0, 0), clRed32);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  // Underlay page: each fill kind enables its own controls.
  EXPECT_TRUE(form->OCL->isChecked());
  EXPECT_TRUE(form->SpeedButton7->isEnabled());
  EXPECT_FALSE(form->PDGT->isEnabled());
  EXPECT_FALSE(form->Button4->isEnabled());
  form->GCL->click();
  EXPECT_FALSE(form->SpeedButton7->isEnabled());
  EXPECT_TRUE(form->PDGT->isEnabled());
  EXPECT_TRUE(form->SpeedButton8->isEnabled());
  EXPECT_TRUE(form->SpeedButton9->isEnabled());
  form->TXR->click();
  EXPECT_TRUE(form->Button4->isEnabled());
  EXPECT_FALSE(form->PDGT->isEnabled());
}

TEST_F(Composition, TheTextureGoesOntoThePictureOrOntoANewUnderlay) {
  // The texture a.png (3 x 2, pixel (x, y) = (10 + x, 20 + y, 30)) unscaled.
  const TColor32 texel = Color32(10, 20, 30);
  Textur->RTX->setCurrentIndex(0);
  Textur->View->SetSelectedImage(0);
  SetBackground(Plain(40, 30, clRed32));
  form->TK->click();  // the background page: straight onto the picture
  EXPECT_EQ(At(3, 2), texel);
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
  EXPECT_EQ(form->Layers().Count(), 0);
  // The underlay page: a new underlay first, and the texture onto it.
  SetBackground(Plain(40, 30, clRed32));
  form->PageControl1->setCurrentIndex(1);
  Textur->Button1Click();
  EXPECT_EQ(At(3, 2), clRed32);
  ASSERT_EQ(form->Layers().Count(), 2);  // the underlay and the rubber band
  auto* under = dynamic_cast<TBitmapLayer*>(form->Layers()[0]);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->Bitmap().Width(), 36);
  EXPECT_EQ(under->Bitmap().Pixel(3, 2), texel);
  EXPECT_EQ(form->UndoRecord.Kind, "holst");
}

TEST_F(Composition, TheUnderlayIsANewBottomLayerInsideThePicture) {
  SetBackground(Plain(400, 300, clRed32));
  AddLayer(Plain(10, 10, clBlue32), TFloatRect{0, 0, 10, 10});
  // One colour: 360 x 270, n = Round(360 / 30) = 12.
  form->Button11Click();
  ASSERT_EQ(form->Layers().Count(), 3);  // the underlay, the layer, the rubber band
  auto* under = dynamic_cast<TBitmapLayer*>(form->Layers()[0]);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(form->Selection, under);
  EXPECT_EQ(under->Bitmap().Width(), 360);
  EXPECT_EQ(under->Bitmap().Height(), 270);
  EXPECT_EQ(under->Location(), (TFloatRect{12, 12, 388, 288}));
  EXPECT_EQ(under->Bitmap().Pixel(100, 100), clWhite32);
  EXPECT_EQ(under->Bitmap().DrawMode, TDrawMode::dmBlend);
  // A downward gradient from Panel7 to Panel8 on a 101 x 51 picture:
  // 101 - 10 = 91 by 51 - 5 = 46.
  decor::RemoveAllLayers(*form);
  SetBackground(Plain(101, 51, clRed32));
  form->GCL->click();
  form->PDGT->setCurrentIndex(1);
  form->Panel7->SetColor(rtl::clBlack);
  form->Panel8->SetColor(rtl::clWhite);
  form->Button11Click();
  auto* grad = dynamic_cast<TBitmapLayer*>(form->Layers()[0]);
  ASSERT_NE(grad, nullptr);
  EXPECT_EQ(grad->Bitmap().Width(), 91);
  EXPECT_EQ(grad->Bitmap().Height(), 46);
  EXPECT_EQ(grad->Bitmap().Pixel(40, 0), clBlack32);
  EXPECT_EQ(grad->Bitmap().Pixel(0, 40), grad->Bitmap().Pixel(90, 40)) << "every row is one colour";
  EXPECT_GT(RedComponent(grad->Bitmap().Pixel(0, 45)), 200);
  // n = Round(91 / 30) = 3.
  EXPECT_EQ(grad->Location(), (TFloatRect{3, 3, 98, 48}));
  // A picture too small for an underlay gets none.
  decor::RemoveAllLayers(*form);
  form->Background().Delete();
  form->Button11Click();
  EXPECT_EQ(form->Layers().Count(), 0);
}

}  // namespace
