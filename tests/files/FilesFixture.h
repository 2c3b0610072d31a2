// The whole program with its file dialogs answered by the test, and what a
// test needs to say "the document is as it was".
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "files/FileDialogs.h"
#include "platform/imagepack/Codecs.h"
#include "tests/common/AppFixture.h"
#include "tools/windows/JpegQualityWindow.h"
#include "tools/windows/GifColoursWindow.h"

namespace lvxtest {

// Replaces the program's open and save dialogs with hooks that answer from the fixture's fields,
// so a test sets an answer and then calls the menu command. The answers stay in force until
// changed, while the counters keep adding up over the whole test. Together with DocumentState it
// serves tests of failing commands: build a document, snapshot it, run the command, compare. Files
// go through the fixture's folder by their short names.
class FilesFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    files::SetOpenDialogHook([this](TFileDialogState& s) {
      ++openDialogs;
      // An empty answer stands for a dialog closed without a choice: the state is left alone,
      // though the dialog is still counted.
      if (openAnswer.isEmpty()) return false;
      s.FileName = openAnswer;
      return true;
    });
    files::SetSaveDialogHook([this](TFileDialogState& s) {
      ++saveDialogs;
      // Noted before saveType can replace it, so a test sees the type the program itself had
      // proposed.
      shownSaveType = s.FilterIndex;
      if (saveAnswer.isEmpty()) return false;
      s.FileName = saveAnswer;
      if (saveType) s.FilterIndex = saveType;
      return true;
    });
  }
  // The hooks hold a pointer to this fixture, so they are taken out before it goes away.
  void TearDown() override {
    files::SetOpenDialogHook(nullptr);
    files::SetSaveDialogHook(nullptr);
    AppFixture::TearDown();
  }

  // The options dialogs of Save As: "Uložit" is clicked.
  void ClickUlozitInOptions() {
    // Any other modal form gets no click and just returns the ModalResult it already has.
    modalAnswer = [](vcl::TForm& f) {
      if (auto* c = dynamic_cast<TCompress*>(&f)) c->Button1->click();
      if (auto* g = dynamic_cast<TGifType*>(&f)) g->Button1->click();
      return f.ModalResult();
    };
  }

  // Folder() cannot be called on a const object, hence the cast.
  QString File(const QString& name) const { return const_cast<FilesFixture*>(this)->Folder().File(name); }
  void Write(const QString& name, const std::vector<uint8_t>& bytes) {
    // The length is passed explicitly, so zero bytes inside the data do not end it.
    Folder().Write(name, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  }
  std::vector<uint8_t> Read(const QString& name) {
    const QByteArray a = Folder().Read(name);
    return std::vector<uint8_t>(a.begin(), a.end());
  }
  bool Exists(const QString& name) const { return QFile::exists(File(name)); }

  // A document as a user leaves it: a picture with a layer, named, in the
  // recent list, with a step to undo, modified.
  void MakeWorkedOnDocument() {
    // The picture is 6 x 4, and the half-transparent 2 x 2 layer lies on it unscaled, from (1, 1)
    // to (3, 3).
    form->CreateNewImage(6, 4, 0xFF336699);
    form->Background().SetPixel(2, 1, 0xFFFF0000);
    auto* layer = form->Layers().Add<g32::TBitmapLayer>();
    layer->Bitmap().SetSize(2, 2);
    layer->Bitmap().Clear(0x8000FF00);
    layer->SetLocation({1, 1, 3, 3});
    form->AdoptLayer(layer);
    form->SetSelection(layer);
    form->OpenPictureDialog1.FileName = File("worked.bmp");
    // The name is added only when new, since a test may call this many times. No file is written
    // under it here.
    if (form->IsNewRecentFile(File("worked.bmp"))) form->AddToRecentList(File("worked.bmp"));
    form->SaveUndoEffect();
    form->OpenedImage->Assign(form->Background());
    // Comes last, so the document ends up modified whatever the steps above did to the flag.
    form->ModifiedFlag = ModifiedMark;
  }

  QString openAnswer, saveAnswer;
  int saveType = 0;  // 0: the dialog's type stays
  int openDialogs = 0, saveDialogs = 0, shownSaveType = -1;
};

// What a failed command must leave as it was.
struct DocumentState {
  g32::TBitmap32 background, opened;
  // Compared as a list, so a layer that is added, removed, replaced or moved shows up.
  std::vector<uint64_t> layers;  // serials, in order
  // Only the address is compared; it is never followed, so the layer may be gone by then.
  const g32::TPositionedLayer* selection = nullptr;
  QString openName, saveName, status0, status1, undoKind, redoKind;
  QStringList recent;
  std::vector<int> marks;
  int modified = 0;
  float scale = 1;
  bool startShown = true;

  static DocumentState Of(TMainForm& f) {
    DocumentState s;
    // The pictures are copied, as the form goes on working with its own.
    s.background.Assign(f.Background());
    s.opened.Assign(*f.OpenedImage);
    for (int i = 0; i < f.Layers().Count(); ++i) s.layers.push_back(f.Layers()[i]->Serial());
    s.selection = f.Selection;
    s.openName = f.OpenPictureDialog1.FileName;
    s.saveName = f.SavePictureDialog1.FileName;
    s.status0 = f.StatusText(0);
    s.status1 = f.StatusText(1);
    s.undoKind = f.UndoRecord.Kind;
    s.redoKind = f.RedoRecord.Kind;
    for (int i = 0; i < f.N14->Count(); ++i) {
      s.recent << f.N14->Items(i)->Caption();
      s.marks.push_back(f.N14->Items(i)->ImageIndex());
    }
    s.modified = f.ModifiedFlag;
    s.scale = f.ImgView->Scale();
    // isHidden() tells whether the widget itself was hidden; isVisible() would also depend on its
    // parent windows being shown.
    s.startShown = !f.Start->isHidden();
    return s;
  }
  // Takes a second snapshot and compares with EXPECT throughout, so one run reports every
  // difference.
  void ExpectSameAs(TMainForm& f) const {
    const DocumentState now = Of(f);
    EXPECT_TRUE(now.background.SamePixels(background)) << "background";
    EXPECT_TRUE(now.opened.SamePixels(opened)) << "opened picture";
    EXPECT_EQ(now.layers, layers);
    EXPECT_EQ(now.selection, selection);
    const std::pair<const char*, QString DocumentState::*> texts[] = {
        {"open dialog's name", &DocumentState::openName}, {"save dialog's name", &DocumentState::saveName},
        {"status bar 0", &DocumentState::status0},        {"status bar 1", &DocumentState::status1},
        {"undo kind", &DocumentState::undoKind},          {"redo kind", &DocumentState::redoKind}};
    for (const auto& [what, text] : texts) EXPECT_EQ(now.*text, this->*text) << what;
    EXPECT_EQ(now.recent, recent);
    EXPECT_EQ(now.marks, marks);
    EXPECT_EQ(now.modified, modified);
    // Compared exactly: a failed command must not even recompute the zoom.
    EXPECT_EQ(now.scale, scale);
    EXPECT_EQ(now.startShown, startShown);
  }
};

// Peak signal-to-noise ratio of the colour channels, in dB.
inline double Psnr(const g32::TBitmap32& a, const g32::TBitmap32& b) {
  long double sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      for (int shift : {0, 8, 16}) {
        // Subtracted as int, because the difference may be negative. Shifts 0, 8 and 16 leave out
        // alpha. The second picture must be at least as large as the first.
        const int d = int((a.Pixel(x, y) >> shift) & 0xFF) - int((b.Pixel(x, y) >> shift) & 0xFF);
        sum += d * d;
      }
  const long double mse = sum / (3.0L * a.PixelCount());
  // Equal pictures would divide by zero, so they get 99. If every channel is off by 1, the mean
  // square error is 1 and the result about 48.1 dB; 45 dB corresponds to an error of about 2.06.
  return mse == 0 ? 99.0 : double(10.0L * std::log10(255.0L * 255.0L / mse));
}

}  // namespace lvxtest
