// A table of broken files across the formats, each made in the test from a
// small valid file: every one gives a clear error, leaves the destination as
// it was, and allocates nothing beyond what its bytes can hold.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

#include "platform/imagepack/Codecs.h"
#include "tests/common/TestSupport.h"
#include "tests/imagepack/PictureBuilders.h"

using namespace imagepack;
using namespace lvxtest;

namespace {

// Builds small valid files in memory, damages copies of them by cutting, patching or appending
// bytes, and checks that decoding each one fails cleanly. The table pairs a recipe for a file with
// a piece of the expected message and a flag for the strict allocation check. The test loop runs
// one recipe at a time, before the allocation hook is installed, so the encoders' own work is not
// counted. It then decodes into a small marked bitmap and looks for any change in it. A second
// test decodes the undamaged sources, because a source that was already bad could make a row pass
// for the wrong reason.
g32::TBitmap32 Picture(int w, int h, int colours) {
  return MakeBitmap32(w, h, [=](int x, int y) {
    // Numbers the pixels in reading order and wraps at colours. The odd multiplier spreads the
    // indices over 24 bits without two of them meeting: with 4 colours the values are 000000,
    // 3F1F07, 7E3E0E and BD5D15. With 300 colours an 8 x 8 or 16 x 16 picture never wraps, so
    // every pixel differs.
    const uint32_t i = uint32_t((x + y * w) % colours);
    return g32::TColor32(0xFF000000u | (i * 0x3F1F07u & 0xFFFFFF));
  });
}

Bytes B(const TBytes& t) { return Bytes(t.begin(), t.end()); }

// PNG: rewrites the IHDR size and its CRC.
Bytes PngWithSize(Bytes png, uint32_t w, uint32_t h) {
  // IHDR data starts at byte 16, after the 8-byte signature, the chunk length and the chunk type.
  // Width comes first, then height, both big-endian: 5000 is written as 00 00 13 88.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = uint8_t(w >> (24 - 8 * i));
    png[20 + i] = uint8_t(h >> (24 - 8 * i));
  }
  // The CRC covers the chunk type and its 13 data bytes, 17 in all from byte 12, and is stored
  // right behind them at byte 29. With the old CRC left in place the file would be refused for its
  // checksum, and the size checks would never be reached.
  const uint32_t crc = uint32_t(crc32(0, png.data() + 12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = uint8_t(crc >> (24 - 8 * i));
  return png;
}

// JPEG: rewrites the frame header's height and width.
Bytes JpegWithSize(Bytes jpg, uint16_t w, uint16_t h) {
  // Starts behind the two-byte start marker. The bound keeps i + 8, the last byte written below,
  // inside the file.
  for (size_t i = 2; i + 9 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC1)) {
      // Behind the marker come two length bytes and one precision byte, then the height before the
      // width, high byte first. A height of 60000 becomes EA 60.
      jpg[i + 5] = uint8_t(h >> 8);
      jpg[i + 6] = uint8_t(h);
      jpg[i + 7] = uint8_t(w >> 8);
      jpg[i + 8] = uint8_t(w);
      return jpg;
    }
  // Does not stop the test; the caller gets the file back unchanged.
  ADD_FAILURE() << "no frame header";
  return jpg;
}

// Gives the index of the first start-of-scan marker. The search begins at 2, so a result of 0 can
// only mean that there is none.
size_t FindSos(const Bytes& jpg) {
  for (size_t i = 2; i + 1 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && jpg[i + 1] == 0xDA) return i;
  return 0;
}

// One row of the table. The test reads nothing else about a file, so a new broken file needs only
// a new row.
struct Case {
  const char* name;
  TPictureFormat format;
  // A function and not the bytes themselves, so that a file is built only when its row runs, under
  // that row's trace name.
  std::function<Bytes()> make;
  const char* message;  // a part of the expected message
  // True asks for exactly zero reported bytes, for files that must be refused before any pixels
  // are reserved. False still leaves the general upper bound in force.
  bool allocatesNothing;
};

// Valid small files.
Bytes Bmp8() {
  // The table counts on this layout: 14 + 40 bytes of headers, 8 of palette and 8 of pixels. So a
  // cut at 54 + 3 falls inside the first palette entry, and size - 8 is the first pixel byte,
  // where index 7 has no entry among the two colours.
  BmpSpec s{.width = 4, .height = 2, .bpp = 8, .colorsUsed = 2, .palette = {0xFF0000, 0x00FF00}};
  // Rows are in file order, bottom row first.
  s.rows = {{0, 1, 0, 1}, {1, 0, 1, 0}};
  return BuildBmp(s);
}
// Compression 1 is RLE8. The bytes go in as given, so a row can pass a stream that overruns the
// picture or lacks its end code.
Bytes Rle8(const Bytes& rle) {
  BmpSpec s{.width = 4, .height = 2, .bpp = 8, .compression = 1, .palette = {0xFF0000, 0x00FF00}};
  s.rle = rle;
  return BuildBmp(s);
}
// Four colours give a global table of 12 bytes behind the 13-byte header. The rows that patch the
// frame size, drop the frame or shorten the table all rely on the image descriptor starting at 13
// + 12.
Bytes Gif4() { return B(EncodeGif(Picture(8, 8, 4), TGifColors::k256)); }
Bytes Png8() { return B(EncodePng(Picture(8, 8, 300))); }
Bytes Jpeg16() { return B(EncodeJpeg(Picture(16, 16, 300), 90)); }
Bytes Tiff8() { return B(EncodeTiff(Picture(8, 8, 300))); }
// Writes a 6-byte directory and one 16-byte entry for a 2 x 2 picture, then the data. Honest data
// therefore starts at offset 22; offset and size are stored unchecked so that a row can lie about
// either.
Bytes Ico(uint32_t offset, uint32_t size, const Bytes& data) {
  Bytes f;
  for (int v : {0, 1, 1}) Put16(f, uint16_t(v));
  for (int v : {2, 2, 0, 0}) Put8(f, uint8_t(v));
  Put16(f, 1);
  Put16(f, 8);
  Put32(f, size);
  Put32(f, offset);
  Append(f, data);
  return f;
}
Bytes IcoDib() {
  // In an icon the bitmap height counts the colour rows and the mask rows together, so a 2 x 2
  // picture says 4. The last two rows below are the mask.
  BmpSpec s{.width = 2, .height = 4, .bpp = 8, .colorsUsed = 2, .palette = {0xFF0000, 0x0000FF}};
  s.rows = {{0, 1}, {1, 0}, {0}, {0}};
  return BuildDib(s);
}
// The rectangle is the first record behind the 88-byte header, so its size field is at 88 + 4. The
// end record takes the last 20 bytes, and cutting those leaves whole records but no end.
Bytes EmfRect() {
  EmfBuilder e(16, 16);
  e.Rec(43, {1, 1, 8, 8});
  return e.Finish();
}
// Writes the given count but always just two points of 16-bit coordinates, so any count above 2
// claims more than the record holds.
Bytes EmfPolylineClaiming(uint32_t points) {
  EmfBuilder e(16, 16);
  Bytes p;
  for (int v : {0, 0, 0, 0}) Put32(p, uint32_t(v));
  Put32(p, points);
  for (int v : {0, 0, 5, 5}) Put16(p, uint16_t(v));
  e.Raw(87, p);
  return e.Finish();
}
Bytes WmfRect() {
  // The placeable header takes 22 bytes and the standard one 18, which puts the first record's
  // size field at 22 + 18.
  WmfBuilder w(true, 0, 0, 100, 100, 1440);
  w.Rec(0x041B, {50, 50, 0, 0});
  return w.Finish();
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // ---- BMP
      {"bmp: zero bytes", TPictureFormat::Bmp, [] { return Bytes{}; }, "není platný obrázek BMP", true},
      {"bmp: truncated in the header", TPictureFormat::Bmp, [] { return Cut(Bmp8(), 20); }, "hlavička je neúplná", true},
      {"bmp: truncated in the colour table", TPictureFormat::Bmp, [] { return Cut(Bmp8(), 54 + 3); }, "", true},
      {"bmp: truncated in the pixels", TPictureFormat::Bmp, [] { return Cut(Bmp8(), Bmp8().size() - 5); }, "obrazová data jsou neúplná", true},
      {"bmp: huge dimensions", TPictureFormat::Bmp, [] { return Patch(Bmp8(), 18, {0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0}); }, "příliš velký", true},
      {"bmp: lying dimensions", TPictureFormat::Bmp, [] { return Patch(Bmp8(), 18, {0x10, 0x27, 0, 0, 0x10, 0x27, 0, 0}); }, "udává 10000 x 10000", true},
      {"bmp: negative width", TPictureFormat::Bmp, [] { return Patch(Bmp8(), 18, {0xFC, 0xFF, 0xFF, 0xFF}); }, "Soubor BMP je poškozený", true},
      {"bmp: pixel offset past the end", TPictureFormat::Bmp, [] { return Patch(Bmp8(), 10, {0, 0, 1, 0}); }, "leží mimo soubor", true},
      {"bmp: bad palette index", TPictureFormat::Bmp, [] { Bytes b = Bmp8(); b[b.size() - 8] = 7; return b; }, "v tabulce barev chybí", false},
      {"bmp: unknown depth", TPictureFormat::Bmp, [] { return Patch(Bmp8(), 28, {7, 0}); }, "nepodporovanou barevnou hloubku (7 bitů na bod)", true},
      {"bmp: garbage after the file header", TPictureFormat::Bmp, [] { Bytes b = Cut(Bmp8(), 14); Append(b, Garbage(60, 7)); Set32(b, 10, 40); return b; }, "", true},
      {"bmp: non-contiguous masks", TPictureFormat::Bmp, [] {
         // The red mask has bits 12 to 15 and 20 to 23 set, with a gap between them.
         BmpSpec s{.width = 1, .height = 1, .bpp = 32, .compression = 3, .masks = {0xF0F000, 0xFF00, 0xFF}};
         s.rows = {{0, 0, 0, 0}};
         return BuildBmp(s); }, "masky nejsou souvislé", true},
      {"bmp: RLE run past the last row", TPictureFormat::Bmp, [] { return Rle8({4, 1, 0, 0, 4, 0, 0, 0, 2, 1, 0, 1}); }, "přesahují poslední řádek", false},
      {"bmp: RLE delta past the last row", TPictureFormat::Bmp, [] { return Rle8({0, 2, 0, 5, 0, 1}); }, "přesahují poslední řádek", false},
      {"bmp: RLE absolute run past the data", TPictureFormat::Bmp, [] { return Rle8({0, 200, 1, 0, 1, 0}); }, "data RLE jsou neúplná", false},
      {"bmp: RLE without its end", TPictureFormat::Bmp, [] { return Rle8({4, 1}); }, "data RLE jsou neúplná", false},
      {"bmp: RLE claiming a huge blank picture", TPictureFormat::Bmp, [] { return Patch(Rle8({0, 1}), 18, {0, 0x10, 0, 0, 0, 0x10, 0, 0}); }, "udává", true},
      // ---- PNG
      {"png: zero bytes", TPictureFormat::Png, [] { return Bytes{}; }, "není platný obrázek PNG", true},
      {"png: truncated after the header", TPictureFormat::Png, [] { return Cut(Png8(), 33); }, "chybí jeho konec", true},
      {"png: truncated in the pixels", TPictureFormat::Png, [] { return Cut(Png8(), Png8().size() - 30); }, "", false},
      {"png: huge dimensions", TPictureFormat::Png, [] { return PngWithSize(Png8(), 100000, 100000); }, "příliš velký", true},
      {"png: lying dimensions", TPictureFormat::Png, [] { return PngWithSize(Png8(), 5000, 5000); }, "udává 5000 x 5000 bodů", true},
      {"png: damaged header checksum", TPictureFormat::Png, [] { return Patch(Png8(), 17, {0x55}); }, "není platný obrázek PNG", true},
      {"png: garbage after the header", TPictureFormat::Png, [] { Bytes b = Cut(Png8(), 33); Append(b, Garbage(80, 3)); return b; }, "není platný obrázek PNG", true},
      {"png: bad palette index", TPictureFormat::Png, [] { return BuildPng(2, 1, 8, 3, {0, 0, 5}, {255, 0, 0, 0, 255, 0}); }, "v paletě chybí", false},
      // ---- JPEG
      {"jpeg: zero bytes", TPictureFormat::Jpeg, [] { return Bytes{}; }, "není platný obrázek JPEG", true},
      {"jpeg: start marker only", TPictureFormat::Jpeg, [] { return Bytes{0xFF, 0xD8}; }, "chybí jeho konec", true},
      {"jpeg: truncated after the scan header", TPictureFormat::Jpeg, [] { Bytes j = Jpeg16(); return Cut(j, FindSos(j) + 16); }, "chybí jeho konec", false},
      {"jpeg: truncated in the middle", TPictureFormat::Jpeg, [] { Bytes j = Jpeg16(); return Cut(j, j.size() / 2 + FindSos(j) / 2); }, "chybí jeho konec", false},
      {"jpeg: huge dimensions", TPictureFormat::Jpeg, [] { return JpegWithSize(Jpeg16(), 60000, 60000); }, "příliš velký", true},
      {"jpeg: lying dimensions", TPictureFormat::Jpeg, [] { return JpegWithSize(Jpeg16(), 16000, 16000); }, "udává 16000 x 16000 bodů", true},
      {"jpeg: garbage after the header", TPictureFormat::Jpeg, [] { Bytes j = Jpeg16(); Bytes b = Cut(j, FindSos(j)); Append(b, Garbage(200, 11)); return b; }, "", false},
      // ---- GIF
      {"gif: zero bytes", TPictureFormat::Gif, [] { return Bytes{}; }, "není platný obrázek GIF", true},
      {"gif: truncated in the screen header", TPictureFormat::Gif, [] { return Cut(Gif4(), 10); }, "", true},
      {"gif: truncated in the pixels", TPictureFormat::Gif, [] { return Cut(Gif4(), Gif4().size() - 6); }, "", false},
      {"gif: lying frame size", TPictureFormat::Gif, [] { return Patch(Gif4(), 13 + 12 + 5, {0xFF, 0xFF, 0xFF, 0xFF}); }, "udává 65535 x 65535 bodů", true},
      {"gif: no picture", TPictureFormat::Gif, [] { Bytes b = Cut(Gif4(), 13 + 12); b.push_back(0x3B); return b; }, "neobsahuje žádný obrázek", true},
      {"gif: bad palette index", TPictureFormat::Gif, [] {
         // The global table cut from 4 colours to 2, the pixels still use 4.
         Bytes b = Gif4();
         // The low three bits n give a table of 2^(n+1) colours, so clearing them turns 4 colours
         // into 2.
         b[10] = uint8_t(b[10] & ~0x07);
         // Removes the last two entries as well. Otherwise the reader would look for the image
         // descriptor in the middle of the old table.
         b.erase(b.begin() + 13 + 6, b.begin() + 13 + 12);
         return b; }, "v paletě chybí", false},
      // ---- TIFF
      {"tiff: truncated", TPictureFormat::Tiff, [] { return Cut(Tiff8(), 40); }, "TIFF", false},
      {"tiff: garbage after the signature", TPictureFormat::Tiff, [] { Bytes b = {'I', 'I', 42, 0}; Append(b, Garbage(100, 5)); return b; }, "TIFF", true},
      // ---- ICO
      {"ico: no entries", TPictureFormat::Ico, [] { return Bytes{0, 0, 1, 0, 0, 0}; }, "neobsahuje žádný obrázek", true},
      {"ico: entry outside the file", TPictureFormat::Ico, [] { return Ico(1000, 64, IcoDib()); }, "leží mimo soubor", true},
      {"ico: lying bitmap size", TPictureFormat::Ico, [] { Bytes d = IcoDib(); Set32(d, 4, 10000); Set32(d, 8, 20000); return Ico(22, uint32_t(d.size()), d); }, "Soubor ICO je poškozený (udává 10000 x 10000", true},
      // ---- EMF
      {"emf: zero bytes", TPictureFormat::Emf, [] { return Bytes{}; }, "není platný obrázek EMF", true},
      {"emf: record size past the end", TPictureFormat::Emf, [] { Bytes e = EmfRect(); Set32(e, 88 + 4, 4000); return e; }, "velikost záznamu neodpovídá", false},
      {"emf: record size not a multiple of four", TPictureFormat::Emf, [] { Bytes e = EmfRect(); Set32(e, 88 + 4, 13); return e; }, "velikost záznamu neodpovídá", false},
      {"emf: truncated before its end record", TPictureFormat::Emf, [] { Bytes e = EmfRect(); return Cut(e, e.size() - 20); }, "končí před", false},
      {"emf: polyline claiming a million points", TPictureFormat::Emf, [] { return EmfPolylineClaiming(1000000); }, "méně bodů", false},
      {"emf: huge frame", TPictureFormat::Emf, [] { Bytes e = EmfRect(); Set32(e, 32, 2000000000); Set32(e, 36, 2000000000); return e; }, "", true},
      {"emf: record shorter than its fields", TPictureFormat::Emf, [] { EmfBuilder e(8, 8); e.Rec(43, {1, 1}); return e.Finish(); }, "kratší", false},
      // ---- WMF
      {"wmf: zero bytes", TPictureFormat::Wmf, [] { return Bytes{}; }, "není platný obrázek WMF", true},
      {"wmf: record size past the end", TPictureFormat::Wmf, [] { Bytes w = WmfRect(); Set32(w, 22 + 18, 5000); return w; }, "velikost záznamu neodpovídá", false},
      {"wmf: polygon claiming more points than it holds", TPictureFormat::Wmf, [] { WmfBuilder w(true, 0, 0, 10, 10, 96); w.Rec(0x0324, {30000, 1, 1}); return w.Finish(); }, "méně bodů", false},
      {"wmf: plain file without a size", TPictureFormat::Wmf, [] { WmfBuilder w(false, 0, 0, 0, 0, 0); w.Rec(0x041B, {5, 5, 0, 0}); return w.Finish(); }, "nemá velikost", true},
      {"wmf: huge placeable frame", TPictureFormat::Wmf, [] { return Patch(WmfRect(), 10, {0xFF, 0x7F, 0xFF, 0x7F}); }, "", true},
  };
  return cases;
}

}  // namespace

TEST(BrokenFiles, EachGivesAClearErrorAndAllocatesNoMoreThanItsDataHolds) {
  // An emptied table would let the loop below pass without checking anything.
  ASSERT_GE(Cases().size(), 25u);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Bytes file = c.make();
    int64_t allocated = 0;
    SetAllocationHook([&](int64_t bytes) { allocated += bytes; });
    g32::TBitmap32 dst = MakeBitmap32(3, 2, [](int x, int y) { return g32::TColor32(0x11223344u + x + y); });
    dst.MasterAlpha = 77;
    std::string message;
    try {
      DecodePicture(file, c.format, dst);
    } catch (const EPictureError& e) {
      message = e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not an EPictureError: " << e.what();
    }
    // The hook refers to a local of this pass, so it must go before the assertion below can leave
    // the function and before the next row's encoders run.
    SetAllocationHook(nullptr);
    // Must stop here, because back() on an empty string is undefined.
    ASSERT_FALSE(message.empty()) << "no error";
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(message.back(), '.') << message;
    // Nothing beyond 4 bytes a pixel for what the loosest reader's bound
    // (4096 pixels a byte) allows; nothing at all where the size is a lie.
    // A metafile is a drawing: its small pictures (up to 4 megapixels) are
    // always allowed.
    if (c.allocatesNothing) {
      EXPECT_EQ(allocated, 0);
    }
    // Widened to 64 bits before multiplying. A 70-byte file may use 70 * 16384 + 16777216 =
    // 17924096 bytes.
    EXPECT_LE(allocated, int64_t(file.size()) * 4096 * 4 + (int64_t(4) << 22)) << message;
    // The destination is untouched.
    EXPECT_EQ(dst.Width(), 3);
    // The fill adds x + y to 0x11223344, so this pixel must still hold 2 more.
    EXPECT_EQ(dst.Pixel(1, 1), 0x11223346u);
    EXPECT_EQ(dst.MasterAlpha, 77);
  }
}

TEST(BrokenFiles, ValidSourcesOfTheTableDecode) {
  // The table's broken files are made from these; each must be good itself.
  g32::TBitmap32 b;
  DecodeBmp(Bmp8(), b);
  // The bottom row is the first one in the file, 0 1 0 1, and index 1 is green.
  EXPECT_EQ(b.Pixel(1, 1), 0xFF00FF00u);
  // Four pixels of colour 1, end of line, four of colour 0, end of bitmap. The second run is the
  // top row, hence red at the origin.
  DecodeBmp(Rle8({4, 1, 0, 0, 4, 0, 0, 1}), b);
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFF0000u);
  // Up to the EMF, a decoder passes by not throwing.
  DecodeGif(Gif4(), b);
  DecodePng(Png8(), b);
  DecodeJpeg(Jpeg16(), b);
  DecodeTiff(Tiff8(), b);
  DecodeIco(Ico(22, uint32_t(IcoDib().size()), IcoDib()), b);
  DecodeEmf(EmfRect(), b);
  DecodeWmf(WmfRect(), b);
  // 100 * 96 / 1440 is 6.67, which comes out as 7 pixels.
  EXPECT_EQ(b.Width(), 7);  // 100 units at 1440 an inch
}
