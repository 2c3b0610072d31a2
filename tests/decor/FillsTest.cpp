// The gradient and tiling fills: end points and midpoints of the linear
// gradients, the kind dispatcher, the styled gradient control, tiling
// offsets and the scaled texture tile.
#include <gtest/gtest.h>

#include <QDir>

#include <utility>

#include "app/MainWindow.h"
#include "decor/Fills.h"
#include "decor/windows/BackgroundLayerWindow.h"
#include "platform/imagepack/Codecs.h"
#include "tests/common/TestSupport.h"

using namespace g32;

namespace {

// Red, green and blue of pixel i of a 24-bit bitmap's row or column.
struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }
Rgb At(const vcl::TBitmap& b, int x, int y) {
  const uint8_t* p = b.ScanLine(y) + 3 * x;
  return {p[2], p[1], p[0]};
}

struct GradientCase {
  const char* what;
  rtl::TColor c1, c2;
  int steps;
  std::vector<Rgb> expected;  // along the gradient's direction
};

// Worked by hand: c1 - Round(i / n * (c1 - c2)), halves to even.
const GradientCase kGradients[] = {
    // 255 - Round(63.75) = 191, 255 - Round(127.5) = 127, 255 - Round(191.25) = 64.
    {"red to black", rtl::clRed, rtl::clBlack, 4, {{255, 0, 0}, {191, 0, 0}, {127, 0, 0}, {64, 0, 0}}},
    // A negative difference: 0 - Round(-63.75) = 64, 0 - Round(-127.5) = 128, 0 - Round(-191.25) = 191.
    {"black to white", rtl::clBlack, rtl::clWhite, 4, {{0, 0, 0}, {64, 64, 64}, {128, 128, 128}, {191, 191, 191}}},
    // The midpoint of two steps: 200 - Round(0.5 * 100) = 150; 10 - Round(0.5 * -11) = 10 - Round(-5.5) = 16.
    {"two steps", 0x0A00C8 /* r 200, b 10 */, 0x150064 /* r 100, b 21 */, 2, {{200, 0, 10}, {150, 0, 16}}},
    {"one step is c1 alone", rtl::clLime, rtl::clBlue, 1, {{0, 255, 0}}},
    {"the same colour is flat", 0x336699, 0x336699, 3, {{0x99, 0x66, 0x33}, {0x99, 0x66, 0x33}, {0x99, 0x66, 0x33}}},
    // A system colour's bytes are taken as stored: clBtnFace is 0x8000000F,
    // red 15, green 0, blue 0 -- not the grey it stands for.
    {"system colour not translated", rtl::clBtnFace, rtl::clBlack, 2, {{15, 0, 0}, {7, 0, 0}}},
};

// Every gradient the program draws, the engine's and those of the main
// window (the composition's and the simple border's vertical fill) and of
// the background-layer dialog (its horizontal fill), follows the steps.
TEST(Gradients, DownAndRightFollowTheRoundedSteps) {
  using Fill = void (*)(rtl::TColor, rtl::TColor, vcl::TBitmap&);
  const std::pair<const char*, Fill> downs[] = {{"fills::GradientDown", fills::GradientDown},
                                                {"TMainForm::GradientDown", TMainForm::GradientDown}};
  const std::pair<const char*, Fill> rights[] = {{"fills::GradientRight", fills::GradientRight},
                                                 {"TBackLa::Gradient", TBackLa::Gradient}};
  for (const GradientCase& c : kGradients) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, fill] : downs) {
      vcl::TBitmap down(3, c.steps);
      fill(c.c1, c.c2, down);
      for (int i = 0; i < c.steps; ++i)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(At(down, x, i), c.expected[i]) << name << " row " << i << " column " << x;
    }
    for (const auto& [name, fill] : rights) {
      vcl::TBitmap right(c.steps, 2);
      fill(c.c1, c.c2, right);
      for (int i = 0; i < c.steps; ++i)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(At(right, i, y), c.expected[i]) << name << " column " << i << " row " << y;
    }
  }
}

TEST(Gradients, ByKindPutsItsColoursWhereTheKindSays) {
  const TColor32 before = 0x12345678;
  TBitmap32 left(4, 3), top(4, 3), other(4, 3);
  for (TBitmap32* b : {&left, &top, &other}) b->Clear(before);
  // first red, second blue.
  fills::GradientByKind(left, 0, rtl::clRed, rtl::clBlue);
  fills::GradientByKind(top, 1, rtl::clRed, rtl::clBlue);
  fills::GradientByKind(other, 2, rtl::clRed, rtl::clBlue);
  // Kind 0: second at the left, towards first: blue - Round(x/4 * (0 - 255)).
  const TColor32 row0[] = {0xFF0000FF, 0xFF4000BF, 0xFF80007F, 0xFFBF0040};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(left.Pixel(x, y), row0[x]) << x << "," << y;
  // Kind 1: first at the top, towards second: red 255, 170, 85 (Round(85) exactly).
  const TColor32 col0[] = {0xFFFF0000, 0xFFAA0055, 0xFF5500AA};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(top.Pixel(x, y), col0[y]) << x << "," << y;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(other.Bits()[i], before);
}

// ---- Tiling --------------------------------------------------------------------------

TBitmap32 NumberedTile(int w, int h) {
  return lvxtest::MakeBitmap32(w, h, [](int x, int y) { return Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7); });
}

TEST(Tiling, RepeatsFromTheTopLeftAndCutsAtTheEdges) {
  const TBitmap32 tile = NumberedTile(3, 2);
  struct Case {
    int w, h;
  } cases[] = {{7, 5}, {6, 4} /* exact multiples: the extra column and row lie outside */, {2, 1} /* larger tile */};
  for (const Case& c : cases) {
    TBitmap32 target(c.w, c.h);
    target.Clear(0xFF000000);
    fills::TileBitmap(tile, target);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        ASSERT_EQ(target.Pixel(x, y), Color32(static_cast<uint8_t>(x % 3), static_cast<uint8_t>(y % 2), 7))
            << c.w << "x" << c.h << " at " << x << "," << y;
  }
}

TEST(Tiling, UsesTheTilesOwnDrawMode) {
  TBitmap32 tile(2, 2);
  tile.Clear(0xFFFF0000);
  tile.SetPixel(1, 1, 0x00000000);  // transparent
  tile.DrawMode = TDrawMode::dmBlend;
  TBitmap32 target(4, 4);
  target.Clear(0xFF00FF00);
  fills::TileBitmap(tile, target);
  EXPECT_EQ(target.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(target.Pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(target.Pixel(3, 3), 0xFF00FF00u);
  // An empty tile draws nothing (its size divides nothing).
  fills::TileBitmap(TBitmap32(), target);
  EXPECT_EQ(target.Pixel(0, 0), 0xFFFF0000u);
}

TEST(Tiling, PatternFileMissingOrPresent) {
  lvxtest::TempProgramFolder folder;
  TBitmap32 target(5, 3);
  target.Clear(0xFF445566);
  EXPECT_FALSE(fills::TilePatternFile(folder.File("nothing.png"), target));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(target.Bits()[i], 0xFF445566u);
  imagepack::SavePng(folder.File("tile.png"), NumberedTile(2, 2));
  EXPECT_TRUE(fills::TilePatternFile(folder.File("tile.png"), target));
  EXPECT_EQ(target.Pixel(3, 2), Color32(1, 0, 7));
  EXPECT_EQ(target.Pixel(4, 1), Color32(0, 1, 7));
}

TEST(Tiling, ScaledTextureKeepsItsProportions) {
  // 200 x 100 at a tile width of 50: tiles of 50 x 25. Quarter centres stay pure.
  const TBitmap32 q = lvxtest::MakeBitmap32(200, 100, [](int x, int y) {
    if (y < 50) return x < 100 ? clRed32 : clBlue32;
    return x < 100 ? clGreen32 : clWhite32;
  });
  TBitmap32 target(130, 60);
  fills::TileScaledBitmap(q, 50, target);
  EXPECT_EQ(target.Pixel(6, 6), clRed32);
  EXPECT_EQ(target.Pixel(37, 6), clBlue32);
  EXPECT_EQ(target.Pixel(6, 18), clGreen32);
  EXPECT_EQ(target.Pixel(37, 18), clWhite32);
  EXPECT_EQ(target.Pixel(56, 31), clRed32);   // second column and row of tiles
  EXPECT_EQ(target.Pixel(112, 43), clGreen32);  // third column, second row
  // A tile width that rounds to nothing still tiles (one pixel wide), and
  // does not divide by zero.
  TBitmap32 narrow(3, 3);
  fills::TileScaledBitmap(q, 0, narrow);
  EXPECT_EQ(AlphaComponent(narrow.Pixel(2, 2)), 255);
}

// ---- The gradient control ------------------------------------------------------------

TEST(GradientControl, EveryStyleRunsFromBeginToEndOverTheWholePicture) {
  fills::TGradient gde;
  for (int style = 0; style < fills::kGradientStyleCount; ++style) {
    SCOPED_TRACE(style);
    TBitmap32 target(120, 90);
    target.Clear(0x00123456);
    fills::FillGradientBackground(target, gde, style, rtl::clBlack, rtl::clWhite);
    int nearBegin = 0, nearEnd = 0;
    for (int64_t i = 0; i < target.PixelCount(); ++i) {
      const TColor32 c = target.Bits()[i];
      ASSERT_EQ(AlphaComponent(c), 255);
      ASSERT_TRUE(RedComponent(c) == GreenComponent(c) && GreenComponent(c) == BlueComponent(c)) << std::hex << c;
      nearBegin += RedComponent(c) <= 12;
      nearEnd += RedComponent(c) >= 243;
    }
    EXPECT_GT(nearBegin, 0);
    EXPECT_GT(nearEnd, 0);
  }
}

TEST(GradientControl, StylesPutTheBeginColourWhereTheirNamesSay) {
  fills::TGradient gde;
  auto fill = [&](fills::TGradientStyle s) {
    TBitmap32 t(200, 100);
    fills::FillGradientBackground(t, gde, static_cast<int>(s), rtl::clBlack, rtl::clWhite);
    return t;
  };
  using S = fills::TGradientStyle;
  const TBitmap32 h = fill(S::gsLinearH), v = fill(S::gsLinearV), c = fill(S::gsRadialC), d = fill(S::gsDiamond);
  EXPECT_LT(RedComponent(h.Pixel(0, 50)), 5);
  EXPECT_GT(RedComponent(h.Pixel(199, 50)), 250);
  EXPECT_LT(RedComponent(v.Pixel(100, 0)), 5);
  EXPECT_GT(RedComponent(v.Pixel(100, 99)), 250);
  EXPECT_LT(RedComponent(c.Pixel(100, 50)), 5);
  EXPECT_GT(RedComponent(c.Pixel(0, 0)), 250);
  EXPECT_LT(RedComponent(d.Pixel(100, 50)), 5);
  EXPECT_GT(RedComponent(d.Pixel(199, 99)), 245);
  // Custom: a 2 x 2 pattern, begin at the top-left and bottom-right corners.
  const TBitmap32 x = fill(S::gsCustom);
  EXPECT_EQ(x.Pixel(0, 0), clBlack32);
  EXPECT_EQ(x.Pixel(199, 99), clBlack32);
  EXPECT_EQ(x.Pixel(199, 0), clWhite32);
  EXPECT_EQ(x.Pixel(0, 99), clWhite32);
}

TEST(GradientControl, TranslatesSystemColours) {
  fills::TGradient gde;
  TBitmap32 t(10, 10);
  fills::FillGradientBackground(t, gde, static_cast<int>(fills::TGradientStyle::gsCustom), rtl::clBtnFace,
                                rtl::clBtnFace);
  EXPECT_EQ(t.Pixel(5, 5), rtl::Color32(rtl::clBtnFace));
  EXPECT_NE(rtl::ColorToRGB(rtl::clBtnFace), 15);
}

}  // namespace
