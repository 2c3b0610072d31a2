// Writes the seed corpus: a few tiny valid files per fuzz target.
// Usage: make_corpus <fuzz/corpus folder>
#include <cstdio>
#include <string>

#include <QDir>

#include "files/ProjectFile.h"
#include "platform/imagepack/Codecs.h"
#include "tests/files/LvxLayout.h"
#include "tests/imagepack/PictureBuilders.h"

using namespace lvxtest;

namespace {

// Set once by main from argv[1] before the first Write; the target folders are made directly below
// it.
std::string root;

// Creates root/target when it is not there yet and replaces a file of the same name, so the tool
// can run again over an old corpus. A file that cannot be opened is passed over and the remaining
// seeds are still written.
void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
  const std::string dir = root + "/" + target;
  QDir().mkpath(QString::fromStdString(dir));
  FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Copies the codecs' byte container into the byte type that the test builders and Write take.
Bytes B(const imagepack::TBytes& t) { return Bytes(t.begin(), t.end()); }

// Gives each pixel a value computed from its position, so seeds come out the same on every run.
// With alpha, pixel (3, 1) is 0x82963C3C: alpha 130, red 150, green 60, blue 60. Past x = 5 or y =
// 4 the products outgrow a byte and spill into the next channel up; an opaque picture keeps its
// alpha because those bits are already set.
g32::TBitmap32 Picture(int w, int h, bool alpha) {
  g32::TBitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, (alpha ? uint32_t((x * 40 + y * 10) & 0xFF) << 24 : 0xFF000000u) | uint32_t(x * 50) << 16 |
                           uint32_t(y * 60) << 8 | uint32_t((x ^ y) * 30));
  return b;
}

// Wraps one image as an icon file with a single directory entry. The image offset is 22 because
// three 16-bit header words (6 bytes) and one 16-byte entry come before it; a second entry would
// move it.
Bytes Ico(const Bytes& entry, uint8_t w, uint8_t h, uint16_t bits) {
  Bytes f;
  for (int v : {0, 1, 1}) Put16(f, uint16_t(v));
  Put8(f, w);
  Put8(f, h);
  Put8(f, 0);
  Put8(f, 0);
  Put16(f, 1);
  Put16(f, bits);
  Put32(f, uint32_t(entry.size()));
  Put32(f, 22);
  Append(f, entry);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_corpus <corpus folder>\n");
    return 2;
  }
  root = argv[1];
  // Five pixels of 24 bits make 15 bytes, so the rows of small need padding in a BMP. The alpha
  // picture runs from alpha 0 at the top left to 150 at the bottom right.
  const g32::TBitmap32 small = Picture(5, 3, false), alpha = Picture(4, 4, true);

  // BMP
  Write("bmp", "rgb24.bmp", B(imagepack::EncodeBmp(small, 24)));
  Write("bmp", "argb32.bmp", B(imagepack::EncodeBmp(alpha, 32)));
  {
    // The negative height marks rows stored top first. Each byte holds two pixels, high half
    // first: 0x01 0x20 0x10 gives indices 0, 1, 2, 0, 1 and an unused half byte.
    BmpSpec s{.width = 5, .height = -2, .bpp = 4, .palette = {0xFF0000, 0x00FF00, 0x0000FF}};
    s.rows = {{0x01, 0x20, 0x10}, {0x22, 0x11, 0x00}};
    Write("bmp", "pal4-topdown.bmp", BuildBmp(s));
    BmpSpec r{.width = 4, .height = 2, .bpp = 8, .compression = 1, .palette = {0x102030, 0xF0E0D0}};
    // Goes through each kind of RLE8 code: a run of three 1s, end of line, three literal pixels 0,
    // 1, 0 with a pad byte to an even length, a move one pixel right, and end of bitmap. The
    // fourth pixel of both rows is left unset.
    r.rle = {3, 1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 2, 1, 0, 0, 1};
    Write("bmp", "rle8.bmp", BuildBmp(r));
    BmpSpec r4{.width = 6, .height = 1, .bpp = 4, .compression = 2, .palette = {0x102030, 0xF0E0D0}};
    // One run of six pixels that takes the two halves of 0x01 in turn: 0, 1, 0, 1, 0, 1.
    r4.rle = {6, 0x01, 0, 1};
    Write("bmp", "rle4.bmp", BuildBmp(r4));
    BmpSpec m{.headerSize = 124, .width = 2, .height = 1, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F, 0}};
    // Two little-endian pixels: 0xF81F fills the red and blue masks, 0x07E0 the green one.
    m.rows = {{0x1F, 0xF8, 0xE0, 0x07}};
    Write("bmp", "rgb565-v5.bmp", BuildBmp(m));
    BmpSpec c{.headerSize = 12, .width = 3, .height = 1, .bpp = 1, .palette = {0x000000, 0xFFFFFF}};
    // The top three bits of 0xA0 are 1, 0, 1: white, black, white.
    c.rows = {{0xA0}};
    Write("bmp", "core1.bmp", BuildBmp(c));
  }

  // GIF
  Write("gif", "exact.gif", B(imagepack::EncodeGif(small, imagepack::TGifColors::k256)));
  Write("gif", "bw.gif", B(imagepack::EncodeGif(small, imagepack::TGifColors::k2)));
  Write("gif", "vga16.gif", B(imagepack::EncodeGif(Picture(20, 16, false), imagepack::TGifColors::k16)));

  // ICO
  {
    // An icon's DIB states twice the picture height, since the 1-bit mask rows follow the colour
    // rows: height 4 is two rows of each. Mask byte 0x40 marks the second pixel of its row as
    // transparent.
    BmpSpec s{.width = 2, .height = 4, .bpp = 8, .colorsUsed = 2, .palette = {0xFF0000, 0x0000FF}};
    s.rows = {{0, 1}, {1, 0}, {0x40}, {0x00}};
    Write("ico", "mask8.ico", Ico(BuildDib(s), 2, 2, 8));
    BmpSpec a{.width = 2, .height = 4, .bpp = 32};
    // The fourth byte of each pixel is its alpha, here 4, 8, 12 and 16, and both mask rows are
    // zero.
    a.rows = {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}, {0}, {0}};
    Write("ico", "alpha32.ico", Ico(BuildDib(a), 2, 2, 32));
    Write("ico", "png.ico", Ico(B(imagepack::EncodePng(alpha, true)), 4, 4, 32));
  }

  // Metafiles
  {
    EmfBuilder e(24, 16);
    e.Rec(39, {1, 0, 0x0000FF, 0}).Rec(37, {1}).Rec(38, {2, 0, 2, 0, 0xFF0000}).Rec(37, {2});
    e.Rec(43, {1, 1, 10, 10}).Rec(42, {12, 2, 22, 14}).Rec(44, {2, 11, 9, 15, 3, 3});
    // The shapes before this line use unscaled coordinates. From here a 100 x 100 window maps onto
    // 24 x 16, so the arc's box corner (50, 50) lands at (12, 8), and the polygon below is scaled
    // the same way.
    e.Rec(17, {8}).Rec(9, {100, 100}).Rec(11, {24, 16}).Rec(45, {0, 0, 50, 50, 50, 25, 25, 0});
    Bytes poly;
    for (int v : {0, 0, 0, 0, 3}) Put32(poly, uint32_t(v));
    for (int v : {1, 1, 20, 3, 5, 14}) Put16(poly, uint16_t(v));
    e.Raw(86, poly);
    Write("metafile", "shapes.emf", e.Finish());

    EmfBuilder t(40, 20);
    Bytes font;
    Put32(font, 1);
    for (int v : {-12, 0, 0, 0, 400}) Put32(font, uint32_t(v));
    for (int i = 0; i < 8; ++i) Put8(font, 0);
    for (int i = 0; i < 32; ++i) Put16(font, i < 4 ? uint16_t("Sans"[i]) : 0);
    t.Raw(82, font).Rec(37, {1});
    Bytes text;
    // The text offset 76 is the 8-byte record header plus these 17 values of 4 bytes, so the two
    // characters must follow directly. Adding a value means changing the offset.
    for (int v : {0, 0, 0, 0, 1, 0, 0, 2, 2, 2, 76, 0, 0, 0, 0, 0, 0}) Put32(text, uint32_t(v));
    Put16(text, 'O');
    Put16(text, 'K');
    t.Raw(84, text);
    BmpSpec d{.width = 1, .height = 1, .bpp = 24};
    d.rows = {{0, 0, 255}};
    const Bytes dib = BuildDib(d);
    Bytes sd;
    // The offsets count from the record's start: 8 header bytes and 18 values of 4 bytes put the
    // bitmap header at 80, and its 40 bytes put the pixels at 120.
    for (int v : {0, 0, 0, 0, 20, 5, 0, 0, 1, 1, 80, 40, 120, int(dib.size() - 40), 0, 0x00CC0020, 8, 8})
      Put32(sd, uint32_t(v));
    Append(sd, dib);
    t.Raw(81, sd);
    Write("metafile", "text-dib.emf", t.Finish());

    WmfBuilder w(true, 0, 0, 1440, 960, 1440);
    // WMF parameters are stored last one first, so the rectangle reads bottom 500, right 700, top
    // 100, left 100. Polygon points, in the next record, keep x before y.
    w.Rec(0x02FC, {0, 0x00FF, 0, 0}).Rec(0x012D, {0}).Rec(0x041B, {500, 700, 100, 100});
    w.Rec(0x0324, {3, 800, 100, 1400, 100, 1100, 900}).Rec(0x0418, {900, 600, 500, 200});
    w.Raw(0x0521, {2, 0, 'H', 'i', 0x50, 0, 0x50, 0});
    Write("metafile", "placeable.wmf", w.Finish());

    WmfBuilder p(false, 0, 0, 0, 0, 0);
    // The window extent is also height first: 30 high and 40 wide.
    p.Rec(0x020B, {0, 0}).Rec(0x020C, {30, 40}).Rec(0x02FA, {0, 2, 0, 0, 0}).Rec(0x012D, {0});
    p.Rec(0x0214, {5, 5}).Rec(0x0213, {25, 35});
    Write("metafile", "plain.wmf", p.Finish());
  }

  // JPEG, PNG, TIFF
  Write("raster", "small.jpg", B(imagepack::EncodeJpeg(small, 80)));
  Write("raster", "small-444.jpg", B(imagepack::EncodeJpeg(Picture(9, 9, false), 95)));
  Write("raster", "rgba.png", B(imagepack::EncodePng(alpha, true)));
  // After the filter byte 0, 0x18 holds the 2-bit indices 0, 1, 2: red, green, blue. The single
  // transparency byte makes just the first palette entry half transparent.
  Write("raster", "pal2.png", BuildPng(3, 1, 2, 3, {0, 0x18}, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0x80}));
  Write("raster", "grey16.png", BuildPng(2, 1, 16, 0, {0, 0xAB, 0xAB, 0, 0}));
  Write("raster", "small.tif", B(imagepack::EncodeTiff(small)));
  Write("raster", "exif-turned.jpg", WithApp1(B(imagepack::EncodeJpeg(small, 80)), CameraExif(6, true)));
  Write("raster", "exif-mirrored.jpg", WithApp1(B(imagepack::EncodeJpeg(small, 80)), CameraExif(5, false)));
  Write("raster", "lying.tif", BuildRgbTiff(2, 3, Bytes(18, 0x80), 8, true));

  // Collage projects: written by the program's writer, and one laid out by
  // hand with a 24-bit layer picture and a spare picture in front.
  {
    Write("lvx", "plain.lvx", B(project::EncodeProject(small, {})));
    project::TLayerToWrite a{{.MasterAlpha = 200, .Location = {1.5f, -2, 6, 4}, .Scaled = true, .Interpolated = true},
                             &alpha};
    // All members keep their defaults, so this layer brings no picture; below it is written both
    // between two real layers and alone.
    project::TLayerToWrite placeholder{};
    project::TLayerToWrite b{{.MasterAlpha = 255, .Location = {0, 0, 5, 3}, .Cropped = true}, &small};
    Write("lvx", "layers.lvx", B(project::EncodeProject(alpha, {a, placeholder, b})));
    Write("lvx", "placeholder.lvx", B(project::EncodeProject(small, {placeholder})));
    LvxSpec s;
    s.layerBlobs = {Bmp32(1, 1, {0xFF00FF00}), B(imagepack::EncodeBmp(small, 24))};
    // The first pixel has alpha 0 over white channels. SamePixels compares whole pixels, so a
    // round trip that lost hidden colour would count as a difference.
    s.background = Bmp32(2, 1, {0x00FFFFFF, 0x80102030});
    s.records = {LayerRecord("bitmap", 128, 0, 0, 2, 1, 1, 0, 1)};
    Write("lvx", "hand.lvx", BuildLvx(s));
  }
  return 0;
}
