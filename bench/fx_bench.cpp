// In-process timings of every raster effect on a 4000 x 3000 photo.
// In-place routines start each run from a fresh copy of the photo (the copy
// is not timed); wall-clock time, since the routines use every core.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/PhotoScene.h"
#include "effects/RasterFx.h"

namespace {

// The photo is made on the first call and shared by the benchmarks after that, so it is handed out
// const. Both helpers below call this before their loops, which keeps the making out of the
// timings.
const vcl::TBitmap& Photo() {
  static const vcl::TBitmap photo = lvxbench::MakePhoto(4000, 3000);
  return photo;
}

void InPlace(benchmark::State& state, const std::function<void(vcl::TBitmap&)>& run) {
  vcl::TBitmap work = Photo();
  // Without the fresh copy each run would work on the result of the last one: a second negative,
  // for example, would start from an inverted picture.
  for (auto _ : state) {
    state.PauseTiming();
    work = Photo();
    state.ResumeTiming();
    run(work);
    benchmark::DoNotOptimize(work.Data());
  }
}

// The source is const, so nothing has to be restored between runs. The one output picture is
// allocated before the loop and still holds the previous result when the next run starts.
void ToDestination(benchmark::State& state, const std::function<void(const vcl::TBitmap&, vcl::TBitmap&)>& run) {
  vcl::TBitmap out(Photo().Width(), Photo().Height());
  for (auto _ : state) {
    run(Photo(), out);
    benchmark::DoNotOptimize(out.Data());
  }
}

using vcl::TBitmap;

// The call is pasted into a lambda that captures nothing, so it must name the picture b (src and
// dst in the macro below). The name becomes part of a function name and must be unique, hence the
// suffixes _2 and _79.
#define FX_IN_PLACE(name, call)                                                 \
  void BM_##name(benchmark::State& s) { InPlace(s, [](TBitmap& b) { call; }); } \
  BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->UseRealTime()
#define FX_TO_DEST(name, call)                                                                              \
  void BM_##name(benchmark::State& s) { ToDestination(s, [](const TBitmap& src, TBitmap& dst) { call; }); } \
  BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->UseRealTime()

FX_IN_PLACE(FxColorNoise, fx::FxColorNoise(b, 50));
FX_IN_PLACE(FxMonoNoise, fx::FxMonoNoise(b, 60));
FX_IN_PLACE(FxGrayscale, fx::FxGrayscale(b));
FX_IN_PLACE(FxQuadAverage, fx::FxQuadAverage(b, 3));
FX_IN_PLACE(FxBlurPasses_2, fx::FxBlurPasses(b, 2));
FX_IN_PLACE(FxBlurPasses_79, fx::FxBlurPasses(b, 79));

// The shadow's blur: one grey channel of 4667 x 3667 (a 4000 x 3000 layer
// grown by the largest shadow), 80 steps (the default) and 584 (the most).
void BM_FxBlurPassesGrey(benchmark::State& state) {
  const int w = 4667, h = 3667;
  std::vector<uint8_t> start(static_cast<size_t>(w) * h), work;
  // White fills columns 334 to 4332 and rows 334 to 3332, leaving 334 black pixels on each side
  // for the blur to spread into.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) start[static_cast<size_t>(y) * w + x] = (x > 333 && x < 4333 && y > 333 && y < 3333) ? 255 : 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The first assignment allocates the buffer, while the clock is paused; later ones reuse it.
    work = start;
    state.ResumeTiming();
    fx::FxBlurPassesGrey(work.data(), w, w, h, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_FxBlurPassesGrey)->Arg(79)->Arg(583)->Unit(benchmark::kMillisecond)->UseRealTime();
FX_TO_DEST(FxTurbulence, fx::FxTurbulence(src, dst, 40, 12.0L));
FX_IN_PLACE(FxScatter, fx::FxScatter(b, 7));
FX_IN_PLACE(FxBlockMosaic, fx::FxBlockMosaic(b, 40));
FX_TO_DEST(FxLensWarp, fx::FxLensWarp(src, dst, 1.1L));
FX_TO_DEST(FxSwirl, fx::FxSwirl(src, dst, 99));
FX_IN_PLACE(FxWaveShift, fx::FxWaveShift(b, 20, 20, 1));
FX_IN_PLACE(RenderMandelbrot, fx::RenderMandelbrot(b, 10));
FX_IN_PLACE(FxFractalOverlay, fx::FxFractalOverlay(b, 10));
// The photo is passed for both inputs, so no second picture is needed.
FX_TO_DEST(FxDisplaceByMap, fx::FxDisplaceByMap(src, src, dst, 0.3L, 1.2L));
FX_IN_PLACE(FxRelief, fx::FxRelief(b));
FX_IN_PLACE(FxNegative, fx::FxNegative(b));
// Integer division gives 333.
FX_IN_PLACE(FxSawtoothShift, fx::FxSawtoothShift(b, 4000 / 12));
FX_IN_PLACE(FxTriangleShift, fx::FxTriangleShift(b, 20));
FX_TO_DEST(FxQuantizeLevels, fx::FxQuantizeLevels(src, dst, 53));
FX_IN_PLACE(FxBevelFrame, fx::FxBevelFrame(b, 200, 133));
FX_IN_PLACE(FxOvalFrame, fx::FxOvalFrame(b, 0xFF00FF));

}  // namespace

BENCHMARK_MAIN();
