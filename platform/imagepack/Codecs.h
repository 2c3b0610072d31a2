// Picture readers and writers: BMP, JPEG, PNG, TIFF, GIF, ICO and the two
// metafile formats (EMF, WMF), from and into TBitmap32 (and the 24-bit
// TBitmap for the writers).
//
// Every reader checks each size and dimension against the bytes it has
// before it allocates, refuses pictures over 2^28 pixels, and throws
// EPictureError with a message a user can read. A reader replaces its
// destination only when it succeeds; the destination keeps its drawing
// properties (master alpha, draw mode, stretch filter, outer colour) and
// its change handler.
//
// Every writer builds the file in memory and writes it through a temporary
// file in the same folder, renamed over the target when complete; a failed
// write leaves the target as it was and throws EPictureError.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>
#include <QSize>
#include <QString>

#include "platform/g32/Bitmap32.h"
#include "platform/vcl/Bitmap24.h"

namespace imagepack {

using TBytes = std::vector<uint8_t>;
using TByteSpan = std::span<const uint8_t>;

inline TByteSpan AsBytes(const QByteArray& a) {
  return TByteSpan(reinterpret_cast<const uint8_t*>(a.constData()), static_cast<size_t>(a.size()));
}

// The one exception type of the picture readers and writers.
class EPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TPictureFormat { Unknown, Bmp, Jpeg, Png, Gif, Tiff, Ico, Emf, Wmf };

// By the file name's extension, case-insensitive: .bmp .jpg .jpeg .png
// .gif .tif .tiff .ico .emf .wmf.
TPictureFormat FormatFromExtension(const QString& fileName);
const char* FormatName(TPictureFormat f);  // "BMP", "JPEG", ...

// ---- Files ------------------------------------------------------------------
// The whole content of a regular file (FIFOs, devices and folders are
// refused without being read).
TBytes ReadPictureFile(const QString& path);
// The same content in memory of its own that is not zero-filled first (a
// large file lands on huge pages and reads several times faster); for
// readers that only look at the bytes. Throws as ReadPictureFile.
class TFileContent {
 public:
  explicit TFileContent(const QString& path);
  TByteSpan Bytes() const { return TByteSpan(reinterpret_cast<const uint8_t*>(store_.data()), size_); }

 private:
  g32::TPixelStore store_;
  size_t size_ = 0;
};
// Writes bytes through a temporary file in the target's folder.
void WriteFileAtomically(const QString& path, TByteSpan bytes);

// ---- Reading ----------------------------------------------------------------
// A 32-bit BMP of the BI_RGB kind keeps its fourth byte as alpha. With
// kOpaqueWhenAllZero a file whose fourth bytes are all zero (a writer that
// leaves them unused) is read as opaque; the project file's layer blobs use
// kKeep so that a fully transparent layer stays transparent.
enum class TBmpAlpha { kKeep, kOpaqueWhenAllZero };

void DecodeBmp(TByteSpan data, g32::TBitmap32& dst, TBmpAlpha alpha = TBmpAlpha::kKeep);
// A packed DIB: BITMAPINFO (header, masks, colour table) followed by the pixels.
void DecodeDib(TByteSpan data, g32::TBitmap32& dst);
// A JPEG is turned upright by the orientation its EXIF block records.
void DecodeJpeg(TByteSpan data, g32::TBitmap32& dst);
// Decodes at 1/8, 1/4, 1/2 or full size: the largest reduction whose
// upright result is still at least minWidth x minHeight (both sides).
// fullSize, when given, receives the upright size of the whole picture.
void DecodeJpegScaled(TByteSpan data, int minWidth, int minHeight, g32::TBitmap32& dst, QSize* fullSize = nullptr);
void DecodePng(TByteSpan data, g32::TBitmap32& dst);
// A TIFF is turned upright by its Orientation field (1..8).
void DecodeTiff(TByteSpan data, g32::TBitmap32& dst);
// The first frame on the logical screen; the transparent colour of the
// frame's graphic control extension becomes alpha 0 (pixel 0x00000000),
// as does the screen outside the frame.
void DecodeGif(TByteSpan data, g32::TBitmap32& dst);
// The largest image of the icon (PNG entries and BMP entries with their mask).
void DecodeIco(TByteSpan data, g32::TBitmap32& dst);
// Metafiles are played onto a white picture of the metafile's frame size.
void DecodeEmf(TByteSpan data, g32::TBitmap32& dst);
void DecodeWmf(TByteSpan data, g32::TBitmap32& dst);
void DecodePicture(TByteSpan data, TPictureFormat format, g32::TBitmap32& dst);

// The message of a file that cannot be read: "Soubor „path“ nelze otevřít: "
// and the reason, its first letter made small.
std::string CannotOpenMessage(const QString& path, const std::string& reason);

// From a file, by its extension. Errors name the file.
void LoadPicture(const QString& path, g32::TBitmap32& dst);
// From a file in the given format, whatever its extension.
void LoadPictureAs(const QString& path, TPictureFormat format, g32::TBitmap32& dst);
void LoadJpegScaled(const QString& path, int minWidth, int minHeight, g32::TBitmap32& dst, QSize* fullSize = nullptr);

// ---- Orientation ------------------------------------------------------------
// Orientations are numbered as EXIF and TIFF number them: 1 upright, 2
// mirrored, 3 upside down, 4 mirrored upside down, 5 to 8 the same four
// lying on their side (5 mirrored along the diagonal, 6 to be turned
// clockwise, 7 mirrored along the other diagonal, 8 to be turned
// counter-clockwise).
// The orientation in a JPEG's EXIF block (the first APP1 segment that
// starts with "Exif\0\0"); 1 when there is none or it cannot be read.
int JpegOrientation(TByteSpan jpeg);
// The same from the TIFF structure of an EXIF block (what follows "Exif\0\0").
int ExifOrientation(TByteSpan block);
// Orientations 5 to 8: the upright picture's width is the stored height.
bool OrientationTransposes(int orientation);

// ---- Writing ----------------------------------------------------------------
// BMP: 14-byte file header, 40-byte BITMAPINFOHEADER, rows bottom-up. At 32
// bits the pixels are blue, green, red, alpha exactly as held (54 + 4*W*H
// bytes); at 24 bits the alpha is dropped.
TBytes EncodeBmp(const g32::TBitmap32& src, int bitsPerPixel = 32);
TBytes EncodeBmp(const vcl::TBitmap& src);  // 24 bits
// Baseline JPEG, quality 1..100 (clamped); from 90 up the colour is not subsampled.
TBytes EncodeJpeg(const g32::TBitmap32& src, int quality);
TBytes EncodeJpeg(const vcl::TBitmap& src, int quality);
// PNG: 24-bit RGB, or 32-bit RGBA when withAlpha.
TBytes EncodePng(const g32::TBitmap32& src, bool withAlpha = false);
TBytes EncodePng(const vcl::TBitmap& src);
// TIFF: 24-bit RGB, LZW with horizontal differencing.
TBytes EncodeTiff(const g32::TBitmap32& src);
TBytes EncodeTiff(const vcl::TBitmap& src);

// GIF colour depth:
//  k2     black and white (white where 0.299 R + 0.587 G + 0.114 B >= 127.5);
//  k16    the 16 standard colours, nearest colour;
//  k256   the picture's own colours when it has at most 256, else a fixed
//         palette (216-colour cube in steps of 51 plus 40 more greys), nearest colour;
//  kAuto  the picture's own colours when it has at most 256, else the best
//         256 colours found for the picture (adaptive palette, dithered).
// Alpha is not written: the GIF is opaque.
enum class TGifColors { k2, k16, k256, kAuto };
TBytes EncodeGif(const g32::TBitmap32& src, TGifColors colors);
TBytes EncodeGif(const vcl::TBitmap& src, TGifColors colors);

void SaveBmp(const QString& path, const g32::TBitmap32& src, int bitsPerPixel = 32);
void SaveBmp(const QString& path, const vcl::TBitmap& src);
void SaveJpeg(const QString& path, const g32::TBitmap32& src, int quality);
void SaveJpeg(const QString& path, const vcl::TBitmap& src, int quality);
void SavePng(const QString& path, const g32::TBitmap32& src, bool withAlpha = false);
void SavePng(const QString& path, const vcl::TBitmap& src);
void SaveTiff(const QString& path, const g32::TBitmap32& src);
void SaveTiff(const QString& path, const vcl::TBitmap& src);
void SaveGif(const QString& path, const g32::TBitmap32& src, TGifColors colors);
void SaveGif(const QString& path, const vcl::TBitmap& src, TGifColors colors);

// ---- Test hook --------------------------------------------------------------
// Called with the byte count before a reader allocates a picture or a
// working buffer of its own (the libraries' internal buffers are bounded by
// the same checks). Empty by default.
using TAllocationHook = std::function<void(int64_t bytes)>;
void SetAllocationHook(TAllocationHook hook);

}  // namespace imagepack
