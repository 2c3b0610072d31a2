// PNG through libpng and zlib. Reading expands every kind (palette, grey,
// 1 to 16 bits, transparency chunk, interlaced) to 8-bit blue, green, red,
// alpha rows; writing takes the ARGB or BGR rows as they are.
//
// libpng reports errors by long-jumping to the setjmp of the phase function
// that called it; those functions hold only plain data, and the C++ code
// around them owns the library objects and throws.
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

using namespace detail;

namespace {

// Deflate turns at most 2 bits into 258 bytes: no PNG holds more than about
// 1032 bytes of scanlines per byte of file.
constexpr int64_t kInflateRatio = 1040;

struct TPngState {
  png_structp png;
  png_infop info;
  const uint8_t* data;
  size_t size;
  size_t pos;
  bool truncated;
  char message[160];
};

void PngError(png_structp png, png_const_charp msg) {
  auto* s = static_cast<TPngState*>(png_get_error_ptr(png));
  std::snprintf(s->message, sizeof s->message, "%s", msg ? msg : "");
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, size_t count) {
  auto* s = static_cast<TPngState*>(png_get_io_ptr(png));
  if (count > s->size - s->pos) {
    s->truncated = true;
    png_error(png, "truncated");
  }
  std::memcpy(out, s->data + s->pos, count);
  s->pos += count;
}

struct TPngHeader {
  png_uint_32 width, height;
  int bitDepth, colorType, interlace, channels;
  // Palette pictures are read as one index a byte and expanded here, so
  // that an index beyond the palette is found.
  int paletteSize;
  uint32_t palette[256];  // 0xAARRGGBB
};

// Phase 1: signature, header chunks, and the transformations to 8-bit BGRA.
bool PngReadHeader(TPngState* s, TPngHeader* h) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_set_read_fn(s->png, s, PngRead);
  png_set_user_limits(s->png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(s->png, s->info);
  png_get_IHDR(s->png, s->info, &h->width, &h->height, &h->bitDepth, &h->colorType, &h->interlace, nullptr,
               nullptr);
  h->channels = png_get_channels(s->png, s->info);
  h->paletteSize = 0;
  if (h->colorType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp palette = nullptr;
    int count = 0;
    if (!png_get_PLTE(s->png, s->info, &palette, &count) || count <= 0) png_error(s->png, "no palette");
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (png_get_valid(s->png, s->info, PNG_INFO_tRNS)) png_get_tRNS(s->png, s->info, &alpha, &alphas, nullptr);
    h->paletteSize = count > 256 ? 256 : count;
    for (int i = 0; i < h->paletteSize; ++i) {
      const uint32_t a = i < alphas && alpha ? alpha[i] : 255u;
      h->palette[i] = a << 24 | uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 | palette[i].blue;
    }
    png_set_packing(s->png);
  } else {
    if (h->colorType == PNG_COLOR_TYPE_GRAY && h->bitDepth < 8) png_set_expand_gray_1_2_4_to_8(s->png);
    if (png_get_valid(s->png, s->info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(s->png);
    if (h->bitDepth == 16) png_set_scale_16(s->png);
    if (h->colorType == PNG_COLOR_TYPE_GRAY || h->colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s->png);
    png_set_filler(s->png, 0xFF, PNG_FILLER_AFTER);  // no effect where alpha is present
    png_set_bgr(s->png);
  }
  png_set_interlace_handling(s->png);
  png_read_update_info(s->png, s->info);
  const size_t bytesPerPixel = h->colorType == PNG_COLOR_TYPE_PALETTE ? 1 : 4;
  if (png_get_rowbytes(s->png, s->info) != size_t(h->width) * bytesPerPixel) png_error(s->png, "unexpected row layout");
  return true;
}

// Phase 2: all rows. rows holds one pointer per picture row.
bool PngReadRows(TPngState* s, png_bytepp rows) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_read_image(s->png, rows);
  return true;
}

struct TPngReader {
  TPngState s{};
  ~TPngReader() {
    if (s.png) png_destroy_read_struct(&s.png, s.info ? &s.info : nullptr, nullptr);
  }
};

// A file whose header was read is damaged; one whose header fails is no PNG.
[[noreturn]] void PngFail(const TPngState& s, bool headerRead) {
  if (s.truncated) FailDamaged("PNG", "chybí jeho konec");
  if (headerRead) FailDamaged("PNG");
  FailNotPicture("PNG");
}

}  // namespace

void DecodePng(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) FailNotPicture("PNG");
    auto reader = std::make_unique<TPngReader>();
    TPngState& s = reader->s;
    s.data = data.data();
    s.size = data.size();
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, PngError, PngWarning);
    if (!s.png) FailNoMemory();
    s.info = png_create_info_struct(s.png);
    if (!s.info) FailNoMemory();
    TPngHeader h{};
    if (!PngReadHeader(&s, &h)) PngFail(s, false);

    g32::CheckBitmapSize(static_cast<int>(std::min<png_uint_32>(h.width, 0x7FFFFFFF)),
                         static_cast<int>(std::min<png_uint_32>(h.height, 0x7FFFFFFF)));
    const int64_t rawRow = (int64_t(h.width) * h.channels * h.bitDepth + 7) / 8 + 1;
    if (rawRow * h.height > static_cast<int64_t>(data.size()) * kInflateRatio)
      FailClaims("PNG", h.width, h.height);

    g32::TBitmap32 picture;
    AllocatePicture(picture, static_cast<int>(h.width), static_cast<int>(h.height), INT64_MAX, "PNG");
    NoteAllocation(int64_t(h.height) * int64_t(sizeof(png_bytep)));
    std::vector<png_bytep> rows(h.height);
    for (png_uint_32 y = 0; y < h.height; ++y) rows[y] = reinterpret_cast<png_bytep>(picture.ScanLine(int(y)));
    if (!PngReadRows(&s, rows.data())) PngFail(s, true);
    if (h.colorType == PNG_COLOR_TYPE_PALETTE) {
      // Each row holds an index a byte at its start; expanded from the right,
      // every index is read before its bytes are overwritten.
      for (png_uint_32 y = 0; y < h.height; ++y) {
        g32::TColor32* row = picture.ScanLine(int(y));
        const uint8_t* index = reinterpret_cast<const uint8_t*>(row);
        for (int x = int(h.width) - 1; x >= 0; --x) {
          const uint8_t i = index[x];
          if (i >= h.paletteSize) FailMissingColour("PNG");
          row[x] = h.palette[i];
        }
      }
    }
    CommitPicture(dst, std::move(picture));
  });
}

// ---- Writing -------------------------------------------------------------------
//
// The rows are filtered and deflated in bands on all cores: each band is a
// run of raw deflate blocks primed with the 32 KB that precede it and ended
// by a sync flush, so that the bands joined make one zlib stream (header,
// blocks, Adler-32 of the whole). libpng writes the signature, the header
// and the chunks.

namespace {

constexpr int kPngLevel = 3;
constexpr size_t kBandBytes = 256 * 1024;
constexpr size_t kWindow = 32 * 1024;

struct TPngWriteState {
  png_structp png;
  png_infop info;
  TBytes* out;
  bool outOfMemory;
  char message[160];
};

void PngWrite(png_structp png, png_bytep data, size_t count) {
  auto* s = static_cast<TPngWriteState*>(png_get_io_ptr(png));
  try {
    s->out->insert(s->out->end(), data, data + count);
  } catch (...) {
    s->outOfMemory = true;
  }
  if (s->outOfMemory) png_error(png, "out of memory");  // outside the handler: it long-jumps
}

void PngFlush(png_structp) {}

void PngWriteError(png_structp png, png_const_charp msg) {
  auto* s = static_cast<TPngWriteState*>(png_get_error_ptr(png));
  std::snprintf(s->message, sizeof s->message, "%s", msg ? msg : "");
  png_longjmp(png, 1);
}

// chunks: the zlib stream in pieces, each written as one IDAT chunk.
bool PngWriteFile(TPngWriteState* s, int width, int height, int withAlpha, const TBytes* chunks, size_t count) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_set_write_fn(s->png, s, PngWrite, PngFlush);
  png_set_IHDR(s->png, s->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(s->png, s->info);
  static const png_byte kIdat[5] = {'I', 'D', 'A', 'T', 0}, kIend[5] = {'I', 'E', 'N', 'D', 0};
  for (size_t i = 0; i < count; ++i) png_write_chunk(s->png, kIdat, chunks[i].data(), chunks[i].size());
  png_write_chunk(s->png, kIend, nullptr, 0);
  return true;
}

struct TPngWriter {
  TPngWriteState s{};
  ~TPngWriter() {
    if (s.png) png_destroy_write_struct(&s.png, s.info ? &s.info : nullptr);
  }
};

inline int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

inline uint32_t Cost(int v) { return static_cast<uint32_t>(std::abs(static_cast<int>(static_cast<int8_t>(v)))); }

// Filters one row (raw: this row; prev: the row above, zeros for the first)
// into out: the filter byte, then the filtered bytes. The filter is the one
// of the five whose bytes, taken as signed, have the smallest sum.
void FilterRow(const uint8_t* raw, const uint8_t* prev, size_t n, int bpp, uint8_t* out) {
  uint32_t sum[5] = {0, 0, 0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    const int x = raw[i], b = prev[i];
    const int a = i >= size_t(bpp) ? raw[i - bpp] : 0, c = i >= size_t(bpp) ? prev[i - bpp] : 0;
    sum[0] += Cost(x);
    sum[1] += Cost(x - a);
    sum[2] += Cost(x - b);
    sum[3] += Cost(x - ((a + b) >> 1));
    sum[4] += Cost(x - Paeth(a, b, c));
  }
  int f = 0;
  for (int k = 1; k < 5; ++k)
    if (sum[k] < sum[f]) f = k;
  out[0] = static_cast<uint8_t>(f);
  uint8_t* o = out + 1;
  for (size_t i = 0; i < n; ++i) {
    const int x = raw[i], b = prev[i];
    const int a = i >= size_t(bpp) ? raw[i - bpp] : 0, c = i >= size_t(bpp) ? prev[i - bpp] : 0;
    const int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) >> 1 : Paeth(a, b, c);
    o[i] = static_cast<uint8_t>(x - pred);
  }
}

TBytes EncodePngRows(const TSourceRows& src, bool withAlpha) {
  if (src.width <= 0 || src.height <= 0) FailEmptyPicture();
  const int bpp = withAlpha ? 4 : 3;
  const size_t rowBytes = size_t(src.width) * bpp, lineBytes = rowBytes + 1;
  const int height = src.height;
  const size_t linesPerBand = std::max<size_t>(1, kBandBytes / lineBytes);
  const size_t bands = (size_t(height) + linesPerBand - 1) / linesPerBand;
  const int bandCount = static_cast<int>(bands);

  // 1. Filtered scanlines, bands of rows in parallel.
  std::vector<uint8_t> filtered(lineBytes * height);
  bool failed = false;
#pragma omp parallel for schedule(dynamic)
  for (int i = 0; i < bandCount; ++i) {
    std::vector<uint8_t> lines;
    try {
      lines.assign(rowBytes * 2, 0);
    } catch (...) {
#pragma omp atomic write
      failed = true;
      continue;
    }
    uint8_t* cur = lines.data();
    uint8_t* prev = lines.data() + rowBytes;  // zeros above the first row
    const int first = i * static_cast<int>(linesPerBand);
    const int last = std::min(height, first + static_cast<int>(linesPerBand));
    if (first > 0) RowToRgb(src, first - 1, prev, withAlpha);
    for (int y = first; y < last; ++y) {
      RowToRgb(src, y, cur, withAlpha);
      FilterRow(cur, prev, rowBytes, bpp, filtered.data() + lineBytes * y);
      std::swap(cur, prev);
    }
  }
  if (failed) FailNoMemoryToWrite("PNG");

  // 2. The same bands deflated in parallel.
  std::vector<TBytes> chunks(bands);
  std::vector<uLong> adlers(bands);
  std::vector<size_t> lengths(bands);
#pragma omp parallel for schedule(dynamic)
  for (int i = 0; i < bandCount; ++i) {
    const size_t begin = size_t(i) * linesPerBand * lineBytes;
    const size_t end = std::min(filtered.size(), begin + linesPerBand * lineBytes);
    const uint8_t* data = filtered.data() + begin;
    const size_t len = end - begin;
    lengths[i] = len;
    adlers[i] = adler32(adler32(0, nullptr, 0), data, static_cast<uInt>(len));
    z_stream z{};
    if (deflateInit2(&z, kPngLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
#pragma omp atomic write
      failed = true;
      continue;
    }
    if (begin > 0) {
      const size_t dict = std::min(kWindow, begin);
      deflateSetDictionary(&z, filtered.data() + begin - dict, static_cast<uInt>(dict));
    }
    TBytes& out = chunks[i];
    try {
      out.resize(deflateBound(&z, static_cast<uLong>(len)) + 16);
    } catch (...) {
      deflateEnd(&z);
#pragma omp atomic write
      failed = true;
      continue;
    }
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(len);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const bool last = i == bandCount - 1;
    const int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    if ((last && r != Z_STREAM_END) || (!last && r != Z_OK) || z.avail_in != 0) {
#pragma omp atomic write
      failed = true;
    }
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
  }
  if (failed) FailNoMemoryToWrite("PNG");

  // 3. The zlib header in front, the Adler-32 of everything at the end.
  uLong adler = adlers[0];
  for (size_t i = 1; i < bands; ++i) adler = adler32_combine(adler, adlers[i], static_cast<z_off_t>(lengths[i]));
  chunks.front().insert(chunks.front().begin(), {0x78, 0x5E});  // deflate, 32 KB window, fast
  for (int shift = 24; shift >= 0; shift -= 8) chunks.back().push_back(static_cast<uint8_t>(adler >> shift));

  TBytes out;
  size_t total = 64;
  for (const TBytes& c : chunks) total += c.size() + 12;
  out.reserve(total);
  auto writer = std::make_unique<TPngWriter>();
  TPngWriteState& s = writer->s;
  s.out = &out;
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, PngWriteError, PngWarning);
  if (!s.png) FailNoMemoryToWrite("PNG");
  s.info = png_create_info_struct(s.png);
  if (!s.info) FailNoMemoryToWrite("PNG");
  if (!PngWriteFile(&s, src.width, src.height, withAlpha, chunks.data(), chunks.size())) {
    if (s.outOfMemory) FailNoMemoryToWrite("PNG");
    FailCannotWrite("PNG");
  }
  return out;
}

}  // namespace

TBytes EncodePng(const g32::TBitmap32& src, bool withAlpha) { return EncodePngRows(RowsOf(src), withAlpha); }
TBytes EncodePng(const vcl::TBitmap& src) { return EncodePngRows(RowsOf(src), false); }

}  // namespace imagepack
