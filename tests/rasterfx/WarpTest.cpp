// Lens, swirl, rain drops and displacement.
#include <limits>

#include "effects/RasterFx.h"
#include "tests/rasterfx/FxTestSupport.h"

using fxtest::At;
using fxtest::F32;

namespace {

// Held in extended precision so that each angle built from it is rounded just once, when F32
// stores it.
constexpr long double kPi = 3.14159265358979323846264338327950288L;

// The wrapped bilinear sampling as stated, all in extended precision with
// 32-bit float stores.
void ReferenceSample(const vcl::TBitmap& src, float sx, float sy, uint8_t* out) {
  // Splits one coordinate into two neighbouring indices and their weights. With n = 10, s = 2.25
  // gives indices 2 and 3 weighing 0.75 and 0.25.
  auto axis = [](float s, int n, int& i0, int& i1, float& w0, float& w1) {
    const long long i = static_cast<long long>(truncl(s));
    if (s >= 0) {
      const long double f = s - static_cast<long double>(i);
      w0 = F32(1 - f);
      w1 = F32(f);
    } else {
      // truncl rounds towards zero, so below zero the whole part lies on the far side of s and the
      // weights swap roles. For s = -1.25 and n = 10, i = -1 and g = 0.25; the wrap below gives
      // indices 8 and 9, weighing 0.25 and 0.75.
      const long double g = static_cast<long double>(i) - s;
      w0 = F32(g);
      w1 = F32(1 - g);
    }
    // The index stays 64 bits wide until it is wrapped, because close to the lens radius the
    // coordinates run far outside the picture.
    long long k = i;
    if (k < 0)
      k = (n - 1) - ((-k) % n);
    else if (k > n - 1)
      k = k % n;
    i0 = static_cast<int>(k);
    // The last column or row is blended with the first, so the picture behaves as a repeating
    // tile.
    i1 = (i0 == n - 1) ? 0 : i0 + 1;
  };
  int x0, x1, y0, y1;
  float wx0, wx1, wy0, wy1;
  axis(sx, src.Width(), x0, x1, wx0, wx1);
  axis(sy, src.Height(), y0, y1, wy0, wy1);
  // The taps run down the left column and then down the right. The order counts, since the running
  // sum is rounded to float after each tap.
  const int xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y0, y1};
  const float wxs[4] = {wx0, wx0, wx1, wx1}, wys[4] = {wy0, wy1, wy0, wy1};
  float acc[3] = {0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    // The product of the two weights is itself stored as a float before use; keeping it in
    // extended precision could change the last bit of the sum and so a byte.
    const float w = F32(static_cast<long double>(wxs[k]) * wys[k]);
    for (int c = 0; c < 3; ++c) acc[c] = F32(static_cast<long double>(At(src, xs[k], ys[k], c)) * w + acc[c]);
  }
  // Rounds to the nearest, halves to even under the default rounding mode, where a bare cast would
  // cut the fraction off.
  for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(nearbyintl(acc[c]));
}

// The lens as stated; a pixel at exactly the lens radius samples the centre.
vcl::TBitmap ReferenceLens(const vcl::TBitmap& src, long double amount) {
  vcl::TBitmap dst(src.Width(), src.Height());
  // The centre is W / 2, not (W - 1) / 2, so it falls on a pixel only when the size is even. The
  // radius comes from the width alone and is negative for a negative amount.
  const float cx = F32(src.Width() / 2.0L), cy = F32(src.Height() / 2.0L), fr = F32(dst.Width() * amount);
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) {
      const float dx = F32(x - static_cast<long double>(cx)), dy = F32(y - static_cast<long double>(cy));
      const float r = F32(sqrtl(static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy));
      float sx = cx, sy = cy;
      // Both exclusions avoid a division by zero: r = 0 in the scaling by t / r, r = fr in the
      // formula for t.
      if (r != 0 && r != fr) {
        // t is the distance from the centre to sample at. With fr = 10, r = 2 gives (1 / 0.8 - 1)
        // * 5 = 1.25, which enlarges the middle; r = 5 gives 5 and stays; r = 20 gives -10, a
        // point on the opposite side.
        const float t = F32((1 / (1 - r / static_cast<long double>(fr)) - 1) * (fr / 2.0L));
        sx = F32(static_cast<long double>(dx) * t / r + cx);
        sy = F32(static_cast<long double>(dy) * t / r + cy);
      }
      ReferenceSample(src, sx, sy, dst.ScanLine(y) + x * 3);
    }
  return dst;
}

// Angles run from -pi/2 up to 3 pi/2, unlike atan2: (-1, -1) gives pi/4 + pi = 5 pi/4. On the
// vertical axis, where y / x is undefined, the sign of y decides, and the origin counts as
// pointing to negative y.
float ReferenceAngle(float x, float y) {
  const float half = F32(kPi / 2);
  if (x == 0) return y > 0 ? half : -half;
  const long double a = atanl(static_cast<long double>(y) / x);
  return F32(x < 0 ? a + kPi : a);
}

vcl::TBitmap ReferenceSwirl(const vcl::TBitmap& src, int amount) {
  vcl::TBitmap dst(src.Width(), src.Height());
  // Here the centre is (W - 1) / 2, so it is a pixel when the size is odd: 4 for a width of 9.
  const float cx = F32((src.Width() - 1) / 2.0L), cy = F32((src.Height() - 1) / 2.0L), half = F32(kPi / 2);
  for (int x = 0; x < src.Width(); ++x)
    for (int y = 0; y < src.Height(); ++y) {
      const float dx = F32(x - static_cast<long double>(cx)), dy = F32(y - static_cast<long double>(cy));
      const float r = F32(sqrtl(static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy));
      float ox = 0, oy = 0;
      if (r != 0) {
        // The twist grows with the distance, one radian for each amount pixels, so a larger amount
        // turns less and a negative one turns the other way. The amount is a divisor and must not
        // be 0.
        const float theta = F32(ReferenceAngle(dx, dy) - static_cast<long double>(r) / amount + half);
        ox = F32(static_cast<long double>(r) * cosl(theta));
        oy = F32(static_cast<long double>(r) * sinl(theta));
      }
      ReferenceSample(src, F32(static_cast<long double>(ox) + cx), F32(static_cast<long double>(oy) + cy),
                      dst.ScanLine(y) + x * 3);
    }
  return dst;
}

vcl::TBitmap ReferenceTurbulence(const vcl::TBitmap& src, int period, long double scale) {
  // Pixels are pushed to their targets rather than fetched, so some targets are never hit and keep
  // the source's own pixel from this copy. Where several land on one target the last in row order
  // stays, which fixes the loop order.
  vcl::TBitmap dst = src;
  for (int y = 0; y < src.Height(); ++y) {
    const long double yy = cosl((y % period) / scale) * scale;
    for (int x = 0; x < src.Width(); ++x) {
      const long double xx = sinl((x % period) / scale) * -scale;
      // The absolute value folds negative targets back inside, so only the upper bounds need a
      // check.
      const long double tx = nearbyintl(fabsl(x + xx - yy)), ty = nearbyintl(fabsl(y + yy - xx));
      if (ty < src.Height() && tx < src.Width())
        for (int c = 0; c < 3; ++c) At(dst, static_cast<int>(tx), static_cast<int>(ty), c) = At(src, x, y, c);
    }
  }
  return dst;
}

vcl::TBitmap ReferenceDisplace(const vcl::TBitmap& src, const vcl::TBitmap& map, const vcl::TBitmap& before,
                               long double amplitude, long double divisor) {
  // The floors also catch zero and negative arguments, so the division below is by at least 10.
  if (divisor < 10) divisor = 10;
  if (amplitude < 5) amplitude = 5;
  vcl::TBitmap dst = before;
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) {
      // Only the map's blue channel steers the shift. It is read at (x, y) of the source, so the
      // map must be at least as large.
      const int m = At(map, x, y, 0);
      const int sx = x + static_cast<int>(nearbyintl(-amplitude * sinl(m / divisor)));
      const int sy = y + static_cast<int>(nearbyintl(amplitude * cosl(m / divisor)));
      if (sx >= 0 && sx < src.Width() && sy >= 0 && sy < src.Height())
        for (int c = 0; c < 3; ++c) At(dst, x, y, c) = At(src, sx, sy, c);
    }
  return dst;
}

}  // namespace

TEST(LensWarp, MatchesTheFormulaWithWrappedSampling) {
  for (auto size : {std::pair{33, 21}, std::pair{40, 30}, std::pair{7, 64}})
    for (long double amount : {1.3L, 1.1L, 0.7L, 0.9L, 0.3L, 2.5L, -0.8L}) {
      const vcl::TBitmap src = fxtest::Noisy(size.first, size.second, 7);
      vcl::TBitmap dst(size.first, size.second);
      fx::FxLensWarp(src, dst, amount);
      EXPECT_SAME_PICTURE(dst, ReferenceLens(src, amount))
          << size.first << "x" << size.second << " amount " << static_cast<double>(amount);
    }
}

// At r = 0 the sample falls on whole coordinates, so one tap has weight 1 and the pixel comes back
// exactly.
TEST(LensWarp, CentreOfAnEvenPictureStays) {
  const vcl::TBitmap src = fxtest::Noisy(10, 8, 3);
  for (long double amount : {1.3L, 1.1L, 0.7L, 0.9L}) {
    vcl::TBitmap dst(10, 8);
    fx::FxLensWarp(src, dst, amount);
    EXPECT_EQ(dst.Pixel(5, 4), src.Pixel(5, 4)) << static_cast<double>(amount);
  }
}

TEST(LensWarp, PixelsOnTheLensRadiusSampleTheCentre) {
  // Width 10, amount 0.5: radius 5; pixel (0, 3) lies at distance 5 from (5, 3).
  const vcl::TBitmap src = fxtest::Noisy(10, 6, 11);
  vcl::TBitmap dst(10, 6);
  fx::FxLensWarp(src, dst, 0.5L);
  EXPECT_EQ(dst.Pixel(0, 3), src.Pixel(5, 3));
}

TEST(VectorAngle, QuadrantsAndAxes) {
  const float half = F32(kPi / 2);
  struct Case {
    float x, y, want;
  };
  const Case cases[] = {{0, 1, half},
                        {0, -1, -half},
                        {0, 0, -half},
                        {1, 0, 0},
                        {1, 1, F32(0.785398163397448309615660845819875721L)},
                        {-1, 0, F32(kPi)},
                        {-1, 1, F32(2.35619449019234492884698253745962716L)},
                        {-1, -1, F32(3.92699081698724154807830422909937861L)},
                        {3, -4, F32(-0.927295218001612232428512462922428804L)}};
  // Compared for exact equality, not within a tolerance: the result has to be the correctly
  // rounded float.
  for (const Case& c : cases) EXPECT_EQ(fx::VectorAngle(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(Swirl, MatchesTheFormulaWithWrappedSampling) {
  for (auto size : {std::pair{31, 23}, std::pair{40, 30}, std::pair{64, 9}})
    for (int amount : {99, 50, 35, 7, 1, -20}) {
      const vcl::TBitmap src = fxtest::Noisy(size.first, size.second, 5);
      vcl::TBitmap dst(size.first, size.second);
      fx::FxSwirl(src, dst, amount);
      EXPECT_SAME_PICTURE(dst, ReferenceSwirl(src, amount)) << size.first << "x" << size.second << " amount " << amount;
    }
}

TEST(Swirl, CentreOfAnOddPictureStaysAndAHugeAmountTurnsAQuarter) {
  const vcl::TBitmap src = fxtest::Noisy(9, 9, 13);
  for (int amount : {99, 50, 35, 1}) {
    vcl::TBitmap dst(9, 9);
    fx::FxSwirl(src, dst, amount);
    EXPECT_EQ(dst.Pixel(4, 4), src.Pixel(4, 4)) << amount;
  }
  vcl::TBitmap dst(9, 9);
  // The farthest pixel is under 6 from the centre, so r / amount stays below 6e-9 and only the
  // quarter turn is left. The border is not compared, as a coordinate there can round to just
  // below 0, where sampling follows the rule for negatives.
  fx::FxSwirl(src, dst, 1000000000);
  // Offset (r cos, r sin) of the angle plus a quarter: (x, y) shows (8 - y, x).
  for (int y = 1; y < 8; ++y)
    for (int x = 1; x < 8; ++x) EXPECT_EQ(dst.Pixel(x, y), src.Pixel(8 - y, x)) << x << "," << y;
}

TEST(Turbulence, RoundingTableAndLaterWritesWin) {
  // Period 1, scale 2.5: every pixel goes to (Round(|x - 2.5|), Round(y + 2.5)):
  // columns 0..6 to 2, 2, 0, 0, 2, 2, 4 and rows 0, 1, 2 to 2, 4, 4 (halves to even).
  const vcl::TBitmap src = fxtest::Noisy(7, 6, 17);
  vcl::TBitmap dst(7, 6);
  fx::FxTurbulence(src, dst, 1, 2.5L);
  // Starts from the source, not from black, because pixels that nothing lands on show the source.
  vcl::TBitmap want = src;
  auto put = [&](int tx, int ty, int x, int y) { want.SetPixel(tx, ty, src.Pixel(x, y)); };
  // Columns 0, 1, 4 and 5 all land in column 2 and the last one written, 5, stays. Likewise rows 1
  // and 2 both land in row 4, where row 2 wins; row 3 goes to Round(5.5) = 6, outside the picture.
  put(2, 2, 5, 0);
  put(0, 2, 3, 0);
  put(4, 2, 6, 0);
  put(2, 4, 5, 2);
  put(0, 4, 3, 2);
  put(4, 4, 6, 2);
  EXPECT_SAME_PICTURE(dst, want);
}

TEST(Turbulence, MatchesTheLoop) {
  struct Case {
    int w, h, period;
    long double scale;
  };
  // The period may be negative but not 0: x % -4 runs 0 to 3 just as x % 4 does. The negative
  // scale flips the sign of the row term.
  const Case cases[] = {{20, 15, 7, 3.7L}, {33, 40, 5, 1.3L}, {16, 16, 16, 9.0L}, {25, 12, 3, -2.2L}, {9, 9, -4, 1.5L}};
  for (const Case& c : cases) {
    const vcl::TBitmap src = fxtest::Noisy(c.w, c.h, c.period);
    vcl::TBitmap dst(c.w, c.h);
    fx::FxTurbulence(src, dst, c.period, c.scale);
    EXPECT_SAME_PICTURE(dst, ReferenceTurbulence(src, c.period, c.scale)) << c.w << "x" << c.h;
  }
}

TEST(DisplaceByMap, ZeroMapMovesUpByTheFlooredAmplitude) {
  // Map 0: shift (Round(-5 sin 0), Round(5 cos 0)) = (0, 5) with the
  // amplitude raised from 0.3 to 5; rows whose source lies below stay.
  const vcl::TBitmap src = fxtest::Noisy(6, 9, 2);
  const vcl::TBitmap map(6, 9);  // black
  const vcl::TBitmap before = fxtest::Uniform(6, 9, 0x123456);
  vcl::TBitmap dst = before;
  fx::FxDisplaceByMap(src, map, dst, 0.3L, 1.2L);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.Pixel(x, y), y + 5 < 9 ? src.Pixel(x, y + 5) : before.Pixel(x, y));
  // Both arguments are above their floors here, so the shift is the full 7 and row 1 reads row 8,
  // the last.
  vcl::TBitmap seven = before;
  fx::FxDisplaceByMap(src, map, seven, 7.0L, 20.0L);
  EXPECT_EQ(seven.Pixel(2, 1), src.Pixel(2, 8));
}

TEST(DisplaceByMap, FloorsOfAmplitudeAndDivisor) {
  struct Case {
    long double amplitude, divisor;
    int dx, dy;  // shift of map value 16
  };
  // 16 / 10 = 1.6: (Round(-5 sin 1.6), Round(5 cos 1.6)) = (-5, 0); 16 / 50:
  // (Round(-5 * 0.3146), Round(5 * 0.9492)) = (-2, 5); 16 / 20 with 8: (-6, 6).
  const Case cases[] = {{0.3L, 1.2L, -5, 0}, {3.0L, 50.0L, -2, 5}, {8.0L, 20.0L, -6, 6}};
  const vcl::TBitmap src = fxtest::Noisy(12, 12, 4);
  // Blue is the low byte, so this sets the map value to 16 everywhere.
  const vcl::TBitmap map = fxtest::Uniform(12, 12, 0x000010);
  for (const Case& c : cases) {
    vcl::TBitmap dst(12, 12);
    fx::FxDisplaceByMap(src, map, dst, c.amplitude, c.divisor);
    // Pixel (7, 3) is placed so that all three sources, (2, 3), (5, 8) and (1, 9), lie inside the
    // 12 x 12 picture; otherwise the pixel would be left unwritten.
    EXPECT_EQ(dst.Pixel(7, 3), src.Pixel(7 + c.dx, 3 + c.dy)) << static_cast<double>(c.divisor);
  }
}

TEST(DisplaceByMap, MatchesTheLoopAndKeepsPixelsWithoutSource) {
  const vcl::TBitmap src = fxtest::Noisy(30, 20, 8), map = fxtest::Noisy(30, 20, 9);
  const vcl::TBitmap before = fxtest::Noisy(30, 20, 10);
  // The first pair is below both floors and the others above them; an amplitude of 30 on a 30 x 20
  // picture sends many sources outside, so those pixels must keep their old value.
  for (auto args : {std::pair{0.3L, 1.2L}, std::pair{12.0L, 15.0L}, std::pair{30.0L, 100.0L}}) {
    vcl::TBitmap dst = before;
    fx::FxDisplaceByMap(src, map, dst, args.first, args.second);
    EXPECT_SAME_PICTURE(dst, ReferenceDisplace(src, map, before, args.first, args.second));
  }
  // A map smaller than the picture has no value for some pixels: nothing happens.
  vcl::TBitmap dst = before;
  fx::FxDisplaceByMap(src, fxtest::Noisy(29, 20), dst, 0.3L, 1.2L);
  EXPECT_SAME_PICTURE(dst, before);
  // Nor is a destination of another size resized and blanked.
  vcl::TBitmap other = fxtest::Noisy(7, 5, 3);
  const vcl::TBitmap otherBefore = other;
  fx::FxDisplaceByMap(src, fxtest::Noisy(29, 20), other, 0.3L, 1.2L);
  // The comparison looks at the sizes before the pixels, so a resized destination fails here too.
  EXPECT_SAME_PICTURE(other, otherBefore);
}
