/*
 * Checks pixel bitmaps from the ground up: how storage is sized, zeroed, reused and kept when
 * memory runs out, then reading and blending single pixels, then drawing, stretching, channel
 * filters and conversion to 24-bit bitmaps. Pixels are written as 0xAARRGGBB. Expected values are
 * mostly exact, so a change in rounding by a single step shows up as a failure. Drawing takes its
 * blend mode and stretch filter from the source bitmap, not from the destination. The tests share
 * no bitmaps, but the out-of-memory test installs a global allocation hook and has to remove it
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/g32/Blend.h"
#include "platform/g32/Bitmap32.h"
#include "platform/g32/Filters.h"
#include "platform/g32/Resample.h"
#include "platform/vcl/Bitmap24.h"
#include "tests/common/TestSupport.h"

using namespace g32;

TEST(Bitmap32, SetSizeIsZeroFilledAndChecked) {
  TBitmap32 b;
  b.SetSize(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b.Pixel(x, y), 0u);
  b.Clear(0xFF112233);
  // Asking for the size it already has must still wipe the pixels; a shortcut for equal sizes
  // would leave the colour from Clear behind.
  b.SetSize(3, 2);
  EXPECT_EQ(b.Pixel(2, 1), 0u);
  EXPECT_THROW(b.SetSize(-1, 5), EBitmapSizeError);
  EXPECT_THROW(b.SetSize(65536, 65536), EBitmapSizeError);  // 2^32 pixels: overflows 32 bits
  // This product is 2^28 + 16384, which fits easily in 32 bits, so it is refused by a size limit
  // and not by the overflow check.
  EXPECT_THROW(b.SetSize(16385, 16384), EBitmapSizeError);
  EXPECT_EQ(b.Width(), 3);  // a refused size leaves the bitmap alone
  b.SetSize(0, 7);
  EXPECT_TRUE(b.Empty());
}

TEST(Bitmap32, MemoryOfAnEarlierBitmapComesBackZeroOrCopiedOver) {
  // Picture-sized bitmaps made one after another, of the same size and of
  // sizes a little smaller or larger, after bitmaps full of colour have
  // gone: each new one is all zero, each copy holds exactly its source.
  const std::pair<int, int> sizes[] = {{1200, 900}, {1200, 900}, {1100, 900}, {1250, 930}, {1200, 900}, {700, 500}};
  for (int round = 0; round < 2; ++round)
    for (const auto& [w, h] : sizes) {
      {
        // Both bitmaps die at the closing brace, so their coloured memory is free for reuse when
        // the next ones are made.
        TBitmap32 full(w, h);
        full.Clear(0xFFABCDEFu);
        TBitmap32 other(w + 40, h);
        other.Clear(0x80123456u);
      }
      TBitmap32 fresh(w, h);
      const TColor32* p = fresh.Bits();
      ASSERT_TRUE(std::all_of(p, p + fresh.PixelCount(), [](TColor32 c) { return c == 0; })) << w << "x" << h;
      TBitmap32 source(w - 30, h);
      source.Clear(0xFF102030u);
      // One odd pixel in a uniform picture reveals a copy that merely fills or that shifts its
      // rows.
      source.SetPixel(5, 7, 0x01020304u);
      TBitmap32 copy;
      copy.Assign(source);
      ASSERT_TRUE(copy.SamePixels(source)) << w << "x" << h;
    }
}

namespace {
// Smallest request in bytes that is refused. At 0 every request fails, so it is set before the
// hook is installed.
size_t g_refuseFrom = 0;
void RefuseFrom(size_t bytes) {
  if (bytes >= g_refuseFrom) throw std::bad_alloc();
}
}  // namespace

TEST(Bitmap32, ACopyOrResizeWithoutMemoryKeepsTheOldPixels) {
  // Small blocks come from the heap, large ones are mapped: both ways.
  for (const int w : {6, 1024}) {
    SCOPED_TRACE(w);
    TBitmap32 b(w, 4);
    b.Clear(0xFF112233u);
    b.SetPixel(1, 2, 0x80445566u);
    TBitmap32 was;
    was.Assign(b);
    TBitmap32 larger(w * 2, 4);
    // Exactly the pixel bytes of the larger bitmap: 6 * 2 * 4 * 4 = 192 for the small case, 32768
    // for the large one. The bitmaps the test needs are allocated before this point.
    g_refuseFrom = static_cast<size_t>(w) * 2 * 4 * sizeof(TColor32);
    SetPixelAllocationHook(&RefuseFrom);
    EXPECT_THROW(b.CopyPixels(larger), std::bad_alloc);
    EXPECT_THROW(b.Assign(larger), std::bad_alloc);
    EXPECT_THROW(b.SetSize(w * 2, 4), std::bad_alloc);
    // Removed before the first ASSERT, which could leave the test early and let later tests run
    // out of memory.
    SetPixelAllocationHook(nullptr);
    ASSERT_EQ(b.Width(), w);
    ASSERT_EQ(b.Height(), 4);
    EXPECT_TRUE(b.SamePixels(was));
  }
}

TEST(Bitmap32, SafeAccessUsesTheOuterColour) {
  TBitmap32 b(2, 2);
  b.OuterColor = 0x12345678;
  // A write outside the bitmap is dropped, neither wrapped nor clamped to the corner; the last
  // check sees (1, 1) still 0.
  b.SetPixelS(5, 5, 0xFFFFFFFF);
  EXPECT_EQ(b.PixelS(-1, 0), 0x12345678u);
  EXPECT_EQ(b.PixelS(2, 1), 0x12345678u);
  EXPECT_EQ(b.PixelS(1, 1), 0u);
}

TEST(BlendRule, Div255IsExactRounding) {
  // Covers every product of two 8-bit values. Adding 127 rounds to nearest: 127 gives 254 / 255 =
  // 0, 128 gives 255 / 255 = 1.
  for (uint32_t v = 0; v <= 255u * 255u; ++v) ASSERT_EQ(Div255(v), (v + 127) / 255) << v;
}

TEST(BlendRule, Table) {
  struct Case { TColor32 s, d; uint32_t m; TColor32 want; };
  // Where the effective alpha is 0 the destination comes back untouched, its own alpha included;
  // in the other rows the result is opaque.
  const Case cases[] = {
      {0xFF102030, 0x00FFFFFF, 255, 0xFF102030},  // opaque over transparent: opaque
      {0x00102030, 0x00ABCDEF, 255, 0x00ABCDEF},  // transparent source leaves everything
      {0x80FF0000, 0xFF0000FF, 255, 0xFF80007F},  // a = 128: red 255*128/255 = 128, blue 255*127/255 = 127
      {0xFFFF0000, 0xFF0000FF, 0, 0xFF0000FF},    // master alpha 0
      {0xFFFFFFFF, 0xFF000000, 128, 0xFF808080},  // master alpha alone
      {0x80FFFFFF, 0x00000000, 255, 0xFF808080},  // half over transparent black: opaque result
      {0xFF00FF00, 0x80FF0000, 255, 0xFF00FF00},
  };
  for (const auto& c : cases) EXPECT_EQ(BlendPixel(c.s, c.d, c.m), c.want) << std::hex << c.s << " over " << c.d;
}

TEST(Draw, OpaqueAndBlendModesAndClipping) {
  TBitmap32 dst(4, 4);
  dst.Clear(0xFF000000);
  TBitmap32 src(2, 2);
  src.Clear(0x80FFFFFF);
  dst.Draw(3, 3, src);  // opaque copies alpha as it is; clipped to one pixel
  EXPECT_EQ(dst.Pixel(3, 3), 0x80FFFFFFu);
  EXPECT_EQ(dst.Pixel(2, 2), 0xFF000000u);
  src.DrawMode = TDrawMode::dmBlend;
  // Just the source's (1, 1) lands inside, on (0, 0): white at 128 of 255 over black gives 0x80
  // per channel.
  dst.Draw(-1, -1, src);
  EXPECT_EQ(dst.Pixel(0, 0), 0xFF808080u);
  EXPECT_EQ(dst.Pixel(1, 1), 0xFF000000u);
}

TEST(Draw, StretchedDrawIsExactWhenSizesMatch) {
  // Every pixel differs from its neighbours and alpha varies too, so a filter that smears even
  // slightly is caught.
  auto src = lvxtest::MakeBitmap32(5, 3, [](int x, int y) { return Color32(x * 40, y * 70, x * y, 255 - x); });
  for (auto f : {TStretchFilter::sfNearest, TStretchFilter::sfLinear, TStretchFilter::sfSpline}) {
    src.StretchFilter = f;
    TBitmap32 dst(5, 3);
    dst.Draw(dst.BoundsRect(), src.BoundsRect(), src);
    EXPECT_TRUE(dst.SamePixels(src));
  }
}

TEST(Draw, StretchNearestDoublesPixels) {
  // The low byte numbers the pixels 0 to 3; the target's (3, 2) must show number 1 + 2 * 1 = 3. No
  // filter is set, so this also pins the default one.
  auto src = lvxtest::MakeBitmap32(2, 2, [](int x, int y) { return 0xFF000000u | (x + 2 * y); });
  TBitmap32 dst(4, 4);
  dst.Draw(dst.BoundsRect(), src.BoundsRect(), src);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), 0xFF000000u | (x / 2 + 2 * (y / 2)));
}

TEST(Draw, StretchLinearKeepsUniformColourAndAveragesDown) {
  TBitmap32 src(8, 8);
  src.Clear(0xFF336699);
  src.StretchFilter = TStretchFilter::sfLinear;
  TBitmap32 up(19, 13), down(3, 3);
  up.Draw(up.BoundsRect(), src.BoundsRect(), src);
  down.Draw(down.BoundsRect(), src.BoundsRect(), src);
  // Filter weights that do not add up exactly would shift the uniform colour by a step here.
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 19; ++x) ASSERT_EQ(up.Pixel(x, y), 0xFF336699u);
  EXPECT_EQ(down.Pixel(1, 1), 0xFF336699u);
  // A black and white stripe pattern averages to mid grey when shrunk 2:1.
  auto stripes = lvxtest::MakeBitmap32(8, 2, [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  stripes.StretchFilter = TStretchFilter::sfLinear;
  TBitmap32 half(4, 1);
  half.Draw(half.BoundsRect(), stripes.BoundsRect(), stripes);
  for (int x = 1; x < 3; ++x) EXPECT_NEAR(RedComponent(half.Pixel(x, 0)), 128, 2);
}

TEST(ChannelFilters, Table) {
  auto src = lvxtest::MakeBitmap32(4, 1, [](int x, int) {
    const TColor32 px[] = {0x80FF0000, 0x40404040, 0xFF00FF00, 0x000000FF};
    return px[x];
  });
  TBitmap32 d;
  ColorToGrayscale(d, src);
  // 255 * 61 = 15555, shifted down by 8 gives 60; the source's alpha of 0x80 does not darken it.
  EXPECT_EQ(d.Pixel(0, 0), Gray32((255 * 61) >> 8));
  EXPECT_EQ(d.Pixel(1, 0), Gray32(0x40));  // a grey stays itself
  EXPECT_EQ(d.Pixel(2, 0), Gray32((255 * 174) >> 8));
  AlphaToGrayscale(d, src);
  EXPECT_EQ(d.Pixel(0, 0), Gray32(0x80));
  EXPECT_EQ(d.Pixel(3, 0), Gray32(0));
  // Alpha stays 0x80 here, whereas Invert below flips it as well: 255 - 128 = 127, or 0x7F.
  InvertRGB(d, src);
  EXPECT_EQ(d.Pixel(0, 0), 0x8000FFFFu);
  Invert(d, src);
  EXPECT_EQ(d.Pixel(0, 0), 0x7F00FFFFu);
}

TEST(ChannelFilters, IntensityToAlphaGivesGreyExactly) {
  TBitmap32 grey(256, 1), target(256, 1);
  for (int v = 0; v < 256; ++v) {
    grey.SetPixel(v, 0, Gray32(v));
    target.SetPixel(v, 0, 0x00123456);
  }
  // The target is filled beforehand because its colour must survive: grey 200 turns 0x00123456
  // into 0xC8123456.
  IntensityToAlpha(target, grey);
  for (int v = 0; v < 256; ++v) ASSERT_EQ(target.Pixel(v, 0), (TColor32(v) << 24) | 0x123456u) << v;
}

TEST(Bitmap24, RowsAreBlueGreenRedAndRoundTrip) {
  vcl::TBitmap b(3, 2);
  // Three pixels take 9 bytes, so the row needs padding to reach a multiple of 4.
  EXPECT_EQ(b.Stride() % 4, 0);
  b.SetPixel(1, 0, 0x00332211);  // TColor: red 0x11, green 0x22, blue 0x33
  // Pixel 1 starts at byte 3, with blue first and red at byte 5.
  EXPECT_EQ(b.ScanLine(0)[3], 0x33);
  EXPECT_EQ(b.ScanLine(0)[5], 0x11);
  TBitmap32 b32;
  b32.Assign(b);
  EXPECT_EQ(b32.Pixel(1, 0), 0xFF112233u);
  EXPECT_EQ(b32.Pixel(0, 1), 0xFF000000u);
  vcl::TBitmap back;
  b32.SetPixel(2, 1, 0x00ABCDEF);  // alpha is dropped, the colour kept
  b32.AssignTo(back);
  EXPECT_EQ(back.Pixel(2, 1), 0x00EFCDAB);
}

TEST(Bitmap24, EllipseStaysInsideItsRectangle) {
  vcl::TBitmap b(10, 6);
  b.Ellipse(0, 0, 10, 6, rtl::clRed);
  EXPECT_EQ(b.Pixel(0, 0), 0);
  // The right and bottom bounds are exclusive, so (9, 5) is the last corner inside the rectangle
  // and keeps the initial 0.
  EXPECT_EQ(b.Pixel(9, 5), 0);
  EXPECT_EQ(b.Pixel(5, 3), rtl::clRed);
  EXPECT_EQ(b.Pixel(0, 3), rtl::clRed);  // the widest row reaches the edge
}
