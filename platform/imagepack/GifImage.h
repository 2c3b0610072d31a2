// The GIF picture class: loads the first frame of a GIF file, is assigned
// from a bitmap with the colour depth the GIF is to be written at, and
// writes itself to a file.
#pragma once

#include <QString>

#include "platform/g32/Bitmap32.h"
#include "platform/imagepack/Codecs.h"
#include "platform/vcl/Bitmap24.h"

namespace imagepack {

class TGIFImage {
 public:
  // Throws EPictureError; on failure the picture is left as it was.
  void LoadFromFile(const QString& fileName);
  void SaveToFile(const QString& fileName) const;

  int Width() const { return picture_.Width(); }
  int Height() const { return picture_.Height(); }
  bool Empty() const { return picture_.Empty(); }

  // The colour depth comes from the bitmap's pixel format: 1 bit black and
  // white, 4 bits the 16 standard colours, 8 bits 256 colours, anything else
  // the best 256 colours for the picture (see TGifColors).
  void Assign(const vcl::TBitmap& src, vcl::TPixelFormat format = vcl::TPixelFormat::pf24bit);
  void Assign(const g32::TBitmap32& src, vcl::TPixelFormat format = vcl::TPixelFormat::pf24bit);
  // Opaque colours; transparent pixels come out black.
  void AssignTo(vcl::TBitmap& dst) const { picture_.AssignTo(dst); }
  void AssignTo(g32::TBitmap32& dst) const { dst.CopyPixels(picture_); }

  TGifColors Colors() const { return colors_; }
  const g32::TBitmap32& Bitmap() const { return picture_; }

 private:
  g32::TBitmap32 picture_;
  TGifColors colors_ = TGifColors::kAuto;
};

TGifColors GifColorsFor(vcl::TPixelFormat format);

}  // namespace imagepack
