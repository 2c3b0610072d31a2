// The composition tab on a 3-megapixel photo (2000 x 1500), with the data
// folders the build generated (the program folder build/bin):
//   Composition/n/o  one "Náhled" of layout n as the user repeats it: the
//                    previous unconfirmed preview undone, the step recorded,
//                    the picture made a layer, bent, laid on the white
//                    background and flattened; o = 0 plain, 1 rounded
//                    corners and shadow, 2 glow
//   Bend             the bend alone (compo::Bend) of the 2000 x 1500 photo
#include <benchmark/benchmark.h>

#include <QCheckBox>

#include <memory>

#include "app/MainWindow.h"
#include "bench/EditorBench.h"
#include "bench/PhotoScene.h"
#include "bench/QtBenchMain.h"
#include "decor/Composition.h"
#include "effects/Engine.h"
#include "platform/imagepack/ThumbView.h"

using namespace g32;

namespace {

constexpr int kW = 2000, kH = 1500;

// The program on the generated program folder, with the photo opened and
// the layout gallery filled.
TMainForm& Form() { return lvxbench::Editor(kW, kH, [](TMainForm& f) { f.Timer1Timer(); }); }

void Composition(benchmark::State& state) {
  TMainForm& f = Form();
  if (f.CPVIS->ImageCount() != compo::kLayoutCount) {
    state.SkipWithError("the layout gallery did not fill");
    return;
  }
  const int options = static_cast<int>(state.range(1));
  f.CPVIS->SetSelectedImage(static_cast<int>(state.range(0)));
  f.PRound->setChecked(options == 1);
  f.ShadP->setChecked(options == 1);
  f.SvechP->setChecked(options == 2);
  f.Button13Click();  // the first preview: from now on each one undoes the one before
  for (auto _ : state) f.Button13Click();
  f.Button21Click();
}

void Bend(benchmark::State& state) {
  TBitmap32 photo;
  engine::CopyFrom24(lvxbench::MakePhoto(kW, kH), photo);
  compo::TCorners corners;
  compo::LayoutCorners(0, kW, kH, corners);
  for (auto _ : state) {
    TBitmap32 d = compo::Bend(photo, corners);
    benchmark::DoNotOptimize(d.Bits());
  }
}

}  // namespace

BENCHMARK(Composition)->Args({0, 0})->Args({5, 0})->Args({0, 1})->Args({0, 2})->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(Bend)->Unit(benchmark::kMillisecond)->MinTime(0.3);

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, lvxbench::ForgetEditor);
}
