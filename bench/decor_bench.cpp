// The decorations, the layer effects and the compositions on a
// 12-megapixel photo (4000 x 3000), with the data folders the build
// generated (the program folder build/bin), each at its default settings
// and at the far ends of its sliders. Each "Náhled" runs as the user
// repeats it: the previous unconfirmed preview undone, the step recorded,
// the work done (and flattened where the tab flattens).
//   Bevel/width/depth/inner            "Efekt tlačítka"
//   Border/side/top/outline/lines/fill "Jednoduché ohraničení"; lines 1 both
//                                      outlines; fill 0 colour, 1 gradient,
//                                      2 texture
//   Frame/n/margin                     "Originální rámečky": frame n of the
//                                      folder, the white margin "Zmenšit"
//   EdgeMask/shadow/size/blur          "Efekt okraje" with or without "Stín"
//   ArtFrame/width/keep                "Umělecké rámečky"
//   TransparentColour, Mask/invert,    the layer effects on a 12-megapixel
//   Glow/size, Shadow/size/blur/w/h    layer that covers the picture (the
//                                      shadow's layer w x h)
//   Composition/layout/opt/size/blur/bg
//                                      "Kompozice": opt 0 plain, 1 rounded
//                                      corners, 2 shadow, 3 both, 4 glow;
//                                      bg 0 colour, 1 gradient, 2 card
//   CompositionSized/.../w/h           the same on a w x h photo
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

#include "app/MainWindow.h"
#include "bench/EditorBench.h"
#include "bench/PhotoScene.h"
#include "bench/QtBenchMain.h"
#include "decor/windows/CardPickerWindow.h"
#include "decor/windows/BorderFillWindow.h"
#include "decor/Composition.h"
#include "decor/windows/LayerMaskWindow.h"
#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/GlowWindow.h"
#include "effects/Engine.h"
#include "platform/imagepack/ThumbView.h"

using namespace g32;

namespace {

constexpr int kW = 4000, kH = 3000;

TMainForm& Form() { return lvxbench::Editor(kW, kH, [](TMainForm& f) { f.Timer1Timer(); }); }

int Arg(const benchmark::State& state, int i) { return static_cast<int>(state.range(i)); }

// One decoration mode previewed again and again, then taken back.
void Decorate(benchmark::State& state, int mode, const std::function<void(TMainForm&)>& set) {
  TMainForm& f = Form();
  f.FMode->setCurrentIndex(mode);
  f.FModeChange();
  set(f);
  TBitmap32 before;
  before.Assign(f.Background());
  f.Button4Click();  // the first preview: from now on each one undoes the one before
  if (mode != 0 && f.Background().SamePixels(before)) state.SkipWithError("the decoration changed nothing");
  for (auto _ : state) f.Button4Click();
  state.counters["out_MP"] = static_cast<double>(f.Background().Width()) * f.Background().Height() / 1e6;
  f.Button21Click();
}

void Bevel(benchmark::State& state) {
  Decorate(state, 0, [&](TMainForm& f) {
    f.PDM->SetPosition(Arg(state, 0));
    f.Glub->SetPosition(Arg(state, 1));
    f.RCNT->setChecked(Arg(state, 2) != 0);
  });
}

void Border(benchmark::State& state) {
  Decorate(state, 1, [&](TMainForm& f) {
    f.UpDown1->SetPosition(Arg(state, 0));
    f.UpDown4->SetPosition(Arg(state, 1));
    f.UpDown2->SetPosition(Arg(state, 2));
    f.CInner->setChecked(Arg(state, 3) != 0);
    f.COut->setChecked(Arg(state, 3) != 0);
    const int fill = Arg(state, 4);
    (fill == 0 ? Backg->SK : fill == 1 ? Backg->GK : Backg->TK)->setChecked(true);
    Backg->TeName->setText(rtl::DataPath("\\Textures\\01.jpg"));
  });
  Backg->SK->setChecked(true);
}

void Frame(benchmark::State& state) {
  Decorate(state, 2, [&](TMainForm& f) {
    f.OFrame->SetSelectedImage(Arg(state, 0));
    f.Dal->SetPosition(Arg(state, 1));
  });
}

void EdgeMask(benchmark::State& state) {
  Decorate(state, 3, [&](TMainForm& f) {
    f.DAMAS->SetSelectedImage(f.DAMAS->ImageCount() - 1);
    f.ShadOn->setChecked(Arg(state, 0) != 0);
    f.SDAL->SetPosition(Arg(state, 1));
    f.RSM->SetPosition(Arg(state, 2));
  });
  Form().ShadOn->setChecked(false);
  Form().SDAL->SetPosition(8);
  Form().RSM->SetPosition(15);
}

void ArtFrame(benchmark::State& state) {
  Decorate(state, 4, [&](TMainForm& f) {
    f.ARTOS->SetSelectedImage(f.ARTOS->ImageCount() - 1);
    f.ArtDal->SetPosition(Arg(state, 0));
    f.SaveProp->setChecked(Arg(state, 1) != 0);
  });
  Form().SaveProp->setChecked(false);
}

// ---- Layer effects --------------------------------------------------------------

// A layer of the photo over the whole picture, selected; its first bitmap
// is put back before every run outside the timing.
class TLayerRun {
 public:
  explicit TLayerRun(int w = kW, int h = kH) : f_(Form()) {
    layer_ = f_.Layers().Add<TBitmapLayer>();
    engine::CopyFrom24(lvxbench::MakePhoto(w, h), layer_->Bitmap());
    layer_->SetLocation(FloatRect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    f_.AdoptLayer(layer_);
    f_.SetSelection(layer_);
    first_.Assign(layer_->Bitmap());
  }
  ~TLayerRun() {
    f_.SetSelection(nullptr);
    delete layer_;
  }
  void Restore() { layer_->Bitmap().Assign(first_); }
  TBitmapLayer& Layer() { return *layer_; }

 private:
  TMainForm& f_;
  TBitmapLayer* layer_ = nullptr;
  TBitmap32 first_;
};

void TransparentColour(benchmark::State& state) {
  TLayerRun run;
  const TColor32 colour = run.Layer().Bitmap().Pixel(kW / 2, kH / 2);
  for (auto _ : state) Form().MakeColorTransparent(colour);
}

void Mask(benchmark::State& state) {
  TLayerRun run;
  Maski->FormActivate();
  Maski->View->SetSelectedImage(Maski->View->ImageCount() - 1);
  Maski->Obrat->setChecked(Arg(state, 0) != 0);
  for (auto _ : state) Maski->Button3Click();
  Maski->Button2Click();
  Maski->Obrat->setChecked(false);
}

void Glow(benchmark::State& state) {
  TLayerRun run;
  SVCH->SVS->SetPosition(Arg(state, 0));
  for (auto _ : state) {
    state.PauseTiming();
    run.Restore();
    state.ResumeTiming();
    Form().AddGlow(rtl::clWhite);
  }
  SVCH->SVS->SetPosition(15);
}

void Shadow(benchmark::State& state) {
  TLayerRun run(Arg(state, 2), Arg(state, 3));
  NadSha->SDAL->SetPosition(Arg(state, 0));
  NadSha->RSM->SetPosition(Arg(state, 1));
  NadSha->FormActivate();
  for (auto _ : state) NadSha->Button3Click();  // restores the layer, then shades it
  NadSha->Button2Click();
  NadSha->FormClose();
  NadSha->SDAL->SetPosition(8);
  NadSha->RSM->SetPosition(15);
}

// ---- Compositions ---------------------------------------------------------------

void Composition(benchmark::State& state) {
  TMainForm& f = Form();
  if (f.CPVIS->ImageCount() != compo::kLayoutCount) {
    state.SkipWithError("the layout gallery did not fill");
    return;
  }
  f.CPVIS->SetSelectedImage(Arg(state, 0));
  const int opt = Arg(state, 1);
  f.PRound->setChecked(opt == 1 || opt == 3);
  f.ShadP->setChecked(opt == 2 || opt == 3);
  f.SvechP->setChecked(opt == 4);
  f.SDAL->SetPosition(Arg(state, 2));
  f.RSM->SetPosition(Arg(state, 3));
  const int bg = Arg(state, 4);
  (bg == 0 ? f.SK : bg == 1 ? f.GK : f.GCard)->setChecked(true);
  Album->ALView->SetSelectedImage(0);
  f.Button13Click();
  for (auto _ : state) f.Button13Click();
  f.Button21Click();
  f.SK->setChecked(true);
  f.SDAL->SetPosition(8);
  f.RSM->SetPosition(15);
}

// The same on a photo of w x h (range 5 and 6), put in place of the
// 12-megapixel one for the run.
void CompositionSized(benchmark::State& state) {
  TMainForm& f = Form();
  TBitmap32 kept;
  kept.Assign(f.Background());
  engine::CopyFrom24(lvxbench::MakePhoto(Arg(state, 5), Arg(state, 6)), f.Background());
  Composition(state);
  f.Background().Assign(kept);
}

void Layouts(benchmark::internal::Benchmark* b) {
  for (int layout = 0; layout < compo::kLayoutCount; ++layout) b->Args({layout, 0, 8, 15, 0});
  b->Args({0, 1, 8, 15, 0});
  b->Args({0, 2, 8, 15, 0});
  b->Args({0, 3, 8, 15, 0});
  b->Args({0, 3, 1, 0, 0});
  b->Args({0, 3, 25, 100, 0});
  b->Args({0, 4, 8, 15, 0});
  b->Args({0, 0, 8, 15, 1});
  b->Args({0, 0, 8, 15, 2});
}

}  // namespace

#define LVX_DECOR_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->MinTime(0.5)

// Defaults first, then the far ends.
LVX_DECOR_BENCH(Bevel)->Args({2, 50, 0})->Args({1, 1, 0})->Args({9, 100, 0})->Args({9, 100, 1});
LVX_DECOR_BENCH(Border)
    ->Args({10, 10, 10, 0, 0})
    ->Args({1, 1, 1, 1, 0})
    ->Args({50, 50, 95, 1, 0})
    ->Args({10, 10, 10, 1, 1})
    ->Args({10, 10, 10, 0, 2});
// The last frame is the one a fresh gallery selects; frame 10 has no mask.
LVX_DECOR_BENCH(Frame)->Args({11, 2})->Args({11, 0})->Args({11, 30})->Args({10, 2});
LVX_DECOR_BENCH(EdgeMask)->Args({0, 8, 15})->Args({1, 8, 15})->Args({1, 1, 0})->Args({1, 25, 100});
LVX_DECOR_BENCH(ArtFrame)->Args({10, 0})->Args({1, 0})->Args({35, 0})->Args({35, 1});
LVX_DECOR_BENCH(TransparentColour);
LVX_DECOR_BENCH(Mask)->Arg(0)->Arg(1);
LVX_DECOR_BENCH(Glow)->Arg(15)->Arg(5)->Arg(20);
// The last two: a 4K frame at the strongest blur.
LVX_DECOR_BENCH(Shadow)
    ->Args({8, 15, kW, kH})
    ->Args({1, 0, kW, kH})
    ->Args({25, 100, kW, kH})
    ->Args({8, 100, 3840, 2160})
    ->Args({25, 100, 3840, 2160});
LVX_DECOR_BENCH(Composition)->Apply(Layouts);
// Rounded corners and the shadow on a 5640 x 3172 photo (18 megapixels).
LVX_DECOR_BENCH(CompositionSized)->Args({0, 3, 8, 15, 0, 5640, 3172})->Args({0, 3, 25, 100, 0, 5640, 3172});

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, lvxbench::ForgetEditor);
}
