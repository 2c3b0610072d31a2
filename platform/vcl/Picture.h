// The picture registry: a picture file is read by the reader registered for
// its extension, compared without regard to case. It knows BMP (.bmp), JPEG
// (.jpg, .jpeg), PNG (.png), GIF (.gif), icons (.ico) and metafiles (.emf,
// .wmf); any other extension, TIFF included, is refused as an unsupported
// format. Failures throw imagepack::EPictureError with a readable message.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/g32/Bitmap32.h"
#include "platform/imagepack/Codecs.h"

namespace vcl {

// The registered extensions, lower case with the dot (".bmp", ...).
QStringList RegisteredPictureExtensions();
bool IsRegisteredPictureFile(const QString& fileName);

// Reads the file into dst (which keeps its drawing properties). On failure
// dst is left as it was.
void LoadPictureFromFile(const QString& fileName, g32::TBitmap32& dst);

// A loaded picture, for callers that keep one.
class TPicture {
 public:
  void LoadFromFile(const QString& fileName);
  const g32::TBitmap32& Bitmap() const { return bitmap_; }
  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }
  bool Empty() const { return bitmap_.Empty(); }
  void AssignTo(g32::TBitmap32& dst) const { dst.CopyPixels(bitmap_); }

 private:
  g32::TBitmap32 bitmap_;
};

}  // namespace vcl
