// Empty bitmaps, and a routine handed the same bitmap as source and destination.
#include <functional>
#include <limits>

#include "effects/RasterFx.h"
#include "tests/rasterfx/FxTestSupport.h"

TEST(Guards, EmptyBitmapsAreLeftAlone) {
  // The same seed is expected at the end, so the noise and scatter calls may not take a single
  // draw when there are no pixels.
  rtl::SetRandSeedForTests(31);
  vcl::TBitmap e, d;
  fx::FxColorNoise(e, 50);
  fx::FxMonoNoise(e, 50);
  fx::FxGrayscale(e);
  fx::FxQuadAverage(e, 3);
  fx::FxBlurPasses(e, 4);
  fx::FxTurbulence(e, d, 10, 2.0L);
  fx::FxScatter(e, 7);
  fx::FxBlockMosaic(e, 4);
  fx::FxLensWarp(e, d, 1.1L);
  fx::FxSwirl(e, d, 50);
  fx::FxWaveShift(e, 3, 1, 0);
  fx::RenderMandelbrot(e, 5);
  fx::FxFractalOverlay(e, 5);
  // The empty bitmap is passed twice here, so this call also covers two inputs that are one
  // object.
  fx::FxDisplaceByMap(e, e, d, 5.0L, 10.0L);
  fx::FxRelief(e);
  fx::FxNegative(e);
  fx::FxSawtoothShift(e, 3);
  fx::FxTriangleShift(e, 3);
  fx::FxQuantizeLevels(e, d, 53);
  fx::FxBevelFrame(e, 5, 10);
  fx::FxOvalFrame(e, rtl::clRed);
  EXPECT_TRUE(e.Empty());
  EXPECT_TRUE(d.Empty());
  EXPECT_EQ(rtl::RandSeed(), 31u);
}

TEST(Guards, DestinationOfAnotherSizeTakesTheSourceSize) {
  const vcl::TBitmap src = fxtest::Noisy(9, 7);
  vcl::TBitmap small(3, 2), none;
  // Step 1 maps each value to itself, so comparing with the source checks the new size and the
  // copied pixels together.
  fx::FxQuantizeLevels(src, small, 1);
  EXPECT_SAME_PICTURE(small, src);
  // Here the destination starts without any pixels, and only the size it ends up with is checked.
  fx::FxSwirl(src, none, 1000000000);
  EXPECT_EQ(none.Width(), 9);
  EXPECT_EQ(none.Height(), 7);
}

TEST(Guards, SourceThatIsAlsoTheDestination) {
  const vcl::TBitmap start = fxtest::Noisy(20, 15, 6);
  // Runs a routine once into a separate bitmap and once with one object in both roles. The two
  // results differ if the routine reads pixels that it has already overwritten, so each routine
  // listed below has to keep its source intact until it has finished reading.
  auto check = [&](const char* name, auto routine) {
    vcl::TBitmap separate(20, 15), same = start;
    routine(start, separate);
    // The const source reference and the destination reference both bind to this one bitmap, so a
    // write through d is visible through s.
    routine(same, same);
    EXPECT_SAME_PICTURE(same, separate) << name;
  };
  check("lens", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxLensWarp(s, d, 0.9L); });
  check("swirl", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxSwirl(s, d, 35); });
  check("turbulence", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxTurbulence(s, d, 9, 2.5L); });
  check("quantize", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxQuantizeLevels(s, d, 53); });
}

TEST(Guards, DivisorsOfZeroOrUndefinedLeaveThePicture) {
  constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  using Routine = std::function<void(const vcl::TBitmap&, vcl::TBitmap&)>;
  // Each entry would lead to a division by zero or to an undefined coordinate, and the expected
  // outcome is a plain copy of the source. The value 1e-60 is not zero as a long double but turns
  // into 0 as a float, whose smallest positive value is about 1.4e-45, so a check for zero made
  // before the conversion would miss it.
  const std::pair<const char*, Routine> cases[] = {
      {"posterize step 0", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxQuantizeLevels(s, d, 0); }},
      {"swirl amount 0", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxSwirl(s, d, 0); }},
      {"lens amount 0", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxLensWarp(s, d, 0.0L); }},
      {"lens radius below the float range", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxLensWarp(s, d, 1e-60L); }},
      {"lens amount NaN", [kNaN](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxLensWarp(s, d, kNaN); }},
      {"lens amount infinite", [kInf](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxLensWarp(s, d, kInf); }},
      {"rain period 0", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxTurbulence(s, d, 0, 3.0L); }},
      {"rain scale 0", [](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxTurbulence(s, d, 5, 0.0L); }},
      {"rain scale NaN", [kNaN](const vcl::TBitmap& s, vcl::TBitmap& d) { fx::FxTurbulence(s, d, 5, kNaN); }},
  };
  const vcl::TBitmap src = fxtest::Noisy(9, 7);
  for (const auto& [name, routine] : cases) {
    // The destination has the right size but not the source's pixels, so a routine that merely
    // returns early without copying fails the comparison.
    vcl::TBitmap dst(9, 7);
    routine(src, dst);
    EXPECT_SAME_PICTURE(dst, src) << name;
  }
}
