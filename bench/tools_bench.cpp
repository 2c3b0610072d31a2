// The picture tools on a 4000 x 3000 (12-megapixel) photo.
//   Resize/<filter>   the picture resampled to 2828 x 2121 (6 megapixels)
//                     by nearest pixel (0), linear (1) and cubic spline (2)
//   Rotate90          a quarter turn clockwise
//   Crop              the middle 3000 x 2000 cut out
//   RotateLayer30     a 2000 x 1500 layer turned by 30 degrees, linear
//   Perspective/<f>   the photo drawn through a keystone outline (the
//                     perspective correction's "ANO"), nearest (0), linear (1)
//   Command*          the same through the editor's commands, with the
//                     history step each records first (the copy of the
//                     picture) and the layers kept in place
//   PrintWindow/<paper>/<dpi>  the print window opened and closed on the
//                     photo (page laid out, picture fitted to it) for a PDF
//                     printer with A4 (4) or A2 (2) paper whose own
//                     resolution is <dpi>; counters: the page's megapixels
//                     and the MB of bitmaps the open window holds (page,
//                     placed picture, view buffer)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

#include "app/Forms.h"
#include "bench/QtBenchMain.h"
#include "app/MainWindow.h"
#include "platform/g32/Geometry.h"
#include "platform/g32/Resample.h"
#include "platform/g32/Transforms.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Forms.h"
#include "tools/windows/PrintWindow.h"
#include "tools/windows/ResizeWindow.h"
#include "tools/PictureOps.h"
#include "tools/Printers.h"

using namespace g32;

namespace {

// Times resizing, turning and cropping twice: directly on a bitmap through the picture functions,
// and through the handlers of the main form. The direct benchmarks copy the shared Source() photo
// into a working bitmap. The command benchmarks share one lazily created Editor, whose modal hook
// answers the dialogs so that no user is needed. Preparation is kept out of the timing by pausing
// it, except where a result can serve as the next input.
constexpr int kW = 4000, kH = 3000;
// Both sides keep the 4:3 shape exactly: 2828 * 3 / 4 = 2121. That is why CommandResize can set
// the width alone.
constexpr int kHalfW = 2828, kHalfH = 2121;

TBitmap32 Photo() {
  TBitmap32 b(kW, kH);
#pragma omp parallel for schedule(static)
  // A pixel depends on nothing but its own x and y, so the rows can be filled by several threads.
  // The casts wrap at 256: x = 100, y = 0 gives 300, stored as 44.
  for (int y = 0; y < kH; ++y) {
    TColor32* row = b.ScanLine(y);
    for (int x = 0; x < kW; ++x)
      row[x] = Color32(static_cast<uint8_t>(x * 3 + y), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x ^ y) * 7));
  }
  return b;
}

const TBitmap32& Source() {
  static const TBitmap32 photo = Photo();
  return photo;
}

void Resize(benchmark::State& state) {
  const auto filter = state.range(0) == 0   ? TStretchFilter::sfNearest
                      : state.range(0) == 1 ? TStretchFilter::sfLinear
                                            : TStretchFilter::sfSpline;
  TBitmap32 b;
  for (auto _ : state) {
    state.PauseTiming();
    // Resize leaves its result in b, so without a fresh copy the second run would start from the
    // 2828 x 2121 picture.
    b.Assign(Source());
    state.ResumeTiming();
    picture::Resize(b, kHalfW, kHalfH, filter);
    benchmark::DoNotOptimize(b.Bits());
  }
}

void Rotate90(benchmark::State& state) {
  TBitmap32 b;
  b.Assign(Source());
  for (auto _ : state) {
    g32::Rotate(b, g32::TTurn::Clockwise);
    benchmark::DoNotOptimize(b.Bits());
  }
}

void Crop(benchmark::State& state) {
  TBitmap32 b;
  for (auto _ : state) {
    state.PauseTiming();
    b.Assign(Source());
    state.ResumeTiming();
    picture::Crop(b, MakeRect(500, 500, 3500, 2500));
    benchmark::DoNotOptimize(b.Bits());
  }
}

// A 3-megapixel layer turned by 30 degrees with linear sampling.
void RotateLayer30(benchmark::State& state) {
  TBitmap32 layer;
  for (auto _ : state) {
    state.PauseTiming();
    layer.SetSize(2000, 1500);
    // Refills the layer with the top left 2000 x 1500 pixels of the photo, because the turn below
    // overwrites it.
    BlockTransfer(layer, 0, 0, Source(), layer.BoundsRect(), TDrawMode::dmOpaque, 255);
    state.ResumeTiming();
    picture::RotateByAngle(layer, 30, TStretchFilter::sfLinear);
    benchmark::DoNotOptimize(layer.Bits());
  }
}

// The photo drawn into a picture of its size through a keystone: the top
// edge drawn in by a tenth on each side.
void Perspective(benchmark::State& state) {
  TBitmap32 source;
  source.Assign(Source());
  source.DrawMode = TDrawMode::dmBlend;
  source.StretchFilter = state.range(0) ? TStretchFilter::sfLinear : TStretchFilter::sfNearest;
  TProjectiveTransformation t;
  t.SrcRect = TFloatRect{0, 0, static_cast<float>(kW), static_cast<float>(kH)};
  t.X0 = kW / 10.0f, t.Y0 = 0, t.X1 = kW * 0.9f, t.Y1 = 0;
  t.X2 = kW, t.Y2 = kH, t.X3 = 0, t.Y3 = kH;
  TBitmap32 output(kW, kH);
  for (auto _ : state) {
    output.Clear(0xFFFFFFFFu);
    Transform(output, source, t);
    benchmark::DoNotOptimize(output.Bits());
  }
}

// The editor with the photo and two picture layers.
struct Editor {
  // A member, so it is removed after the destructor body has destroyed the forms that were given
  // this folder.
  QTemporaryDir folder;
  Editor() {
    // Set before the forms are created, so that they find the temporary folder from the start.
    rtl::SetProgramFolder(folder.path());
    CreateApplicationForms();
    vcl::SetModalHook([](vcl::TForm&) { return vcl::mrOk; });
    for (int i = 0; i < 2; ++i) {
      auto* l = MainForm->Layers().Add<TBitmapLayer>();
      l->Bitmap().SetSize(400, 300);
      // Each layer covers as many picture pixels as its bitmap has, 400 x 300; the second sits 500
      // pixels to the right of the first.
      l->SetLocation(TFloatRect{100.0f + 500 * i, 100, 500.0f + 500 * i, 400});
      MainForm->AdoptLayer(l);
    }
  }
  ~Editor() {
    vcl::SetModalHook(nullptr);
    DestroyApplicationForms();
  }
  void Reset() { MainForm->Background().Assign(Source()); }
};

// Created on first use and not as a plain global, because Qt widgets need a QApplication, which
// does not exist yet during static initialisation.
std::unique_ptr<Editor> g_editor;
Editor& TheEditor() {
  if (!g_editor) g_editor = std::make_unique<Editor>();
  return *g_editor;
}

void CommandResize(benchmark::State& state) {
  Editor& e = TheEditor();
  // Replaces the editor's plain OK hook with one that first fills in the dialog, taking the filter
  // from the benchmark argument.
  vcl::SetModalHook([&](vcl::TForm&) {
    Rasm->UpDown1->SetPosition(kHalfW);  // the height follows
    Rasm->Resample->setCurrentIndex(static_cast<int>(state.range(0)));
    return vcl::mrOk;
  });
  for (auto _ : state) {
    state.PauseTiming();
    e.Reset();
    state.ResumeTiming();
    MainForm->N37Click();
  }
}

void CommandRotate90(benchmark::State& state) {
  Editor& e = TheEditor();
  // Reset once, for the same reason as in Rotate90: a turned picture is as good an input as the
  // first.
  e.Reset();
  for (auto _ : state) MainForm->MaskosClick();
}

void CommandCrop(benchmark::State& state) {
  Editor& e = TheEditor();
  for (auto _ : state) {
    state.PauseTiming();
    e.Reset();
    // Comes before the use of MainForm->Selection, which is then moved to the rectangle that Crop
    // uses. Both steps stay outside the timing, leaving just Button1Click inside.
    MainForm->N114Click();
    MainForm->Selection->SetLocation(TFloatRect{500, 500, 3500, 2500});
    state.ResumeTiming();
    MainForm->Button1Click();
  }
}

void PrintWindow(benchmark::State& state) {
  Editor& e = TheEditor();
  e.Reset();
  const QPageSize paper(state.range(0) == 4 ? QPageSize::A4 : QPageSize::A2);
  const int dpi = static_cast<int>(state.range(1));
  printing::TPrinterSystem system;
  system.PrinterNames = [] { return QStringList{"PDF"}; };
  system.DefaultPrinter = [] { return QString("PDF"); };
  system.SelectPrinter = [&](QPrinter& device, const QString&) {
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(e.folder.filePath("page.pdf"));
    device.setPageSize(paper);
  };
  system.DefaultResolution = [dpi](const QString&) { return dpi; };
  printing::SetPrinterSystem(system);
  LVXPrint->Fit->setChecked(true);
  double pageMP = 0, windowMB = 0;
  vcl::SetModalHook([&](vcl::TForm&) {
    // What the open window holds: the page, the picture placed on it and
    // the view's drawing buffer.
    const TBitmap32& page = LVXPrint->PrintView->Bitmap();
    pageMP = static_cast<double>(page.Width()) * page.Height() / 1e6;
    int64_t pixels = page.PixelCount() + LVXPrint->PrintView->RenderBuffer().PixelCount();
    if (const TBitmapLayer* layer = LVXPrint->PageLayer()) pixels += layer->Bitmap().PixelCount();
    windowMB = static_cast<double>(pixels) * 4 / (1 << 20);
    return vcl::mrCancel;
  });
  for (auto _ : state) MainForm->N70Click();
  vcl::SetModalHook([](vcl::TForm&) { return vcl::mrOk; });
  printing::SetPrinterSystem({});
  state.counters["page_MP"] = pageMP;
  state.counters["window_MB"] = windowMB;
}

}  // namespace

BENCHMARK(PrintWindow)->Args({4, 300})->Args({2, 300})->Args({4, 1200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Resize)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Rotate90)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RotateLayer30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Crop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Perspective)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CommandResize)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CommandRotate90)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CommandCrop)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // Passes a callback that destroys the editor, so its widgets need not wait for static
  // destruction after main, when a QApplication would be gone.
  return RunQtBenchmarks(argc, argv, [] { g_editor.reset(); });
}
