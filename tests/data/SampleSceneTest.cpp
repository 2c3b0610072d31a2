// The sample photograph: any size, always the same, and holding what the
// effect previews need (skin tones, saturated colour, smooth and fine areas).
#include <gtest/gtest.h>

#include <QColor>

#include <cstdlib>

#include "data/SampleScene.h"

namespace {

using g32::TBitmap32;

struct Census {
  double skin = 0;      // share of skin-coloured pixels
  int hues[6] = {};     // strongly saturated pixels by sixth of the colour circle
  int darkest = 255, lightest = 0;
};

Census Count(const TBitmap32& b) {
  Census c;
  int skin = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const QColor q = QColor::fromRgb(b.Pixel(x, y));
      const int r = q.red(), g = q.green(), bl = q.blue();
      if (r >= 160 && r <= 250 && g >= 100 && g <= 215 && bl >= 70 && bl <= 190 && r - g >= 20 && g - bl >= 10) ++skin;
      if (q.hsvSaturation() > 160 && q.value() > 110) ++c.hues[(q.hsvHue() + 30) % 360 / 60];
      const int v = (r * 61 + g * 174 + bl * 21) >> 8;
      c.darkest = std::min(c.darkest, v);
      c.lightest = std::max(c.lightest, v);
    }
  c.skin = double(skin) / double(b.PixelCount());
  return c;
}

// Mean absolute difference between horizontal neighbours in a band of rows.
double Detail(const TBitmap32& b, int y0, int y1) {
  int64_t sum = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 1; x < b.Width(); ++x) {
      const uint32_t p = b.Pixel(x, y), q = b.Pixel(x - 1, y);
      sum += std::abs(int(g32::GreenComponent(p)) - int(g32::GreenComponent(q)));
      ++n;
    }
  return double(sum) / double(n);
}

TEST(SampleScene, AnySizeIsOpaqueAndAlwaysTheSame) {
  const struct {
    int w, h;
  } sizes[] = {{400, 300}, {300, 400}, {100, 75}, {640, 200}, {1, 1}};
  for (auto s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const TBitmap32 a = datagen::MakeSampleScene(s.w, s.h);
    ASSERT_EQ(a.Width(), s.w);
    ASSERT_EQ(a.Height(), s.h);
    bool opaque = true;
    for (int64_t i = 0; i < a.PixelCount(); ++i) opaque &= g32::AlphaComponent(a.Bits()[i]) == 255;
    EXPECT_TRUE(opaque);
    EXPECT_TRUE(a.SamePixels(datagen::MakeSampleScene(s.w, s.h)));
    const TBitmap32 c = datagen::MakeSampleCloseUp(s.w, s.h);
    ASSERT_EQ(c.Width(), s.w);
    EXPECT_TRUE(c.SamePixels(datagen::MakeSampleCloseUp(s.w, s.h)));
    const TBitmap32 r = datagen::MakeSampleStudio(s.w, s.h);
    ASSERT_EQ(r.Width(), s.w);
    EXPECT_TRUE(r.SamePixels(datagen::MakeSampleStudio(s.w, s.h)));
  }
}

TEST(SampleScene, HoldsSkinSaturatedColourAndTheWholeTonalRange) {
  const TBitmap32 b = datagen::MakeSampleScene(400, 300);
  const Census c = Count(b);
  EXPECT_GT(c.skin, 0.02);
  const char* names[] = {"red", "yellow", "green", "cyan", "blue", "magenta"};
  for (int h : {0, 1, 2, 4, 5}) EXPECT_GT(c.hues[h], 40) << names[h];
  EXPECT_LT(c.darkest, 40);
  EXPECT_GT(c.lightest, 235);
}

TEST(SampleScene, HasSmoothSkyAndFineDetailBelow) {
  const TBitmap32 b = datagen::MakeSampleScene(400, 300);
  EXPECT_LT(Detail(b, 5, 30), 3.0);     // the sky at the top
  EXPECT_GT(Detail(b, 240, 300), 12.0);  // grass, flowers and stripes at the bottom
}

TEST(SampleScene, CloseUpFillsThePictureWithTheFace) {
  const TBitmap32 wide = datagen::MakeSampleScene(320, 240);
  const TBitmap32 close = datagen::MakeSampleCloseUp(320, 240);
  EXPECT_FALSE(close.SamePixels(wide));
  EXPECT_GT(Count(close).skin, 4 * Count(wide).skin);
  EXPECT_GT(Count(close).skin, 0.12);
}

// The lights brighten what they fall on in proportion, by 119/255 of each
// channel: the studio's wall is plain and pale, so that a light adds much
// to it and still just reaches white on its brightest plaster.
TEST(SampleScene, StudioWallIsPlainAndPaleEnoughForTheLightsToJustReachWhite) {
  const TBitmap32 b = datagen::MakeSampleStudio(400, 300);
  int lo = 255, hi = 0;
  int64_t sum = 0, n = 0;
  for (int y = 10; y < 230; ++y)  // right of the portrait, above the floor
    for (int x = 250; x < 390; ++x) {
      const int v = g32::Intensity(b.Pixel(x, y));
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
      ++n;
    }
  EXPECT_GE(sum / n, 155);
  EXPECT_LE(hi + hi * 119 / 255, 256);
  EXPECT_LE(hi - lo, 24);
  EXPECT_FALSE(b.SamePixels(datagen::MakeSampleScene(400, 300)));
}

}  // namespace
