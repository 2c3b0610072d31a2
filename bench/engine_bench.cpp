// The effect engine on a 12-megapixel picture (4000 x 3000):
//   ToneRelease/...     one slider release of the tone dialogs: the picture
//                       put back from the dialog's copy, then one or two
//                       tone routines (the target: a layer over a picture)
//   ToneRoutine/...     the routine alone, in place
//   Template/...        a cheap effect through the engine's template on a
//                       selected layer, and the same routine alone on a
//                       24-bit picture; the difference is the template's
//                       cost (copies in and out, the preview copy, the alpha)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "bench/PhotoScene.h"
#include "bench/QtBenchMain.h"
#include "effects/windows/BrightnessContrastWindow.h"
#include "effects/Engine.h"
#include "effects/windows/ColourBalanceWindow.h"
#include "effects/RasterFx.h"
#include "platform/rtl/Rtl.h"

using namespace g32;

namespace {

constexpr int kW = 4000, kH = 3000;

TBitmap32 Photo(uint8_t alpha) {
  const vcl::TBitmap scene = lvxbench::MakePhoto(kW, kH);
  TBitmap32 b;
  engine::CopyFrom24(scene, b);
  if (alpha != 255)
    for (int64_t i = 0; i < b.PixelCount(); ++i)
      b.Bits()[i] = SetAlpha(b.Bits()[i], static_cast<uint8_t>((i * 7 + alpha) & 0xFF));
  return b;
}

// The program with a 12-megapixel picture and, selected above it, a
// 12-megapixel layer with varied alpha.
struct Editor {
  QTemporaryDir folder;
  TBitmapLayer* layer = nullptr;
  Editor() {
    rtl::SetProgramFolder(folder.path());
    CreateApplicationForms();
    TMainForm* f = MainForm;
    f->Background().Assign(Photo(255));
    layer = f->Layers().Add<TBitmapLayer>();
    layer->Bitmap().Assign(Photo(0));
    layer->Bitmap().DrawMode = TDrawMode::dmBlend;
    layer->SetLocation(FloatRect(0, 0, kW, kH));
    f->AdoptLayer(layer);
    f->SetSelection(layer);
  }
  ~Editor() { DestroyApplicationForms(); }
};

std::unique_ptr<Editor> g_editor;
Editor& TheEditor() {
  if (!g_editor) g_editor = std::make_unique<Editor>();
  return *g_editor;
}

// "Jas / kontrast": releasing a slider with both sliders away from 0.
void ToneReleaseBrightnessContrast(benchmark::State& state) {
  TheEditor();
  Brid->FormActivate();  // the dialog's copy of the layer
  Brid->GaugeBar1->SetPosition(60);
  Brid->GaugeBar2->SetPosition(-40);
  for (auto _ : state) Brid->GaugeBar1MouseUp();
  Brid->Button3Click();
}

// "Vyvážení barev": releasing a slider, each method.
void ToneReleaseBalance(benchmark::State& state) {
  TheEditor();
  Gamma->FormActivate();
  Gamma->GaugeBar1->SetPosition(30);
  Gamma->GaugeBar3->SetPosition(-20);
  Gamma->Speed->setChecked(state.range(0) == 0);
  Gamma->Qval->setChecked(state.range(0) != 0);
  for (auto _ : state) Gamma->GaugeBar3MouseUp();
  Gamma->Button3Click();
}

void ToneRoutine(benchmark::State& state) {
  TBitmap32 b = Photo(255);
  vcl::TBitmap b24;
  engine::CopyTo24(b, b24);
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: engine::AdjustBrightness(b, 3); break;
      case 1: engine::AdjustContrast(b, 3); break;
      case 2: engine::BalanceColorsAdditive(b, 1, 2, 3); break;
      case 3: engine::BalanceColorsScaled(b, 1, 2, 3); break;
      case 4: engine::ColorizeBitmap(b24, engine::SepiaColour); break;
    }
    benchmark::ClobberMemory();
  }
  static const char* names[] = {"brightness", "contrast", "balance additive", "balance scaled", "colorize 24-bit"};
  state.SetLabel(names[state.range(0)]);
}

// Negative through the template on the selected layer (as the menu runs
// it: preview copy and saved alpha filled) ...
void TemplateInvertLayer(benchmark::State& state) {
  TheEditor();
  TMainForm* f = MainForm;
  for (auto _ : state) f->ApplyEffect("invert");
  f->PreviewBackup->Delete();
}

// ... and on the background image ...
void TemplateInvertBackground(benchmark::State& state) {
  Editor& e = TheEditor();
  TMainForm* f = MainForm;
  f->SetSelection(nullptr);
  for (auto _ : state) f->ApplyEffect("invert");
  f->PreviewBackup->Delete();
  f->SetSelection(e.layer);
}

// ... and the same routine alone on a 24-bit picture.
void RoutineInvertAlone(benchmark::State& state) {
  vcl::TBitmap b = lvxbench::MakePhoto(kW, kH);
  for (auto _ : state) {
    fx::FxNegative(b);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(ToneReleaseBrightnessContrast)->Unit(benchmark::kMillisecond);
BENCHMARK(ToneReleaseBalance)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ToneRoutine)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(TemplateInvertLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(TemplateInvertBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(RoutineInvertAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, [] { g_editor.reset(); });
}
