// GIF through giflib: reading the first frame, writing one frame at 1, 4 or
// 8 bits with the palettes described in Codecs.h (the adaptive one through
// libimagequant).
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>
#include <libimagequant.h>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

using namespace detail;

namespace {

// An LZW code of at least 3 bits yields at most 4096 pixels, and early codes
// yield far fewer: no GIF describes more than 4096 pixels per byte.
constexpr int64_t kGifPixelsPerByte = 4096;

struct TGifInput {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

int GifRead(GifFileType* g, GifByteType* buf, int len) {
  auto* in = static_cast<TGifInput*>(g->UserData);
  if (len <= 0) return 0;
  size_t n = std::min(static_cast<size_t>(len), in->size - in->pos);
  std::memcpy(buf, in->data + in->pos, n);
  in->pos += n;
  return static_cast<int>(n);
}

struct TGifReader {
  GifFileType* gif = nullptr;
  ~TGifReader() {
    if (gif) {
      int err = 0;
      DGifCloseFile(gif, &err);
    }
  }
};

[[noreturn]] void GifFail(int error) {
  switch (error) {
    case D_GIF_ERR_NOT_GIF_FILE: FailNotPicture("GIF");
    case D_GIF_ERR_READ_FAILED: FailDamaged("GIF", "chybí jeho konec");
    case D_GIF_ERR_NOT_ENOUGH_MEM: FailNoMemory();
    default: FailDamaged("GIF");
  }
}

}  // namespace

void DecodeGif(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] {
    if (data.size() < 6 || std::memcmp(data.data(), "GIF", 3) != 0) FailNotPicture("GIF");
    TGifInput input{data.data(), data.size(), 0};
    TGifReader reader;
    int error = 0;
    reader.gif = DGifOpen(&input, GifRead, &error);
    if (!reader.gif) GifFail(error);
    GifFileType* g = reader.gif;

    int transparent = -1;
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(g, &type) == GIF_ERROR) GifFail(g->Error);
      if (type == IMAGE_DESC_RECORD_TYPE) break;
      if (type == TERMINATE_RECORD_TYPE) Fail("Soubor GIF neobsahuje žádný obrázek.");
      if (type != EXTENSION_RECORD_TYPE) FailDamaged("GIF");
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(g, &code, &ext) == GIF_ERROR) GifFail(g->Error);
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
        GraphicsControlBlock gcb{};
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
      }
      while (ext) {
        if (DGifGetExtensionNext(g, &ext) == GIF_ERROR) GifFail(g->Error);
      }
    }
    if (DGifGetImageDesc(g) == GIF_ERROR) GifFail(g->Error);
    const GifImageDesc& desc = g->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : g->SColorMap;
    if (!map || map->ColorCount <= 0) FailDamaged("GIF", "chybí tabulka barev");
    if (desc.Width <= 0 || desc.Height <= 0) FailDamaged("GIF", "obrázek nemá žádné body");

    const int64_t bound = static_cast<int64_t>(data.size()) * kGifPixelsPerByte;
    if (int64_t(desc.Width) * desc.Height > bound)
      FailClaims("GIF", desc.Width, desc.Height);
    int screenW = g->SWidth, screenH = g->SHeight;
    if (screenW <= 0 || screenH <= 0) {
      // No logical screen: the frame decides the size.
      screenW = desc.Left + desc.Width;
      screenH = desc.Top + desc.Height;
    }
    g32::TBitmap32 picture;
    AllocatePicture(picture, screenW, screenH, bound, "GIF");

    std::array<g32::TColor32, 256> pal{};
    const int colours = std::min(map->ColorCount, 256);
    for (int i = 0; i < colours; ++i)
      pal[i] = 0xFF000000u | (uint32_t(map->Colors[i].Red) << 16) | (uint32_t(map->Colors[i].Green) << 8) |
               map->Colors[i].Blue;

    NoteAllocation(desc.Width);
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    auto storeRow = [&](int frameRow) {
      const int y = desc.Top + frameRow;
      g32::TColor32* out = y < screenH ? picture.ScanLine(y) : nullptr;
      for (int x = 0; x < desc.Width; ++x) {
        const int index = line[x];
        g32::TColor32 c;
        if (index == transparent) {
          c = 0;
        } else {
          if (index >= colours) FailMissingColour("GIF");
          c = pal[index];
        }
        const int px = desc.Left + x;
        if (out && px < screenW) out[px] = c;
      }
    };
    auto readRow = [&](int frameRow) {
      if (DGifGetLine(g, line.data(), desc.Width) == GIF_ERROR) GifFail(g->Error);
      storeRow(frameRow);
    };
    if (desc.Interlace) {
      static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int r = start[pass]; r < desc.Height; r += step[pass]) readRow(r);
    } else {
      for (int r = 0; r < desc.Height; ++r) readRow(r);
    }
    CommitPicture(dst, std::move(picture));
  });
}

// ---- Writing -------------------------------------------------------------------

namespace {

struct TIndexed {
  std::vector<uint8_t> index;          // width * height
  std::vector<uint32_t> palette;       // 0xRRGGBB
};

// A set of at most 256 colours (open addressing, load at most 1/4), each
// with its index.
class TColourTable {
 public:
  TColourTable() {
    keys_.fill(0);
    values_.fill(-1);
  }
  // The colour's index, or -1.
  int Find(uint32_t c) const { return values_[Slot(c)]; }
  // Adds the colour with the next index; false when it was there already.
  bool Add(uint32_t c) {
    const uint32_t slot = Slot(c);
    if (values_[slot] >= 0) return false;
    keys_[slot] = c;
    values_[slot] = static_cast<int16_t>(count_++);
    return true;
  }
  int Count() const { return count_; }

 private:
  static constexpr int kSlots = 1024;
  uint32_t Slot(uint32_t c) const {
    uint32_t slot = (c * 2654435761u) >> 22;
    while (values_[slot] >= 0 && keys_[slot] != c) slot = (slot + 1) & (kSlots - 1);
    return slot;
  }
  std::array<uint32_t, kSlots> keys_;
  std::array<int16_t, kSlots> values_;
  int count_ = 0;
};

uint32_t RgbAt(const uint8_t* p) { return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]; }

// The picture's own colours when there are at most 256 of them, numbered in
// the order they first appear (row by row). Bands of rows are looked at in
// parallel; their colours, taken band by band, keep that order.
bool ExactPalette(const TSourceRows& src, TIndexed& out) {
  const int bands = std::min(src.height, 64);
  std::vector<std::vector<uint32_t>> found(static_cast<size_t>(bands));
  bool tooMany = false;
#pragma omp parallel for schedule(dynamic)
  for (int k = 0; k < bands; ++k) {
    bool stop;
#pragma omp atomic read
    stop = tooMany;
    if (stop) continue;
    TColourTable seen;
    uint32_t last = 0xFFFFFFFFu;
    for (int y = int(int64_t(src.height) * k / bands), end = int(int64_t(src.height) * (k + 1) / bands); y < end; ++y) {
      const uint8_t* p = src.Row(y);
      for (int x = 0; x < src.width; ++x, p += src.bytesPerPixel) {
        const uint32_t c = RgbAt(p);
        if (c == last) continue;
        last = c;
        if (!seen.Add(c)) continue;
        found[size_t(k)].push_back(c);
        if (seen.Count() > 256) {
#pragma omp atomic write
          tooMany = true;
          y = end;
          break;
        }
      }
    }
  }
  if (tooMany) return false;
  TColourTable all;
  out.palette.clear();
  for (const std::vector<uint32_t>& band : found)
    for (uint32_t c : band) {
      if (!all.Add(c)) continue;
      if (all.Count() > 256) return false;
      out.palette.push_back(c);
    }
  out.index.resize(size_t(src.width) * src.height);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* p = src.Row(y);
    uint8_t* o = out.index.data() + size_t(y) * src.width;
    uint32_t last = 0xFFFFFFFFu;
    uint8_t index = 0;
    for (int x = 0; x < src.width; ++x, p += src.bytesPerPixel) {
      const uint32_t c = RgbAt(p);
      if (c != last) {
        last = c;
        index = static_cast<uint8_t>(all.Find(c));
      }
      o[x] = index;
    }
  }
  return true;
}

void BlackAndWhite(const TSourceRows& src, TIndexed& out) {
  out.palette = {0x000000, 0xFFFFFF};
  out.index.resize(size_t(src.width) * src.height);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* p = src.Row(y);
    uint8_t* o = out.index.data() + size_t(y) * src.width;
    for (int x = 0; x < src.width; ++x, p += src.bytesPerPixel)
      o[x] = 299u * p[2] + 587u * p[1] + 114u * p[0] >= 127500u ? 1 : 0;  // Y >= 127.5
  }
}

// Nearest colour of a palette by squared distance; the first of equals wins.
void NearestOf(const TSourceRows& src, const std::vector<uint32_t>& palette, TIndexed& out) {
  out.palette = palette;
  out.index.resize(size_t(src.width) * src.height);
  const int n = static_cast<int>(palette.size());
#pragma omp parallel for schedule(static)
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* p = src.Row(y);
    uint8_t* o = out.index.data() + size_t(y) * src.width;
    uint32_t lastColour = 0xFFFFFFFFu;
    uint8_t lastIndex = 0;
    for (int x = 0; x < src.width; ++x, p += src.bytesPerPixel) {
      const uint32_t c = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
      if (c != lastColour) {
        int best = 0, bestD = 1 << 30;
        for (int i = 0; i < n; ++i) {
          const int dr = int(p[2]) - int(palette[i] >> 16), dg = int(p[1]) - int((palette[i] >> 8) & 0xFF),
                    db = int(p[0]) - int(palette[i] & 0xFF);
          const int d = dr * dr + dg * dg + db * db;
          if (d < bestD) {
            bestD = d;
            best = i;
          }
        }
        lastColour = c;
        lastIndex = static_cast<uint8_t>(best);
      }
      o[x] = lastIndex;
    }
  }
}

const std::vector<uint32_t>& Standard16() {
  static const std::vector<uint32_t> p = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  return p;
}

// The fixed 256-colour palette: the 6 x 6 x 6 cube (levels 0, 51, ..., 255;
// index 36r + 6g + b) and the 40 greys k * 255 / 45 that the cube lacks.
struct TFixed256 {
  std::vector<uint32_t> palette;
  std::array<uint8_t, 46> greyIndex{};  // grey level k -> palette index
  std::array<int, 46> greyValue{};
  TFixed256() {
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) palette.push_back(uint32_t(r * 51) << 16 | uint32_t(g * 51) << 8 | uint32_t(b * 51));
    for (int k = 0; k <= 45; ++k) {
      const int v = (k * 255 * 2 + 45) / 90;  // rounded k * 255 / 45
      greyValue[k] = v;
      if (k % 9 == 0) {
        const int level = k / 9;
        greyIndex[k] = static_cast<uint8_t>(level * 36 + level * 6 + level);
      } else {
        greyIndex[k] = static_cast<uint8_t>(palette.size());
        palette.push_back(uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v));
      }
    }
  }
};

const TFixed256& Fixed256() {
  static const TFixed256 f;
  return f;
}

void MapFixed256(const TSourceRows& src, TIndexed& out) {
  const TFixed256& f = Fixed256();
  out.palette = f.palette;
  out.index.resize(size_t(src.width) * src.height);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* p = src.Row(y);
    uint8_t* o = out.index.data() + size_t(y) * src.width;
    for (int x = 0; x < src.width; ++x, p += src.bytesPerPixel) {
      const int r = p[2], g = p[1], b = p[0];
      // The cube is a grid: its nearest entry is the nearest level per channel.
      const int lr = (r + 25) / 51, lg = (g + 25) / 51, lb = (b + 25) / 51;
      const int dr = r - lr * 51, dg = g - lg * 51, db = b - lb * 51;
      const int dCube = dr * dr + dg * dg + db * db;
      // The nearest grey is the one nearest the mean.
      int k = ((r + g + b) * 45 + 382) / 765;
      int best = k, bestD = 1 << 30;
      for (int kk = std::max(0, k - 1); kk <= std::min(45, k + 1); ++kk) {
        const int v = f.greyValue[kk];
        const int d = (r - v) * (r - v) + (g - v) * (g - v) + (b - v) * (b - v);
        if (d < bestD) {
          bestD = d;
          best = kk;
        }
      }
      o[x] = dCube <= bestD ? static_cast<uint8_t>(lr * 36 + lg * 6 + lb) : f.greyIndex[best];
    }
  }
}

void Adaptive(const TSourceRows& src, TIndexed& out) {
  struct TLiq {
    liq_attr* attr = nullptr;
    liq_image* image = nullptr;
    liq_result* result = nullptr;
    ~TLiq() {
      if (result) liq_result_destroy(result);
      if (image) liq_image_destroy(image);
      if (attr) liq_attr_destroy(attr);
    }
  } liq;
  liq.attr = liq_attr_create();
  if (!liq.attr) FailNoMemoryToWrite("GIF");
  liq_set_max_colors(liq.attr, 256);
  liq_set_speed(liq.attr, 8);  // a tenth of the time of the default, nearly as close
  // The picture as opaque R, G, B, A rows (the library reads them many times).
  std::vector<uint8_t> rgba(size_t(src.width) * src.height * 4);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < src.height; ++y) RowToRgb(src, y, rgba.data() + size_t(y) * src.width * 4, true);
  if (src.bytesPerPixel == 4)
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  liq.image = liq_image_create_rgba(liq.attr, rgba.data(), src.width, src.height, 0);
  if (!liq.image) Fail("Obrázek nelze převést na 256 barev.");
  if (liq_image_quantize(liq.image, liq.attr, &liq.result) != LIQ_OK || !liq.result)
    Fail("Obrázek nelze převést na 256 barev.");
  liq_set_dithering_level(liq.result, 1.0f);
  out.index.resize(size_t(src.width) * src.height);
  if (liq_write_remapped_image(liq.result, liq.image, out.index.data(), out.index.size()) != LIQ_OK)
    Fail("Obrázek nelze převést na 256 barev.");
  const liq_palette* pal = liq_get_palette(liq.result);
  out.palette.clear();
  for (unsigned i = 0; i < pal->count; ++i)
    out.palette.push_back(uint32_t(pal->entries[i].r) << 16 | uint32_t(pal->entries[i].g) << 8 | pal->entries[i].b);
  if (out.palette.empty()) out.palette.push_back(0);
}

// ---- LZW ----
// The encoder follows giflib's state machine code for code (so a small
// picture comes out exactly as giflib writes it): a code is written with the
// current width; after it the width grows when the next free code has
// reached 2^width; a full table (4095) is cleared. A large picture is cut
// into bands of rows encoded in parallel, each from a fresh table: a band
// ends with its pending code and a clear code, which a decoder accepts at
// any point.

constexpr int kLzwMaxCode = 4095;

// A code and the width it is written with: code | width << 12.
using TLzwCode = uint16_t;

// The dictionary: (prefix code, pixel) -> code, open addressing.
class TLzwTable {
 public:
  TLzwTable() { Clear(); }
  void Clear() { keys_.fill(0); }
  int Find(uint32_t key) const {
    for (uint32_t slot = Hash(key);; slot = (slot + 1) & (kSlots - 1)) {
      if (keys_[slot] == key + 1) return codes_[slot];
      if (keys_[slot] == 0) return -1;
    }
  }
  void Insert(uint32_t key, int code) {
    uint32_t slot = Hash(key);
    while (keys_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
    keys_[slot] = key + 1;
    codes_[slot] = static_cast<uint16_t>(code);
  }

 private:
  static constexpr int kSlots = 8192;
  static uint32_t Hash(uint32_t key) { return (key * 2654435761u) >> 19; }
  std::array<uint32_t, kSlots> keys_;
  std::array<uint16_t, kSlots> codes_;
};

class TLzwEncoder {
 public:
  TLzwEncoder(int codeSize, std::vector<TLzwCode>& out)
      : clear_(1 << codeSize), eof_(clear_ + 1), codeSize_(codeSize), out_(out) {
    Reset();
  }
  // Encodes a run of pixels from a fresh table and ends it with its pending
  // code and then `last` (a clear code, or the end code).
  void Run(const uint8_t* pixels, size_t n, bool endOfData) {
    int current = pixels[0];
    for (size_t i = 1; i < n; ++i) {
      const uint32_t key = (uint32_t(current) << 8) | pixels[i];
      const int found = table_.Find(key);
      if (found >= 0) {
        current = found;
        continue;
      }
      Put(current);
      current = pixels[i];
      if (running_ >= kLzwMaxCode) {
        Put(clear_);
        Reset();
      } else {
        table_.Insert(key, running_++);
      }
    }
    Put(current);
    Put(endOfData ? eof_ : clear_);
  }
  void Put(int code) {
    out_.push_back(static_cast<TLzwCode>(code | bits_ << 12));
    if (running_ >= maxCode1_ && code <= kLzwMaxCode) maxCode1_ = 1 << ++bits_;
  }

 private:
  void Reset() {
    running_ = eof_ + 1;
    bits_ = codeSize_ + 1;
    maxCode1_ = 1 << bits_;
    table_.Clear();
  }
  const int clear_, eof_, codeSize_;
  int running_ = 0, bits_ = 0, maxCode1_ = 0;
  TLzwTable table_;
  std::vector<TLzwCode>& out_;
};

// The image data: code size byte, the codes in sub-blocks of 255 bytes, the
// empty block.
void PutImageData(const std::vector<uint8_t>& index, int width, int height, int codeSize, TBytes& out) {
  const int64_t pixels = int64_t(width) * height;
  constexpr int64_t kBandPixels = 1 << 19;
  const int bands = static_cast<int>(std::clamp<int64_t>(pixels / kBandPixels, 1, height));
  std::vector<std::vector<TLzwCode>> codes(static_cast<size_t>(bands));
  codes[0].push_back(static_cast<TLzwCode>((1 << codeSize) | (codeSize + 1) << 12));  // the opening clear code
#pragma omp parallel for schedule(dynamic) if (bands > 1)
  for (int k = 0; k < bands; ++k) {
    const int y0 = int(int64_t(height) * k / bands), y1 = int(int64_t(height) * (k + 1) / bands);
    std::vector<TLzwCode>& c = codes[size_t(k)];
    c.reserve(size_t(int64_t(y1 - y0) * width / 2 + 16));
    TLzwEncoder encoder(codeSize, c);
    encoder.Run(index.data() + size_t(y0) * width, size_t(y1 - y0) * width, k == bands - 1);
  }
  out.push_back(static_cast<uint8_t>(codeSize));
  uint8_t block[256];
  int fill = 0;
  auto putByte = [&](uint8_t b) {
    block[++fill] = b;
    if (fill == 255) {
      block[0] = 255;
      out.insert(out.end(), block, block + 256);
      fill = 0;
    }
  };
  uint64_t acc = 0;
  int accBits = 0;
  for (const std::vector<TLzwCode>& band : codes)
    for (TLzwCode c : band) {
      acc |= uint64_t(c & 0x0FFF) << accBits;
      accBits += c >> 12;
      while (accBits >= 8) {
        putByte(static_cast<uint8_t>(acc));
        acc >>= 8;
        accBits -= 8;
      }
    }
  if (accBits > 0) putByte(static_cast<uint8_t>(acc));
  if (fill > 0) {
    block[0] = static_cast<uint8_t>(fill);
    out.insert(out.end(), block, block + fill + 1);
  }
  out.push_back(0);
}

void Put16Le(TBytes& out, int v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// A GIF87a file of one frame with a global colour table of 2^k entries.
TBytes WriteGif(const TIndexed& picture, int width, int height) {
  int bits = 1;
  while ((1 << bits) < static_cast<int>(picture.palette.size())) ++bits;
  TBytes out;
  out.reserve(picture.index.size() / 2 + 1024);
  for (char c : std::string("GIF87a")) out.push_back(static_cast<uint8_t>(c));
  Put16Le(out, width);
  Put16Le(out, height);
  out.push_back(static_cast<uint8_t>(0x80 | (7 << 4) | (bits - 1)));  // global table, 8-bit colour resolution
  out.push_back(0);                                                   // background colour
  out.push_back(0);                                                   // aspect ratio
  for (int i = 0; i < (1 << bits); ++i) {
    const uint32_t c = i < static_cast<int>(picture.palette.size()) ? picture.palette[size_t(i)] : 0;
    out.push_back(static_cast<uint8_t>(c >> 16));
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c));
  }
  out.push_back(0x2C);  // image descriptor: the whole screen, no local table
  Put16Le(out, 0);
  Put16Le(out, 0);
  Put16Le(out, width);
  Put16Le(out, height);
  out.push_back(0);
  PutImageData(picture.index, width, height, std::max(2, bits), out);
  out.push_back(0x3B);
  return out;
}

TBytes EncodeGifRows(const TSourceRows& src, TGifColors colors) {
  if (src.width <= 0 || src.height <= 0) FailEmptyPicture();
  if (src.width > 65535 || src.height > 65535)
    FailTooLargeFor("GIF", 65535);
  TIndexed picture;
  switch (colors) {
    case TGifColors::k2: BlackAndWhite(src, picture); break;
    case TGifColors::k16: NearestOf(src, Standard16(), picture); break;
    case TGifColors::k256:
      if (!ExactPalette(src, picture)) MapFixed256(src, picture);
      break;
    case TGifColors::kAuto:
      if (!ExactPalette(src, picture)) Adaptive(src, picture);
      break;
  }
  return WriteGif(picture, src.width, src.height);
}

}  // namespace

TBytes EncodeGif(const g32::TBitmap32& src, TGifColors colors) { return EncodeGifRows(RowsOf(src), colors); }
TBytes EncodeGif(const vcl::TBitmap& src, TGifColors colors) { return EncodeGifRows(RowsOf(src), colors); }

}  // namespace imagepack
