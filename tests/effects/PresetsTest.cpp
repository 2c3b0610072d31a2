// The effects panel's presets and area restriction without a window:
// exact pixels worked out by hand from the blend rule and the tone
// formulas, and the tables of files and sizes.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/Presets.h"
#include "tests/common/TestSupport.h"

using namespace g32;

namespace {

int Clamp(int v) { return std::min(255, std::max(0, v)); }
// The blend rule: source s with coverage a over destination d.
int Mix(int s, int d, int a) { return (s * a + d * (255 - a) + 127) / 255; }
int Brightened(int c, int amount) { return Clamp(c + (amount * c) / 255); }

TBitmap32 Uniform(int w, int h, TColor32 c) {
  TBitmap32 b(w, h);
  b.Clear(c);
  return b;
}

// ---- Area restriction ------------------------------------------------------------

constexpr TColor32 kUntouched = 0xFF404040u;  // the picture before the preset
constexpr TColor32 kResult = 0xFF808080u;     // the preset's result
constexpr TColor32 kWhite = 0xFFFFFFFFu;

// The restriction of a uniform result over a uniform untouched picture.
TBitmap32 Restricted(int w, int h, int area, int thickness, bool outline, const TBitmap32* mask = nullptr) {
  TBitmap32 picture = Uniform(w, h, kResult);
  const TBitmap32 untouched = Uniform(w, h, kUntouched);
  presets::RestrictToArea(picture, untouched, area, thickness, outline, mask);
  return picture;
}

TEST(AreaRestriction, InsetAndOutlinesRoundHalfToEvenFromTheWidth) {
  const struct {
    int width, thickness, inset, lastOutline;
  } cases[] = {
      {1000, 7, 70, 2},   // the outlines i = 0, 1, 2: Round(2.5) = 2
      {1400, 7, 98, 4},   // Round(3.5) = 4
      {250, 7, 18, 1},    // Round(17.5) = 18, Round(0.625) = 1
      {150, 7, 10, 0},    // Round(10.5) = 10, Round(0.375) = 0
      {1000, 35, 350, 2}, // the widest inset
      {200, 1, 2, 0},     // Round(0.5) = 0
      {600, 1, 6, 2},     // Round(1.5) = 2
  };
  for (const auto& c : cases) {
    EXPECT_EQ(presets::AreaInset(c.width, c.thickness), c.inset) << c.width << " " << c.thickness;
    EXPECT_EQ(presets::AreaOutlineLast(c.width), c.lastOutline) << c.width;
  }
}

TEST(AreaRestriction, BordersOnly1000x600KeepTheBandAndTwoOutlinesOutsideTheRectangle) {
  const TBitmap32 p = Restricted(1000, 600, presets::kBorders, 7, true);
  // Across the middle row: the band keeps the result, the two outer
  // outlines stay white, the inner rectangle is the untouched picture.
  const struct {
    int x;
    TColor32 want;
  } row[] = {{0, kResult}, {67, kResult}, {68, kWhite}, {69, kWhite}, {70, kUntouched}, {500, kUntouched},
             {929, kUntouched}, {930, kWhite}, {931, kWhite}, {932, kResult}, {999, kResult}};
  for (const auto& c : row) EXPECT_EQ(p.Pixel(c.x, 300), c.want) << "column " << c.x;
  const struct {
    int y;
    TColor32 want;
  } column[] = {{67, kResult}, {68, kWhite}, {69, kWhite}, {70, kUntouched}, {529, kUntouched},
                {530, kWhite}, {531, kWhite}, {532, kResult}};
  for (const auto& c : column) EXPECT_EQ(p.Pixel(500, c.y), c.want) << "row " << c.y;
  // The corner of the frame is white, the band's corner keeps the result.
  EXPECT_EQ(p.Pixel(68, 68), kWhite);
  EXPECT_EQ(p.Pixel(5, 5), kResult);
}

TEST(AreaRestriction, MiddleOnlyKeepsTheInnerOutlineAlongTheChangedRectangle) {
  const TBitmap32 p = Restricted(1000, 600, presets::kMiddle, 7, true);
  const struct {
    int x;
    TColor32 want;
  } row[] = {{0, kUntouched}, {69, kUntouched}, {70, kWhite}, {71, kResult}, {928, kResult}, {929, kWhite},
             {930, kUntouched}};
  for (const auto& c : row) EXPECT_EQ(p.Pixel(c.x, 300), c.want) << "column " << c.x;
  EXPECT_EQ(p.Pixel(500, 70), kWhite);
  EXPECT_EQ(p.Pixel(500, 529), kWhite);
  EXPECT_EQ(p.Pixel(500, 530), kUntouched);
}

TEST(AreaRestriction, WithoutTheOutlineTheRectangleIsExact) {
  const TBitmap32 p = Restricted(1000, 600, presets::kMiddle, 7, false);
  EXPECT_EQ(p.Pixel(69, 300), kUntouched);
  EXPECT_EQ(p.Pixel(70, 300), kResult);
  EXPECT_EQ(p.Pixel(929, 529), kResult);
  EXPECT_EQ(p.Pixel(930, 529), kUntouched);
  EXPECT_EQ(p.Pixel(929, 530), kUntouched);
}

TEST(AreaRestriction, OnAWideLowPictureTheInsetRectangleIsEmpty) {
  // R = 70 from the width: rows 70 .. 29 hold nothing.
  const TBitmap32 middle = Restricted(1000, 100, presets::kMiddle, 7, true);
  const TBitmap32 borders = Restricted(1000, 100, presets::kBorders, 7, true);
  for (int y = 0; y < 100; y += 9)
    for (int x = 0; x < 1000; x += 37) {
      ASSERT_EQ(middle.Pixel(x, y), kUntouched) << x << "," << y;
      ASSERT_EQ(borders.Pixel(x, y), kResult) << x << "," << y;
    }
}

TEST(AreaRestriction, MaskAreasKeepTheResultWhereTheirMaskSaysSo) {
  // A mask of three columns: black, mid grey, white; stretched over 6 x 2
  // without smoothing it covers two columns each.
  const TBitmap32 mask = lvxtest::MakeBitmap32(3, 1, [](int x, int) { return Gray32(x == 0 ? 0 : x == 1 ? 128 : 255); });
  const int r = RedComponent(kResult), u = RedComponent(kUntouched);
  const int grey = Mix(u, r, 128);         // the untouched picture at coverage 128
  const int greyInverted = Mix(u, r, 127);  // ... at 255 - 128
  const struct {
    int area;
    int want[3];
  } cases[] = {
      {presets::kOvalBorder, {r, grey, u}},          // as it is: dark keeps the result
      {presets::kOvalMiddle, {u, greyInverted, r}},  // inverted: light keeps it
      {presets::kTopPart, {u, greyInverted, r}},
      {presets::kBottomPart, {r, grey, u}},
  };
  for (const auto& c : cases) {
    const TBitmap32 p = Restricted(6, 2, c.area, 7, true, &mask);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 2; ++y)
        EXPECT_EQ(p.Pixel(x, y), Gray32(static_cast<uint8_t>(c.want[x / 2]))) << "area " << c.area << " at " << x;
  }
  EXPECT_EQ(presets::AreaMaskFile(presets::kOvalBorder), "\\Svet\\IrisRound.jpg");
  EXPECT_EQ(presets::AreaMaskFile(presets::kOvalMiddle), "\\Svet\\IrisRound.jpg");
  EXPECT_EQ(presets::AreaMaskFile(presets::kTopPart), "\\Svet\\02.jpg");
  EXPECT_EQ(presets::AreaMaskFile(presets::kBottomPart), "\\Svet\\02.jpg");
  EXPECT_TRUE(presets::AreaMaskFile(presets::kBorders).isEmpty());
}

// ---- Colour tints ----------------------------------------------------------------------

TEST(ColourPresets, TheTintTakesRedFromTheLowByte) {
  // A white pixel takes the tint itself, brightened.
  const struct {
    rtl::TColor colour;
    int r, g, b;
  } cases[] = {
      {0x0000FF, 255, 0, 0},      // preset 2: red
      {0x00FF00, 0, 255, 0},      // preset 0: green
      {0xFFFF00, 0, 255, 255},    // preset 3: cyan
      {0x0BA9F4, 244, 169, 11},   // preset 4
      {-1, 255, 255, 255},        // preset 7: grey tones
  };
  for (const auto& c : cases) {
    TBitmap32 b = Uniform(1, 1, kWhite);
    presets::ColorPreset(b, engine::TTargetKind::Background, c.colour, 0);
    EXPECT_EQ(b.Pixel(0, 0), Color32(c.r, c.g, c.b)) << std::hex << c.colour;
    presets::ColorPreset(b, engine::TTargetKind::Background, c.colour, 70);
    // Tinted once more by its own lightness, then brightened by 70.
    const long double l = (c.r + c.g + c.b) / 765.0L;
    auto tinted = [&](int ch) { return Brightened(Clamp(rtl::Round(ch * l)), 70); };
    EXPECT_EQ(b.Pixel(0, 0), Color32(tinted(c.r), tinted(c.g), tinted(c.b))) << std::hex << c.colour;
  }
  // The table of the nine tints.
  const rtl::TColor table[] = {0x00FF00, 0x00FFFF, 0x0000FF, 0xFFFF00, 0x0BA9F4, 0xFF71FF, 0xA3E9B5, -1, 0xFF9148};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(presets::kTintColours[i], table[i]) << i;
}

TEST(ColourPresets, GreyTonesOfPreset7ComeFromTheLightness) {
  TBitmap32 b = Uniform(1, 1, Color32(100, 50, 150));
  presets::ColorPreset(b, engine::TTargetKind::Background, -1, 70);
  // l = 300 / 765: each channel Round(255 l) = 100, then 100 + 7000 div 255 = 127.
  EXPECT_EQ(b.Pixel(0, 0), Color32(127, 127, 127));
}

// ---- Lighting ----------------------------------------------------------------------------

TEST(LightPresets, TheMapDecidesHowMuchOfTheBrightenedCopyCovers) {
  // Three columns of map: black, grey 128, white; the picture grey 100.
  const TBitmap32 map = lvxtest::MakeBitmap32(3, 1, [](int x, int) { return Gray32(x == 0 ? 0 : x == 1 ? 128 : 255); });
  TBitmap32 picture = Uniform(3, 1, Gray32(100));
  presets::LightPreset(picture, map, 119);
  const int lit = 100 + (119 * 100) / 255;  // 146
  EXPECT_EQ(picture.Pixel(0, 0), Gray32(100));                    // black leaves the photo
  EXPECT_EQ(picture.Pixel(1, 0), Gray32(Mix(lit, 100, 128)));     // 123
  EXPECT_EQ(picture.Pixel(2, 0), Gray32(static_cast<uint8_t>(lit)));  // white brightens fully
}

TEST(LightPresets, BrightnessOfTheLightSliderRoundsHalfToEven) {
  const struct {
    int position, brightness;
  } cases[] = {{70, 119}, {1, 2}, {5, 8}, {15, 26}, {75, 128}, {85, 144}, {250, 425}};
  for (const auto& c : cases) EXPECT_EQ(presets::LightBrightness(c.position), c.brightness) << c.position;
}

TEST(LightPresets, LightMapsOfTheFifteenPresets) {
  for (int i = 0; i <= 12; ++i)
    EXPECT_EQ(presets::LightMapFile(i), QString("\\Svet\\%1.jpg").arg(i + 1, 2, 10, QChar('0'))) << i;
  EXPECT_EQ(presets::LightMapFile(13), "\\Svet\\15.jpg");
  EXPECT_EQ(presets::LightMapFile(14), "\\Svet\\14.jpg");
  EXPECT_TRUE(presets::LightMapFile(15).isEmpty());
  EXPECT_TRUE(presets::LightMapFile(-1).isEmpty());
}

// ---- Artistic ------------------------------------------------------------------------------

TEST(ArtisticPresets, EachPresetHasItsOwnFile) {
  const char* const files[] = {"\\Plasma\\04.bmp",  "\\Plasma\\05.bmp",  "Masks\\M12.png",     "\\Plasma\\002.jpg",
                               "\\Plasma\\06.jpg",  "\\Plasma\\03.jpg",  "\\Plasma\\01.jpg",   "\\Plasma\\05.jpg",
                               "\\Plasma\\007.jpg", "\\Plasma\\s001.jpg", "\\Plasma\\s002.jpg", "\\Plasma\\s003.jpg"};
  const int overlays[] = {0, 0, 0, 4, 6, 1, 2, 3, 5, 7, 8, 9};
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(presets::ArtisticFile(n), files[n]) << n;
    EXPECT_EQ(presets::OverlayNumber(n), overlays[n]) << n;
  }
  EXPECT_TRUE(presets::ArtisticFile(12).isEmpty());
  EXPECT_TRUE(presets::OverlayFile(0).isEmpty());
  EXPECT_TRUE(presets::OverlayFile(10).isEmpty());
}

TEST(ArtisticPresets, AnOverlayCoversByItsOwnBrightness) {
  const TBitmap32 overlay = lvxtest::MakeBitmap32(3, 1, [](int x, int) {
    return x == 0 ? Color32(0, 0, 0) : x == 1 ? Color32(200, 100, 0) : Color32(255, 255, 255);
  });
  TBitmap32 picture = Uniform(3, 1, Color32(10, 20, 30));
  presets::OverlayPicture(picture, overlay);
  const int a = (61 * 200 + 174 * 100 + 21 * 0) >> 8;  // the intensity of the middle colour: 115
  EXPECT_EQ(picture.Pixel(0, 0), Color32(10, 20, 30));
  EXPECT_EQ(picture.Pixel(1, 0), Color32(Mix(200, 10, a), Mix(100, 20, a), Mix(0, 30, a)));
  EXPECT_EQ(picture.Pixel(2, 0), Color32(255, 255, 255));
}

TEST(ArtisticPresets, TheOldPhotoIsSepiaBrightenedAndDarkensWithTheVignette) {
  // A white picture; the vignette black, grey 128 and white.
  const TBitmap32 vignette = lvxtest::MakeBitmap32(3, 1, [](int x, int) { return Gray32(x == 0 ? 0 : x == 1 ? 128 : 255); });
  TBitmap32 picture = Uniform(3, 1, kWhite);
  presets::OldPhoto(picture, engine::TTargetKind::Background, picture, vignette);
  // Sepia: white takes (200, 191, 119); brightness 150 gives 255, 255, 119 + 70.
  const int r = Brightened(200, 150), g = Brightened(191, 150), b = Brightened(119, 150);
  ASSERT_EQ(r, 255);
  ASSERT_EQ(b, 189);
  EXPECT_EQ(picture.Pixel(0, 0), Color32(0, 0, 0));
  EXPECT_EQ(picture.Pixel(1, 0), Color32(Mix(r, 0, 128), Mix(g, 0, 128), Mix(b, 0, 128)));
  EXPECT_EQ(picture.Pixel(2, 0), Color32(r, g, b));
}

TEST(ArtisticPresets, TheOldPhotoTintsALayerButBrightensAndVignettesTheBackground) {
  const TBitmap32 vignette = Uniform(1, 1, kWhite);
  TBitmap32 layer = Uniform(2, 1, SetAlpha(kWhite, 90));
  TBitmap32 background = Uniform(2, 1, Gray32(100));
  presets::OldPhoto(layer, engine::TTargetKind::Layer, background, vignette);
  // The layer: sepia only, its alpha kept.
  EXPECT_EQ(layer.Pixel(0, 0), Color32(200, 191, 119, 90));
  // The background: no sepia, brightened by 150, kept by the white vignette.
  EXPECT_EQ(background.Pixel(0, 0), Gray32(static_cast<uint8_t>(Brightened(100, 150))));
}

// ---- Distortions -----------------------------------------------------------------------------

TEST(DistortionPresets, MosaicBlocksFollowTheWidthRoundedHalfToEven) {
  // Every pixel of a horizontal ramp differs; blocks copy their first column.
  auto ramp = [](int w) { return lvxtest::MakeBitmap32(w, 4, [](int x, int) { return Gray32(static_cast<uint8_t>(x)); }); };
  const struct {
    int width, block;
  } cases[] = {{149, 1}, {150, 2}, {250, 2}, {251, 3}, {350, 4}};
  for (const auto& c : cases) {
    TBitmap32 b = ramp(c.width);
    presets::DistortionPreset(7, b);
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(b.Pixel(x, 1), Gray32(static_cast<uint8_t>(x - x % c.block))) << c.width << " at " << x;
  }
}

TEST(DistortionPresets, AnIndexWithoutAPresetLeavesThePicture) {
  const TBitmap32 before = lvxtest::MakeBitmap32(20, 10, [](int x, int y) { return Color32(x * 9, y * 20, 7); });
  for (int n : {-1, 9, 40}) {
    TBitmap32 b;
    b.Assign(before);
    presets::DistortionPreset(n, b);
    EXPECT_TRUE(b.SamePixels(before)) << n;
  }
}

// ---- Traditional -------------------------------------------------------------------------------

TEST(TraditionalPresets, PresetsSetTheirDialogValuesAndKeepTheOthers) {
  engine::TEffectSettings s;
  s.WaveStyle = 2;
  s.BlurValue = 40;
  s.SharpenStrength = 3;
  s.SprayAmount = 33;
  engine::TEffectSettings w = s;
  presets::SetTraditionalParameters(2, w);
  EXPECT_EQ(w.WaveStyle, 0);
  engine::TEffectSettings b6 = s, b7 = s, sh = s, sp = s;
  presets::SetTraditionalParameters(6, b6);
  presets::SetTraditionalParameters(7, b7);
  presets::SetTraditionalParameters(8, sh);
  presets::SetTraditionalParameters(0, sp);
  EXPECT_EQ(b6.BlurValue, 2);
  EXPECT_TRUE(b6.BlurDefocus);
  EXPECT_EQ(b7.BlurValue, 3);
  EXPECT_FALSE(b7.BlurDefocus);
  EXPECT_EQ(sh.SharpenStrength, 5);
  EXPECT_EQ(sp.SprayAmount, 33);
  for (int n = 0; n < 12; ++n) EXPECT_EQ(presets::TraditionalOnBackground(n), n >= 9) << n;
}

TEST(TraditionalPresets, TheLastThreeChangeTheBackgroundImageAndNotTheTarget) {
  const struct {
    int n;
    int want;  // the background's grey 100 afterwards
  } cases[] = {{9, 100 + 7000 / 255}, {10, 100 - 7000 / 255}, {11, 100 - (27 * 70) / 255}};
  for (const auto& c : cases) {
    TBitmap32 layer = Uniform(2, 2, Gray32(100));
    TBitmap32 background = Uniform(2, 2, Gray32(100));
    presets::TraditionalPreset(c.n, layer, engine::TTargetKind::Layer, background, {});
    EXPECT_EQ(background.Pixel(1, 1), Gray32(static_cast<uint8_t>(c.want))) << c.n;
    EXPECT_EQ(layer.Pixel(1, 1), Gray32(100)) << c.n;
  }
}

}  // namespace
