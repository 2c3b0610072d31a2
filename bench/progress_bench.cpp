// Long commands and how they tell their progress, on the generated program
// folder (build/bin): each command runs once on a big picture while the
// progress it reports is recorded, and the counters say how long it took
// (total_ms), how long it ran before its first report, that is before the
// busy pointer shows (first_ms), and the longest stretch without a report,
// during which the bar stands still (silence_ms).
//   SwirlArea/w/h      the distortion preset "swirl" with the oval border
//                      area of the effects panel
//   Border/w/h         "Náhled" of the ornament border window on the picture
//   Relief/w/h         "Prohlížení" of the relief outline window on the picture
//   Composition/w/h    "Náhled" of the composition tab with the shadow
//   Preset/c/n/w/h     one preset of the effects panel
//   Decoration/mode/w/h "Náhled" of a mode of the decoration tab
//   Glow/w/h, Shadow/w/h the glow and the drop shadow window on a layer
//                      covering the picture
//   Resize/w/h         the resize window to half the width, "ANO"
//   Turn/w/h           the quarter turn of the whole picture
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSpinBox>

#include <algorithm>
#include <vector>

#include "app/MainWindow.h"
#include "bench/EditorBench.h"
#include "bench/PhotoScene.h"
#include "bench/QtBenchMain.h"
#include "decor/windows/DropShadowWindow.h"
#include "decor/windows/OrnamentBorderWindow.h"
#include "decor/windows/ReliefOutlineWindow.h"
#include "effects/Engine.h"
#include "effects/Presets.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/rtl/Progress.h"
#include "tools/windows/ResizeWindow.h"

namespace {

int Arg(const benchmark::State& state, int i) { return static_cast<int>(state.range(i)); }

// The editor with a photo of w x h (made anew for each size).
TMainForm& Form(int w, int h) {
  TMainForm& f = lvxbench::Editor(64, 64, [](TMainForm& m) { m.Timer1Timer(); });
  if (f.Background().Width() != w || f.Background().Height() != h) {
    f.Background().SetSize(0, 0);
    engine::CopyFrom24(lvxbench::MakePhoto(w, h), f.Background());
    f.UndoRecord.Kind = "none";
    f.PreviewPending = 0;
  }
  return f;
}

// Runs the command once per iteration, recording its reports.
void Measure(benchmark::State& state, const std::function<void()>& command, const std::function<void()>& after) {
  double total = 0, first = 0, silence = 0;
  int reports = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    std::vector<qint64> at;
    const rtl::TProgressWatch watch([&](int64_t, int64_t) { at.push_back(clock.nsecsElapsed()); });
    clock.start();
    command();
    const qint64 end = clock.nsecsElapsed();
    total = end / 1e6;
    first = (at.empty() ? end : at.front()) / 1e6;
    qint64 longest = at.empty() ? end : at.front(), previous = 0;
    for (qint64 t : at) {
      longest = std::max(longest, t - previous);
      previous = t;
    }
    longest = std::max(longest, end - previous);
    silence = longest / 1e6;
    reports = static_cast<int>(at.size());
    state.PauseTiming();
    if (after) after();
    state.ResumeTiming();
  }
  state.counters["total_ms"] = total;
  state.counters["first_ms"] = first;
  state.counters["silence_ms"] = silence;
  state.counters["reports"] = reports;
}

void SwirlArea(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 0), Arg(state, 1));
  f.EFBox->setCurrentIndex(presets::kDistortion);
  f.Prev->SetSelectedImage(4);
  f.Accent->setCurrentIndex(presets::kOvalBorder);
  Measure(state, [&] { f.PrevClick(); }, [&] { f.Button16Click(); });
  f.Accent->setCurrentIndex(presets::kWholePicture);
}

void Preset(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 2), Arg(state, 3));
  f.EFBox->setCurrentIndex(Arg(state, 0));
  f.Prev->SetSelectedImage(Arg(state, 1));
  Measure(state, [&] { f.PrevClick(); }, [&] { f.Button16Click(); });
}

void Border(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 0), Arg(state, 1));
  f.SetSelection(nullptr);
  Sbor->FormActivate();
  Measure(state, [&] { Sbor->Button3Click(); }, [&] { Sbor->Button2Click(); });
}

void Relief(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 0), Arg(state, 1));
  f.SetSelection(nullptr);
  Raiser->FormActivate();
  Measure(state, [&] { Raiser->ButtonYESClick(); }, [&] { Raiser->Button2Click(); });
}

void Composition(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 0), Arg(state, 1));
  f.CPVIS->SetSelectedImage(0);
  f.ShadP->setChecked(true);
  Measure(state, [&] { f.Button13Click(); }, [&] { f.Button21Click(); });
  f.ShadP->setChecked(false);
}

void Decoration(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 1), Arg(state, 2));
  f.FMode->setCurrentIndex(Arg(state, 0));
  f.FModeChange();
  Measure(state, [&] { f.Button4Click(); }, [&] { f.Button21Click(); });
}

// A layer of the picture over all of it, selected while it lives.
class TPictureLayer {
 public:
  explicit TPictureLayer(TMainForm& f) : f_(f) {
    layer_ = f.Layers().Add<g32::TBitmapLayer>();
    layer_->Bitmap().Assign(f.Background());
    layer_->SetLocation(g32::FloatRect(0, 0, f.Background().Width(), f.Background().Height()));
    f.AdoptLayer(layer_);
    f.SetSelection(layer_);
    first_.Assign(layer_->Bitmap());
  }
  ~TPictureLayer() {
    f_.SetSelection(nullptr);
    delete layer_;
  }
  void Restore() { layer_->Bitmap().Assign(first_); }

 private:
  TMainForm& f_;
  g32::TBitmapLayer* layer_ = nullptr;
  g32::TBitmap32 first_;
};

void Glow(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 0), Arg(state, 1));
  TPictureLayer layer(f);
  Measure(state, [&] { f.AddGlow(rtl::clWhite); }, [&] { layer.Restore(); });
}

void Shadow(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 0), Arg(state, 1));
  TPictureLayer layer(f);
  NadSha->FormActivate();
  Measure(state, [&] { NadSha->Button3Click(); }, nullptr);
  NadSha->Button2Click();
  NadSha->FormClose();
}

void Resize(benchmark::State& state) {
  const int w = Arg(state, 0), h = Arg(state, 1);
  TMainForm& f = Form(w, h);
  g32::TBitmap32 first;
  first.Assign(f.Background());
  vcl::SetModalHook([&](vcl::TForm&) {
    Rasm->UpDown1->SetPosition(w / 2);
    return vcl::mrOk;
  });
  int resized = 0;
  Measure(state, [&] { f.N37Click(); }, [&] {
    resized = f.Background().Width();
    f.Background().Assign(first);
  });
  state.counters["out_w"] = resized;
  vcl::SetModalHook(nullptr);
}

void Turn(benchmark::State& state) {
  TMainForm& f = Form(Arg(state, 0), Arg(state, 1));
  Measure(state, [&] { f.MaskosClick(); }, nullptr);
}

#define LVX_PROGRESS_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)
LVX_PROGRESS_BENCH(SwirlArea)->Args({4000, 3000})->Args({12000, 9000});
LVX_PROGRESS_BENCH(Border)->Args({4000, 3000})->Args({12000, 9000});
LVX_PROGRESS_BENCH(Relief)->Args({4000, 3000})->Args({12000, 9000});
LVX_PROGRESS_BENCH(Composition)->Args({4000, 3000})->Args({12000, 9000});
LVX_PROGRESS_BENCH(Preset)
    ->Args({presets::kDistortion, 0, 12000, 9000})
    ->Args({presets::kArtistic, 2, 12000, 9000})
    ->Args({presets::kTraditional, 6, 12000, 9000})
    ->Args({presets::kLight, 3, 12000, 9000});
LVX_PROGRESS_BENCH(Decoration)->Args({0, 12000, 9000})->Args({1, 12000, 9000})->Args({2, 12000, 9000})
    ->Args({3, 12000, 9000})->Args({4, 12000, 9000});
LVX_PROGRESS_BENCH(Glow)->Args({12000, 9000});
LVX_PROGRESS_BENCH(Shadow)->Args({12000, 9000});
LVX_PROGRESS_BENCH(Resize)->Args({12000, 9000});
LVX_PROGRESS_BENCH(Turn)->Args({12000, 9000});

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv, [] { lvxbench::ForgetEditor(); }); }
