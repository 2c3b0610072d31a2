// Pieces shared by the readers and writers of this folder (not for callers
// outside it).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/imagepack/Codecs.h"

namespace imagepack::detail {

[[noreturn]] void Fail(const std::string& message);

// The messages the readers and writers share; format is the kind of file
// ("BMP", "PNG", ...).
[[noreturn]] void FailNotPicture(const char* format);  // the bytes are no picture of the format
// A damaged file; what, when given, says what is wrong with it.
[[noreturn]] void FailDamaged(const char* format, const std::string& what = {});
// A header that claims more pixels than the file's data can describe.
[[noreturn]] void FailClaims(const char* format, int64_t width, int64_t height);
// A pixel whose index lies beyond the palette.
[[noreturn]] void FailMissingColour(const char* format);
[[noreturn]] void FailNoMemory();
[[noreturn]] void FailNoMemoryToWrite(const char* format);
[[noreturn]] void FailEmptyPicture();
[[noreturn]] void FailCannotWrite(const char* format);
[[noreturn]] void FailTooLargeFor(const char* format, int maxSide);

inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int16_t LeI16(const uint8_t* p) { return static_cast<int16_t>(Le16(p)); }
inline int32_t LeI32(const uint8_t* p) { return static_cast<int32_t>(Le32(p)); }
inline float LeF32(const uint8_t* p) {
  uint32_t u = Le32(p);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

inline void Put16(TBytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(TBytes& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

// Reports an allocation to the test hook.
void NoteAllocation(int64_t bytes);

// Makes bmp width x height (zero-filled) for a reader of the named format,
// after refusing more than 2^28 pixels and more than maxPixels, the most
// pixels that the data at hand can describe.
void AllocatePicture(g32::TBitmap32& bmp, int width, int height, int64_t maxPixels, const char* format);

// The stored picture turned upright by an orientation (1..8; any other
// value leaves it as it is).
void OrientPicture(g32::TBitmap32& picture, int orientation);

// Moves a finished picture into the caller's bitmap, keeping the caller's
// drawing properties and change handler, and reports the change.
void CommitPicture(g32::TBitmap32& dst, g32::TBitmap32&& picture);

// Runs a reader, turning size errors and memory exhaustion into EPictureError.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const EPictureError&) {
    throw;
  } catch (const g32::EBitmapSizeError& e) {
    throw EPictureError(std::string(e.what()) + ".");
  } catch (const std::bad_alloc&) {
    FailNoMemory();
  }
}

// The rows of a picture to be written: 4 bytes a pixel (blue, green, red,
// alpha: TBitmap32) or 3 (blue, green, red: the 24-bit TBitmap).
struct TSourceRows {
  const uint8_t* first = nullptr;
  ptrdiff_t stride = 0;
  int width = 0, height = 0;
  int bytesPerPixel = 4;
  const uint8_t* Row(int y) const { return first + y * stride; }
};
TSourceRows RowsOf(const g32::TBitmap32& b);
TSourceRows RowsOf(const vcl::TBitmap& b);

// A row converted to R, G, B (and A) bytes, for writers that need that order.
void RowToRgb(const TSourceRows& src, int y, uint8_t* out, bool withAlpha);

// ---- Packed DIBs, shared by BMP, ICO and the metafile players --------------
struct TDibOptions {
  // 32 bits, BI_RGB: keep the fourth byte as alpha (else opaque).
  bool alpha32 = true;
  bool opaqueWhenAllZeroAlpha = false;
  // For icons: the header's height counts the mask too; the picture is half.
  bool halfHeight = false;
  // The kind of file named in messages ("BMP", "ICO").
  const char* format = "BMP";
};

struct TDibLayout {
  int width = 0, height = 0;
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = 0;
  size_t infoSize = 0;  // header + masks + colour table
};

// Decodes a DIB whose BITMAPINFO is info and whose pixels are bits. For a
// packed DIB, bits may begin right after the colour table (pass the whole
// span as info and an empty bits span): the pixels start at infoSize.
// Returns the layout; picture receives the decoded pixels.
TDibLayout DecodeDibParts(TByteSpan info, TByteSpan bits, bool packed, const TDibOptions& options,
                          g32::TBitmap32& picture);

// Bytes of one uncompressed DIB row.
inline int64_t DibRowBytes(int64_t width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

}  // namespace imagepack::detail
