// Every writer against its reader: exact where the format is lossless.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/imagepack/Codecs.h"
#include "tests/common/TestSupport.h"

using namespace imagepack;
using namespace lvxtest;

namespace {

// A picture with smooth gradients, hard edges and every alpha value.
g32::TBitmap32 TestPicture(int w, int h, bool alpha) {
  // Width and height must both be at least 2, because the gradients divide by w - 1 and h - 1.
  // That divisor makes red run from 0 in the first column to 255 in the last, and green likewise
  // from top to bottom.
  return MakeBitmap32(w, h, [=](int x, int y) {
    const uint32_t r = (x * 255) / (w - 1), g = (y * 255) / (h - 1), b = ((x + y) * 7) & 0xFF;
    const uint32_t a = alpha ? uint32_t((x * 31 + y * 17) & 0xFF) : 0xFFu;
    return g32::TColor32(a << 24 | r << 16 | g << 8 | b);
  });
}

// A fatal assertion in a helper returns from the helper alone, so the calling test goes on after a
// mismatch. The size checks come first so that the loops do not read outside b.
void ExpectSame(const g32::TBitmap32& a, const g32::TBitmap32& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

// Works on a copy and sets the alpha bits while leaving the colour bits as they are: 0x00123456
// becomes 0xFF123456. This is the expected result for formats that store no alpha.
g32::TBitmap32 Opaque(const g32::TBitmap32& src) {
  g32::TBitmap32 o;
  o.Assign(src);
  for (int y = 0; y < o.Height(); ++y)
    for (int x = 0; x < o.Width(); ++x) o.SetPixel(x, y, o.Pixel(x, y) | 0xFF000000u);
  return o;
}

// Peak signal-to-noise ratio over the three colour channels; alpha is ignored. Both bitmaps must
// have the same size. A difference of 1 in every channel gives a mean square error of 1 and so
// about 48.1 dB.
double Psnr(const g32::TBitmap32& a, const g32::TBitmap32& b) {
  double se = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      for (int s = 0; s < 24; s += 8) {
        const double d = double((a.Pixel(x, y) >> s) & 0xFF) - double((b.Pixel(x, y) >> s) & 0xFF);
        se += d * d;
      }
  const double mse = se / (3.0 * a.Width() * a.Height());
  // Equal pictures would divide by zero, so they get 99, above every threshold used here.
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace

TEST(RoundTrip, BmpThirtyTwoBitsKeepsAlphaAndTheColourOfTransparentPixels) {
  g32::TBitmap32 src = TestPicture(37, 13, true);
  // The generated pixel here is 0x00000000, which could not show whether the colour was lost.
  src.SetPixel(0, 0, 0x00123456);  // transparent with a colour of its own
  g32::TBitmap32 back;
  DecodeBmp(EncodeBmp(src, 32), back);
  ExpectSame(src, back);
  EXPECT_EQ(back.Pixel(0, 0), 0x00123456u);
}

TEST(RoundTrip, BmpTwentyFourBitsIsExactAndOpaque) {
  // Five pixels of three bytes make 15 bytes, which BMP pads to 16, so a mistake in the row
  // padding would shift the later rows.
  const g32::TBitmap32 src = TestPicture(5, 7, true);
  g32::TBitmap32 back;
  DecodeBmp(EncodeBmp(src, 24), back);
  ExpectSame(Opaque(src), back);
}

TEST(RoundTrip, PngTwentyFourAndThirtyTwoBits) {
  const g32::TBitmap32 src = TestPicture(41, 9, true);
  g32::TBitmap32 back;
  DecodePng(EncodePng(src, true), back);
  ExpectSame(src, back);
  // The same source without its alpha channel. The bitmap still holds the earlier result, so the
  // decoder has to replace the old alpha values as well.
  DecodePng(EncodePng(src, false), back);
  ExpectSame(Opaque(src), back);
  vcl::TBitmap b24;
  src.AssignTo(b24);
  DecodePng(EncodePng(b24), back);
  ExpectSame(Opaque(src), back);
}

TEST(RoundTrip, TiffIsExact) {
  // The source is opaque from the start, so both the 32-bit and the 24-bit route can be compared
  // with it directly.
  const g32::TBitmap32 src = TestPicture(300, 70, false);  // more than one strip
  g32::TBitmap32 back;
  DecodeTiff(EncodeTiff(src), back);
  ExpectSame(src, back);
  vcl::TBitmap b24;
  src.AssignTo(b24);
  DecodeTiff(EncodeTiff(b24), back);
  ExpectSame(src, back);
}

TEST(RoundTrip, GifKeepsAPictureOfAtMost256ColoursExactly) {
  // 256 distinct colours.
  const g32::TBitmap32 src =
      MakeBitmap32(32, 8, [](int x, int y) { return 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 31) << 8 | 0x55u; });
  // No entry of the fixed 256-colour palette matches these pixels, so an exact result with k256
  // shows that a picture with few enough colours gets a palette of its own.
  for (TGifColors c : {TGifColors::k256, TGifColors::kAuto}) {
    g32::TBitmap32 back;
    DecodeGif(EncodeGif(src, c), back);
    ExpectSame(src, back);
  }
}

TEST(RoundTrip, JpegAtQuality100IsAbove45dB) {
  const g32::TBitmap32 src = TestPicture(64, 48, false);
  g32::TBitmap32 back;
  DecodeJpeg(EncodeJpeg(src, 100), back);
  ASSERT_EQ(back.Width(), 64);
  ASSERT_EQ(back.Height(), 48);
  // 45 dB allows a mean square error of about 2.06, which is 65025 / 10^4.5.
  EXPECT_GT(Psnr(src, back), 45.0);
  // Psnr does not look at alpha, so opacity needs its own check.
  for (int y = 0; y < back.Height(); ++y)
    for (int x = 0; x < back.Width(); ++x) ASSERT_EQ(back.Pixel(x, y) >> 24, 0xFFu);
  // Lower quality is smaller and still close.
  const TBytes q30 = EncodeJpeg(src, 30);
  EXPECT_LT(q30.size(), EncodeJpeg(src, 100).size());
  DecodeJpeg(q30, back);
  // 20 dB corresponds to a mean square error of about 650, or roughly 25 levels per channel.
  EXPECT_GT(Psnr(src, back), 20.0);
  vcl::TBitmap b24;
  src.AssignTo(b24);
  DecodeJpeg(EncodeJpeg(b24, 100), back);
  EXPECT_GT(Psnr(src, back), 45.0);
}

TEST(RoundTrip, ScaledJpegTakesTheLargestReductionThatCovers) {
  const g32::TBitmap32 src = TestPicture(403, 301, false);
  const TBytes jpg = EncodeJpeg(src, 90);
  // A requested minimum, then the expected size. Both sides must reach the minimum: 102 x 10 rules
  // out 1/4 because 101 columns are too few, although 76 rows would do. If even the full size is
  // too small, as for 5000 x 5000, the picture comes back at full size and is not enlarged.
  struct Case {
    int minW, minH, w, h;
  } cases[] = {
      {10, 10, 51, 38},      // 1/8: ceil(403/8), ceil(301/8)
      {51, 38, 51, 38},      // exactly 1/8
      {52, 38, 101, 76},     // one more column: 1/4
      {100, 76, 101, 76},
      {102, 10, 202, 151},   // 1/2
      {203, 151, 403, 301},  // full size
      {0, 0, 51, 38},
      {5000, 5000, 403, 301},
  };
  for (const Case& c : cases) {
    g32::TBitmap32 b;
    DecodeJpegScaled(jpg, c.minW, c.minH, b);
    EXPECT_EQ(b.Width(), c.w) << c.minW << "x" << c.minH;
    EXPECT_EQ(b.Height(), c.h) << c.minW << "x" << c.minH;
  }
  // The reduced picture shows the same picture: its corners keep their colours.
  g32::TBitmap32 eighth;
  DecodeJpegScaled(jpg, 1, 1, eighth);
  // The source has red near 255 and green near 0 in this corner. The limits leave room for
  // averaging and JPEG loss, yet a mirrored or flipped picture would fail them.
  const uint32_t tr = eighth.Pixel(eighth.Width() - 1, 0);
  EXPECT_GT((tr >> 16) & 0xFF, 200u);  // red grows to the right
  EXPECT_LT((tr >> 8) & 0xFF, 40u);
}

TEST(GifWriter, FixedPalettesMapToTheNearestColour) {
  const std::vector<uint32_t> colours = {0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF7F7F7F, 0xFFFF0000, 0xFF00FF00,
                                         0xFF0000FF, 0xFF102030, 0xFFC8C8C8, 0xFFFF8000, 0xFF40C0A0, 0xFF6A5ACD,
                                         0xFF333333, 0xFF999999, 0xFF010203, 0xFFFEFDFC};
  // More than 256 colours so that the fixed palettes are used.
  g32::TBitmap32 src = MakeBitmap32(40, 20, [&](int x, int y) {
    const int i = y * 40 + x;
    // The formula repeats after 256 indices and gives 256 different colours. Listed colours that
    // it does not produce, such as white, bring the total above 256, so the list is needed for
    // more than its special values.
    return i < int(colours.size()) ? colours[i] : 0xFF000000u | uint32_t(i * 97 % 256) << 16 | uint32_t(i * 13 % 256) << 8 | uint32_t(i % 256);
  });

  // Independent references: black/white by Rec. 601 luminance, nearest of a list.
  auto luminanceBw = [](uint32_t c) {
    // The weights add up to 1, so a grey keeps its value: 0x80 gives 128 and turns white, 0x7F
    // gives 127 and turns black.
    const double l = 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
    return l >= 127.5 ? 0xFFFFFFFFu : 0xFF000000u;
  };
  auto nearest = [](uint32_t c, const std::vector<uint32_t>& pal) {
    uint32_t best = 0;
    // Larger than the greatest possible distance, 3 * 255 * 255 = 195075, so the first entry is
    // taken at once. Later entries must be strictly nearer, so a tie stays with the earlier one.
    long bestD = 1L << 40;
    for (uint32_t p : pal) {
      long d = 0;
      for (int s = 0; s < 24; s += 8) {
        const long e = long((c >> s) & 0xFF) - long((p >> s) & 0xFF);
        d += e * e;
      }
      if (d < bestD) bestD = d, best = p;
    }
    return 0xFF000000u | best;
  };
  // The 16-colour check compares the colours themselves, so on a tie the order of this list would
  // decide the expected value.
  const std::vector<uint32_t> vga = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                     0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  std::vector<uint32_t> fixed;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) fixed.push_back(uint32_t(r * 51) << 16 | uint32_t(g * 51) << 8 | uint32_t(b * 51));
  // The cube gives 216 colours in steps of 51. Of these 46 greys, the six with k divisible by 9
  // are already in the cube (k = 9 gives 51), which leaves 40 new ones and 256 different colours
  // in total.
  for (int k = 0; k <= 45; ++k) {
    const uint32_t v = uint32_t(std::lround(k * 255.0 / 45));
    fixed.push_back(v << 16 | v << 8 | v);
  }

  g32::TBitmap32 bw, c16, c256;
  DecodeGif(EncodeGif(src, TGifColors::k2), bw);
  DecodeGif(EncodeGif(src, TGifColors::k16), c16);
  DecodeGif(EncodeGif(src, TGifColors::k256), c256);
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) {
      const uint32_t c = src.Pixel(x, y);
      ASSERT_EQ(bw.Pixel(x, y), luminanceBw(c)) << std::hex << c;
      ASSERT_EQ(c16.Pixel(x, y), nearest(c, vga)) << std::hex << c;
      // Ties may go either way: compare distances, not entries.
      const uint32_t got = c256.Pixel(x, y), want = nearest(c, fixed);
      auto dist = [&](uint32_t p) {
        long d = 0;
        for (int s = 0; s < 24; s += 8) {
          const long e = long((c >> s) & 0xFF) - long((p >> s) & 0xFF);
          d += e * e;
        }
        return d;
      };
      ASSERT_EQ(dist(got), dist(want)) << std::hex << c;
    }
}

TEST(GifWriter, AutomaticPaletteOfAPhotoStaysClose) {
  const g32::TBitmap32 src = TestPicture(120, 80, false);
  const TBytes gif = EncodeGif(src, TGifColors::kAuto);
  // Six bytes of signature, seven of screen descriptor and 256 palette entries of three bytes.
  // Stopping here on a short result also protects the read of byte 10 below.
  ASSERT_GE(gif.size(), 13u + 3 * 256);
  // The low three bits n stand for 2^(n + 1) entries, so 7 means 256.
  EXPECT_EQ(gif[10] & 0x07, 7);  // a 256-entry global colour table
  g32::TBitmap32 back;
  DecodeGif(gif, back);
  // 27 dB allows a mean square error of about 130, or some 11 levels per channel.
  EXPECT_GT(Psnr(src, back), 27.0);
}
