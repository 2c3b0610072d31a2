// The program with a small document and the data pictures the decoration
// code reads, written into the throw-away program folder before the
// windows are made (so that the galleries fill from them).
#pragma once

#include <QDir>
#include <QFileInfo>

#include "platform/imagepack/Codecs.h"
#include "tests/document/DocumentFixture.h"

namespace lvxtest {

class DecorFixture : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    form->resize(1100, 800);
    form->show();
  }
  void PrepareFolder(TempProgramFolder& folder) override {
    // The glow mask: a 16 x 16 JPEG, black in its left 8 columns, white in
    // its right 8 (whole blocks of one colour decode exactly).
    SavePicture(folder, "Masks/M11.jpg", MakeBitmap32(16, 16, [](int x, int) {
                  return x < 8 ? g32::clBlack32 : g32::clWhite32;
                }));
    // Two masks for the gallery: all white, and black on top of white.
    SavePicture(folder, "Masks/M01.png", MakeBitmap32(4, 4, [](int, int) { return g32::clWhite32; }));
    SavePicture(folder, "Masks/M02.png", MakeBitmap32(4, 4, [](int, int y) {
                  return y < 2 ? g32::clBlack32 : g32::clWhite32;
                }));
    // Two textures; the last one in name order is chosen after the fill.
    SavePicture(folder, "Textures/a.png", MakeBitmap32(3, 2, [](int x, int y) {
                  return g32::Color32(static_cast<uint8_t>(10 + x), static_cast<uint8_t>(20 + y), 30);
                }));
    SavePicture(folder, "Textures/b.png", Quadrants(200, 100));
    ExtraFiles(folder);
  }
  virtual void ExtraFiles(TempProgramFolder&) {}

  static void SavePicture(TempProgramFolder& folder, const QString& relative, const g32::TBitmap32& b) {
    const QString path = folder.File(relative);
    QDir().mkpath(QFileInfo(path).path());
    if (relative.endsWith(".jpg"))
      imagepack::SaveJpeg(path, b, 100);
    else
      imagepack::SavePng(path, b);
  }
  // Red, blue, green and white quarters (top left, top right, bottom left,
  // bottom right).
  static g32::TBitmap32 Quadrants(int w, int h) {
    return MakeBitmap32(w, h, [w, h](int x, int y) {
      const bool right = x >= w / 2, bottom = y >= h / 2;
      if (!bottom) return right ? g32::clBlue32 : g32::clRed32;
      return right ? g32::clWhite32 : g32::clGreen32;
    });
  }
};

}  // namespace lvxtest
