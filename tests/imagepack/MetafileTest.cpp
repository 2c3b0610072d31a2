// The metafile player on EMF and WMF files laid out record by record.
#include <gtest/gtest.h>

#include "platform/imagepack/Codecs.h"
#include "tests/common/TestSupport.h"
#include "tests/imagepack/PictureBuilders.h"

using namespace imagepack;
using namespace lvxtest;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
// COLORREF values: 0x00BBGGRR.
constexpr int32_t kRefRed = 0x0000FF, kRefBlue = 0xFF0000, kRefGreen = 0x00FF00;
constexpr int32_t kNullPen = int32_t(0x80000008u);

// EMF record types.
enum : uint32_t {
  kPolyline16 = 87, kSetWindowExt = 9, kSetViewportExt = 11, kSetMapMode = 17, kIntersectClip = 30,
  kSaveDC = 33, kRestoreDC = 34, kSetWorldTransform = 35, kSelectObject = 37, kCreatePen = 38,
  kCreateBrush = 39, kEllipse = 42, kRectangle = 43, kStretchDIBits = 81, kExtCreateFont = 82, kExtTextOutW = 84
};

g32::TBitmap32 Emf(const Bytes& f) {
  g32::TBitmap32 b;
  DecodeEmf(f, b);
  return b;
}
g32::TBitmap32 Wmf(const Bytes& f) {
  g32::TBitmap32 b;
  DecodeWmf(f, b);
  return b;
}

// A red solid brush in slot 1, selected, and the null pen.
void RedBrush(EmfBuilder& e) {
  e.Rec(kCreateBrush, {1, 0, kRefRed, 0}).Rec(kSelectObject, {1}).Rec(kSelectObject, {kNullPen});
}

Bytes FloatBytes(std::initializer_list<float> v) {
  Bytes b;
  for (float f : v) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Put32(b, u);
  }
  return b;
}

}  // namespace

TEST(EmfPlayer, FrameSizeAndFilledShapes) {
  EmfBuilder e(40, 30);
  RedBrush(e);
  e.Rec(kRectangle, {5, 5, 20, 15});
  e.Rec(kCreateBrush, {2, 0, kRefBlue, 0}).Rec(kSelectObject, {2});
  e.Rec(kEllipse, {22, 2, 38, 28});
  e.Rec(9999, {1, 2, 3});  // unknown: skipped
  const g32::TBitmap32 b = Emf(e.Finish());
  ASSERT_EQ(b.Width(), 40);
  ASSERT_EQ(b.Height(), 30);
  EXPECT_EQ(b.Pixel(10, 10), kRed);
  EXPECT_EQ(b.Pixel(3, 3), kWhite);
  EXPECT_EQ(b.Pixel(30, 15), kBlue);
  EXPECT_EQ(b.Pixel(23, 3), kWhite);  // outside the ellipse, inside its box
  EXPECT_EQ(b.Pixel(39, 29), kWhite);
}

TEST(EmfPlayer, PenLinesAndSavedStates) {
  EmfBuilder e(20, 20);
  e.Rec(kCreatePen, {3, 0, 3, 0, kRefGreen}).Rec(kSelectObject, {3});
  Bytes line;
  for (int v : {0, 0, 0, 0}) Put32(line, uint32_t(v));  // bounds
  Put32(line, 2);
  for (int v : {0, 10, 19, 10}) Put16(line, uint16_t(v));
  e.Raw(kPolyline16, line);
  // Red brush, saved; blue brush; restore: the rectangle is red.
  e.Rec(kCreateBrush, {1, 0, kRefRed, 0}).Rec(kSelectObject, {1}).Rec(kSaveDC, {});
  e.Rec(kCreateBrush, {2, 0, kRefBlue, 0}).Rec(kSelectObject, {2}).Rec(kRestoreDC, {-1});
  e.Rec(kSelectObject, {kNullPen}).Rec(kRectangle, {2, 14, 8, 19});
  const g32::TBitmap32 b = Emf(e.Finish());
  EXPECT_EQ(b.Pixel(10, 10), 0xFF00FF00u);
  EXPECT_EQ(b.Pixel(10, 5), kWhite);
  EXPECT_EQ(b.Pixel(5, 16), kRed);
}

TEST(EmfPlayer, MappingModesWorldTransformAndClipping) {
  {
    // Anisotropic: a 100 x 100 window on a 40 x 30 viewport.
    EmfBuilder e(40, 30);
    RedBrush(e);
    e.Rec(kSetMapMode, {8}).Rec(kSetWindowExt, {100, 100}).Rec(kSetViewportExt, {40, 30});
    e.Rec(kRectangle, {0, 0, 50, 50});  // 20 x 15 pixels
    const g32::TBitmap32 b = Emf(e.Finish());
    EXPECT_EQ(b.Pixel(10, 7), kRed);
    EXPECT_EQ(b.Pixel(25, 7), kWhite);
    EXPECT_EQ(b.Pixel(10, 20), kWhite);
  }
  {
    // World transform: moved 20 to the right.
    EmfBuilder e(40, 30);
    RedBrush(e);
    e.Raw(kSetWorldTransform, FloatBytes({1, 0, 0, 1, 20, 0}));
    e.Rec(kRectangle, {0, 0, 10, 10});
    const g32::TBitmap32 b = Emf(e.Finish());
    EXPECT_EQ(b.Pixel(5, 5), kWhite);
    EXPECT_EQ(b.Pixel(25, 5), kRed);
  }
  {
    // Clipped to the top-left quarter.
    EmfBuilder e(40, 30);
    RedBrush(e);
    e.Rec(kIntersectClip, {0, 0, 10, 10}).Rec(kRectangle, {0, 0, 40, 30});
    const g32::TBitmap32 b = Emf(e.Finish());
    EXPECT_EQ(b.Pixel(5, 5), kRed);
    EXPECT_EQ(b.Pixel(15, 15), kWhite);
  }
}

TEST(EmfPlayer, StretchDibitsDrawsTheBitmapScaled) {
  // 2 x 2 DIB (bottom-up): bottom row red, green; top row blue, white.
  BmpSpec s{.width = 2, .height = 2, .bpp = 24};
  s.rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}};
  const Bytes dib = BuildDib(s);
  const uint32_t infoSize = 40;
  EmfBuilder e(20, 20);
  Bytes r;
  for (int v : {0, 0, 0, 0}) Put32(r, uint32_t(v));
  for (int v : {10, 10, 0, 0, 2, 2}) Put32(r, uint32_t(v));  // dest x y, src x y cx cy
  Put32(r, 80);                                              // offBmi
  Put32(r, infoSize);
  Put32(r, 80 + infoSize);  // offBits
  Put32(r, uint32_t(dib.size() - infoSize));
  Put32(r, 0);           // DIB_RGB_COLORS
  Put32(r, 0x00CC0020);  // SRCCOPY
  Put32(r, 4);
  Put32(r, 4);
  Append(r, dib);
  e.Raw(kStretchDIBits, r);
  const g32::TBitmap32 b = Emf(e.Finish());
  EXPECT_EQ(b.Pixel(10, 10), kBlue);
  EXPECT_EQ(b.Pixel(13, 11), kWhite);
  EXPECT_EQ(b.Pixel(11, 13), kRed);
  EXPECT_EQ(b.Pixel(12, 12), 0xFF00FF00u);
  EXPECT_EQ(b.Pixel(9, 9), kWhite);
  EXPECT_EQ(b.Pixel(14, 14), kWhite);
}

TEST(EmfPlayer, TextIsDrawnInTheTextColour) {
  EmfBuilder e(80, 30);
  Bytes font;
  Put32(font, 1);  // slot
  for (int v : {-20, 0, 0, 0, 700}) Put32(font, uint32_t(v));
  for (int i = 0; i < 8; ++i) Put8(font, 0);
  const std::u16string face = u"DejaVu Sans";
  for (int i = 0; i < 32; ++i) Put16(font, i < int(face.size()) ? uint16_t(face[i]) : 0);
  e.Raw(kExtCreateFont, font).Rec(kSelectObject, {1}).Rec(24, {kRefBlue}).Rec(18, {1});  // text colour, transparent
  Bytes t;
  for (int v : {0, 0, 0, 0}) Put32(t, uint32_t(v));
  Put32(t, 1);
  Put32(t, 0);
  Put32(t, 0);
  Put32(t, 5);   // reference x
  Put32(t, 5);   // reference y (top)
  Put32(t, 3);   // characters
  Put32(t, 76);  // string offset
  Put32(t, 0);
  for (int v : {0, 0, 0, 0}) Put32(t, uint32_t(v));
  Put32(t, 0);
  for (char16_t c : std::u16string(u"WWW")) Put16(t, uint16_t(c));
  Put16(t, 0);
  e.Raw(kExtTextOutW, t);
  const g32::TBitmap32 b = Emf(e.Finish());
  int blue = 0, other = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      const uint32_t c = b.Pixel(x, y);
      if (c == kWhite) continue;
      // Anti-aliased blue over white: red and green equal, blue full.
      if ((c & 0xFF) == 0xFF && ((c >> 16) & 0xFF) == ((c >> 8) & 0xFF)) ++blue;
      else ++other;
      EXPECT_TRUE(x >= 5 && y >= 5) << x << "," << y;
    }
  EXPECT_GT(blue, 40);
  EXPECT_EQ(other, 0);
}

TEST(WmfPlayer, PlaceableWindowMapsOntoThePicture) {
  // 1440 x 720 units at 1440 units an inch: 96 x 48 pixels.
  WmfBuilder w(true, 0, 0, 1440, 720, 1440);
  w.Rec(0x02FC, {0, int16_t(kRefRed & 0xFFFF), int16_t(kRefRed >> 16), 0});  // brush, slot 0
  w.Rec(0x012D, {0});
  w.Rec(0x02FA, {5, 0, 0, 0, 0});  // null pen, slot 1
  w.Rec(0x012D, {1});
  w.Rec(0x041B, {720, 720, 0, 0});  // rectangle: bottom, right, top, left
  const g32::TBitmap32 b = Wmf(w.Finish());
  ASSERT_EQ(b.Width(), 96);
  ASSERT_EQ(b.Height(), 48);
  EXPECT_EQ(b.Pixel(20, 20), kRed);
  EXPECT_EQ(b.Pixel(70, 20), kWhite);
}

TEST(WmfPlayer, PlainFileTakesItsSizeFromTheWindowAndReusesFreedSlots) {
  WmfBuilder w(false, 0, 0, 0, 0, 0, 4);
  w.Rec(0x020B, {0, 0}).Rec(0x020C, {20, 40});                               // window origin, extent (y, x)
  w.Rec(0x02FA, {5, 0, 0, 0, 0});                                            // null pen: slot 0
  w.Rec(0x02FC, {0, int16_t(kRefRed & 0xFFFF), int16_t(kRefRed >> 16), 0});  // red: slot 1
  w.Rec(0x012D, {0}).Rec(0x01F0, {0});                                       // select and free slot 0
  w.Rec(0x02FC, {0, int16_t(kRefBlue & 0xFFFF), int16_t(kRefBlue >> 16), 0});  // blue takes slot 0
  w.Rec(0x012D, {0});
  w.Rec(0x041B, {20, 20, 0, 0});
  const g32::TBitmap32 b = Wmf(w.Finish());
  ASSERT_EQ(b.Width(), 40);
  ASSERT_EQ(b.Height(), 20);
  EXPECT_EQ(b.Pixel(10, 10), kBlue);
  EXPECT_EQ(b.Pixel(30, 10), kWhite);
}

TEST(WmfPlayer, StretchDibDrawsTheBitmap) {
  BmpSpec s{.width = 1, .height = 1, .bpp = 24};
  s.rows = {{0, 0, 255}};
  WmfBuilder w(true, 0, 0, 96, 96, 96);  // one unit a pixel
  Bytes r;
  Put32(r, 0x00CC0020);
  for (int v : {0, 1, 1, 0, 0, 10, 10, 5, 5}) Put16(r, uint16_t(v));  // usage, srcH, srcW, ySrc, xSrc, dH, dW, y, x
  Append(r, BuildDib(s));
  w.Raw(0x0F43, r);
  const g32::TBitmap32 b = Wmf(w.Finish());
  EXPECT_EQ(b.Pixel(9, 9), kRed);
  EXPECT_EQ(b.Pixel(4, 4), kWhite);
  EXPECT_EQ(b.Pixel(15, 15), kWhite);
}
