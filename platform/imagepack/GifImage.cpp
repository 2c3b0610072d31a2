/*
 * Keeps one picture together with the colour depth it is to be written at: both Assign overloads
 * replace the two as a pair, and SaveToFile hands both to the GIF writer.
 */
#include "platform/imagepack/GifImage.h"

namespace imagepack {

TGifColors GifColorsFor(vcl::TPixelFormat format) {
  switch (format) {
    case vcl::TPixelFormat::pf1bit: return TGifColors::k2;
    case vcl::TPixelFormat::pf4bit: return TGifColors::k16;
    case vcl::TPixelFormat::pf8bit: return TGifColors::k256;
    default: return TGifColors::kAuto;
  }
}

// Loading replaces the picture alone; colors_ keeps its value from the last Assign, or kAuto.
void TGIFImage::LoadFromFile(const QString& fileName) { LoadPictureAs(fileName, TPictureFormat::Gif, picture_); }

void TGIFImage::SaveToFile(const QString& fileName) const { SaveGif(fileName, picture_, colors_); }

void TGIFImage::Assign(const vcl::TBitmap& src, vcl::TPixelFormat format) {
  picture_.Assign(src);
  colors_ = GifColorsFor(format);
}

void TGIFImage::Assign(const g32::TBitmap32& src, vcl::TPixelFormat format) {
  picture_.CopyPixels(src);
  colors_ = GifColorsFor(format);
}

}  // namespace imagepack
