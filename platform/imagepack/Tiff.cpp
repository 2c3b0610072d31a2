// TIFF through libtiff, on memory buffers: writing 24-bit RGB with LZW
// compression and horizontal differencing; reading any kind libtiff's RGBA
// interface knows (the first picture of the file), turned upright by its
// Orientation field.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

using namespace detail;

namespace {

// The largest single allocation libtiff may make for a strip or tile.
constexpr tmsize_t kMaxTiffAlloc = tmsize_t(256) << 20;

// The state behind one open TIFF, handed to each callback as its handle. Either data or out is
// set, and that decides whether reading or writing works. It must outlive the TIFF, as closing can
// still write through it; callers therefore declare it before their TTiffHandle.
struct TTiffMemory {
  const uint8_t* data = nullptr;  // reading
  TBytes* out = nullptr;          // writing
  uint64_t size = 0;
  uint64_t pos = 0;
  char message[256] = {0};
};

tmsize_t TiffRead(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<TTiffMemory*>(h);
  if (!m->data || n < 0) return 0;
  // A position at or beyond the end leaves nothing to read, where the plain subtraction could wrap
  // to a huge count. Near the end the caller gets fewer bytes than it asked for.
  uint64_t avail = m->pos < m->size ? m->size - m->pos : 0;
  uint64_t count = std::min<uint64_t>(avail, static_cast<uint64_t>(n));
  std::memcpy(buf, m->data + m->pos, static_cast<size_t>(count));
  m->pos += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t TiffWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<TTiffMemory*>(h);
  if (!m->out || n < 0) return -1;
  try {
    const uint64_t end = m->pos + static_cast<uint64_t>(n);
    // Grows the buffer only when the write passes its end: 100 bytes at position 8 need 108.
    // Writing over earlier bytes leaves the size alone.
    if (end > m->out->size()) m->out->resize(static_cast<size_t>(end));
    std::memcpy(m->out->data() + m->pos, buf, static_cast<size_t>(n));
    m->pos = end;
    m->size = std::max<uint64_t>(m->size, end);
  } catch (...) {
    // An exception must not pass through libtiff's C code, so running out of memory is reported as
    // a failed write.
    return -1;
  }
  return n;
}

toff_t TiffSeek(thandle_t h, toff_t off, int whence) {
  auto* m = static_cast<TTiffMemory*>(h);
  uint64_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
  // Unsigned addition wraps back: from position 100, an offset of 2^64 - 30 gives 70. A target
  // before the start becomes a huge number, which the limits below refuse.
  uint64_t target = base + off;  // libtiff passes negative offsets as wrapped values
  // Reading may not seek past the end of the data; writing may, up to the limit in the next test.
  if (m->data && target > m->size) return static_cast<toff_t>(-1);
  if (target > (uint64_t(1) << 40)) return static_cast<toff_t>(-1);
  m->pos = target;
  return target;
}

// The buffer belongs to the caller, so there is nothing to release.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return static_cast<TTiffMemory*>(h)->size; }
int TiffMap(thandle_t h, void** base, toff_t* size) {
  auto* m = static_cast<TTiffMemory*>(h);
  if (!m->data) return 0;
  *base = const_cast<uint8_t*>(m->data);
  *size = m->size;
  return 1;
}
void TiffUnmap(thandle_t, void*, toff_t) {}

int TiffErrorHandler(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
  auto* m = static_cast<TTiffMemory*>(user);
  // Only the first error is kept, as later ones are often just its consequences.
  if (m->message[0] == 0) {
    std::vsnprintf(m->message, sizeof m->message, fmt, ap);
    // Messages often start with the file's name, which here means nothing.
    static const char kName[] = "picture: ";
    // Moves the rest of the text to the front along with its closing zero: "picture: bad" has 12
    // characters, so 12 - 8 = 4 bytes move.
    if (std::strncmp(m->message, kName, sizeof kName - 1) == 0)
      std::memmove(m->message, m->message + sizeof kName - 1, std::strlen(m->message) - (sizeof kName - 2));
  }
  // A result of 1 tells libtiff the message is dealt with, so its global handler is not called.
  return 1;
}
int TiffWarningHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Closes the TIFF on every way out, also when Fail throws. Code that closes it by hand must set
// tif to null.
struct TTiffHandle {
  TIFF* tif = nullptr;
  ~TTiffHandle() {
    if (tif) TIFFClose(tif);
  }
};

TIFF* OpenTiff(TTiffMemory& m, const char* mode) {
  TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
  if (!opts) FailNoMemory();
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts, kMaxTiffAlloc);
  TIFFOpenOptionsSetErrorHandlerExtR(opts, TiffErrorHandler, &m);
  TIFFOpenOptionsSetWarningHandlerExtR(opts, TiffWarningHandler, &m);
  TIFF* tif = TIFFClientOpenExt("picture", mode, &m, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                TiffUnmap, opts);
  TIFFOpenOptionsFree(opts);
  return tif;
}

// How many bytes of samples one byte of file can give at most, by compression.
int64_t ExpansionBound(uint16_t compression) {
  // Used to refuse sizes the data cannot fill. PackBits, for one, turns 2 bytes into at most 128,
  // hence 64 for each byte.
  switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1040;
    case COMPRESSION_LZW: return 4096;
    default: return 65536;  // fax codings of one-bit pages compress very far
  }
}

// A file that libtiff could open and then not read is damaged; one that it
// could not open is no TIFF.
[[noreturn]] void TiffFail(bool opened) {
  if (opened) FailDamaged("TIFF");
  FailNotPicture("TIFF");
}

}  // namespace

void DecodeTiff(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] {
    if (data.size() < 8 || !((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')))
      FailNotPicture("TIFF");
    TTiffMemory m;
    m.data = data.data();
    m.size = data.size();
    TTiffHandle h;
    h.tif = OpenTiff(m, "rm");  // 'm': read through our own buffer, no mapping games
    if (!h.tif) TiffFail(false);
    uint32_t w = 0, ht = 0;
    uint16_t spp = 1, bps = 1, compression = COMPRESSION_NONE;
    TIFFGetField(h.tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(h.tif, TIFFTAG_IMAGELENGTH, &ht);
    TIFFGetFieldDefaulted(h.tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(h.tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(h.tif, TIFFTAG_COMPRESSION, &compression);
    if (w == 0 || ht == 0 || w > 0x7FFFFFFF || ht > 0x7FFFFFFF) FailDamaged("TIFF", "obrázek nemá žádné body");
    g32::CheckBitmapSize(static_cast<int>(w), static_cast<int>(ht));
    const int64_t sampleBytes = (int64_t(w) * spp * bps + 7) / 8 * int64_t(ht);
    if (sampleBytes > static_cast<int64_t>(data.size()) * ExpansionBound(compression))
      FailClaims("TIFF", w, ht);
    char emsg[1024] = {0};
    if (!TIFFRGBAImageOK(h.tif, emsg)) Fail("Tento druh obrázku TIFF není podporován.");

    // The rows are read as stored (libtiff's own turning mirrors, but does
    // not turn a picture lying on its side) and then turned upright.
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(h.tif, TIFFTAG_ORIENTATION, &orientation);
    if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_LEFTBOT) orientation = ORIENTATION_TOPLEFT;

    g32::TBitmap32 picture;
    AllocatePicture(picture, static_cast<int>(w), static_cast<int>(ht), INT64_MAX, "TIFF");
    if (!TIFFReadRGBAImageOriented(h.tif, w, ht, reinterpret_cast<uint32_t*>(picture.Bits()), orientation, 1))
      TiffFail(true);
    // libtiff gives 0xAABBGGRR with the colours multiplied by alpha.
    uint16_t extra = 0;
    uint16_t* extraTypes = nullptr;
    const bool hasAlpha = TIFFGetField(h.tif, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes) == 1 && extra > 0;
    g32::TColor32* p = picture.Bits();
    for (int64_t i = 0, n = picture.PixelCount(); i < n; ++i) {
      uint32_t v = p[i];
      uint32_t a = v >> 24, r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
      if (hasAlpha && a != 255) {
        if (a == 0) {
          r = g = b = 0;
        } else {
          r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
          g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
          b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
      }
      p[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    OrientPicture(picture, orientation);
    CommitPicture(dst, std::move(picture));
  });
}

namespace {

// 24-bit RGB, LZW with horizontal differencing, rows top first.
void SetRgbFields(TIFF* t, int width, int height, uint32_t rowsPerStrip) {
  // TIFFSetField takes a variable argument list and reads each value by its tag's type, so the
  // casts matter. EncodeStrip and EncodeTiffRows share these fields because the strips coded by
  // one are stored unchanged under the tags written by the other.
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
  TIFFSetField(t, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
  TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW));
  TIFFSetField(t, TIFFTAG_PREDICTOR, uint16_t(PREDICTOR_HORIZONTAL));
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
}

[[noreturn]] void WriteFailed(const TTiffMemory&) { FailCannotWrite("TIFF"); }

// One strip's compressed bytes: the rows are encoded as the only strip of
// a scratch TIFF of their own (each strip's coding starts afresh, so the
// bytes are those the strip gets in the whole file).
TBytes EncodeStrip(const TSourceRows& src, int y0, int rows) {
  TBytes scratch;
  scratch.reserve(size_t(src.width) * 3 * rows + 4096);
  TTiffMemory m;
  m.out = &scratch;
  TTiffHandle h;
  h.tif = OpenTiff(m, "w");
  if (!h.tif) FailCannotWrite("TIFF");
  SetRgbFields(h.tif, src.width, rows, uint32_t(rows));
  std::vector<uint8_t> strip(size_t(src.width) * 3 * rows);
  for (int r = 0; r < rows; ++r) RowToRgb(src, y0 + r, strip.data() + size_t(r) * src.width * 3, false);
  if (TIFFWriteEncodedStrip(h.tif, 0, strip.data(), tmsize_t(strip.size())) < 0) WriteFailed(m);
  uint64_t* offsets = nullptr;
  uint64_t* counts = nullptr;
  if (!TIFFGetField(h.tif, TIFFTAG_STRIPOFFSETS, &offsets) || !TIFFGetField(h.tif, TIFFTAG_STRIPBYTECOUNTS, &counts) ||
      !offsets || !counts || offsets[0] + counts[0] > scratch.size())
    WriteFailed(m);
  return TBytes(scratch.begin() + long(offsets[0]), scratch.begin() + long(offsets[0] + counts[0]));
}

TBytes EncodeTiffRows(const TSourceRows& src) {
  if (src.width <= 0 || src.height <= 0) FailEmptyPicture();
  // Strips of about 256 KB of samples, compressed in parallel and written
  // in order.
  const uint32_t rowsPerStrip = std::max<uint32_t>(1, (256u * 1024u) / (uint32_t(src.width) * 3u));
  const int strips = int((int64_t(src.height) + rowsPerStrip - 1) / rowsPerStrip);
  std::vector<TBytes> raw(static_cast<size_t>(strips));
  std::string error;
#pragma omp parallel for schedule(dynamic) if (strips > 1)
  for (int s = 0; s < strips; ++s) {
    const int y0 = int(int64_t(s) * rowsPerStrip);
    try {
      raw[size_t(s)] = EncodeStrip(src, y0, std::min<int>(int(rowsPerStrip), src.height - y0));
    } catch (const std::exception& e) {
#pragma omp critical(tiff_strip_error)
      if (error.empty()) error = e.what();
    }
  }
  if (!error.empty()) Fail(error);

  TBytes out;
  size_t total = 4096;
  for (const TBytes& r : raw) total += r.size();
  out.reserve(total);
  TTiffMemory m;
  m.out = &out;
  TTiffHandle h;
  h.tif = OpenTiff(m, "w");
  if (!h.tif) FailCannotWrite("TIFF");
  TIFF* t = h.tif;
  SetRgbFields(t, src.width, src.height, rowsPerStrip);
  for (int s = 0; s < strips; ++s)
    if (TIFFWriteRawStrip(t, uint32_t(s), raw[size_t(s)].data(), tmsize_t(raw[size_t(s)].size())) < 0) WriteFailed(m);
  if (!TIFFWriteDirectory(t)) WriteFailed(m);
  TIFFClose(t);
  h.tif = nullptr;
  out.resize(static_cast<size_t>(m.size));
  return out;
}

}  // namespace

TBytes EncodeTiff(const g32::TBitmap32& src) { return EncodeTiffRows(RowsOf(src)); }
TBytes EncodeTiff(const vcl::TBitmap& src) { return EncodeTiffRows(RowsOf(src)); }

}  // namespace imagepack
