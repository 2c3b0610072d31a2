// Mandelbrot counts, picture and overlay.
#include "effects/RasterFx.h"
#include "tests/rasterfx/FxTestSupport.h"

using fxtest::At;

namespace {

// Iterates z = z * z + c from z = 0 and returns how many steps it took for |z|^2 to reach 4, which
// makes it the yardstick for the picture and overlay tests below.
int ReferenceCount(long double cr, long double ci) {
  long double zr = 0, zi = 0;
  int n = 0;
  for (;;) {
    // Both new parts are worked out from the old zr and zi before either is stored; storing zr
    // first would feed the new real part into the imaginary one.
    const long double r = zr * zr - zi * zi + cr, i = 2 * zr * zi + ci;
    zr = r;
    zi = i;
    ++n;
    // The test follows the increment, so the result lies between 1 and 65, and a point that stays
    // bounded returns 65.
    if (zr * zr + zi * zi >= 4 || n > 64) return n;
  }
}

}  // namespace

TEST(Mandelbrot, CountsAtKnownPoints) {
  struct Case {
    long double re, im;
    int count;
  };
  // 2 and -2 escape at once (|z|^2 = 4); 1 gives 1, 2; 0.5 gives 0.5, 0.75,
  // 1.0625, 1.6289, 3.153; 1.5i gives 1.5i, -2.25 + 1.5i. 0, -1, i, 0.25 stay.
  const Case cases[] = {{2, 0, 1},  {-2, 0, 1},  {1, 0, 2},  {0.5L, 0, 5}, {0, 1.5L, 2},
                        {0, 0, 65}, {-1, 0, 65}, {0, 1, 65}, {0.25L, 0, 65}};
  for (const Case& c : cases)
    EXPECT_EQ(fx::MandelbrotIterations(c.re, c.im), c.count) << static_cast<double>(c.re) << "," << static_cast<double>(c.im);
}

TEST(Mandelbrot, PictureIsWhereTheCountExceedsTheFactor) {
  // 13 x 10: steps 0.25 in both directions; row 5 is the real axis, column 8
  // is c = 0, column 12 c = 1 (count 2), column 10 c = 0.5 (count 5), column 0 c = -2 (count 1).
  struct Probe {
    int x, factor;
    bool white;
  };
  // The probes come in pairs around each count, because white needs a count strictly above the
  // factor: c = 0 counts 65, so factor 64 is white and 65 is black.
  const Probe probes[] = {{8, 64, true}, {8, 65, false}, {12, 1, true}, {12, 2, false}, {10, 4, true},
                          {10, 5, false}, {0, 0, true},  {0, 1, false}};
  for (const Probe& p : probes) {
    vcl::TBitmap b = fxtest::Noisy(13, 10);
    fx::RenderMandelbrot(b, p.factor);
    EXPECT_EQ(b.Pixel(p.x, 5), p.white ? rtl::clWhite : rtl::clBlack) << p.x << " factor " << p.factor;
  }
  // Counts run from 1 to 65, so 0 and -5 must give an all-white picture, 65 and 1000 an all-black
  // one.
  for (int factor : {0, 1, 3, 8, 20, 64, 65, 1000, -5}) {
    vcl::TBitmap b = fxtest::Noisy(40, 27);
    fx::RenderMandelbrot(b, factor);
    for (int y = 0; y < 27; ++y)
      for (int x = 0; x < 40; ++x) {
        // Columns start at re = -2 and stop one step short of 1.25: with 40 columns the step is
        // 0.08125 and column 39 stands for 1.16875.
        const bool white = ReferenceCount(x * (3.25L / 40) - 2, y * (2.5L / 27) - 1.25L) > factor;
        ASSERT_EQ(b.Pixel(x, y), white ? rtl::clWhite : rtl::clBlack) << x << "," << y << " factor " << factor;
      }
  }
}

TEST(Mandelbrot, OverlayBlackensWhereThePictureIsBlack) {
  const vcl::TBitmap start = fxtest::Noisy(40, 27, 3);
  // No count exceeds 65, so the last factor must blacken the whole picture.
  for (int factor : {2, 10, 65}) {
    vcl::TBitmap b = start;
    fx::FxFractalOverlay(b, factor);
    for (int y = 0; y < 27; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool keep = ReferenceCount(x * (3.25L / 40) - 2, y * (2.5L / 27) - 1.25L) > factor;
        ASSERT_EQ(b.Pixel(x, y), keep ? start.Pixel(x, y) : rtl::clBlack) << x << "," << y << " factor " << factor;
      }
  }
}
