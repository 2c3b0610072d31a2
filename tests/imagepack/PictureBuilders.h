// Small, independent writers of picture files for the reader tests: each
// lays the bytes out field by field, so a test states exactly what the file
// holds. Also used by the fuzz corpus generator.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace lvxtest {

using Bytes = std::vector<uint8_t>;

inline void Put8(Bytes& b, uint8_t v) { b.push_back(v); }
inline void Put16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, uint16_t(v));
  Put16(b, uint16_t(v >> 16));
}
inline void PutBE32(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v >> 24));
  b.push_back(uint8_t(v >> 16));
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}
inline void Set32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
inline void Set16(Bytes& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// Broken files from good ones: the first n bytes, bytes overwritten at a
// place, and noise.
inline Bytes Cut(Bytes b, size_t n) {
  b.resize(std::min(n, b.size()));
  return b;
}
inline Bytes Patch(Bytes b, size_t at, std::initializer_list<uint8_t> v) {
  for (uint8_t x : v) b.at(at++) = x;
  return b;
}
inline Bytes Garbage(size_t n, uint32_t seed) {
  Bytes g(n);
  for (auto& c : g) c = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
  return g;
}

// ---- BMP --------------------------------------------------------------------
// Rows are given in file order, each without padding; the builder pads them.
struct BmpSpec {
  uint32_t headerSize = 40;
  int32_t width = 1, height = 1;  // negative height: top-down
  uint16_t bpp = 24;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> palette{};  // 0xRRGGBB
  std::vector<uint32_t> masks{};  // after a 40-byte header, or inside a V4/V5 header
  std::vector<Bytes> rows{};  // uncompressed rows in file order
  Bytes rle{};  // compressed data instead of rows
};

inline Bytes DibInfo(const BmpSpec& s, uint32_t imageBytes) {
  Bytes b;
  if (s.headerSize == 12) {
    Put32(b, 12);
    Put16(b, uint16_t(s.width));
    Put16(b, uint16_t(s.height));
    Put16(b, 1);
    Put16(b, s.bpp);
    for (uint32_t c : s.palette) {
      Put8(b, uint8_t(c));
      Put8(b, uint8_t(c >> 8));
      Put8(b, uint8_t(c >> 16));
    }
    return b;
  }
  Put32(b, s.headerSize);
  Put32(b, uint32_t(s.width));
  Put32(b, uint32_t(s.height));
  Put16(b, 1);
  Put16(b, s.bpp);
  Put32(b, s.compression);
  Put32(b, imageBytes);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, s.colorsUsed);
  Put32(b, 0);
  if (s.headerSize > 40) {
    for (size_t i = 0; i < 4; ++i) Put32(b, i < s.masks.size() ? s.masks[i] : 0);
    while (b.size() < s.headerSize) Put8(b, 0);
  } else {
    for (uint32_t m : s.masks) Put32(b, m);
  }
  for (uint32_t c : s.palette) Put32(b, c & 0xFFFFFF);
  return b;
}

inline Bytes DibPixels(const BmpSpec& s) {
  if (!s.rle.empty()) return s.rle;
  Bytes px;
  for (const Bytes& r : s.rows) {
    Append(px, r);
    while (px.size() % 4) Put8(px, 0);
  }
  return px;
}

inline Bytes BuildBmp(const BmpSpec& s) {
  const Bytes px = DibPixels(s);
  const Bytes info = DibInfo(s, uint32_t(px.size()));
  Bytes b;
  Put8(b, 'B');
  Put8(b, 'M');
  Put32(b, uint32_t(14 + info.size() + px.size()));
  Put32(b, 0);
  Put32(b, uint32_t(14 + info.size()));
  Append(b, info);
  Append(b, px);
  return b;
}

// A packed DIB (BITMAPINFO and pixels), as icons and metafiles hold them.
inline Bytes BuildDib(const BmpSpec& s) {
  const Bytes px = DibPixels(s);
  Bytes b = DibInfo(s, uint32_t(px.size()));
  Append(b, px);
  return b;
}

// ---- PNG --------------------------------------------------------------------
inline void PngChunk(Bytes& b, const char* type, const Bytes& data) {
  PutBE32(b, uint32_t(data.size()));
  const size_t start = b.size();
  b.insert(b.end(), type, type + 4);
  Append(b, data);
  PutBE32(b, uint32_t(crc32(0, b.data() + start, uInt(b.size() - start))));
}

// Raw scanlines (each starting with its filter byte) compressed into one IDAT.
inline Bytes BuildPng(uint32_t w, uint32_t h, uint8_t depth, uint8_t colorType, const Bytes& scanlines,
                      const Bytes& plte = {}, const Bytes& trns = {}, uint8_t interlace = 0) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBE32(ihdr, w);
  PutBE32(ihdr, h);
  ihdr.push_back(depth);
  ihdr.push_back(colorType);
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(interlace);
  PngChunk(b, "IHDR", ihdr);
  if (!plte.empty()) PngChunk(b, "PLTE", plte);
  if (!trns.empty()) PngChunk(b, "tRNS", trns);
  uLongf size = compressBound(uLong(scanlines.size()));
  Bytes z(size);
  compress2(z.data(), &size, scanlines.data(), uLong(scanlines.size()), 9);
  z.resize(size);
  PngChunk(b, "IDAT", z);
  PngChunk(b, "IEND", {});
  return b;
}

// ---- EXIF and TIFF ----------------------------------------------------------
// A TIFF structure in either byte order, built entry by entry: the header,
// one directory (entries as given, in order) and the data that follows it.
class TiffBlock {
 public:
  explicit TiffBlock(bool bigEndian) : big_(bigEndian) {}
  void U16(Bytes& b, uint16_t v) const {
    if (big_) {
      b.push_back(uint8_t(v >> 8));
      b.push_back(uint8_t(v));
    } else {
      Put16(b, v);
    }
  }
  void U32(Bytes& b, uint32_t v) const {
    if (big_) PutBE32(b, v);
    else Put32(b, v);
  }
  // An entry of one SHORT or one LONG held in the entry itself.
  TiffBlock& Short(uint16_t tag, uint16_t v) {
    Bytes f;
    U16(f, v);
    U16(f, 0);
    return Entry(tag, 3, 1, f);
  }
  TiffBlock& Long(uint16_t tag, uint32_t v) {
    Bytes f;
    U32(f, v);
    return Entry(tag, 4, 1, f);
  }
  // An entry whose values are stored after the directory (its offset is
  // filled in by Build); data holds the values in this block's byte order.
  TiffBlock& Outside(uint16_t tag, uint16_t type, uint32_t count, const Bytes& data) {
    entries_.push_back({tag, type, count, {}, data});
    return *this;
  }
  TiffBlock& Entry(uint16_t tag, uint16_t type, uint32_t count, const Bytes& field) {
    entries_.push_back({tag, type, count, field, {}});
    return *this;
  }
  // The whole block, its outside data after the directory.
  Bytes Build() const {
    Bytes b;
    b.push_back(big_ ? 'M' : 'I');
    b.push_back(big_ ? 'M' : 'I');
    U16(b, 42);
    U32(b, 8);
    U16(b, uint16_t(entries_.size()));
    uint32_t data = uint32_t(8 + 2 + 12 * entries_.size() + 4);
    for (const Entry_& e : entries_) {
      U16(b, e.tag);
      U16(b, e.type);
      U32(b, e.count);
      if (e.outside.empty()) {
        Append(b, e.field);
      } else {
        U32(b, data);
        data += uint32_t(e.outside.size() + (e.outside.size() & 1));
      }
    }
    U32(b, 0);  // no next directory
    for (const Entry_& e : entries_)
      if (!e.outside.empty()) {
        Append(b, e.outside);
        if (e.outside.size() & 1) b.push_back(0);
      }
    return b;
  }

 private:
  struct Entry_ {
    uint16_t tag, type;
    uint32_t count;
    Bytes field, outside;
  };
  bool big_;
  std::vector<Entry_> entries_;
};

// A JPEG with an APP1 segment put right after its start marker: "Exif\0\0"
// and the given TIFF block (or any other bytes).
inline Bytes WithApp1(const Bytes& jpeg, const Bytes& body) {
  Bytes seg = {0xFF, 0xE1, uint8_t((body.size() + 2) >> 8), uint8_t(body.size() + 2)};
  Append(seg, body);
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  Append(out, seg);
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}
inline Bytes ExifBody(const Bytes& tiff) {
  Bytes b = {'E', 'x', 'i', 'f', 0, 0};
  Append(b, tiff);
  return b;
}
// The camera's usual block: a few other entries around the orientation.
inline Bytes CameraExif(uint16_t orientation, bool bigEndian) {
  TiffBlock t(bigEndian);
  Bytes make = {'L', 'v', 'x', 0};
  t.Outside(0x010F, 2, 4, make).Short(0x0112, orientation).Long(0x8769, 0);
  return ExifBody(t.Build());
}

// An uncompressed 8-bit RGB TIFF of one strip; rgb holds the rows in file
// order, three bytes a pixel.
inline Bytes BuildRgbTiff(uint32_t w, uint32_t h, const Bytes& rgb, uint16_t orientation, bool bigEndian = false) {
  TiffBlock t(bigEndian);
  Bytes bits;
  for (int i = 0; i < 3; ++i) t.U16(bits, 8);
  t.Long(256, w).Long(257, h).Outside(258, 3, 3, bits).Short(259, 1).Short(262, 2);
  t.Long(273, 0).Short(274, orientation).Short(277, 3).Long(278, h).Long(279, uint32_t(rgb.size()));
  Bytes b = t.Build();
  const uint32_t at = uint32_t(b.size());
  Append(b, rgb);
  // The strip's offset, entry 5 (tag 273), now that the directory's size is known.
  const size_t field = 8 + 2 + 12 * 5 + 8;
  Bytes v;
  t.U32(v, at);
  std::copy(v.begin(), v.end(), b.begin() + long(field));
  return b;
}

// ---- EMF --------------------------------------------------------------------
// A reference device of 4 pixels per millimetre, so a frame of W x H pixels
// is 25 * W x 25 * H hundredths of a millimetre and, in MM_TEXT, one logical
// unit is one picture pixel.
class EmfBuilder {
 public:
  EmfBuilder(int widthPx, int heightPx, int handles = 8) {
    Put32(b_, 1);
    Put32(b_, 88);
    for (int v : {0, 0, widthPx - 1, heightPx - 1}) Put32(b_, uint32_t(v));  // bounds
    for (int v : {0, 0, widthPx * 25, heightPx * 25}) Put32(b_, uint32_t(v));  // frame, 0.01 mm
    Put32(b_, 0x464D4520);
    Put32(b_, 0x10000);
    Put32(b_, 0);  // nBytes, fixed at the end
    Put32(b_, 0);  // nRecords
    Put16(b_, uint16_t(handles));
    Put16(b_, 0);
    Put32(b_, 0);
    Put32(b_, 0);
    Put32(b_, 0);
    Put32(b_, 400);  // device pixels
    Put32(b_, 400);
    Put32(b_, 100);  // millimetres
    Put32(b_, 100);
    records_ = 1;
  }
  // A record of 32-bit fields.
  EmfBuilder& Rec(uint32_t type, std::initializer_list<int32_t> fields) {
    Bytes payload;
    for (int32_t f : fields) Put32(payload, uint32_t(f));
    return Raw(type, payload);
  }
  EmfBuilder& Raw(uint32_t type, const Bytes& payload) {
    Put32(b_, type);
    Put32(b_, uint32_t(8 + payload.size()));
    Append(b_, payload);
    ++records_;
    return *this;
  }
  Bytes Finish() {
    Rec(14, {0, 16, 20});  // EMR_EOF: no palette
    Set32(b_, 48, uint32_t(b_.size()));
    Set32(b_, 52, records_);
    return b_;
  }

 private:
  Bytes b_;
  uint32_t records_ = 0;
};

// ---- WMF --------------------------------------------------------------------
class WmfBuilder {
 public:
  // Placeable: the bounding box in logical units and the units per inch.
  WmfBuilder(bool placeable, int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t inch,
             uint16_t objects = 8)
      : placeable_(placeable) {
    if (placeable) {
      Put32(b_, 0x9AC6CDD7u);
      Put16(b_, 0);
      Put16(b_, uint16_t(left));
      Put16(b_, uint16_t(top));
      Put16(b_, uint16_t(right));
      Put16(b_, uint16_t(bottom));
      Put16(b_, inch);
      Put32(b_, 0);
      uint16_t sum = 0;
      for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(b_[i] | (b_[i + 1] << 8));
      Put16(b_, sum);
    }
    headerAt_ = b_.size();
    Put16(b_, 1);
    Put16(b_, 9);
    Put16(b_, 0x0300);
    Put32(b_, 0);  // size in words, fixed at the end
    Put16(b_, objects);
    Put32(b_, 0);  // largest record
    Put16(b_, 0);
  }
  WmfBuilder& Rec(uint16_t function, std::initializer_list<int16_t> words) {
    Bytes payload;
    for (int16_t w : words) Put16(payload, uint16_t(w));
    return Raw(function, payload);
  }
  WmfBuilder& Raw(uint16_t function, Bytes payload) {
    if (payload.size() % 2) payload.push_back(0);
    const uint32_t words = uint32_t(3 + payload.size() / 2);
    Put32(b_, words);
    Put16(b_, function);
    Append(b_, payload);
    maxRecord_ = std::max(maxRecord_, words);
    return *this;
  }
  Bytes Finish() {
    Rec(0x0000, {});
    Set32(b_, headerAt_ + 6, uint32_t((b_.size() - headerAt_) / 2));
    Set32(b_, headerAt_ + 12, maxRecord_);
    return b_;
  }

 private:
  Bytes b_;
  bool placeable_;
  size_t headerAt_ = 0;
  uint32_t maxRecord_ = 0;
};

}  // namespace lvxtest
