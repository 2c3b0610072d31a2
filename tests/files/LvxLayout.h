// Collage project files laid out field by field in the test, from the
// format's own description (not by the program's writer).
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/imagepack/PictureBuilders.h"

namespace lvxtest {

// A 32-bit BMP: 14-byte file header, 40-byte info header, rows bottom-up,
// blue, green, red, alpha. `argb` lists the pixels top row first.
inline Bytes Bmp32(int w, int h, const std::vector<uint32_t>& argb) {
  Bytes b;
  Put8(b, 'B');
  Put8(b, 'M');
  Put32(b, uint32_t(54 + 4 * w * h));  // file size
  Put32(b, 0);                         // two reserved words
  Put32(b, 54);                        // offset of the pixels
  Put32(b, 40);                        // info header size
  Put32(b, uint32_t(w));
  Put32(b, uint32_t(h));               // positive: bottom-up
  Put16(b, 1);                         // planes
  Put16(b, 32);                        // bits per pixel
  Put32(b, 0);                         // no compression
  Put32(b, uint32_t(4 * w * h));       // size of the pixels
  for (int i = 0; i < 4; ++i) Put32(b, 0);  // resolution, colours used, colours important
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = argb[size_t(y * w + x)];
      Put8(b, uint8_t(c));
      Put8(b, uint8_t(c >> 8));
      Put8(b, uint8_t(c >> 16));
      Put8(b, uint8_t(c >> 24));
    }
  return b;
}

inline void PutFloat(Bytes& b, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  Put32(b, u);
}

// A 108-byte layer record.
inline Bytes LayerRecord(const std::string& kind, int32_t alpha, float left, float top, float right, float bottom,
                         uint8_t scaled, uint8_t cropped, uint8_t interpolated) {
  Bytes b(72, 0);
  b[0] = uint8_t(kind.size());
  std::memcpy(b.data() + 1, kind.data(), kind.size());
  Put32(b, uint32_t(alpha));
  for (float v : {left, top, right, bottom}) PutFloat(b, v);
  Put8(b, scaled);
  Put8(b, cropped);
  b.resize(104, 0);
  Put8(b, interpolated);
  b.resize(108, 0);
  return b;
}
inline Bytes EmptyRecord() { return Bytes(108, 0); }

struct LvxSpec {
  std::vector<Bytes> layerBlobs;
  Bytes background;
  std::vector<Bytes> records;           // none: no record blob and no line for it
  std::optional<std::string> sizeList;  // default: the blob sizes, CR LF after each
  std::optional<int32_t> trailer;       // default: the list's length + 4
};

inline Bytes BuildLvx(const LvxSpec& s) {
  Bytes f;
  std::string list;
  auto blob = [&](const Bytes& b) {
    Append(f, b);
    list += std::to_string(b.size()) + "\r\n";
  };
  for (const Bytes& b : s.layerBlobs) blob(b);
  blob(s.background);
  if (!s.records.empty()) {
    Bytes all;
    for (const Bytes& r : s.records) Append(all, r);
    blob(all);
  }
  if (s.sizeList) list = *s.sizeList;
  f.insert(f.end(), list.begin(), list.end());
  Put32(f, uint32_t(s.trailer ? *s.trailer : int32_t(list.size() + 4)));
  return f;
}

}  // namespace lvxtest
