// The geometry routines on plain bitmaps: resampling against sums done by
// hand, the crop, and the turn by any angle.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/g32/Bitmap32.h"
#include "tests/common/TestSupport.h"
#include "tools/PictureOps.h"

using namespace g32;

namespace {

// Every pixel differs from every other in a picture up to 4096 x 4096.
TColor32 Unique(int x, int y) { return 0x80000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x); }
TBitmap32 UniqueBitmap(int w, int h) { return lvxtest::MakeBitmap32(w, h, Unique); }

TEST(PictureOps, EmptyBitmapsAndZeroSizesChangeNothing) {
  TBitmap32 empty;
  picture::Resize(empty, 10, 10, TStretchFilter::sfLinear);
  picture::RotateByAngle(empty, 45, TStretchFilter::sfLinear);
  EXPECT_TRUE(empty.Empty());
  TBitmap32 b = UniqueBitmap(4, 3);
  picture::Resize(b, 0, 5, TStretchFilter::sfNearest);
  picture::Resize(b, 5, -1, TStretchFilter::sfNearest);
  EXPECT_TRUE(b.SamePixels(UniqueBitmap(4, 3)));
}

TEST(PictureOps, ResizeSamplesByTheChosenFilter) {
  // One row 0, 80, 160, 240 halved. Nearest takes the source pixel under
  // each centre: columns 1 and 3. Linear halving weighs four pixels by
  // 1/8, 3/8, 3/8, 1/8, the one beyond the edge folded onto it:
  // 1/2 * 0 + 3/8 * 80 + 1/8 * 160 = 50 and 1/8 * 80 + 3/8 * 160 + 1/2 * 240 = 190.
  const uint8_t v[] = {0, 80, 160, 240};
  auto row = [&] { return lvxtest::MakeBitmap32(4, 1, [&](int x, int) { return Gray32(v[x], 200); }); };
  TBitmap32 nearest = row(), linear = row();
  picture::Resize(nearest, 2, 1, TStretchFilter::sfNearest);
  picture::Resize(linear, 2, 1, TStretchFilter::sfLinear);
  EXPECT_EQ(nearest.Pixel(0, 0), Gray32(80, 200));
  EXPECT_EQ(nearest.Pixel(1, 0), Gray32(240, 200));
  EXPECT_EQ(linear.Pixel(0, 0), Gray32(50, 200));
  EXPECT_EQ(linear.Pixel(1, 0), Gray32(190, 200));
}

TEST(PictureOps, CropTakesTheRectangleAndLeavesWhatLiesOutsideTransparent) {
  TBitmap32 b = UniqueBitmap(10, 8);
  b.MasterAlpha = 90;
  picture::Crop(b, MakeRect(2, 3, 7, 6));
  ASSERT_EQ(b.Width(), 5);
  ASSERT_EQ(b.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.Pixel(x, y), Unique(x + 2, y + 3));
  EXPECT_EQ(b.MasterAlpha, 90);
  TBitmap32 c = UniqueBitmap(4, 4);
  picture::Crop(c, MakeRect(2, 2, 6, 6));
  EXPECT_EQ(c.Pixel(1, 1), Unique(3, 3));
  EXPECT_EQ(c.Pixel(2, 1), 0u);
  EXPECT_EQ(c.Pixel(1, 2), 0u);
}

// What the canvas crop and the layer crop take of a 10 x 8 bitmap (or an
// empty one): the clamped rectangle with each edge rounded half to even, the
// size of that rounded rectangle (the result is a copy of its pixels, never
// stretched), and whether any pixel is in it.
TEST(PictureOps, CropAreaClampsRoundsAndTellsWhetherAPixelIsLeft) {
  struct Case {
    const char* name;
    TFloatRect r;
    int w, h;
    TRect source;
    int width, height;
    bool holds;
  };
  const Case cases[] = {
      {"inside", {2.5f, 1, 6.5f, 4}, 10, 8, {2, 1, 6, 4}, 4, 3, true},
      // Round(3.5 - 0.5) = 3 would be a pixel short of 0..4.
      {"halves to even", {0.5f, 0.5f, 3.5f, 2.5f}, 10, 8, {0, 0, 4, 2}, 4, 2, true},
      // Round(4.7) = 5 and Round(3.8) = 4 against 6 - 2 = 4 and 5 - 1 = 4.
      {"fractional edges", {1.6f, 0.6f, 6.3f, 4.4f}, 10, 8, {2, 1, 6, 4}, 4, 3, true},
      {"beyond left and top", {-3, -2, 3, 2}, 10, 8, {0, 0, 3, 2}, 3, 2, true},
      {"beyond right and bottom", {7, 5, 20, 20}, 10, 8, {7, 5, 10, 8}, 3, 3, true},
      {"right of the bitmap", {12, 2, 15, 5}, 10, 8, {12, 2, 10, 5}, 0, 3, false},
      {"half a pixel across an edge", {3.25f, 1, 3.75f, 5}, 10, 8, {3, 1, 4, 5}, 1, 4, true},
      {"within one pixel", {3.1f, 1, 3.4f, 5}, 10, 8, {3, 1, 3, 5}, 0, 4, false},
      {"drawn backwards", {6, 4, 2, 1}, 10, 8, {6, 4, 2, 1}, 0, 0, false},
      {"empty bitmap", {0, 0, 5, 5}, 0, 0, {0, 0, 0, 0}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const picture::TCropArea a = picture::CropArea(c.r, c.w, c.h);
    EXPECT_EQ(a.Source, c.source);
    EXPECT_EQ(a.Width, c.width);
    EXPECT_EQ(a.Height, c.height);
    EXPECT_EQ(a.HoldsPixels, c.holds);
  }
}

// ---- Turning by any angle ----------------------------------------------------------

TEST(RotateByAngle, TheTurnedSizeFollowsTheAngle) {
  // 45 degrees: (100 + 50) cos 45 = 106.066...
  const picture::TTurnedSize s45 = picture::TurnedSize(100, 50, 45);
  EXPECT_NEAR(s45.Width, 106.066f, 1e-3f);
  EXPECT_EQ(s45.Width, s45.Height);
  // Quarter and half turns give the exact sizes despite the rounding of pi.
  EXPECT_EQ(picture::TurnedSize(100, 50, 90).Width, 50.0f);
  EXPECT_EQ(picture::TurnedSize(100, 50, -90).Height, 100.0f);
  EXPECT_EQ(picture::TurnedSize(100, 50, 180).Width, 100.0f);
  EXPECT_EQ(picture::TurnedSize(100, 50, 0).Height, 50.0f);
  TBitmap32 b = UniqueBitmap(100, 50);
  picture::RotateByAngle(b, 45, TStretchFilter::sfLinear);
  EXPECT_EQ(b.Width(), 106);
  EXPECT_EQ(b.Height(), 106);
}

// The colour channels of a pixel (the turn gives them alpha of its own).
uint32_t Rgb(TColor32 c) { return c & 0x00FFFFFFu; }

TEST(RotateByAngle, ZeroDegreesKeepsThePixelsAndFadesTheOuterTwoPixels) {
  for (TStretchFilter f : {TStretchFilter::sfNearest, TStretchFilter::sfLinear}) {
    const TBitmap32 src = lvxtest::MakeBitmap32(9, 7, [](int x, int y) { return SetAlpha(Unique(x, y), 100 + x + y); });
    TBitmap32 b;
    b.Assign(src);
    picture::RotateByAngle(b, 0, f);
    ASSERT_EQ(b.Width(), 9);
    ASSERT_EQ(b.Height(), 7);
    EXPECT_EQ(b.StretchFilter, f);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) {
        const bool edge = x < 2 || y < 2 || x >= 7 || y >= 5;
        EXPECT_EQ(Rgb(b.Pixel(x, y)), Rgb(src.Pixel(x, y))) << x << ", " << y;
        EXPECT_EQ(AlphaComponent(b.Pixel(x, y)), edge ? 0 : AlphaComponent(src.Pixel(x, y))) << x << ", " << y;
      }
  }
}

TEST(RotateByAngle, AQuarterTurnByNearestPixelIsTheClockwiseMapping) {
  const int w = 12, h = 8;
  TBitmap32 b = UniqueBitmap(w, h);
  picture::RotateByAngle(b, 90, TStretchFilter::sfNearest);
  ASSERT_EQ(b.Width(), h);
  ASSERT_EQ(b.Height(), w);
  for (int y = 2; y < h - 2; ++y)
    for (int x = 2; x < w - 2; ++x) {
      const TColor32 p = b.Pixel(h - 1 - y, x);  // a positive angle turns clockwise
      EXPECT_EQ(Rgb(p), Rgb(Unique(x, y))) << x << ", " << y;
      EXPECT_EQ(AlphaComponent(p), 0x80) << x << ", " << y;
    }
  EXPECT_EQ(AlphaComponent(b.Pixel(0, 0)), 0);
  EXPECT_EQ(AlphaComponent(b.Pixel(h - 2, w - 2)), 0);
}

TEST(RotateByAngle, TheLayerOpacityAndDrawModeDoNotTintTheTurnedColours) {
  // A half-transparent layer turned by a half turn keeps its colours and
  // its draw settings.
  TBitmap32 b = lvxtest::MakeBitmap32(6, 6, [](int, int) { return 0xFFC08040u; });
  b.MasterAlpha = 128;
  b.DrawMode = TDrawMode::dmBlend;
  picture::RotateByAngle(b, 180, TStretchFilter::sfNearest);
  EXPECT_EQ(b.Pixel(2, 2), 0xFFC08040u);
  EXPECT_EQ(b.Pixel(3, 3), 0xFFC08040u);
  EXPECT_EQ(b.MasterAlpha, 128);
  EXPECT_EQ(b.DrawMode, TDrawMode::dmBlend);
}

}  // namespace
