// PNG through libpng and zlib. Reading expands every kind (palette, grey,
// 1 to 16 bits, transparency chunk, interlaced) to 8-bit blue, green, red,
// alpha rows; writing takes the ARGB or BGR rows as they are.
//
// libpng reports errors by long-jumping to the setjmp of the phase function
// that called it; those functions hold only plain data, and the C++ code
// around them owns the library objects and throws.
#include <algorithm>
#include <csetjmp>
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

[[noreturn]] void PngFail(const TPngState& s) {
  if (s.truncated) Fail("The PNG file is damaged: it is truncated.");
  Fail(std::string("The file is not a valid PNG picture (") + s.message + ").");
}

}  // namespace

void DecodePng(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) Fail("The file is not a valid PNG picture.");
    auto reader = std::make_unique<TPngReader>();
    TPngState& s = reader->s;
    s.data = data.data();
    s.size = data.size();
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, PngError, PngWarning);
    if (!s.png) Fail("There is not enough memory for the picture.");
    s.info = png_create_info_struct(s.png);
    if (!s.info) Fail("There is not enough memory for the picture.");
    TPngHeader h{};
    if (!PngReadHeader(&s, &h)) PngFail(s);

    g32::CheckBitmapSize(static_cast<int>(std::min<png_uint_32>(h.width, 0x7FFFFFFF)),
                         static_cast<int>(std::min<png_uint_32>(h.height, 0x7FFFFFFF)));
    const int64_t rawRow = (int64_t(h.width) * h.channels * h.bitDepth + 7) / 8 + 1;
    if (rawRow * h.height > static_cast<int64_t>(data.size()) * kInflateRatio)
      Fail("The PNG file is damaged: it claims " + std::to_string(h.width) + " x " + std::to_string(h.height) +
           " pixels, more than its data can hold.");

    g32::TBitmap32 picture;
    AllocatePicture(picture, static_cast<int>(h.width), static_cast<int>(h.height), INT64_MAX, "PNG");
    NoteAllocation(int64_t(h.height) * int64_t(sizeof(png_bytep)));
    std::vector<png_bytep> rows(h.height);
    for (png_uint_32 y = 0; y < h.height; ++y) rows[y] = reinterpret_cast<png_bytep>(picture.ScanLine(int(y)));
    if (!PngReadRows(&s, rows.data())) PngFail(s);
    if (h.colorType == PNG_COLOR_TYPE_PALETTE) {
      // Each row holds an index a byte at its start; expanded from the right,
      // every index is read before its bytes are overwritten.
      for (png_uint_32 y = 0; y < h.height; ++y) {
        g32::TColor32* row = picture.ScanLine(int(y));
        const uint8_t* index = reinterpret_cast<const uint8_t*>(row);
        for (int x = int(h.width) - 1; x >= 0; --x) {
          const uint8_t i = index[x];
          if (i >= h.paletteSize) Fail("The PNG file is damaged: a pixel refers to a colour missing from its palette.");
          row[x] = h.palette[i];
        }
      }
    }
    CommitPicture(dst, std::move(picture));
  });
}

// ---- Writing -------------------------------------------------------------------

namespace {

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

// rowRgba: a buffer of 4 * width bytes when 24-bit rows must gain an alpha byte.
bool PngWriteRows(TPngWriteState* s, const TSourceRows* src, int withAlpha, uint8_t* rowRgba) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_set_write_fn(s->png, s, PngWrite, PngFlush);
  // Fast settings: a light deflate level with the Sub and Up filters, which
  // suit photographs and cost little to choose between.
  png_set_compression_level(s->png, 3);
  png_set_filter(s->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
  png_set_IHDR(s->png, s->info, static_cast<png_uint_32>(src->width), static_cast<png_uint_32>(src->height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(s->png, s->info);
  png_set_bgr(s->png);
  if (src->bytesPerPixel == 4 && !withAlpha) png_set_filler(s->png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < src->height; ++y) {
    const uint8_t* row = src->first + static_cast<ptrdiff_t>(y) * src->stride;
    if (rowRgba) {
      // 24-bit rows with alpha: blue, green, red, 255 (the bgr swap applies after).
      for (int x = 0; x < src->width; ++x) {
        rowRgba[4 * x] = row[3 * x];
        rowRgba[4 * x + 1] = row[3 * x + 1];
        rowRgba[4 * x + 2] = row[3 * x + 2];
        rowRgba[4 * x + 3] = 255;
      }
      row = rowRgba;
    }
    png_write_row(s->png, const_cast<png_bytep>(row));
  }
  png_write_end(s->png, s->info);
  return true;
}

struct TPngWriter {
  TPngWriteState s{};
  ~TPngWriter() {
    if (s.png) png_destroy_write_struct(&s.png, s.info ? &s.info : nullptr);
  }
};

TBytes EncodePngRows(const TSourceRows& src, bool withAlpha) {
  if (src.width <= 0 || src.height <= 0) Fail("The picture is empty.");
  TBytes out;
  out.reserve(size_t(src.width) * src.height + 1024);
  auto writer = std::make_unique<TPngWriter>();
  TPngWriteState& s = writer->s;
  s.out = &out;
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, PngWriteError, PngWarning);
  if (!s.png) Fail("There is not enough memory to write the PNG picture.");
  s.info = png_create_info_struct(s.png);
  if (!s.info) Fail("There is not enough memory to write the PNG picture.");
  std::vector<uint8_t> rowRgba;
  if (withAlpha && src.bytesPerPixel == 3) rowRgba.resize(size_t(src.width) * 4);
  if (!PngWriteRows(&s, &src, withAlpha, rowRgba.empty() ? nullptr : rowRgba.data())) {
    if (s.outOfMemory) Fail("There is not enough memory to write the PNG picture.");
    Fail(std::string("The PNG picture cannot be written (") + s.message + ").");
  }
  return out;
}

}  // namespace

TBytes EncodePng(const g32::TBitmap32& src, bool withAlpha) { return EncodePngRows(RowsOf(src), withAlpha); }
TBytes EncodePng(const vcl::TBitmap& src) { return EncodePngRows(RowsOf(src), false); }

}  // namespace imagepack
