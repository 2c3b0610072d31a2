// Photos come out upright: a JPEG by the orientation of its EXIF block, a
// TIFF by its Orientation field, at full size and scaled; a broken EXIF
// block is ignored and the picture is read as stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbView.h"
#include "tests/imagepack/PictureBuilders.h"

using namespace imagepack;
using namespace lvxtest;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// A stored W x H photo in 8 x 8 blocks of one colour each (so JPEG keeps
// them): the top-left block red, the top-right block green, the rest blue.
g32::TBitmap32 Marked(int w, int h) {
  g32::TBitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, y < 8 && x < 8 ? kRed : y < 8 && x >= w - 8 ? kGreen : kBlue);
  return b;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 12) return false;
  return true;
}

Bytes B(const TBytes& t) { return Bytes(t.begin(), t.end()); }

// Where the stored top-left (red) and top-right (green) corners are seen,
// for each orientation, as corners of the upright picture.
enum Corner { TL, TR, BR, BL };
struct Case {
  uint16_t orientation;
  bool lying;  // width and height swap
  Corner red, green;
};
const Case kCases[] = {
    {1, false, TL, TR}, {2, false, TR, TL}, {3, false, BR, BL}, {4, false, BL, BR},
    {5, true, TL, BL},  {6, true, TR, BR},  {7, true, BR, TR},  {8, true, BL, TL},
};

uint32_t At(const g32::TBitmap32& b, Corner c) {
  const int r = b.Width() - 1, d = b.Height() - 1;
  switch (c) {
    case TL: return b.Pixel(0, 0);
    case TR: return b.Pixel(r, 0);
    case BR: return b.Pixel(r, d);
    default: return b.Pixel(0, d);
  }
}

void ExpectUpright(const g32::TBitmap32& b, const Case& c, int storedW, int storedH) {
  EXPECT_EQ(b.Width(), c.lying ? storedH : storedW);
  EXPECT_EQ(b.Height(), c.lying ? storedW : storedH);
  EXPECT_TRUE(Near(At(b, c.red), kRed)) << std::hex << At(b, c.red);
  EXPECT_TRUE(Near(At(b, c.green), kGreen)) << std::hex << At(b, c.green);
  // The two other corners are blue.
  for (Corner k : {TL, TR, BR, BL}) {
    if (k != c.red && k != c.green) EXPECT_TRUE(Near(At(b, k), kBlue)) << "corner " << k;
  }
}

TEST(Orientation, AJpegIsTurnedUprightByItsExifBlockInEitherByteOrder) {
  const Bytes plain = B(EncodeJpeg(Marked(32, 16), 100));
  for (const Case& c : kCases)
    for (bool big : {false, true}) {
      SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (big ? " MM" : " II"));
      const Bytes f = WithApp1(plain, CameraExif(c.orientation, big));
      EXPECT_EQ(JpegOrientation(f), c.orientation);
      g32::TBitmap32 b;
      DecodeJpeg(f, b);
      ExpectUpright(b, c, 32, 16);
    }
}

TEST(Orientation, AScaledJpegIsUprightAndAsSmallAsTheUprightSizeAllows) {
  // A 64 x 32 photo to be turned clockwise is 32 x 64 upright: for at least
  // 4 x 8 the eighth (4 x 8 upright) is enough.
  const Bytes plain = B(EncodeJpeg(Marked(64, 32), 100));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.orientation);
    const Bytes f = WithApp1(plain, CameraExif(c.orientation, false));
    g32::TBitmap32 b;
    QSize whole;
    DecodeJpegScaled(f, c.lying ? 4 : 8, c.lying ? 8 : 4, b, &whole);
    EXPECT_EQ(whole, c.lying ? QSize(32, 64) : QSize(64, 32));
    EXPECT_EQ(b.Width(), c.lying ? 4 : 8);
    EXPECT_EQ(b.Height(), c.lying ? 8 : 4);
    EXPECT_TRUE(Near(At(b, c.red), kRed)) << std::hex << At(b, c.red);
  }
}

TEST(Orientation, ATiffIsTurnedUprightByItsOrientationField) {
  // Every stored pixel distinct; the upright picture is checked whole
  // against the turn the field names: orientations 5 to 8 are 1 to 4 of
  // the picture mirrored along its diagonal.
  constexpr int W = 5, H = 3;
  auto stored = [](int x, int y) { return 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 90) << 8 | 7u; };
  Bytes rgb;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t p = stored(x, y);
      rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    }
  for (uint16_t o = 1; o <= 8; ++o)
    for (bool big : {false, true}) {
      SCOPED_TRACE(testing::Message() << "orientation " << o << (big ? " MM" : " II"));
      g32::TBitmap32 b;
      DecodeTiff(BuildRgbTiff(W, H, rgb, o, big), b);
      const bool transpose = o >= 5;
      const int k = (o - 1) % 4;  // 0 as is, 1 mirrored, 2 half turn, 3 upside down
      const bool mirror = k == 1 || k == 2, upsideDown = k == 2 || k == 3;
      const int w = transpose ? H : W, h = transpose ? W : H;
      ASSERT_EQ(b.Width(), w);
      ASSERT_EQ(b.Height(), h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int u = mirror ? w - 1 - x : x, v = upsideDown ? h - 1 - y : y;
          const uint32_t want = transpose ? stored(v, u) : stored(u, v);
          EXPECT_EQ(b.Pixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(Orientation, ABrokenOrOddExifBlockIsIgnoredAndThePictureReadAsStored) {
  const Bytes plain = B(EncodeJpeg(Marked(32, 16), 100));
  auto tiff = [](bool big, auto&& fill) {
    TiffBlock t(big);
    fill(t);
    return t.Build();
  };
  const Bytes good = tiff(false, [](TiffBlock& t) { t.Short(0x0112, 6); });
  const Bytes other = tiff(false, [](TiffBlock& t) { t.Short(0x0100, 6); });
  auto patched = [&](size_t at, std::initializer_list<uint8_t> v) { return ExifBody(Patch(good, at, v)); };
  struct Broken {
    const char* what;
    Bytes app1;
    int orientation;
  };
  const Broken cases[] = {
      {"only the EXIF name", ExifBody({}), 1},
      {"header cut short", ExifBody(Cut(good, 6)), 1},
      {"unknown byte order", patched(0, {'I', 'M'}), 1},
      {"not 42", patched(2, {43, 0}), 1},
      {"directory beyond the block", patched(4, {0xF0, 0xFF, 0xFF, 0xFF}), 1},
      {"directory inside the header", patched(4, {2, 0, 0, 0}), 1},
      {"directory at the block's very end", patched(4, {uint8_t(good.size()), 0, 0, 0}), 1},
      {"more entries than the block holds", ExifBody(Patch(other, 8, {0xFF, 0xFF})), 1},
      {"entry cut short", ExifBody(Cut(good, 8 + 2 + 10)), 1},
      {"value 0", patched(18, {0, 0}), 1},
      {"value 9", patched(18, {9, 0}), 1},
      {"value 0xFFFF", patched(18, {0xFF, 0xFF}), 1},
      {"type text", patched(12, {2, 0}), 1},
      {"two values", patched(14, {2, 0, 0, 0}), 1},
      {"count near 2^32", patched(14, {0xFF, 0xFF, 0xFF, 0xFF}), 1},
      {"a long value", ExifBody(tiff(true, [](TiffBlock& t) { t.Long(0x0112, 8); })), 8},
      {"not EXIF", Bytes{'E', 'x', 'i', 'F', 0, 0, 'I', 'I', 42, 0}, 1},
      {"empty", Bytes{}, 1},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes f = WithApp1(plain, c.app1);
    EXPECT_EQ(JpegOrientation(f), c.orientation);
    EXPECT_EQ(ExifOrientation(c.app1.size() >= 6 ? TByteSpan(c.app1).subspan(6) : TByteSpan()), c.orientation);
    g32::TBitmap32 b;
    DecodeJpeg(f, b);
    EXPECT_EQ(b.Width(), c.orientation == 8 ? 16 : 32);
  }
}

TEST(Orientation, OnlyTheFirstExifBlockBeforeThePictureCounts) {
  const Bytes plain = B(EncodeJpeg(Marked(32, 16), 100));
  // Another APP1 first (as XMP comes): the EXIF block after it is found.
  Bytes xmp = {'h', 't', 't', 'p', ':', '/', '/', 0};
  EXPECT_EQ(JpegOrientation(WithApp1(WithApp1(plain, CameraExif(6, true)), xmp)), 6);
  // Two EXIF blocks: the first one says.
  EXPECT_EQ(JpegOrientation(WithApp1(WithApp1(plain, CameraExif(3, false)), CameraExif(8, false))), 8);
  // A segment whose length runs past the end of the file ends the search,
  // and the file is reported as damaged, not read past its end.
  Bytes cut = Cut(WithApp1(plain, CameraExif(6, false)), 20);
  EXPECT_EQ(JpegOrientation(cut), 1);
  g32::TBitmap32 b;
  EXPECT_THROW(DecodeJpeg(cut, b), EPictureError);
  // A segment length below 2 is no segment.
  Bytes bad = WithApp1(plain, CameraExif(6, false));
  bad[4] = 0;
  bad[5] = 1;
  EXPECT_EQ(JpegOrientation(bad), 1);
  // Past the start of the scan nothing is looked at.
  Bytes late = plain;
  late.insert(late.end() - 2, {0xFF, 0xE1, 0, 0});
  EXPECT_EQ(JpegOrientation(late), 1);
  EXPECT_EQ(JpegOrientation(Bytes{0xFF, 0xD8}), 1);
  EXPECT_EQ(JpegOrientation(Bytes{}), 1);
}

TEST(Orientation, AThumbnailOfAPhotoLyingOnItsSideStandsUpright) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("portrait.jpg");
  const Bytes f = WithApp1(B(EncodeJpeg(Marked(64, 32), 100)), CameraExif(6, false));
  WriteFileAtomically(path, f);
  const QImage thumb = CachedThumbnail(path, 40, 40);
  ASSERT_FALSE(thumb.isNull());
  EXPECT_EQ(thumb.size(), QSize(20, 40));
  EXPECT_TRUE(Near(thumb.pixel(thumb.width() - 1, 0), kRed)) << std::hex << thumb.pixel(thumb.width() - 1, 0);
}

}  // namespace
