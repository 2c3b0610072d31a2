// The GIF and TIFF writers compress large pictures in parallel pieces: a
// small GIF comes out byte for byte as giflib's own writer makes it, a
// large one reads back exactly, and a TIFF of many strips is the file a
// plain strip-by-strip libtiff writer makes.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <tiffio.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/imagepack/Codecs.h"
#include "tests/common/TestSupport.h"

using namespace imagepack;

namespace {

// Runs of a few colours, so that the LZW tables fill and clear.
g32::TBitmap32 Runs(int w, int h, int colours, uint32_t seed) {
  // A fixed seed gives the same picture on every run, so a failing case can be repeated.
  std::mt19937 rng(seed);
  std::vector<uint32_t> palette(static_cast<size_t>(colours));
  for (uint32_t& c : palette) c = rng() & 0xFFFFFF;
  g32::TBitmap32 b(w, h);
  size_t current = 0;
  for (int64_t i = 0; i < b.PixelCount(); ++i) {
    // A pixel changes colour only on one draw in four, and the new draw may land on the same
    // entry, so runs average at least four pixels. They carry on across row ends.
    if (rng() % 4 == 0) current = rng() % palette.size();
    b.Bits()[i] = 0xFF000000u | palette[current];
  }
  return b;
}

// giflib's output callback: UserData is the vector passed to EGifOpen, and returning less than n
// would count as a failed write.
int WriteToVector(GifFileType* g, const GifByteType* data, int n) {
  auto* out = static_cast<TBytes*>(g->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// giflib's writer: the picture's colours numbered as they first appear.
TBytes GiflibGif(const g32::TBitmap32& b) {
  std::vector<uint32_t> palette;
  std::vector<GifPixelType> index(size_t(b.PixelCount()));
  for (int64_t i = 0; i < b.PixelCount(); ++i) {
    const uint32_t c = b.Bits()[i] & 0xFFFFFF;
    const auto at = std::find(palette.begin(), palette.end(), c);
    // The position is taken before the colour is appended: for a new colour, find returns end,
    // whose distance is the index push_back is about to fill. Indices are bytes, so the picture
    // may hold at most 256 colours.
    index[size_t(i)] = GifPixelType(at - palette.begin());
    if (at == palette.end()) palette.push_back(c);
  }
  // giflib accepts only colour maps whose size is a power of two: 3 colours give 4 entries and 200
  // give 256, the spare ones black. A single colour still gets 2.
  int size = 2;
  while (size < int(palette.size())) size *= 2;
  std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i)
    colours[i] = GifColorType{GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
  ColorMapObject* map = GifMakeMapObject(size, colours.data());
  TBytes out;
  int error = 0;
  GifFileType* g = EGifOpen(&out, WriteToVector, &error);
  EGifPutScreenDesc(g, b.Width(), b.Height(), 8, 0, map);
  EGifPutImageDesc(g, 0, 0, b.Width(), b.Height(), false, nullptr);
  for (int y = 0; y < b.Height(); ++y) EGifPutLine(g, index.data() + size_t(y) * b.Width(), b.Width());
  // Closing writes the last of the output and frees g, so out is complete only after this call.
  // The map stays the caller's to free, since giflib keeps its own copy.
  EGifCloseFile(g, &error);
  GifFreeMapObject(map);
  return out;
}

// libtiff writing one strip after another, with the writer's settings.
TBytes StripByStripTiff(const g32::TBitmap32& b, const QString& path) {
  TIFF* t = TIFFOpen(path.toLocal8Bit().constData(), "w");
  // As many whole rows as fit in 256 KiB, but at least one: a width of 1000 gives 262144 / 3000 =
  // 87 rows.
  const uint32_t rows = std::max<uint32_t>(1, (256u * 1024u) / (uint32_t(b.Width()) * 3u));
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(b.Width()));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(b.Height()));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
  TIFFSetField(t, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
  TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW));
  // The predictor tag belongs to the LZW codec, so libtiff knows it only once the compression has
  // been set.
  TIFFSetField(t, TIFFTAG_PREDICTOR, uint16_t(PREDICTOR_HORIZONTAL));
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rows);
  std::vector<uint8_t> strip(size_t(b.Width()) * 3 * rows);
  for (int y0 = 0, s = 0; y0 < b.Height(); y0 += int(rows), ++s) {
    const int n = std::min<int>(int(rows), b.Height() - y0);
    for (int r = 0; r < n; ++r)
      for (int x = 0; x < b.Width(); ++x) {
        const uint32_t c = b.Pixel(x, y0 + r);
        uint8_t* d = &strip[(size_t(r) * b.Width() + x) * 3];
        d[0] = uint8_t(c >> 16);
        d[1] = uint8_t(c >> 8);
        d[2] = uint8_t(c);
      }
    // The byte count covers just the n rows filled, so a short last strip doesn't write rows left
    // over from the strip before.
    TIFFWriteEncodedStrip(t, uint32_t(s), strip.data(), tmsize_t(n) * b.Width() * 3);
  }
  TIFFWriteDirectory(t);
  // The file must be closed before it is read back, or buffered data could be missing.
  TIFFClose(t);
  std::ifstream f(path.toLocal8Bit().constData(), std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(f), {});
}

TEST(ParallelWriters, ASmallGifIsWhatGiflibWrites) {
  for (int colours : {2, 3, 16, 200, 256})
    for (auto [w, h] : {std::pair{1, 1}, {7, 5}, {300, 90}, {700, 700}}) {
      SCOPED_TRACE(std::to_string(colours) + " colours, " + std::to_string(w) + " x " + std::to_string(h));
      const g32::TBitmap32 b = Runs(w, h, colours, uint32_t(colours * 1000 + w));
      // Equal bytes require EncodeGif to number colours by first appearance and size its colour
      // table as GiflibGif does.
      EXPECT_EQ(EncodeGif(b, TGifColors::k256), GiflibGif(b));
    }
}

TEST(ParallelWriters, ALargeGifWrittenInBandsReadsBackExactly) {
  for (int colours : {2, 256}) {
    SCOPED_TRACE(colours);
    // At most 256 colours, all opaque, so a GIF can hold the picture without loss.
    const g32::TBitmap32 b = Runs(1500, 1400, colours, 9);
    g32::TBitmap32 back;
    DecodeGif(EncodeGif(b, TGifColors::kAuto), back);
    EXPECT_TRUE(back.SamePixels(b));
  }
}

TEST(ParallelWriters, ATiffOfManyStripsIsTheFileOfAStripByStripWriter) {
  QTemporaryDir dir;
  // With the row formula above these make 1, 3 and 9 strips; the last two pictures end in a
  // shorter strip of 254 and 81 rows.
  for (auto [w, h] : {std::pair{1, 1}, {100, 2000}, {1000, 777}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const g32::TBitmap32 b = Runs(w, h, 60, uint32_t(w + h));
    EXPECT_EQ(EncodeTiff(b), StripByStripTiff(b, dir.filePath("reference.tif")));
  }
}

}  // namespace
