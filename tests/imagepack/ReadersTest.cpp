// PNG, GIF, ICO and JPEG readers on files made directly with the format's
// own rules (by hand, or with libpng / giflib / libjpeg in the test), so
// every kind the readers must handle is covered independently of our writers.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <array>
#include <cstdio>

#include "platform/imagepack/Codecs.h"
#include "tests/common/TestSupport.h"
#include "tests/imagepack/PictureBuilders.h"
#include "tests/imagepack/PixelExpect.h"

using namespace imagepack;
using namespace lvxtest;

namespace {


g32::TBitmap32 Png(const Bytes& f) {
  g32::TBitmap32 b;
  DecodePng(f, b);
  return b;
}

int GifOut(GifFileType* g, const GifByteType* data, int len) {
  static_cast<Bytes*>(g->UserData)->insert(static_cast<Bytes*>(g->UserData)->end(), data, data + len);
  return len;
}

// A GIF written with giflib: one frame at (left, top) on a screen, rows
// given top to bottom (put in interlaced order when asked).
Bytes MakeGif(int sw, int sh, int left, int top, int w, int h, bool interlace, const std::vector<uint32_t>& palette,
              const Bytes& pixels, int transparent) {
  Bytes out;
  int err = 0;
  GifFileType* g = EGifOpen(&out, GifOut, &err);
  std::vector<GifColorType> cols;
  for (uint32_t c : palette) cols.push_back({GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)});
  ColorMapObject* map = GifMakeMapObject(int(cols.size()), cols.data());
  EGifSetGifVersion(g, true);
  EGifPutScreenDesc(g, sw, sh, 8, 0, map);
  if (transparent >= 0) {
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, transparent};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, ext);
  }
  EGifPutImageDesc(g, left, top, w, h, interlace, nullptr);
  std::vector<int> order;
  if (interlace) {
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int p = 0; p < 4; ++p)
      for (int r = start[p]; r < h; r += step[p]) order.push_back(r);
  } else {
    for (int r = 0; r < h; ++r) order.push_back(r);
  }
  for (int r : order) EGifPutLine(g, const_cast<GifPixelType*>(pixels.data() + size_t(r) * w), w);
  EGifCloseFile(g, &err);
  GifFreeMapObject(map);
  return out;
}

// A JPEG written with libjpeg in the given colour space (components per pixel).
Bytes MakeJpeg(int w, int h, J_COLOR_SPACE space, int components, const Bytes& samples, bool adobeMarker) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = components;
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, space);
  c.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(c.next_scanline) * w * components);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  Bytes out(buf, buf + size);
  jpeg_destroy_compress(&c);
  free(buf);
  return out;
}

void ExpectNear(uint32_t got, uint32_t want, int tolerance) {
  for (int s = 0; s < 32; s += 8) {
    const int d = int((got >> s) & 0xFF) - int((want >> s) & 0xFF);
    EXPECT_LE(std::abs(d), tolerance) << std::hex << got << " vs " << want;
  }
}

}  // namespace

TEST(PngReader, PaletteGreyDepthsTransparencyAndFilters) {
  // 2-bit palette with a transparency entry for index 0.
  ExpectPixels(Png(BuildPng(3, 1, 2, 3, {0, 0x18}, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF}, {0x80})), 3, 1,
               {0x80FF0000, 0xFF00FF00, 0xFF0000FF});
  // 1-bit grey.
  ExpectPixels(Png(BuildPng(4, 1, 1, 0, {0, 0xA0})), 4, 1, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000});
  // 16-bit grey with a transparent grey value 0.
  ExpectPixels(Png(BuildPng(2, 1, 16, 0, {0, 0xAB, 0xAB, 0, 0}, {}, {0, 0})), 2, 1, {0xFFABABAB, 0x00000000});
  // Grey and alpha.
  ExpectPixels(Png(BuildPng(1, 1, 8, 4, {0, 0x40, 0x80})), 1, 1, {0x80404040});
  // RGB with the Sub filter: the second pixel is stored as a difference.
  ExpectPixels(Png(BuildPng(2, 1, 8, 2, {1, 10, 20, 30, 5, 5, 5})), 2, 1, {0xFF0A141E, 0xFF0F1923});
  // 16-bit RGBA.
  ExpectPixels(Png(BuildPng(1, 1, 16, 6, {0, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x44})), 1, 1, {0x44112233});
}

TEST(PngReader, InterlacedPictureMatchesItsSource) {
  const g32::TBitmap32 src = MakeBitmap32(11, 9, [](int x, int y) {
    return g32::TColor32(uint32_t(x * 20 + y) << 24 | uint32_t(x * 23) << 16 | uint32_t(y * 28) << 8 | uint32_t(x ^ y));
  });
  // Written by libpng with Adam7 interlacing, rows in R G B A.
  Bytes file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &file, [](png_structp p, png_bytep d, size_t n) { static_cast<Bytes*>(png_get_io_ptr(p))->insert(static_cast<Bytes*>(png_get_io_ptr(p))->end(), d, d + n); },
      nullptr);
  png_set_IHDR(png, info, 11, 9, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  std::vector<Bytes> rows(9);
  std::vector<png_bytep> ptrs;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 11; ++x) {
      const uint32_t c = src.Pixel(x, y);
      rows[y].insert(rows[y].end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    }
    ptrs.push_back(rows[y].data());
  }
  png_write_image(png, ptrs.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  ASSERT_EQ(file[8 + 8 + 12], 1);  // the IHDR's interlace byte
  const g32::TBitmap32 b = Png(file);
  ASSERT_EQ(b.Width(), 11);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 11; ++x) ASSERT_EQ(b.Pixel(x, y), src.Pixel(x, y)) << x << "," << y;
}

TEST(GifReader, FrameOnTheScreenWithTransparency) {
  const uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;
  const Bytes gif = MakeGif(5, 4, 1, 1, 3, 2, false, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {0, 1, 3, 2, 2, 0}, 3);
  g32::TBitmap32 b;
  DecodeGif(gif, b);
  ExpectPixels(b, 5, 4, {0, 0, 0, 0, 0,  //
                         0, R, G, 0, 0,  //
                         0, B, B, R, 0,  //
                         0, 0, 0, 0, 0});
}

TEST(GifReader, InterlacedRowsAndFrameClippedToTheScreen) {
  Bytes px;
  for (int r = 0; r < 10; ++r) px.push_back(uint8_t(r % 4));
  const std::vector<uint32_t> pal = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  g32::TBitmap32 b;
  DecodeGif(MakeGif(1, 10, 0, 0, 1, 10, true, pal, px, -1), b);
  ASSERT_EQ(b.Height(), 10);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(b.Pixel(0, r), 0xFF000000u | pal[r % 4]) << r;

  DecodeGif(MakeGif(2, 2, 1, 1, 3, 3, false, pal, {1, 2, 3, 3, 3, 3, 3, 3, 3}, -1), b);
  ExpectPixels(b, 2, 2, {0, 0, 0, 0xFFFF0000});
}

TEST(IcoReader, LargestEntryWithMaskOrAlphaOrPng) {
  auto ico = [](const std::vector<std::pair<std::array<uint8_t, 4>, Bytes>>& entries) {
    Bytes f;
    Put16(f, 0);
    Put16(f, 1);
    Put16(f, uint16_t(entries.size()));
    uint32_t offset = uint32_t(6 + 16 * entries.size());
    for (const auto& [dims, data] : entries) {
      Put8(f, dims[0]);
      Put8(f, dims[1]);
      Put8(f, 0);
      Put8(f, 0);
      Put16(f, 1);
      Put16(f, dims[2]);
      Put32(f, uint32_t(data.size()));
      Put32(f, offset);
      offset += uint32_t(data.size());
    }
    for (const auto& e : entries) Append(f, e.second);
    return f;
  };
  // 2 x 2, 8 bits: XOR rows bottom first, then the AND mask (a set bit is transparent).
  BmpSpec s{.width = 2, .height = 4, .bpp = 8, .colorsUsed = 2, .palette = {0xFF0000, 0x0000FF}};
  s.rows = {{0, 1}, {1, 0}, {0x40}, {0x00}};
  const Bytes small = BuildDib(s);
  g32::TBitmap32 b;
  DecodeIco(ico({{{2, 2, 8, 0}, small}}), b);
  ExpectPixels(b, 2, 2, {0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0x00000000});

  // A 32-bit entry keeps its alpha and ignores the mask.
  BmpSpec s32{.width = 1, .height = 2, .bpp = 32};
  s32.rows = {{0x10, 0x20, 0x30, 0x40}, {0x80}};
  DecodeIco(ico({{{1, 1, 32, 0}, BuildDib(s32)}}), b);
  ExpectPixels(b, 1, 1, {0x40302010});

  // The largest entry wins, here a PNG one.
  const g32::TBitmap32 big = MakeBitmap32(4, 3, [](int x, int y) { return g32::TColor32(0x80000000u | uint32_t(x * 60 + y)); });
  const TBytes png = EncodePng(big, true);
  DecodeIco(ico({{{2, 2, 8, 0}, small}, {{4, 3, 32, 0}, Bytes(png.begin(), png.end())}}), b);
  ASSERT_EQ(b.Width(), 4);
  EXPECT_EQ(b.Pixel(3, 2), big.Pixel(3, 2));
}

TEST(JpegReader, GreyAndCmykPictures) {
  // Grey: each column its own level.
  Bytes grey;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) grey.push_back(uint8_t(x * 16));
  g32::TBitmap32 b;
  DecodeJpeg(MakeJpeg(16, 8, JCS_GRAYSCALE, 1, grey, false), b);
  ASSERT_EQ(b.Width(), 16);
  for (int x = 0; x < 16; ++x) ExpectNear(b.Pixel(x, 3), 0xFF000000u | uint32_t(x * 16) * 0x010101u, 3);

  // CMYK with the Adobe marker holds inverted inks: red is C=255, M=0, Y=0, K=255.
  Bytes inverted, plain;
  for (int i = 0; i < 64; ++i) {
    inverted.insert(inverted.end(), {255, 0, 0, 255});
    plain.insert(plain.end(), {0, 255, 255, 0});
  }
  DecodeJpeg(MakeJpeg(8, 8, JCS_CMYK, 4, inverted, true), b);
  ExpectNear(b.Pixel(4, 4), 0xFFFF0000, 6);
  // Without the marker the inks are stored as they are.
  DecodeJpeg(MakeJpeg(8, 8, JCS_CMYK, 4, plain, false), b);
  ExpectNear(b.Pixel(4, 4), 0xFFFF0000, 6);
}
