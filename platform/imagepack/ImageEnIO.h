// The image pack's file writer and reader on a 24-bit working bitmap: the
// caller attaches a TBitmap, fills it, sets the JPEG quality when needed and
// writes JPEG, PNG or TIFF (or BMP); reading fills the attached bitmap.
#pragma once

#include <QString>

#include "platform/imagepack/Codecs.h"
#include "platform/vcl/Bitmap24.h"

namespace imagepack {

class TImageEnIO {
 public:
  struct TIOParams {
    int JpegQuality = 80;  // 1..100
  };
  TIOParams Params;

  // The working bitmap; not owned. Writing or reading without one throws.
  void SetAttachedBitmap(vcl::TBitmap* bitmap) { bitmap_ = bitmap; }
  vcl::TBitmap* AttachedBitmap() const { return bitmap_; }

  void SaveToFileJpeg(const QString& fileName) const;
  void SaveToFilePng(const QString& fileName) const;
  void SaveToFileTiff(const QString& fileName) const;
  void SaveToFileBmp(const QString& fileName) const;
  // Any format of the pack, by the file's extension (TIFF included), into
  // the attached bitmap; alpha is dropped.
  void LoadFromFile(const QString& fileName);

 private:
  const vcl::TBitmap& Source() const;
  vcl::TBitmap* bitmap_ = nullptr;
};

// Both LZW coders (GIF and TIFF) are built in and always available; these
// calls only mark the point at which the program switches them on.
void InstallTiffLzwCoder();
void InstallGifLzwCoder();

}  // namespace imagepack
