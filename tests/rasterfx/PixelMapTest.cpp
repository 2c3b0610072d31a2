// Per-pixel maps and the block and frame effects.
#include <climits>

#include "effects/RasterFx.h"
#include "tests/rasterfx/FxTestSupport.h"

using fxtest::At;

TEST(ClampByte, LimitsToAByte) {
  // Both ends of the int range are included, along with the values on each side of 0 and 255 where
  // the result starts to change.
  const int cases[][2] = {{INT_MIN, 0}, {-1000, 0}, {-1, 0}, {0, 0}, {17, 17}, {255, 255}, {256, 255}, {INT_MAX, 255}};
  for (const auto& c : cases) EXPECT_EQ(fx::ClampByte(c[0]), c[1]) << c[0];
}

TEST(Grayscale, PrimariesRoundHalfToEven) {
  struct Case {
    uint32_t rgb;
    int grey;
  };
  // 0.3 * 255 = 76.5 goes to the even 76; 0.59 * 255 = 150.45; 0.11 * 255 = 28.05.
  const Case cases[] = {{0xFF0000, 76}, {0x00FF00, 150}, {0x0000FF, 28}, {0xFFFFFF, 255}, {0x000000, 0},
                        {0x050000, 2},  {0x0F0000, 4}};  // 1.5 -> 2, 4.5 -> 4
  for (const Case& c : cases) {
    vcl::TBitmap b = fxtest::Uniform(1, 1, c.rgb);
    fx::FxGrayscale(b);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(At(b, 0, 0, ch), c.grey) << std::hex << c.rgb;
  }
}

TEST(Grayscale, EveryColourMatchesTheExtendedSum) {
  // All 2^24 colours once, against Round((0.3 r + 0.59 g) + 0.11 b) in extended precision.
  vcl::TBitmap b = lvxtest::MakeBitmap24(4096, 4096, [](int x, int y) { return static_cast<uint32_t>(y * 4096 + x); });
  fx::FxGrayscale(b);
  int wrong = 0;
  for (int y = 0; y < 4096; ++y)
    for (int x = 0; x < 4096; ++x) {
      const uint32_t rgb = static_cast<uint32_t>(y * 4096 + x);
      const int r = rgb >> 16, g = (rgb >> 8) & 255, bl = rgb & 255;
      const long double sum = 0.3L * r + 0.59L * g + 0.11L * bl;
      // nearbyintl follows the current rounding mode, which by default sends halves to the even
      // neighbour.
      const int want = static_cast<int>(nearbyintl(sum));
      if (At(b, x, y, 0) != want || At(b, x, y, 1) != want || At(b, x, y, 2) != want) {
        // Only the first five mismatches are printed, but all are counted, so a systematic error
        // does not flood the log.
        if (++wrong <= 5) ADD_FAILURE() << "rgb " << r << "," << g << "," << bl << " gives " << int(At(b, x, y, 0));
      }
    }
  EXPECT_EQ(wrong, 0);
}

TEST(QuantizeLevels, LevelsOfTheStep) {
  struct Case {
    int step, in, out;
  };
  // With step 53, 26 / 53 = 0.49 rounds to level 0 and 27 / 53 = 0.51 to level 1, while 240 / 53 =
  // 4.53 gives 5 * 53 = 265, capped at 255. Step 2 shows the ties: 0.5 goes to 0, but 1.5 goes to
  // 2 and so to 4.
  const Case cases[] = {{53, 26, 0},  {53, 27, 53}, {53, 132, 106}, {53, 133, 159}, {53, 240, 255},
                        {2, 1, 0},    {2, 3, 4},    {2, 255, 255},  {-53, 27, 53},  {300, 149, 0},
                        {300, 151, 255}};
  for (const Case& c : cases) {
    // Multiplying by 0x010101 puts the value into all three channels, so reading any one of them
    // is enough.
    vcl::TBitmap src = fxtest::Uniform(1, 1, static_cast<uint32_t>(c.in) * 0x010101u), dst(1, 1);
    fx::FxQuantizeLevels(src, dst, c.step);
    EXPECT_EQ(At(dst, 0, 0, 1), c.out) << "step " << c.step << " value " << c.in;
  }
  // Whole tables against step * Round(c / step) capped at 255.
  for (int step : {1, 7, 53, 128, 255, 256, -9}) {
    // One row of 256 pixels in which column c has the value c covers the whole table in a single
    // call.
    vcl::TBitmap src = lvxtest::MakeBitmap24(256, 1, [](int x, int) { return static_cast<uint32_t>(x) * 0x010101u; });
    vcl::TBitmap dst(256, 1);
    fx::FxQuantizeLevels(src, dst, step);
    for (int c = 0; c < 256; ++c) {
      // No lower limit is needed: with a negative step the rounded quotient is negative or zero
      // too, so the product never falls below 0. For step -9 and value 9 it is -9 * -1 = 9.
      const long long want = std::min<long long>(255, step * static_cast<long long>(nearbyintl(c / (long double)step)));
      EXPECT_EQ(At(dst, c, 0, 2), want) << "step " << step << " value " << c;
    }
  }
}

TEST(Negative, InvertsEveryChannel) {
  const vcl::TBitmap start = fxtest::Noisy(5, 3);
  vcl::TBitmap b = start;
  fx::FxNegative(b);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(At(b, x, y, c), 255 - At(start, x, y, c));
}

TEST(Relief, UniformGivesMiddleGreyInsideAndKeepsTheEdges) {
  vcl::TBitmap b = fxtest::Uniform(8, 5, 0x3C9AF0);
  fx::FxRelief(b);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 8; ++x) {
      // A pixel is changed only if the one three columns right and one row down exists, so the
      // limits are 5 - 2 = 3 for rows and 8 - 4 = 4 for columns. Equal pixels give (v + 255 - v)
      // >> 1 = 127.
      const bool reached = y <= 3 && x <= 4;
      EXPECT_EQ(At(b, x, y, 0), reached ? 127 : 0xF0) << x << "," << y;
      EXPECT_EQ(At(b, x, y, 2), reached ? 127 : 0x3C) << x << "," << y;
    }
}

TEST(Relief, ReadsTheNextRowUnchanged) {
  const vcl::TBitmap start = fxtest::Noisy(9, 6, 4);
  vcl::TBitmap b = start;
  fx::FxRelief(b);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x)
      for (int c = 0; c < 3; ++c) {
        // Both operands come from the untouched start picture, so an in-place run matches only if
        // row y + 1 is still original while row y is computed. Values 200 and 50 give (200 + 255 -
        // 50) >> 1 = 202.
        const int want = (y <= 4 && x <= 5) ? (At(start, x, y, c) + 255 - At(start, x + 3, y + 1, c)) >> 1
                                            : At(start, x, y, c);
        EXPECT_EQ(At(b, x, y, c), want) << x << "," << y << "," << c;
      }
  // Too narrow or too low: nothing changes.
  for (auto size : {std::pair{3, 5}, std::pair{6, 1}}) {
    // A width of 3 has no column three to the right, and a height of 1 has no row below.
    const vcl::TBitmap small = fxtest::Noisy(size.first, size.second);
    vcl::TBitmap s = small;
    fx::FxRelief(s);
    EXPECT_SAME_PICTURE(s, small);
  }
}

TEST(BlockMosaic, BlocksTakeTheirTopLeftColour) {
  const vcl::TBitmap start = fxtest::Noisy(4, 4, 9);
  vcl::TBitmap b = start;
  fx::FxBlockMosaic(b, 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Column 3 and row 3 are blocks of their own: (3, 0), (0, 3), (3, 3).
      const int bx = x < 3 ? 0 : 3, by = y < 3 ? 0 : 3;
      for (int c = 0; c < 3; ++c) EXPECT_EQ(At(b, x, y, c), At(start, bx, by, c)) << x << "," << y;
    }
  vcl::TBitmap whole = start;
  // A block far larger than the picture must be cut off at its edges, leaving the colour of pixel
  // (0, 0) everywhere.
  fx::FxBlockMosaic(whole, 1000);
  EXPECT_SAME_PICTURE(whole, fxtest::Uniform(4, 4, (At(start, 0, 0, 2) << 16) | (At(start, 0, 0, 1) << 8) |
                                                        At(start, 0, 0, 0)));
  // At size 1 each pixel is its own block; 0 and negative sizes, which cannot advance a block
  // loop, must also leave the picture alone.
  for (int size : {1, 0, -4}) {
    vcl::TBitmap same = start;
    fx::FxBlockMosaic(same, size);
    EXPECT_SAME_PICTURE(same, start) << "size " << size;
  }
}

TEST(BevelFrame, BandsInTheirOrder) {
  // Grey 100, weight 51: lightened 131, twice 155; darkened 80, twice 64;
  // lightened then darkened 105, darkened then lightened 115.
  vcl::TBitmap b = fxtest::Uniform(5, 4, 0x646464);
  fx::FxBevelFrame(b, 1, 51);
  // The corners show the order of the steps. Top right is lightened by the top band and then
  // darkened by the right side: 131 - 26 = 105. Bottom left is darkened first and then lightened:
  // 80 + 35 = 115. Top left is lightened twice and bottom right darkened twice.
  const int want[4][5] = {{155, 131, 131, 131, 105},
                          {131, 155, 131, 105, 80},
                          {131, 115, 80, 64, 80},
                          {115, 80, 80, 80, 64}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(At(b, x, y, c), want[y][x]) << x << "," << y;
}

TEST(BevelFrame, SideBandsBetweenTopAndBottom) {
  // Depth 1 on 6 x 6: rows 2..3 lighten columns 0..1 and darken columns 4..5.
  vcl::TBitmap b = fxtest::Uniform(6, 6, 0x646464);
  fx::FxBevelFrame(b, 1, 51);
  // Depth 1 gives side bands two pixels wide because the bands count from 0 up to and including
  // the depth.
  const int row2[6] = {131, 131, 100, 100, 80, 80};
  for (int y = 2; y <= 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(At(b, x, y, 1), row2[x]) << x << "," << y;
}

namespace {

// The bands as the loops state them, each step on one pixel skipped where
// the pixel lies outside the picture.
vcl::TBitmap ReferenceBevel(vcl::TBitmap b, int d, int w8) {
  const int w = b.Width(), h = b.Height();
  // Works on the picture as it stands, so a pixel hit by several bands compounds their effects,
  // and swapping two steps changes the result. The division truncates: at weight 51, lightening
  // 131 adds 124 * 51 / 255 = 24.
  auto op = [&](bool light, int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    for (int c = 0; c < 3; ++c) {
      const int v = At(b, x, y, c);
      At(b, x, y, c) = static_cast<uint8_t>(fx::ClampByte(light ? v + (255 - v) * w8 / 255 : v - v * w8 / 255));
    }
  };
  // Ring r treats its top row, its bottom row and then the side pixels of both rows. Once the
  // depth passes the middle, top and bottom rows cross and are treated again, so this sequence has
  // to stay as it is.
  for (int r = 0; r <= d; ++r) {
    // The row shrinks by one pixel at each end per ring, and the loop does nothing once r exceeds
    // w - 1 - r.
    for (int x = r; x <= w - 1 - r; ++x) op(true, x, r);
    for (int x = r; x <= w - 1 - r; ++x) op(false, x, h - 1 - r);
    // The bound includes c = r, so the ring's corner pixels get a second step on top of the one
    // from the row loops.
    for (int c = 0; c <= r; ++c) {
      op(true, c, r);
      op(false, w - 1 - c, r);
      op(true, c, h - 1 - r);
      op(false, w - 1 - c, h - 1 - r);
    }
  }
  // These are the rows that no ring reached from above or below; there are none when the height is
  // under 2 * d + 3.
  for (int y = d + 1; y <= h - d - 2; ++y) {
    for (int x = 0; x <= d; ++x) op(true, x, y);
    // In a picture narrower than 2 * d + 2 the two side bands overlap, and the shared columns are
    // lightened first and darkened second.
    for (int x = w - 1 - d; x <= w - 1; ++x) op(false, x, y);
  }
  return b;
}

}  // namespace

TEST(BevelFrame, DepthZeroChangesNothingAndDeepBandsStayInside) {
  const vcl::TBitmap start = fxtest::Noisy(5, 4);
  vcl::TBitmap b = start;
  // Depth 0 is compared with the start picture and not with ReferenceBevel, whose ring loop would
  // still treat the outermost ring at d = 0.
  fx::FxBevelFrame(b, 0, 200);
  EXPECT_SAME_PICTURE(b, start);
  // Depths up to and far beyond the middle of the picture.
  for (auto size : {std::pair{1, 1}, std::pair{5, 4}, std::pair{3, 40}, std::pair{40, 2}, std::pair{30, 20}})
    for (int depth : {1, 2, 9, 255}) {
      const vcl::TBitmap pic = fxtest::Noisy(size.first, size.second, depth);
      vcl::TBitmap got = pic;
      // The depth parameter is a byte, so 255 is the deepest frame that can be asked for.
      fx::FxBevelFrame(got, static_cast<uint8_t>(depth), 77);
      EXPECT_SAME_PICTURE(got, ReferenceBevel(pic, depth, 77)) << size.first << "x" << size.second << " depth " << depth;
    }
}

TEST(OvalFrame, OutsideTheInscribedEllipseTakesTheColour) {
  // The mask is the platform's filled ellipse over the whole picture.
  for (auto size : {std::pair{9, 6}, std::pair{201, 150}, std::pair{64, 333}})
    for (rtl::TColor colour : {rtl::TColor(0xFF00FF), rtl::clBtnFace}) {
      const int w = size.first, h = size.second;
      const vcl::TBitmap start = fxtest::Noisy(w, h);
      vcl::TBitmap mask(w, h);
      // Red fills channel 2 inside the ellipse, so a zero in that channel marks a pixel outside
      // it.
      mask.Ellipse(0, 0, w, h, rtl::clRed);
      vcl::TBitmap b = start;
      fx::FxOvalFrame(b, colour);
      // clBtnFace is a system colour and not an RGB value, so it has to be resolved before it can
      // be compared with pixels.
      const rtl::TColor rgb = rtl::ColorToRGB(colour);
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const bool outside = At(mask, x, y, 2) == 0;
          // Adds 1 for each wrong pixel, so that a bad mask yields one failure per picture size
          // and colour.
          wrong += b.Pixel(x, y) != (outside ? rgb : start.Pixel(x, y));
        }
      EXPECT_EQ(wrong, 0) << w << "x" << h;
      // The corner and the centre are pinned separately because the comparison above relies on the
      // same ellipse drawing; an empty or completely filled mask would fail one of these two
      // checks.
      EXPECT_EQ(b.Pixel(0, 0), rgb);
      EXPECT_EQ(b.Pixel(w / 2, h / 2), start.Pixel(w / 2, h / 2));
    }
}
