// The BMP reader against files laid out by hand, and the BMP writer's bytes.
#include <gtest/gtest.h>

#include "platform/imagepack/Codecs.h"
#include "tests/common/TestSupport.h"
#include "tests/imagepack/PictureBuilders.h"
#include "tests/imagepack/PixelExpect.h"

using namespace imagepack;
using namespace lvxtest;

namespace {

g32::TBitmap32 Decode(const Bytes& file, TBmpAlpha alpha = TBmpAlpha::kKeep) {
  g32::TBitmap32 b;
  DecodeBmp(file, b, alpha);
  return b;
}


}  // namespace

TEST(BmpReader, IndexedDepthsBottomUpAndTopDown) {
  // 3 x 2, palette black, red, green, blue; file rows bottom first.
  const std::vector<uint32_t> pal = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  const std::vector<uint32_t> want = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,   // top row: 1 2 3
                                      0xFF000000, 0xFF0000FF, 0xFFFF0000};  // bottom: 0 3 1
  {
    BmpSpec s{.width = 3, .height = 2, .bpp = 8, .palette = pal};
    s.rows = {{0, 3, 1}, {1, 2, 3}};
    ExpectPixels(Decode(BuildBmp(s)), 3, 2, want);
  }
  {
    BmpSpec s{.width = 3, .height = -2, .bpp = 4, .palette = pal};  // top-down
    s.rows = {{0x12, 0x30}, {0x03, 0x10}};
    ExpectPixels(Decode(BuildBmp(s)), 3, 2, want);
  }
  {
    // 1 bit: palette black / white; pixels 101 on top, 010 below.
    BmpSpec s{.width = 3, .height = 2, .bpp = 1, .palette = {0x000000, 0xFFFFFF}};
    s.rows = {{0x40}, {0xA0}};
    ExpectPixels(Decode(BuildBmp(s)), 3, 2,
                 {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000});
  }
  {
    // OS/2 header: 3-byte palette entries.
    BmpSpec s{.headerSize = 12, .width = 2, .height = 1, .bpp = 8, .palette = {0x123456, 0xABCDEF}};
    s.rows = {{1, 0}};
    ExpectPixels(Decode(BuildBmp(s)), 2, 1, {0xFFABCDEF, 0xFF123456});
  }
}

TEST(BmpReader, DirectColourDepthsAndMasks) {
  {
    BmpSpec s{.width = 2, .height = 1, .bpp = 24};
    s.rows = {{0x01, 0x02, 0x03, 0xFF, 0x80, 0x00}};  // B G R
    ExpectPixels(Decode(BuildBmp(s)), 2, 1, {0xFF030201, 0xFF0080FF});
  }
  {
    // 16 bits without masks: x1r5g5b5. 0x7C00 red, 0x03E0 green, 0x001F blue, 0x4210 grey 16/31.
    BmpSpec s{.width = 4, .height = 1, .bpp = 16};
    s.rows = {{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42}};
    const uint32_t g = (16 * 255 + 15) / 31;  // 132
    ExpectPixels(Decode(BuildBmp(s)), 4, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000 | g << 16 | g << 8 | g});
  }
  {
    // 16 bits 5-6-5 with BI_BITFIELDS after a 40-byte header: green 32/63.
    BmpSpec s{.width = 1, .height = 1, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}};
    s.rows = {{0x00, 0x04}};  // 0x0400 = green 32
    const uint32_t g = (32 * 255 + 31) / 63;
    ExpectPixels(Decode(BuildBmp(s)), 1, 1, {0xFF000000 | g << 8});
  }
  {
    // 32 bits BI_BITFIELDS in a V5 header with an alpha mask, in R G B A byte order.
    BmpSpec s{.headerSize = 124, .width = 1, .height = 1, .bpp = 32, .compression = 3,
              .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}};
    s.rows = {{0x11, 0x22, 0x33, 0x44}};
    ExpectPixels(Decode(BuildBmp(s)), 1, 1, {0x44112233});
  }
  {
    // 32 bits BITFIELDS without an alpha mask: opaque.
    BmpSpec s{.width = 1, .height = 1, .bpp = 32, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}};
    s.rows = {{0x11, 0x22, 0x33, 0x00}};
    ExpectPixels(Decode(BuildBmp(s)), 1, 1, {0xFF332211});
  }
}

TEST(BmpReader, ThirtyTwoBitAlphaIsKeptExactlyOrIgnoredWhenAllZero) {
  BmpSpec s{.width = 2, .height = 1, .bpp = 32};
  s.rows = {{0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x80}};
  ExpectPixels(Decode(BuildBmp(s)), 2, 1, {0x00302010, 0x80605040});
  ExpectPixels(Decode(BuildBmp(s), TBmpAlpha::kOpaqueWhenAllZero), 2, 1, {0x00302010, 0x80605040});
  s.rows = {{0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x00}};
  ExpectPixels(Decode(BuildBmp(s)), 2, 1, {0x00302010, 0x00605040});
  ExpectPixels(Decode(BuildBmp(s), TBmpAlpha::kOpaqueWhenAllZero), 2, 1, {0xFF302010, 0xFF605040});
}

TEST(BmpReader, Rle8AndRle4) {
  const std::vector<uint32_t> pal = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  {
    // 4 x 3. Bottom row: run of 3 x index 1, then absolute 1 pixel? (absolute needs >= 3):
    // bottom: [1 1 1 2] as run(3,1) run(1,2) EOL; middle: absolute 3 pixels 3 2 1 (padded) + skip;
    // top: delta to x=2 then run(2,3) and end of bitmap.
    BmpSpec s{.width = 4, .height = 3, .bpp = 8, .compression = 1, .palette = pal};
    s.rle = {3, 1, 1, 2, 0, 0,              // bottom row
             0, 3, 3, 2, 1, 0, 0, 0,        // middle: absolute 3 (+pad), end of line
             0, 2, 2, 0, 2, 3, 0, 1};       // top: delta (2, 0), run of 2 x index 3, end of bitmap
    const uint32_t K = 0xFF000000, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;
    ExpectPixels(Decode(BuildBmp(s)), 4, 3, {K, K, B, B,  // skipped pixels are black
                                             B, G, R, K,
                                             R, R, R, G});
  }
  {
    // RLE4: 5 x 1, run of 5 alternating indices 1 and 2, end of bitmap.
    BmpSpec s{.width = 5, .height = 1, .bpp = 4, .compression = 2, .palette = pal};
    s.rle = {5, 0x12, 0, 1};
    const uint32_t R = 0xFFFF0000, G = 0xFF00FF00;
    ExpectPixels(Decode(BuildBmp(s)), 5, 1, {R, G, R, G, R});
    // Absolute run of 3 nibbles 3 2 1 (two bytes, already even), end of bitmap.
    s.rle = {0, 3, 0x32, 0x10, 0, 1};
    ExpectPixels(Decode(BuildBmp(s)), 5, 1, {0xFF0000FF, G, R, 0xFF000000, 0xFF000000});
  }
}

TEST(BmpReader, PackedDibFindsThePixelsAfterTheColourTable) {
  BmpSpec s{.width = 2, .height = 1, .bpp = 8, .colorsUsed = 2, .palette = {0x00FF00, 0x0000FF}};
  s.rows = {{1, 0}};
  g32::TBitmap32 b;
  DecodeDib(BuildDib(s), b);
  ExpectPixels(b, 2, 1, {0xFF0000FF, 0xFF00FF00});
}

TEST(BmpWriter, ThirtyTwoBitFileIsTheDocumentedLayout) {
  g32::TBitmap32 src = MakeBitmap32(3, 2, [](int x, int y) { return g32::TColor32(x * 0x01020304u + y * 0x10000000u); });
  const TBytes f = EncodeBmp(src, 32);
  ASSERT_EQ(f.size(), 54u + 4 * 3 * 2);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  auto u32 = [&](size_t at) { return uint32_t(f[at] | f[at + 1] << 8 | f[at + 2] << 16 | uint32_t(f[at + 3]) << 24); };
  auto u16 = [&](size_t at) { return uint32_t(f[at] | f[at + 1] << 8); };
  EXPECT_EQ(u32(2), f.size());
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 3u);
  EXPECT_EQ(u32(22), 2u);  // positive height: bottom-up
  EXPECT_EQ(u16(26), 1u);
  EXPECT_EQ(u16(28), 32u);
  EXPECT_EQ(u32(30), 0u);  // BI_RGB
  // First stored row is the bottom row, blue green red alpha.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(u32(54 + 4 * ((1 - y) * 3 + x)), src.Pixel(x, y));
}

TEST(BmpWriter, TwentyFourBitRowsArePaddedAndAlphaDropped) {
  g32::TBitmap32 src = MakeBitmap32(1, 2, [](int, int y) { return y ? 0x7F010203u : 0x00A0B0C0u; });
  const TBytes f = EncodeBmp(src, 24);
  ASSERT_EQ(f.size(), 54u + 2 * 4);
  EXPECT_EQ(f[28], 24);
  const Bytes rows(f.begin() + 54, f.end());
  EXPECT_EQ(rows, (Bytes{0x03, 0x02, 0x01, 0, 0xC0, 0xB0, 0xA0, 0}));
  vcl::TBitmap b24 = MakeBitmap24(1, 2, [](int, int y) { return y ? 0x010203u : 0xA0B0C0u; });
  EXPECT_EQ(EncodeBmp(b24), f);
}
