// Opening and saving a 12-megapixel photo (4000 x 3000) in each format
// through the editor's own commands: the open of the recent list and the
// command line (OpenDialogFile), Save by the document's name (BMP, JPEG at
// quality 100, GIF, collage project) and Save As (PNG, TIFF); and the open
// dialog's preview of a 24-megapixel photo. Files live in a throw-away
// folder; the save dialog is answered in code.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "bench/QtBenchMain.h"
#include "bench/PhotoScene.h"
#include "files/FileDialogs.h"
#include "platform/imagepack/Codecs.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Picture.h"

namespace {

struct Editor {
  QTemporaryDir folder;
  g32::TBitmap32 photo;
  Editor() {
    rtl::SetProgramFolder(folder.path());
    // The overwrite question of Save As is answered "&Ano".
    vcl::SetMessageHook([](const vcl::MessageRecord&) { return vcl::mrYes; });
    CreateApplicationForms();
    photo.Assign(lvxbench::MakePhoto(4000, 3000));
  }
  ~Editor() {
    DestroyApplicationForms();
    files::SetSaveDialogHook(nullptr);
    vcl::SetMessageHook(nullptr);
  }
  QString Path(const char* name) const { return folder.filePath(name); }
  // The photo as the document, modified.
  void Document() {
    TMainForm* f = MainForm;
    f->CreateNewImage(photo.Width(), photo.Height(), 0);
    f->Background().CopyPixels(photo);
    f->ModifiedFlag = ModifiedMark;
  }
  void SaveNamed(const QString& name) {
    MainForm->OpenPictureDialog1.FileName = name;
    MainForm->Save1Click();
  }
  void SaveAs(const QString& typed, int type) {
    files::SetSaveDialogHook([=](TFileDialogState& s) {
      s.FileName = typed;
      s.FilterIndex = type;
      return true;
    });
    MainForm->N3Click();
  }
};

std::unique_ptr<Editor> g_editor;
Editor& TheEditor() {
  if (!g_editor) g_editor = std::make_unique<Editor>();
  return *g_editor;
}

struct Format {
  const char* file;
  int saveAsType;  // 0: Save by the name
};
constexpr Format kFormats[] = {{"photo.bmp", 0}, {"photo.jpg", 0}, {"photo.gif", 0},
                               {"photo.lvx", 0}, {"photo.png", 4}, {"photo.tif", 5}};

void Write(Editor& e, const Format& f) {
  if (f.saveAsType) e.SaveAs(e.Path(f.file), f.saveAsType);
  else e.SaveNamed(e.Path(f.file));
}

void Save(benchmark::State& state) {
  Editor& e = TheEditor();
  const Format& f = kFormats[state.range(0)];
  state.SetLabel(f.file);
  e.Document();
  for (auto _ : state) {
    MainForm->ModifiedFlag = ModifiedMark;
    Write(e, f);
    if (MainForm->ModifiedFlag != CleanMark) state.SkipWithError("not saved");
  }
}

void Open(benchmark::State& state) {
  Editor& e = TheEditor();
  const Format& f = kFormats[state.range(0)];
  state.SetLabel(f.file);
  e.Document();
  Write(e, f);
  for (auto _ : state)
    if (!MainForm->OpenDialogFile(e.Path(f.file))) state.SkipWithError("not opened");
}

// The open dialog's preview of a 24-megapixel camera photo (6000 x 4000
// JPEG at quality 90) in its 160 x 160 pane: PreviewWholeDecode is the
// picture read at its full size and then scaled down, as the pane once did
// on the window's thread at every selection; PreviewDecode is the pane's
// own reading (at the smallest JPEG scale that fills the pane, on a thread
// of the pane's own).
const QString& Photo24() {
  static const QString path = [] {
    const QString p = TheEditor().Path("camera.jpg");
    imagepack::SaveJpeg(p, lvxbench::MakePhoto(6000, 4000), 90);
    return p;
  }();
  return path;
}

void PreviewWholeDecode(benchmark::State& state) {
  const QString& path = Photo24();
  for (auto _ : state) {
    g32::TBitmap32 b;
    vcl::LoadPictureFromFile(path, b);
    benchmark::DoNotOptimize(b.ToQImage().scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
}

void PreviewDecode(benchmark::State& state) {
  const QString& path = Photo24();
  for (auto _ : state) {
    const files::TPreviewPicture p = files::LoadPreviewPicture(path, QSize(160, 160));
    if (p.Size != QSize(6000, 4000)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(p.Image);
  }
}

}  // namespace

BENCHMARK(PreviewWholeDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PreviewDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor opens every format it saves but TIFF (its picture registry
// reads none).
BENCHMARK(Open)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, [] { g_editor.reset(); });
}
