// BMP files and packed DIBs: our own reader (1, 4, 8, 16, 24 and 32 bits;
// BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS, RLE8, RLE4; bottom-up and
// top-down; OS/2 and Windows headers up to version 5) and writer (24 and
// 32 bits, BITMAPINFOHEADER).
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

namespace detail {

namespace {

// Turns BMP files and packed DIBs into 32-bit pictures and writes pictures back as uncompressed
// BMP. Both reading entry points end in DecodeDibParts, which parses the header, then the colour
// table, then picks a pixel path: RLE, palette, 24 bits, plain 32 bits or masks. The order
// matters, because the end of the masks fixes where the colour table starts, and the end of the
// table fixes where the pixels of a packed DIB start. Decoding fills a local picture that reaches
// the caller's bitmap only once complete, so an exception leaves that bitmap as it was. Writing
// goes through one row encoder shared by both source types.
constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiJpeg = 4, kBiPng = 5,
                   kBiAlphaBitfields = 6;

[[noreturn]] void Damaged(const char* format, const std::string& what) { FailDamaged(format, what); }
// what: the feature in the accusative ("kompresi (...)").
[[noreturn]] void Unsupported(const char* format, const std::string& what) {
  Fail(std::string("Soubor ") + format + " má nepodporovanou " + what + ".");
}
// Picks the Czech plural by number: 1 bit, 2 to 4 bity, otherwise bitů (0, 5, 16).
std::string Bits(int n) { return std::to_string(n) + (n == 1 ? " bit" : n >= 2 && n <= 4 ? " bity" : " bitů"); }

// An RLE picture may skip pixels (end of line, delta, end of bitmap), so its
// size is not bound by its data; no sensible writer needs more than this
// many pixels per byte of RLE data.
constexpr int64_t kRlePixelsPerByte = 256;

// One colour channel of a masked pixel. Set must run before Get; a zero mask leaves bits at 0,
// which Get relies on.
struct TChannel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  std::vector<uint8_t> scale;  // value -> 0..255, for up to 16 bits

  void Set(uint32_t m, const char* fmt) {
    mask = m;
    if (m == 0) return;
    shift = std::countr_zero(m);
    bits = std::popcount(m);
    // Shifted down, a contiguous mask of n bits equals 2^n - 1: 0x7C00 gives shift 10, 5 bits and
    // 31. A mask with a gap, such as 0x5000, gives 5 instead of 3 and is refused. The 32-bit case
    // stands apart because shifting a 32-bit value by 32 is undefined.
    if ((m >> shift) != (bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1)))
      Damaged(fmt, "barevné masky nejsou souvislé");
    if (bits <= 16) {
      const uint32_t max = (1u << bits) - 1;
      scale.resize(max + 1);
      // Adding max / 2 rounds to nearest, so both ends map exactly to 0 and 255. With 5 bits, 16
      // becomes (16 * 255 + 15) / 31 = 132. Even at 16 bits the product stays below 2^32.
      for (uint32_t v = 0; v <= max; ++v) scale[v] = static_cast<uint8_t>((v * 255u + max / 2) / max);
    }
  }
  uint32_t Get(uint32_t px) const {
    if (bits == 0) return 0;  // a channel without a mask is black
    uint32_t v = (px & mask) >> shift;
    if (bits <= 16) return scale[v];
    // Channels wider than 16 bits get no table, which would be too large; their top eight bits are
    // taken instead.
    return v >> (bits - 8);
  }
};

// The header fields in one form for the kinds of header accepted. After ParseHeader the width and
// height are positive and the row direction is held in topDown alone.
struct TDibHeader {
  uint32_t headerSize = 0;
  int64_t width = 0, height = 0;
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = kBiRgb;
  uint32_t colorsUsed = 0;
  bool core = false;  // OS/2 1.x: 3-byte colour table entries
  // Red, green, blue, alpha; meaningful only when hasMasks is set.
  uint32_t masks[4] = {0, 0, 0, 0};
  bool hasMasks = false;
  size_t masksEnd = 0;  // end of header plus masks that follow it
};

// Reads the header and refuses combinations the decoder has no path for, so the code after it need
// not check depth against compression again. info must start at the header's size field.
TDibHeader ParseHeader(TByteSpan info, const char* fmt) {
  TDibHeader h;
  if (info.size() < 12) Damaged(fmt, "hlavička je neúplná");
  const uint8_t* p = info.data();
  h.headerSize = Le32(p);
  // The 12-byte header has unsigned 16-bit dimensions and no compression or colour count, so those
  // keep their defaults and its rows are bottom-up.
  if (h.headerSize == 12) {
    h.core = true;
    h.width = Le16(p + 4);
    h.height = Le16(p + 6);
    h.bpp = Le16(p + 10);
  } else {
    // Sixteen bytes is the least that holds the size, width, height and bit depth read below.
    if (h.headerSize < 16 || h.headerSize > 4096) Damaged(fmt, "hlavička má neznámou velikost");
    if (info.size() < h.headerSize) Damaged(fmt, "hlavička je neúplná");
    h.width = LeI32(p + 4);
    h.height = LeI32(p + 8);
    h.bpp = Le16(p + 14);
    // Shorter headers end before these fields; the defaults then mean uncompressed and a full
    // colour table.
    if (h.headerSize >= 20) h.compression = Le32(p + 16);
    if (h.headerSize >= 36) h.colorsUsed = Le32(p + 32);
    // OS/2 2.x headers use 3 and 4 for Huffman and RLE24.
    if (h.headerSize == 64 && (h.compression == 3 || h.compression == 4))
      Unsupported(fmt, "kompresi (OS/2 Huffman nebo RLE24)");
  }
  h.masksEnd = h.headerSize;
  // A negative height marks top-down rows: -480 becomes 480 with topDown set. The 64-bit field
  // lets even -2^31 be negated without overflow.
  if (h.height < 0) {
    h.topDown = true;
    h.height = -h.height;
  }
  if (h.width <= 0 || h.height <= 0)
    Damaged(fmt, "neplatný rozměr " + std::to_string(h.width) + " x " + std::to_string(h.height));

  switch (h.compression) {
    case kBiRgb:
      if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
        Unsupported(fmt, "barevnou hloubku (" + Bits(h.bpp) + " na bod)");
      break;
    case kBiRle8:
      if (h.bpp != 8) Damaged(fmt, "komprese RLE8 vyžaduje 8 bitů na bod");
      break;
    case kBiRle4:
      if (h.bpp != 4) Damaged(fmt, "komprese RLE4 vyžaduje 4 bity na bod");
      break;
    case kBiBitfields:
    case kBiAlphaBitfields:
      if (h.bpp != 16 && h.bpp != 32) Damaged(fmt, "barevné masky vyžadují 16 nebo 32 bitů na bod");
      break;
    case kBiJpeg:
    case kBiPng:
      Unsupported(fmt, "kompresi (vložený JPEG nebo PNG)");
    default:
      Unsupported(fmt, "kompresi (" + std::to_string(h.compression) + ")");
  }
  if ((h.compression == kBiRle8 || h.compression == kBiRle4) && h.topDown)
    Damaged(fmt, "komprimovaný obrázek nemůže být uložen shora dolů");

  if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
    const int count = h.compression == kBiAlphaBitfields ? 4 : 3;
    // Headers of 52 bytes (three masks) or 56 bytes (four) hold the masks inside, at offset 40.
    // With a shorter one, such as 40 bytes, they follow the header, and masksEnd moves to 52 or 56
    // so that the colour table is looked for after them.
    if (h.headerSize >= 40 + 4u * count) {
      for (int i = 0; i < count; ++i) h.masks[i] = Le32(p + 40 + 4 * i);
      // A header this long has an alpha mask field even when the compression names only three
      // masks.
      if (h.headerSize >= 56) h.masks[3] = Le32(p + 52);
    } else {
      if (info.size() < h.headerSize + 4u * count) Damaged(fmt, "chybí barevné masky");
      for (int i = 0; i < count; ++i) h.masks[i] = Le32(p + h.headerSize + 4 * i);
      h.masksEnd = h.headerSize + 4u * count;
    }
    h.hasMasks = true;
  }
  return h;
}

// The colour table: as many entries as the header names (all 2^bpp when it
// names none), cut to what lies in the info span when the pixels' position
// is known separately (a BMP file whose offset leaves less room).
std::vector<g32::TColor32> ReadPalette(const TDibHeader& h, TByteSpan info, bool packed, size_t* end,
                                       const char* fmt) {
  // Stays empty above 8 bits per pixel, but the table's length is still worked out, since a packed
  // DIB's pixels begin after it.
  std::vector<g32::TColor32> pal;
  const size_t entry = h.core ? 3 : 4;
  uint64_t count = h.colorsUsed;
  if (h.bpp <= 8) {
    const uint64_t full = uint64_t(1) << h.bpp;
    // A count above 2^bpp is cut as well, because no index could reach the surplus entries.
    if (count == 0 || count > full) count = full;
  } else if (count > 256) {
    count = 0;  // an optional table for colour optimisation; not used
  }
  const size_t start = h.masksEnd;
  // Whole entries that fit after the masks. If a 256-colour BMP leaves 64 bytes there, room is 16;
  // the table is cut to 16 colours and a pixel using index 16 or more is refused when decoded.
  uint64_t room = info.size() > start ? (info.size() - start) / entry : 0;
  if (count > room) {
    // A packed DIB cannot have its table cut, as the start of the pixels is computed from its
    // length.
    if (packed || h.bpp > 8) Damaged(fmt, "tabulka barev je neúplná");
    count = room;
  }
  *end = start + static_cast<size_t>(count) * entry;
  if (h.bpp > 8) return pal;
  if (count == 0) Damaged(fmt, "chybí tabulka barev");
  pal.resize(static_cast<size_t>(count));
  const uint8_t* q = info.data() + start;
  for (size_t i = 0; i < pal.size(); ++i, q += entry)
    pal[i] = 0xFF000000u | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
  return pal;
}

[[noreturn]] void BadIndex(const char* fmt) { Damaged(fmt, "bod odkazuje na barvu, která v tabulce barev chybí"); }

// Expands one row of 1, 4 or 8 bits through the palette. It checks indices against the palette,
// which may be shorter than 2^bpp, but not the length of src; the caller must have checked that
// first.
void DecodeIndexedRow(const uint8_t* src, int width, int bpp, const std::vector<g32::TColor32>& pal,
                      g32::TColor32* out, const char* fmt) {
  const size_t n = pal.size();
  if (bpp == 8) {
    for (int x = 0; x < width; ++x) {
      uint8_t i = src[x];
      if (i >= n) BadIndex(fmt);
      out[x] = pal[i];
    }
  } else if (bpp == 4) {
    for (int x = 0; x < width; ++x) {
      // The high half of a byte is the left pixel: 0xA3 gives 10, then 3.
      uint8_t i = (x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4);
      if (i >= n) BadIndex(fmt);
      out[x] = pal[i];
    }
  } else {
    for (int x = 0; x < width; ++x) {
      // The top bit is the leftmost pixel, so 0x80 gives index 1 followed by seven zeros.
      uint8_t i = (src[x >> 3] >> (7 - (x & 7))) & 1;
      if (i >= n) BadIndex(fmt);
      out[x] = pal[i];
    }
  }
}

// Decodes RLE8 / RLE4 data into picture (already sized, bottom-up rows).
void DecodeRle(TByteSpan data, bool rle4, const std::vector<g32::TColor32>& pal, g32::TBitmap32& picture,
               const char* fmt) {
  const int w = picture.Width(), h = picture.Height();
  // Pixels that the data skips are never written later, so they stay opaque black.
  std::fill(picture.Bits(), picture.Bits() + picture.PixelCount(), 0xFF000000u);
  const size_t n = data.size();
  const uint8_t* d = data.data();
  size_t pos = 0;
  int x = 0, row = 0;  // row counts from the bottom
  // Writes one pixel and moves right. Pixels past the right edge are dropped, though their index
  // is still checked. Callers run needRow first, since row == h would ask for scan line -1.
  auto put = [&](uint8_t index) {
    if (index >= pal.size()) BadIndex(fmt);
    if (x < w) picture.ScanLine(h - 1 - row)[x] = pal[index];
    ++x;
  };
  auto needRow = [&] {
    if (row >= h) Damaged(fmt, "data RLE přesahují poslední řádek");
  };
  for (;;) {
    // Commands are two bytes long. Running out of data is accepted only when all rows have been
    // closed by end-of-line marks or deltas.
    if (pos + 2 > n) {
      if (row >= h) return;  // every row ended; the end-of-bitmap mark is missing
      Damaged(fmt, "data RLE jsou neúplná");
    }
    const uint8_t count = d[pos], value = d[pos + 1];
    pos += 2;
    if (count > 0) {
      needRow();
      if (rle4) {
        // The two halves of the byte alternate: count 5 with value 0x12 gives 1, 2, 1, 2, 1.
        for (int i = 0; i < count; ++i) put((i & 1) ? (value & 0x0F) : (value >> 4));
      } else {
        for (int i = 0; i < count; ++i) put(value);
      }
    } else if (value == 0) {  // end of line
      needRow();
      x = 0;
      ++row;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      if (pos + 2 > n) Damaged(fmt, "data RLE jsou neúplná");
      x += d[pos];
      row += d[pos + 1];
      pos += 2;
      // Landing exactly at the start of row h is allowed, as it only means the picture is
      // finished; any pixel run after it fails in needRow.
      if (row > h || (row == h && x > 0)) Damaged(fmt, "data RLE přesahují poslední řádek");
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      needRow();
      // In RLE4 two pixels share a byte: 5 pixels take 3 bytes, padded to 4. The padding must be
      // skipped too, or the next command would be read from the wrong byte.
      const size_t bytes = rle4 ? (value + 1u) / 2 : value;
      const size_t padded = (bytes + 1) & ~size_t(1);
      if (pos + padded > n) Damaged(fmt, "data RLE jsou neúplná");
      for (int i = 0; i < value; ++i) {
        uint8_t b = d[pos + (rle4 ? i / 2 : i)];
        put(rle4 ? ((i & 1) ? (b & 0x0F) : (b >> 4)) : b);
      }
      pos += padded;
    }
  }
}

}  // namespace

// Decodes in the order header, colour table, size checks, allocation, pixels. Failures are thrown,
// and picture may then be partly filled, so callers pass a temporary one.
TDibLayout DecodeDibParts(TByteSpan info, TByteSpan bits, bool packed, const TDibOptions& options,
                          g32::TBitmap32& picture) {
  const char* fmt = options.format;
  TDibHeader h = ParseHeader(info, fmt);
  // An icon header of height 64 describes a picture of 32 rows. Halving comes before the size
  // checks so that they measure only the picture's own rows.
  if (options.halfHeight) {
    if (h.height < 2) Damaged(fmt, "obrázek nemá žádné řádky");
    h.height /= 2;
  }
  size_t paletteEnd = 0;
  std::vector<g32::TColor32> pal = ReadPalette(h, info, packed, &paletteEnd, fmt);
  // ReadPalette has checked that the table fits, so paletteEnd is at most info.size() and subspan
  // stays in range.
  if (packed) bits = info.subspan(paletteEnd);

  TDibLayout layout;
  layout.bpp = h.bpp;
  layout.compression = h.compression;
  layout.topDown = h.topDown;
  layout.infoSize = paletteEnd;
  // Must precede the narrowing to int: a stored height of -2^31 has become 2^31, one more than int
  // can hold.
  if (h.width > 0x7FFFFFFF || h.height > 0x7FFFFFFF) Fail("Obrázek je příliš velký.");
  const int w = static_cast<int>(h.width), ht = static_cast<int>(h.height);
  layout.width = w;
  layout.height = ht;
  g32::CheckBitmapSize(w, ht);  // also keeps the size arithmetic below in range

  if (h.compression == kBiRle8 || h.compression == kBiRle4) {
    // RLE data gives no exact size, so the claimed pixels are limited by the data length: 100
    // bytes allow at most 25600 pixels.
    AllocatePicture(picture, w, ht, static_cast<int64_t>(bits.size()) * kRlePixelsPerByte, fmt);
    DecodeRle(bits, h.compression == kBiRle4, pal, picture, fmt);
    return layout;
  }

  // Rows are padded to 4 bytes. At 24 bits a width of 5 uses 15 bytes in a row of 16, so three
  // rows need at least 2 * 16 + 15 = 47 bytes. The row readers below do no bounds checks of their
  // own and depend on this test.
  const int64_t rowBytes = DibRowBytes(w, h.bpp);
  const int64_t lastRow = (int64_t(w) * h.bpp + 7) / 8;  // the last row may lack its padding
  if (static_cast<int64_t>(bits.size()) < rowBytes * (ht - 1) + lastRow) {
    // Refused before allocating: the data cannot hold the claimed size.
    Damaged(fmt, "udává " + std::to_string(w) + " x " + std::to_string(ht) +
                     " bodů, ale jeho obrazová data jsou neúplná");
  }
  // Colour masks of 16 bits (5-5-5 when none are given) and masked 32 bits,
  // checked before anything is allocated.
  TChannel ch[4];
  const bool masked = h.bpp == 16 || (h.bpp == 32 && h.hasMasks);
  if (masked) {
    uint32_t m[4] = {0x7C00, 0x03E0, 0x001F, 0};
    if (h.hasMasks) std::copy(h.masks, h.masks + 4, m);
    // A 16-bit pixel has no upper half, so mask bits above 15 are dropped before the check for
    // gaps.
    for (int i = 0; i < 4; ++i) ch[i].Set(h.bpp == 16 ? m[i] & 0xFFFF : m[i], fmt);
  }
  // No pixel limit is needed here, because the data has already been found long enough for the
  // claimed size.
  AllocatePicture(picture, w, ht, INT64_MAX, fmt);

  // Turns a picture row, counted from the top, into its place in the data; in a bottom-up picture
  // of 10 rows, row 0 is stored as row 9.
  auto srcRow = [&](int y) -> const uint8_t* {
    const int fileRow = h.topDown ? y : ht - 1 - y;
    return bits.data() + fileRow * rowBytes;
  };

  if (h.bpp <= 8) {
    for (int y = 0; y < ht; ++y) DecodeIndexedRow(srcRow(y), w, h.bpp, pal, picture.ScanLine(y), fmt);
    return layout;
  }
  if (h.bpp == 24) {
    for (int y = 0; y < ht; ++y) {
      const uint8_t* s = srcRow(y);
      g32::TColor32* o = picture.ScanLine(y);
      for (int x = 0; x < w; ++x, s += 3) o[x] = 0xFF000000u | (uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0];
    }
    return layout;
  }
  if (h.bpp == 32 && !h.hasMasks) {
    // Collects the bits of all pixels, so its top byte is zero only if every fourth byte is zero.
    // A single non-zero one keeps the alpha of the whole picture as stored.
    uint32_t alphaOr = 0;
    for (int y = 0; y < ht; ++y) {
      g32::TColor32* o = picture.ScanLine(y);
      // The stored order blue, green, red, alpha is already that of a TColor32 in memory, so rows
      // are copied whole; the copy leaves out nothing, as 32-bit rows have no padding.
      std::memcpy(o, srcRow(y), size_t(w) * 4);
      if (!options.alpha32) {
        for (int x = 0; x < w; ++x) o[x] |= 0xFF000000u;
      } else if (options.opaqueWhenAllZeroAlpha) {
        for (int x = 0; x < w; ++x) alphaOr |= o[x];
      }
    }
    if (options.alpha32 && options.opaqueWhenAllZeroAlpha && (alphaOr >> 24) == 0) {
      g32::TColor32* o = picture.Bits();
      for (int64_t i = 0, n = picture.PixelCount(); i < n; ++i) o[i] |= 0xFF000000u;
    }
    return layout;
  }

  // Without an alpha mask, or when the caller wants no alpha, pixels are opaque; asking the empty
  // channel would give 0, fully transparent.
  const bool alpha = ch[3].mask != 0 && options.alpha32;
  for (int y = 0; y < ht; ++y) {
    const uint8_t* s = srcRow(y);
    g32::TColor32* o = picture.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      uint32_t px = h.bpp == 16 ? Le16(s + 2 * x) : Le32(s + 4 * x);
      uint32_t a = alpha ? ch[3].Get(px) : 255u;
      o[x] = (a << 24) | (ch[0].Get(px) << 16) | (ch[1].Get(px) << 8) | ch[2].Get(px);
    }
  }
  return layout;
}

}  // namespace detail

using namespace detail;

// Finds the pixels by the offset stored in the file header, so a gap between colour table and
// pixels does no harm.
void DecodeBmp(TByteSpan data, g32::TBitmap32& dst, TBmpAlpha alpha) {
  Guarded([&] {
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') FailNotPicture("BMP");
    if (data.size() < 14 + 12) Damaged("BMP", "hlavička je neúplná");
    const uint32_t offBits = Le32(data.data() + 10);
    // 26 is the file header plus the smallest DIB header. An offset equal to the file size passes
    // here, but leaves no pixel data and fails in decoding.
    if (offBits < 14 + 12 || offBits > data.size())
      Damaged("BMP", "obrazová data leží mimo soubor");
    TDibOptions options;
    options.opaqueWhenAllZeroAlpha = alpha == TBmpAlpha::kOpaqueWhenAllZero;
    g32::TBitmap32 picture;
    // The header, masks and colour table lie between the file header and the pixels.
    DecodeDibParts(data.subspan(14, offBits - 14), data.subspan(offBits), false, options, picture);
    // Comes last, so that an exception thrown while decoding never touches dst.
    CommitPicture(dst, std::move(picture));
  });
}

// With no file header there is no pixel offset, hence packed mode. The default options keep the
// fourth byte of 32-bit pixels as alpha, even when it is zero throughout.
void DecodeDib(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] {
    g32::TBitmap32 picture;
    DecodeDibParts(data, {}, true, TDibOptions{}, picture);
    CommitPicture(dst, std::move(picture));
  });
}

namespace {

// Writes a 54-byte header and then the rows. A 5 x 3 picture at 24 bits has rows of 16 bytes, so
// 48 bytes of pixels and a file of 102.
TBytes EncodeBmpRows(const TSourceRows& src, int bitsPerPixel) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32) Fail("Obrázek BMP lze uložit jen s 24 nebo 32 bity na bod.");
  const int64_t rowBytes = DibRowBytes(src.width, bitsPerPixel);
  const int64_t imageBytes = rowBytes * src.height;
  // The file and image sizes are stored in 32-bit fields, so a larger file could not be described.
  if (imageBytes + 54 > 0xFFFFFFFFll) Fail("Obrázek je pro soubor BMP příliš velký.");
  TBytes out;
  out.reserve(static_cast<size_t>(54 + imageBytes));
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(54 + imageBytes));
  Put32(out, 0);
  Put32(out, 54);
  // BITMAPINFOHEADER
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(src.width));
  // A positive height declares bottom-up rows, which the row loop must match.
  Put32(out, static_cast<uint32_t>(src.height));
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(bitsPerPixel));
  Put32(out, 0);  // BI_RGB
  Put32(out, static_cast<uint32_t>(imageBytes));
  // Resolution and colour counts stay zero, meaning unspecified and no colour table.
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  // Zero-filling here also sets the padding, which the row loop does not write.
  out.resize(static_cast<size_t>(54 + imageBytes), 0);
  uint8_t* base = out.data() + 54;
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* s = src.Row(y);
    // The top row goes last in the file.
    uint8_t* d = base + (src.height - 1 - y) * rowBytes;
    if (bitsPerPixel == src.bytesPerPixel * 8) {
      // Copies only the pixel bytes; rowBytes could run past the source row and would put stray
      // bytes in the padding.
      std::memcpy(d, s, size_t(src.width) * src.bytesPerPixel);
    } else if (bitsPerPixel == 24) {
      // Only a 4-byte source gets here, and its alpha byte is stepped over.
      for (int x = 0; x < src.width; ++x, s += 4, d += 3) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    } else {
      // A 3-byte source has no alpha, so the fourth byte is written as opaque.
      for (int x = 0; x < src.width; ++x, s += 3, d += 4) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
      }
    }
  }
  return out;
}

}  // namespace

TBytes EncodeBmp(const g32::TBitmap32& src, int bitsPerPixel) { return EncodeBmpRows(RowsOf(src), bitsPerPixel); }
TBytes EncodeBmp(const vcl::TBitmap& src) { return EncodeBmpRows(RowsOf(src), 24); }

}  // namespace imagepack
