// Repaint of the document view: a 12-megapixel picture with three picture
// layers in a 1200 x 800 view, the editor's own paint stages (checkerboard
// behind the picture), at 25 %, 100 % and 400 %.
//   FullRepaint        everything drawn anew (after a zoom, a scroll, an effect)
//   RubberbandDragStep one mouse step of moving the selected layer, then the
//                      repaint it causes (the stages below the layers cached)
//   FrameRepaint       the layers repainted with a selection frame over the
//                      whole picture
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QResizeEvent>
#include <QTemporaryDir>

#include <memory>

#include "app/Forms.h"
#include "bench/QtBenchMain.h"
#include "app/MainWindow.h"
#include "platform/rtl/Rtl.h"

using namespace g32;

namespace {

TBitmap32 Picture(int w, int h, uint32_t seed, uint8_t alpha) {
  TBitmap32 b(w, h);
  for (int y = 0; y < h; ++y) {
    TColor32* row = b.ScanLine(y);
    for (int x = 0; x < w; ++x)
      row[x] = Color32(static_cast<uint8_t>(x * 3 + seed), static_cast<uint8_t>(y * 5 + seed),
                       static_cast<uint8_t>((x + y) * 7), alpha);
  }
  return b;
}

struct Editor {
  QTemporaryDir folder;
  TBitmapLayer* selected = nullptr;
  Editor() {
    rtl::SetProgramFolder(folder.path());
    CreateApplicationForms();
    TMainForm* f = MainForm;
    f->N103->SetChecked(true);  // the checkerboard stage
    const int fw = f->ImgView->frameWidth();
    const QSize old = f->ImgView->size();
    f->ImgView->resize(1200 + 2 * fw, 800 + 2 * fw);
    QResizeEvent resized(f->ImgView->size(), old);  // the hidden window lays out the viewport now
    QApplication::sendEvent(f->ImgView, &resized);
    f->Background().Assign(Picture(4000, 3000, 1, 255));
    f->Background().StretchFilter = TStretchFilter::sfLinear;
    const TFloatRect places[] = {{300, 200, 1800, 1200}, {1500, 900, 3300, 2100}, {2400, 1600, 3600, 2800}};
    for (int i = 0; i < 3; ++i) {
      auto* l = f->Layers().Add<TBitmapLayer>();
      l->Bitmap().Assign(Picture(1500, 1000, 40u * i, static_cast<uint8_t>(150 + 40 * i)));
      l->Bitmap().DrawMode = TDrawMode::dmBlend;
      l->Bitmap().StretchFilter = TStretchFilter::sfLinear;
      l->SetLocation(places[i]);
      f->AdoptLayer(l);
      selected = l;
    }
    f->SetSelection(selected);
  }
  ~Editor() { DestroyApplicationForms(); }
  void Zoom(float scale) {
    TImgView32* v = MainForm->ImgView;
    v->SetScale(scale);
    // Look at the middle of the selected layer.
    const TFloatRect& r = selected->Location();
    v->ScrollToCenter(static_cast<int>((r.Left + r.Right) / 2), static_cast<int>((r.Top + r.Bottom) / 2));
    v->RenderBuffer();
  }
};

std::unique_ptr<Editor> g_editor;

Editor& TheEditor() {
  if (!g_editor) g_editor = std::make_unique<Editor>();
  return *g_editor;
}

void FullRepaint(benchmark::State& state) {
  Editor& e = TheEditor();
  e.Zoom(static_cast<float>(state.range(0)) / 100.0f);
  TImgView32* v = MainForm->ImgView;
  for (auto _ : state) {
    v->Invalidate();
    benchmark::DoNotOptimize(v->RenderBuffer().Bits());
  }
  state.counters["viewport_w"] = v->RenderBuffer().Width();
  state.counters["viewport_h"] = v->RenderBuffer().Height();
}

void RubberbandDragStep(benchmark::State& state) {
  Editor& e = TheEditor();
  e.Zoom(static_cast<float>(state.range(0)) / 100.0f);
  TImgView32* v = MainForm->ImgView;
  const TFloatRect& r = e.selected->Location();
  const TFloatPoint c = v->BitmapToControlF((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  const int x0 = static_cast<int>(c.X), y0 = static_cast<int>(c.Y);
  v->SimulateMouseDown(TMouseButton::mbLeft, ssLeft, x0, y0);
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 20;
    v->SimulateMouseMove(ssLeft, x0 + step, y0 + step / 2);
    benchmark::DoNotOptimize(v->RenderBuffer().Bits());
  }
  v->SimulateMouseUp(TMouseButton::mbLeft, 0, x0 + step, y0 + step / 2);
}

// A selection frame over the whole picture: it shows the picture under it
// in grey, drawn for the visible part only.
void FrameRepaint(benchmark::State& state) {
  Editor& e = TheEditor();
  TMainForm* f = MainForm;
  f->N98Click();
  e.Zoom(static_cast<float>(state.range(0)) / 100.0f);
  TImgView32* v = f->ImgView;
  for (auto _ : state) {
    v->UpdateLayers();
    benchmark::DoNotOptimize(v->RenderBuffer().Bits());
  }
  f->RemoveTempLayers();
  f->SetSelection(e.selected);
}

}  // namespace

BENCHMARK(FullRepaint)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(RubberbandDragStep)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameRepaint)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, [] { g_editor.reset(); });
}
