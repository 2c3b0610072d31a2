/*
 * Writes the attached bitmap to a JPEG, PNG, TIFF or BMP file and reads a picture file back into
 * it. The save methods get the bitmap through Source(), which throws when none is attached;
 * loading makes the same check itself.
 */
#include "platform/imagepack/ImageEnIO.h"

namespace imagepack {

const vcl::TBitmap& TImageEnIO::Source() const {
  if (!bitmap_) throw EPictureError("K zápisu obrázku není připojena žádná bitmapa.");
  return *bitmap_;
}

void TImageEnIO::SaveToFileJpeg(const QString& fileName) const { SaveJpeg(fileName, Source(), Params.JpegQuality); }
void TImageEnIO::SaveToFilePng(const QString& fileName) const { SavePng(fileName, Source()); }
void TImageEnIO::SaveToFileTiff(const QString& fileName) const { SaveTiff(fileName, Source()); }
void TImageEnIO::SaveToFileBmp(const QString& fileName) const { SaveBmp(fileName, Source()); }

void TImageEnIO::LoadFromFile(const QString& fileName) {
  if (!bitmap_) throw EPictureError("Ke čtení obrázku není připojena žádná bitmapa.");
  // LoadPicture fills a 32-bit picture, so the pixels pass through this temporary on their way to
  // the 24-bit bitmap.
  g32::TBitmap32 picture;
  LoadPicture(fileName, picture);
  picture.AssignTo(*bitmap_);
}

void InstallTiffLzwCoder() {}
void InstallGifLzwCoder() {}

}  // namespace imagepack
