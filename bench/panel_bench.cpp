// The effects panel on a 12-megapixel photo (4000 x 3000), with the data
// folders the build generated (the program folder build/bin):
//   Preset/c/n       one "Náhled" of preset n of category c as the user
//                    repeats it: the previous unconfirmed preview undone
//                    (a 12-megapixel copy back and one into the redo
//                    record), the history step recorded (another copy),
//                    the data picture read and the preset applied
//   PresetOnLayer    the old photo with a 12-megapixel layer selected: the
//                    step keeps both bitmaps
//   GalleryRefill    the activation after a dialog: the category and area
//                    reset and the colour gallery refilled from the
//                    thumbnail cache
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTemporaryDir>

#include <memory>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "bench/EditorBench.h"
#include "bench/PhotoScene.h"
#include "bench/QtBenchMain.h"
#include "effects/Engine.h"
#include "effects/Presets.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/rtl/Rtl.h"

using namespace g32;

namespace {

constexpr int kW = 4000, kH = 3000;

// The program on the generated program folder, with the photo opened.
TMainForm& Form() { return lvxbench::Editor(kW, kH); }

void Choose(TMainForm& f, int category, int index) {
  f.EFBox->setCurrentIndex(category);
  f.Prev->SetSelectedImage(index);
}

void Preset(benchmark::State& state) {
  TMainForm& f = Form();
  const int category = static_cast<int>(state.range(0)), index = static_cast<int>(state.range(1));
  Choose(f, category, index);
  f.PrevClick();  // the first preview: from now on each one undoes the one before
  for (auto _ : state) f.PrevClick();
  f.Button16Click();
}

void PresetOnLayer(benchmark::State& state) {
  TMainForm& f = Form();
  auto* layer = f.Layers().Add<TBitmapLayer>();
  layer->Bitmap().Assign(f.Background());
  layer->SetLocation(FloatRect(0, 0, kW, kH));
  f.AdoptLayer(layer);
  f.SetSelection(layer);
  Choose(f, presets::kArtistic, 2);
  f.PrevClick();
  for (auto _ : state) f.PrevClick();
  f.Button16Click();
  f.SetSelection(nullptr);
  delete layer;
}

void GalleryRefill(benchmark::State& state) {
  TMainForm& f = Form();
  f.EFBox->setCurrentIndex(presets::kDistortion);
  for (auto _ : state) {
    f.FormActivate();
    if (f.Prev->ImageCount() != 9) state.SkipWithError("the colour gallery did not fill");
  }
}

void AllPresets(benchmark::internal::Benchmark* b) {
  for (int c = 0; c < presets::kCategoryCount; ++c)
    for (int n = 0; n < presets::kPresetCount[c]; ++n) b->Args({c, n});
}

}  // namespace

BENCHMARK(Preset)->Apply(AllPresets)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(PresetOnLayer)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(GalleryRefill)->Unit(benchmark::kMillisecond)->MinTime(0.3);

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, lvxbench::ForgetEditor);
}
