// Every routine that spreads its rows over threads gives the bytes of one
// thread, and leaves the generator in the same state.
#include <functional>

#include "effects/RasterFx.h"
#include "tests/rasterfx/FxTestSupport.h"

namespace {

// Gives routines of different signatures one shape, so that a single loop can run them all; the
// name only labels failures.
struct RoutineRun {
  const char* name;
  std::function<void(vcl::TBitmap&)> apply;  // result replaces the picture
};

// For the routines with a destination.
std::function<void(vcl::TBitmap&)> Into(std::function<void(const vcl::TBitmap&, vcl::TBitmap&)> f) {
  // The routine is captured by value because the returned function outlives the parameter f.
  return [f](vcl::TBitmap& b) {
    // The output gets the picture's size up front and replaces the picture only after the routine
    // has returned, so source and destination stay separate objects during the run.
    vcl::TBitmap out(b.Width(), b.Height());
    f(b, out);
    b = std::move(out);
  };
}

}  // namespace

TEST(Parallel, ThreadsGiveTheSameBytes) {
  using vcl::TBitmap;
  // Some routines appear twice with a small and a large parameter, so that rows depend on near as
  // well as distant rows. A new routine belongs in this table; those with a destination go through
  // Into.
  const RoutineRun runs[] = {
      {"FxColorNoise", [](TBitmap& b) { fx::FxColorNoise(b, 50); }},
      {"FxMonoNoise", [](TBitmap& b) { fx::FxMonoNoise(b, 60); }},
      {"FxGrayscale", [](TBitmap& b) { fx::FxGrayscale(b); }},
      {"FxQuadAverage 3", [](TBitmap& b) { fx::FxQuadAverage(b, 3); }},
      {"FxQuadAverage 40", [](TBitmap& b) { fx::FxQuadAverage(b, 40); }},
      {"FxBlurPasses", [](TBitmap& b) { fx::FxBlurPasses(b, 2); }},
      {"FxTurbulence", Into([](const TBitmap& s, TBitmap& d) { fx::FxTurbulence(s, d, 30, 4.5L); })},
      {"FxTurbulence wide", Into([](const TBitmap& s, TBitmap& d) { fx::FxTurbulence(s, d, 50, 40.0L); })},
      {"FxScatter", [](TBitmap& b) { fx::FxScatter(b, 9); }},
      {"FxBlockMosaic", [](TBitmap& b) { fx::FxBlockMosaic(b, 7); }},
      {"FxLensWarp", Into([](const TBitmap& s, TBitmap& d) { fx::FxLensWarp(s, d, 0.7L); })},
      {"FxSwirl", Into([](const TBitmap& s, TBitmap& d) { fx::FxSwirl(s, d, 35); })},
      {"FxWaveShift", [](TBitmap& b) { fx::FxWaveShift(b, 9, 20, 2); }},
      {"RenderMandelbrot", [](TBitmap& b) { fx::RenderMandelbrot(b, 12); }},
      {"FxFractalOverlay", [](TBitmap& b) { fx::FxFractalOverlay(b, 30); }},
      {"FxDisplaceByMap", Into([](const TBitmap& s, TBitmap& d) { fx::FxDisplaceByMap(s, s, d, 9.0L, 12.0L); })},
      {"FxRelief", [](TBitmap& b) { fx::FxRelief(b); }},
      {"FxNegative", [](TBitmap& b) { fx::FxNegative(b); }},
      {"FxSawtoothShift", [](TBitmap& b) { fx::FxSawtoothShift(b, 25); }},
      {"FxTriangleShift", [](TBitmap& b) { fx::FxTriangleShift(b, 20); }},
      {"FxQuantizeLevels", Into([](const TBitmap& s, TBitmap& d) { fx::FxQuantizeLevels(s, d, 53); })},
      {"FxOvalFrame", [](TBitmap& b) { fx::FxOvalFrame(b, 0xFF00FF); }},
  };
  const vcl::TBitmap photo = fxtest::Smooth(331, 247);  // above the size where threads start
  for (const RoutineRun& run : runs) {
    vcl::TBitmap one = photo, many = photo;
    // The seed is reset before each of the two runs. Without that, the second run of a noise or
    // scatter routine would continue the sequence of the first and differ for a reason that has
    // nothing to do with threads.
    rtl::SetRandSeedForTests(2024);
    fxtest::WithThreads(1, [&] { run.apply(one); });
    // Saved now because the next reset overwrites the shared seed.
    const uint32_t seedOne = rtl::RandSeed();
    rtl::SetRandSeedForTests(2024);
    // ManyThreads asks for at least four threads even on a machine with fewer processors, so the
    // rows can still be divided there.
    fxtest::WithThreads(fxtest::ManyThreads(), [&] { run.apply(many); });
    EXPECT_SAME_PICTURE(many, one) << run.name;
    EXPECT_EQ(rtl::RandSeed(), seedOne) << run.name;
  }
}
