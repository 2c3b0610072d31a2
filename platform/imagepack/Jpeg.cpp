// JPEG through libjpeg (the 6b interface of libjpeg-turbo). Pixels go
// straight between the library and the ARGB rows (JCS_EXT_BGRA when
// reading, JCS_EXT_BGRX / JCS_EXT_BGR when writing).
//
// libjpeg reports errors through error_exit, which must not return; it
// long-jumps back into the phase function that armed it. Those functions
// hold only plain data (no object with a destructor lives across setjmp),
// and the C++ code around them owns the library objects and throws.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <QSize>
#include <jpeglib.h>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

using namespace detail;

namespace {

// Huffman coding spends at least one bit on the DC coefficient of every
// 8x8 block, so a file cannot describe more blocks than eight per byte.
// Arithmetic coding can go below a bit; it gets a generous bound instead.
constexpr int64_t kBlocksPerByteHuffman = 8;
constexpr int64_t kBlocksPerByteArithmetic = 256;

struct TJpegErrorState {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  bool truncated;
  bool unsupportedColours;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr c) {
  auto* s = static_cast<TJpegErrorState*>(c->client_data);
  (*c->err->format_message)(c, s->message);
  std::longjmp(s->jump, 1);
}

// The library's default handler prints warnings to stderr; this one drops them.
void JpegSilentMessage(j_common_ptr) {}

void InitErrors(TJpegErrorState* s) {
  jpeg_std_error(&s->mgr);
  s->mgr.error_exit = JpegErrorExit;
  s->mgr.output_message = JpegSilentMessage;
  s->truncated = false;
  s->unsupportedColours = false;
  s->message[0] = 0;
}

// ---- Reading -------------------------------------------------------------------

struct TJpegDecoder {
  // The struct is all that the phase functions share. It outlives a long jump because
  // TDecoderHolder owns it, outside the functions that call setjmp.
  jpeg_decompress_struct cinfo;
  TJpegErrorState errors;
  jpeg_source_mgr source;
  bool created;
};

void SourceInit(j_decompress_ptr) {}
void SourceTerm(j_decompress_ptr) {}

// The whole file is in the buffer from the start: asking for more means the
// file ended before the picture did.
boolean SourceFill(j_decompress_ptr c) {
  auto* s = static_cast<TJpegErrorState*>(c->client_data);
  s->truncated = true;
  std::longjmp(s->jump, 1);
}

void SourceSkip(j_decompress_ptr c, long count) {
  if (count <= 0) return;
  // SourceFill jumps away and does not return, so the subtraction below cannot wrap.
  if (static_cast<size_t>(count) > c->src->bytes_in_buffer) SourceFill(c);
  c->src->next_input_byte += count;
  c->src->bytes_in_buffer -= static_cast<size_t>(count);
}

// Phase 1: header, output colour space and scaled size. Plain data only.
bool JpegReadHeader(TJpegDecoder* d, const uint8_t* data, size_t size, int scaleDenom) {
  if (setjmp(d->errors.jump)) return false;
  jpeg_create_decompress(&d->cinfo);
  d->created = true;
  d->source.init_source = SourceInit;
  d->source.fill_input_buffer = SourceFill;
  d->source.skip_input_data = SourceSkip;
  d->source.resync_to_restart = jpeg_resync_to_restart;
  d->source.term_source = SourceTerm;
  d->source.next_input_byte = data;
  d->source.bytes_in_buffer = size;
  d->cinfo.src = &d->source;
  jpeg_read_header(&d->cinfo, TRUE);
  switch (d->cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      d->cinfo.out_color_space = JCS_EXT_BGRA;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      d->cinfo.out_color_space = JCS_CMYK;
      break;
    default:
      d->errors.unsupportedColours = true;
      return false;
  }
  d->cinfo.scale_num = 1;
  d->cinfo.scale_denom = static_cast<unsigned>(scaleDenom);
  jpeg_calc_output_dimensions(&d->cinfo);
  return true;
}

// Between the phases: another scale (each library call runs under setjmp).
bool JpegSetScale(TJpegDecoder* d, int scaleDenom) {
  if (setjmp(d->errors.jump)) return false;
  d->cinfo.scale_num = 1;
  d->cinfo.scale_denom = static_cast<unsigned>(scaleDenom);
  jpeg_calc_output_dimensions(&d->cinfo);
  return true;
}

// Phase 2: the pixels into rows of 0xAARRGGBB. cmykRow is a row buffer of
// 4 * output_width bytes for CMYK pictures, else null.
bool JpegReadPixels(TJpegDecoder* d, uint8_t* first, ptrdiff_t stride, uint8_t* cmykRow) {
  if (setjmp(d->errors.jump)) return false;
  jpeg_decompress_struct* c = &d->cinfo;
  jpeg_start_decompress(c);
  // Files with the Adobe marker store ink inverted, 255 meaning no ink, which is the form the sums
  // below need; values from other files are flipped first.
  const int inverted = c->saw_Adobe_marker;
  while (c->output_scanline < c->output_height) {
    const JDIMENSION y = c->output_scanline;
    if (cmykRow) {
      JSAMPROW row = cmykRow;
      jpeg_read_scanlines(c, &row, 1);
      uint8_t* out = first + static_cast<ptrdiff_t>(y) * stride;
      const uint8_t* s = cmykRow;
      for (JDIMENSION x = 0; x < c->output_width; ++x, s += 4, out += 4) {
        unsigned cc = s[0], m = s[1], yy = s[2], k = s[3];
        if (!inverted) {
          cc = 255 - cc;
          m = 255 - m;
          yy = 255 - yy;
          k = 255 - k;
        }
        // A colour is what its own ink and the black ink both let through, rounded: 200 and 128
        // give (25600 + 127) / 255 = 100.
        out[0] = static_cast<uint8_t>((yy * k + 127) / 255);
        out[1] = static_cast<uint8_t>((m * k + 127) / 255);
        out[2] = static_cast<uint8_t>((cc * k + 127) / 255);
        out[3] = 255;
      }
    } else {
      JSAMPROW rows[16];
      JDIMENSION n = c->output_height - y;
      if (n > 16) n = 16;
      for (JDIMENSION i = 0; i < n; ++i) rows[i] = first + static_cast<ptrdiff_t>(y + i) * stride;
      // The library may deliver fewer rows than asked for. The loop therefore starts again from
      // output_scanline and does not add n itself.
      jpeg_read_scanlines(c, rows, n);
    }
  }
  jpeg_finish_decompress(c);
  return true;
}

// Owns the decoder for the C++ side. The error handlers are set before any library call because
// creating the decoder can already fail; jpeg_create_decompress keeps err and client_data when it
// clears the struct.
struct TDecoderHolder {
  TJpegDecoder d{};
  TDecoderHolder() {
    InitErrors(&d.errors);
    d.cinfo.err = &d.errors.mgr;
    d.cinfo.client_data = &d.errors;
  }
  ~TDecoderHolder() {
    if (d.created) jpeg_destroy_decompress(&d.cinfo);
  }
};

[[noreturn]] void JpegFail(const TJpegDecoder& d) {
  if (d.errors.truncated) FailDamaged("JPEG", "chybí jeho konec");
  if (d.errors.unsupportedColours) Fail("Soubor JPEG používá nepodporovaný barevný prostor.");
  if (!d.created || std::string(d.errors.message).find("Not a JPEG file") != std::string::npos) FailNotPicture("JPEG");
  FailDamaged("JPEG");
}

// Counts the 8x8 blocks of all components, with chroma at its own sampling: a 16 x 16 picture with
// halved chroma has 4 + 1 + 1 = 6.
int64_t CodedBlocks(const jpeg_decompress_struct& c) {
  int64_t blocks = 0;
  for (int i = 0; i < c.num_components; ++i)
    blocks += int64_t(c.comp_info[i].width_in_blocks) * c.comp_info[i].height_in_blocks;
  return blocks;
}

void DecodeJpegAt(TByteSpan data, int scaleDenom, bool pickScale, int minWidth, int minHeight,
                  g32::TBitmap32& dst, QSize* fullSize) {
  if (data.size() < 2 || data[0] != 0xFF || data[1] != 0xD8) FailNotPicture("JPEG");
  auto holder = std::make_unique<TDecoderHolder>();
  TJpegDecoder& d = holder->d;
  if (!JpegReadHeader(&d, data.data(), data.size(), 1)) JpegFail(d);

  const int64_t perByte = d.cinfo.arith_code ? kBlocksPerByteArithmetic : kBlocksPerByteHuffman;
  g32::CheckBitmapSize(static_cast<int>(d.cinfo.image_width), static_cast<int>(d.cinfo.image_height));
  if (CodedBlocks(d.cinfo) > static_cast<int64_t>(data.size()) * perByte)
    FailClaims("JPEG", d.cinfo.image_width, d.cinfo.image_height);

  // The camera's orientation: the rows are turned upright once decoded, so
  // a size asked for the upright picture is the other way round here.
  const int orientation = JpegOrientation(data);
  if (OrientationTransposes(orientation)) std::swap(minWidth, minHeight);
  if (fullSize) {
    *fullSize = QSize(static_cast<int>(d.cinfo.image_width), static_cast<int>(d.cinfo.image_height));
    if (OrientationTransposes(orientation)) fullSize->transpose();
  }

  if (pickScale) {
    // The largest reduction that still covers the requested size.
    const int64_t w = d.cinfo.image_width, h = d.cinfo.image_height;
    scaleDenom = 1;
    for (int denom : {8, 4, 2}) {
      if ((w + denom - 1) / denom >= minWidth && (h + denom - 1) / denom >= minHeight) {
        scaleDenom = denom;
        break;
      }
    }
  }
  if (scaleDenom != 1 && !JpegSetScale(&d, scaleDenom)) JpegFail(d);

  g32::TBitmap32 picture;
  const int64_t pixelBound = static_cast<int64_t>(d.cinfo.output_width) * d.cinfo.output_height;
  AllocatePicture(picture, static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height),
                  pixelBound, "JPEG");
  std::unique_ptr<uint8_t[]> cmykRow;
  if (d.cinfo.out_color_space == JCS_CMYK) {
    NoteAllocation(int64_t(d.cinfo.output_width) * 4);
    cmykRow.reset(new uint8_t[size_t(d.cinfo.output_width) * 4]);
  }
  if (!JpegReadPixels(&d, reinterpret_cast<uint8_t*>(picture.Bits()), ptrdiff_t(picture.Width()) * 4,
                      cmykRow.get()))
    JpegFail(d);
  holder.reset();  // the library's buffers go before the upright copy is made
  OrientPicture(picture, orientation);
  CommitPicture(dst, std::move(picture));
}

// ---- Writing -------------------------------------------------------------------

struct TJpegEncoder {
  jpeg_compress_struct cinfo;
  TJpegErrorState errors;
  unsigned char* out;
  unsigned long outSize;
  bool created;
};

// Runs the whole compression under one setjmp. Like the reading phases it holds plain data only,
// and the buffer it fills belongs to TEncoderHolder.
bool JpegWrite(TJpegEncoder* e, const TSourceRows* src, int quality, int subsample) {
  if (setjmp(e->errors.jump)) return false;
  jpeg_compress_struct* c = &e->cinfo;
  jpeg_create_compress(c);
  e->created = true;
  jpeg_mem_dest(c, &e->out, &e->outSize);
  c->image_width = static_cast<JDIMENSION>(src->width);
  c->image_height = static_cast<JDIMENSION>(src->height);
  c->input_components = src->bytesPerPixel;
  // The fourth byte of a 32-bit pixel is skipped, so alpha is not stored.
  c->in_color_space = src->bytesPerPixel == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  // Needs in_color_space, and resets quality and sampling, so it stands between the two groups of
  // settings.
  jpeg_set_defaults(c);
  jpeg_set_quality(c, quality, TRUE);
  // The default samples brightness at 2 x 2 against 1 x 1 for chroma; setting it to 1 x 1 keeps
  // chroma at full resolution.
  if (!subsample) {
    c->comp_info[0].h_samp_factor = 1;
    c->comp_info[0].v_samp_factor = 1;
  }
  jpeg_start_compress(c, TRUE);
  while (c->next_scanline < c->image_height) {
    JSAMPROW rows[16];
    JDIMENSION n = c->image_height - c->next_scanline;
    if (n > 16) n = 16;
    for (JDIMENSION i = 0; i < n; ++i)
      rows[i] = const_cast<JSAMPROW>(src->first + static_cast<ptrdiff_t>(c->next_scanline + i) * src->stride);
    jpeg_write_scanlines(c, rows, n);
  }
  jpeg_finish_compress(c);
  return true;
}

// The encoder starts zeroed, so out is null until the library allocates, and freeing it is
// harmless after an early failure.
struct TEncoderHolder {
  TJpegEncoder e{};
  TEncoderHolder() {
    InitErrors(&e.errors);
    e.cinfo.err = &e.errors.mgr;
    e.cinfo.client_data = &e.errors;
  }
  ~TEncoderHolder() {
    if (e.created) jpeg_destroy_compress(&e.cinfo);
    // jpeg_mem_dest allocates this buffer with malloc and leaves it to the caller; destroying the
    // compressor does not release it.
    std::free(e.out);
  }
};

TBytes EncodeJpegRows(const TSourceRows& src, int quality) {
  if (src.width <= 0 || src.height <= 0) FailEmptyPicture();
  if (src.width > JPEG_MAX_DIMENSION || src.height > JPEG_MAX_DIMENSION)
    FailTooLargeFor("JPEG", JPEG_MAX_DIMENSION);
  quality = std::clamp(quality, 1, 100);
  auto holder = std::make_unique<TEncoderHolder>();
  if (!JpegWrite(&holder->e, &src, quality, quality < 90))
    FailCannotWrite("JPEG");
  return TBytes(holder->e.out, holder->e.out + holder->e.outSize);
}

}  // namespace

void DecodeJpeg(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] { DecodeJpegAt(data, 1, false, 0, 0, dst, nullptr); });
}

void DecodeJpegScaled(TByteSpan data, int minWidth, int minHeight, g32::TBitmap32& dst, QSize* fullSize) {
  Guarded([&] { DecodeJpegAt(data, 1, true, minWidth, minHeight, dst, fullSize); });
}

TBytes EncodeJpeg(const g32::TBitmap32& src, int quality) { return EncodeJpegRows(RowsOf(src), quality); }
TBytes EncodeJpeg(const vcl::TBitmap& src, int quality) { return EncodeJpegRows(RowsOf(src), quality); }

}  // namespace imagepack
