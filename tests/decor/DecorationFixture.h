// The program with the decoration tab: small data folders written by the
// test (frames with descriptions and masks, edge tiles, ornaments) or the
// generator's own folders, and helpers to drive the tab.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbView.h"
#include "tests/data/WrittenFolders.h"
#include "tests/document/DocumentFixture.h"

namespace lvxtest {

class DecorationFixture : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    form->resize(1100, 800);
  }
  void PrepareFolder(TempProgramFolder& folder) override { DataFiles(folder); }
  virtual void DataFiles(TempProgramFolder&) {}

  // Writes a picture by its extension, lossless except JPEG.
  static void Save(TempProgramFolder& folder, const QString& relative, const g32::TBitmap32& b) {
    const QString path = folder.File(relative);
    QDir().mkpath(QFileInfo(path).path());
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "jpg") imagepack::SaveJpeg(path, b, 100);
    else if (ext == "bmp") imagepack::SaveBmp(path, b, 24);
    else imagepack::SavePng(path, b);
  }
  static void WriteText(TempProgramFolder& folder, const QString& relative, const QString& text) {
    const QString path = folder.File(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
  // Runs the generator's writers of the named folders into the program folder.
  static void Generate(TempProgramFolder& folder, std::initializer_list<const char*> writers) {
    WriteDataFolders(folder.Path(), writers);
  }

  // Chooses a mode as the user does (the list's change event follows).
  void ChooseMode(int index) {
    form->FMode->setCurrentIndex(index);
    form->FModeChange();
  }
  // A picture of one colour.
  static g32::TBitmap32 Plain(int w, int h, g32::TColor32 c) {
    return MakeBitmap32(w, h, [c](int, int) { return c; });
  }
  // Which option panels are not hidden, as "PN1" etc.
  QStringList ShownPanels() const {
    QStringList out;
    for (QWidget* p : {form->PN1, form->PN2, form->PN3, form->PN4, form->PN5, form->PN6})
      if (!p->isHidden()) out << p->objectName();
    return out;
  }
};

}  // namespace lvxtest
