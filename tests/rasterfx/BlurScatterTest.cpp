// The in-place effects whose loop order decides the result.
#include "effects/RasterFx.h"
#include "platform/rtl/Progress.h"
#include "tests/rasterfx/FxTestSupport.h"

using fxtest::At;
using fxtest::RefGenerator;

namespace {

// The blur step as stated, in place, rows from the top and pixels from the
// left; a substitute row or column H - y or W - x that lies outside the
// picture reads the last one.
vcl::TBitmap ReferenceQuad(vcl::TBitmap b, int a) {
  const int w = b.Width(), h = b.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int u = (y - a < 0) ? y : y - a;
      int l = (y + a >= h) ? h - y : y + a;
      if (l > h - 1) l = h - 1;
      const int c1 = (x - a < 0) ? x : x - a;
      int c2 = (x + a >= w) ? w - x : x + a;
      if (c2 > w - 1) c2 = w - 1;
      for (int c = 0; c < 3; ++c)
        At(b, x, y, c) =
            static_cast<uint8_t>((At(b, c1, u, c) + At(b, c1, l, c) + At(b, c2, u, c) + At(b, c2, l, c)) >> 2);
    }
  return b;
}

// The spray as stated: down each column, three draws per pixel, the colour
// copied through the canvas from the picture as it stands.
vcl::TBitmap ReferenceScatter(vcl::TBitmap b, int amount, RefGenerator& gen, bool columnsFirst = true) {
  const int w = b.Width(), h = b.Height();
  auto visit = [&](int x, int y) {
    const int r = static_cast<int>(gen.Draw(amount));
    const int a = static_cast<int>(gen.Draw(2 * r));
    const int bb = static_cast<int>(gen.Draw(2 * r));
    const int sx = x + r - a, sy = y + r - bb;
    if (sx >= 0 && sx < w && sy >= 0 && sy < h) b.SetPixel(x, y, b.Pixel(sx, sy));
  };
  if (columnsFirst) {
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) visit(x, y);
  } else {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) visit(x, y);
  }
  return b;
}

}  // namespace

TEST(QuadAverage, FirstPixelsByHand) {
  // Blue = 10 x + 3 y. Pixel (0, 0) reads (0,0), (0,1), (1,0), (1,1): 0 + 3 + 10 + 13 = 26 -> 6.
  // Pixel (1, 0) reads the new (0, 0) = 6 with (0,1) = 3, (2,0) = 20, (2,1) = 23: 52 -> 13.
  vcl::TBitmap b = lvxtest::MakeBitmap24(8, 8, [](int x, int y) { return static_cast<uint32_t>(10 * x + 3 * y); });
  fx::FxQuadAverage(b, 1);
  EXPECT_EQ(At(b, 0, 0, 0), 6);
  EXPECT_EQ(At(b, 1, 0, 0), 13);
}

TEST(QuadAverage, InPlaceOnEightByEight) {
  const vcl::TBitmap start = fxtest::Noisy(8, 8, 21);
  // 7 is the last distance with all substitutes inside; 8, 9 and 100 read
  // the last row and column in place of the missing ones.
  for (int a : {1, 2, 3, 4, 5, 7, 8, 9, 100}) {
    vcl::TBitmap got = start;
    fx::FxQuadAverage(got, a);
    EXPECT_SAME_PICTURE(got, ReferenceQuad(start, a)) << "distance " << a;
  }
  for (auto size : {std::pair{8, 5}, std::pair{5, 8}, std::pair{1, 1}, std::pair{1, 7}, std::pair{13, 2}})
    for (int a : {1, 2, 3, 6}) {
      const vcl::TBitmap pic = fxtest::Noisy(size.first, size.second, a);
      vcl::TBitmap got = pic;
      fx::FxQuadAverage(got, a);
      EXPECT_SAME_PICTURE(got, ReferenceQuad(pic, a)) << size.first << "x" << size.second << " distance " << a;
    }
}

TEST(QuadAverage, ZeroOrNegativeDistanceChangesNothing) {
  const vcl::TBitmap start = fxtest::Noisy(6, 6);
  for (int a : {0, -1, -100}) {
    vcl::TBitmap b = start;
    fx::FxQuadAverage(b, a);
    EXPECT_SAME_PICTURE(b, start) << "distance " << a;
  }
}

TEST(QuadAverage, LargePictureOnAnyThreadCount) {
  const vcl::TBitmap start = fxtest::Noisy(301, 203, 5);
  for (int a : {1, 3, 7}) {
    const vcl::TBitmap want = ReferenceQuad(start, a);
    for (int threads : {1, fxtest::ManyThreads()}) {
      vcl::TBitmap got = start;
      fxtest::WithThreads(threads, [&] { fx::FxQuadAverage(got, a); });
      EXPECT_SAME_PICTURE(got, want) << "distance " << a << ", " << threads << " threads";
    }
  }
}

TEST(BlurPasses, CountPlusOneStepsAtDistanceThree) {
  const vcl::TBitmap start = fxtest::Noisy(12, 9, 8);
  vcl::TBitmap none = start;
  fx::FxBlurPasses(none, -1);
  EXPECT_SAME_PICTURE(none, start);
  vcl::TBitmap once = start, thrice = start;
  fx::FxBlurPasses(once, 0);
  EXPECT_SAME_PICTURE(once, ReferenceQuad(start, 3));
  fx::FxBlurPasses(thrice, 2);
  EXPECT_SAME_PICTURE(thrice, ReferenceQuad(ReferenceQuad(ReferenceQuad(start, 3), 3), 3));
}

// Many steps at once (a drop shadow blurs a few hundred times) give the
// bytes of the steps run one after another, on pictures just below and
// above the sizes where the rows are worked in bands, with a few or many
// steps, in colour and in grey (where one channel stands for all three),
// on one thread and on many.
TEST(BlurPasses, ManyStepsGiveTheBytesOfOneStepAfterAnother) {
  // A grey silhouette on black: the shadow's picture.
  auto silhouette = [](int w, int h) {
    return lvxtest::MakeBitmap24(w, h, [w, h](int x, int y) {
      const bool inside = x > w / 5 && x < w - w / 4 && y > h / 6 && y < h - h / 5;
      const uint32_t g = inside ? 255u - static_cast<uint32_t>((x * 7 + y * 3) % 40) : 0u;
      return g * 0x010101u;
    });
  };
  struct Case {
    int w, h, count;
    bool grey;
  } const cases[] = {
      {7, 140, 9, false},  {6, 200, 9, false},  {300, 128, 23, true}, {301, 127, 23, false},
      {200, 300, 1, true}, {200, 300, 7, false}, {200, 300, 8, true},  {200, 300, 40, false},
      {333, 257, 17, true}, {97, 700, 40, true},  {97, 700, 12, false}, {160, 400, 70, true},
  };
  for (const Case& c : cases) {
    vcl::TBitmap start = c.grey ? silhouette(c.w, c.h) : fxtest::Noisy(c.w, c.h, static_cast<uint32_t>(c.count));
    vcl::TBitmap want = start;
    for (int i = 0; i <= c.count; ++i) want = ReferenceQuad(want, 3);
    for (int threads : {1, fxtest::ManyThreads()}) {
      vcl::TBitmap got = start;
      fxtest::WithThreads(threads, [&] { fx::FxBlurPasses(got, c.count); });
      EXPECT_SAME_PICTURE(got, want) << c.w << "x" << c.h << ", count " << c.count << (c.grey ? ", grey" : "")
                                     << ", " << threads << " threads";
    }
  }
  // A grey picture but for its last pixel blurs in colour.
  vcl::TBitmap start = silhouette(150, 260);
  fxtest::At(start, 149, 259, 1) = 7;
  vcl::TBitmap want = start;
  for (int i = 0; i <= 30; ++i) want = ReferenceQuad(want, 3);
  fx::FxBlurPasses(start, 30);
  EXPECT_SAME_PICTURE(start, want);
}

TEST(BlurPasses, ManyStepsTellHowFarTheyHaveCome) {
  // Reports come on the thread that asked for the blur, in order, up to
  // the whole, however the tasks fall to the threads; a blur of one step
  // has too little to tell.
  std::vector<std::pair<int64_t, int64_t>> reports;
  const rtl::TProgressSink sink([&](int64_t done, int64_t total) { reports.emplace_back(done, total); });
  vcl::TBitmap b = fxtest::Noisy(300, 400, 3);
  for (int run = 0; run < 20; ++run) {
    reports.clear();
    fx::FxBlurPasses(b, 40);
    ASSERT_FALSE(reports.empty()) << "run " << run;
    for (size_t i = 1; i < reports.size(); ++i) {
      ASSERT_GE(reports[i].first, reports[i - 1].first);
      ASSERT_EQ(reports[i].second, reports[0].second);
    }
    ASSERT_EQ(reports.back().first, reports.back().second);
  }
  reports.clear();
  fx::FxBlurPasses(b, 0);
  EXPECT_TRUE(reports.empty());
}

TEST(Scatter, ColumnsFirstWithThreeDrawsPerPixel) {
  const vcl::TBitmap start = fxtest::Noisy(7, 5, 2);
  for (int amount : {2, 3, 7, 40}) {
    RefGenerator gen;
    gen.seed = 4242;
    const vcl::TBitmap want = ReferenceScatter(start, amount, gen);
    rtl::SetRandSeedForTests(4242);
    vcl::TBitmap got = start;
    fx::FxScatter(got, amount);
    EXPECT_SAME_PICTURE(got, want) << "amount " << amount;
    EXPECT_EQ(rtl::RandSeed(), gen.seed) << "three draws per pixel, amount " << amount;
  }
  // The order matters: along the rows the same draws give another picture.
  RefGenerator rows;
  rows.seed = 4242;
  const vcl::TBitmap rowFirst = ReferenceScatter(start, 7, rows, false);
  rtl::SetRandSeedForTests(4242);
  vcl::TBitmap got = start;
  fx::FxScatter(got, 7);
  EXPECT_NE(fxtest::FirstDifference(got, rowFirst), "");
}

TEST(Scatter, AmountsZeroAndOneKeepThePictureButDraw) {
  const vcl::TBitmap start = fxtest::Noisy(6, 4);
  for (int amount : {0, 1}) {
    rtl::SetRandSeedForTests(3);
    vcl::TBitmap b = start;
    fx::FxScatter(b, amount);
    EXPECT_SAME_PICTURE(b, start);
    RefGenerator gen;
    gen.seed = 3;
    gen.Skip(72);
    EXPECT_EQ(rtl::RandSeed(), gen.seed) << "amount " << amount;
  }
}

TEST(Scatter, LargePictureOnAnyThreadCount) {
  const vcl::TBitmap start = fxtest::Smooth(260, 190);
  for (int amount : {7, 60}) {
    RefGenerator gen;
    gen.seed = 1;
    const vcl::TBitmap want = ReferenceScatter(start, amount, gen);
    for (int threads : {1, fxtest::ManyThreads()}) {
      rtl::SetRandSeedForTests(1);
      vcl::TBitmap got = start;
      fxtest::WithThreads(threads, [&] { fx::FxScatter(got, amount); });
      EXPECT_SAME_PICTURE(got, want) << "amount " << amount << ", " << threads << " threads";
      EXPECT_EQ(rtl::RandSeed(), gen.seed);
    }
  }
}
