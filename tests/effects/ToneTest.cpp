// The tone routines and colorize: exact values against the formulas,
// written out here once more, and the edge cases worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/Engine.h"
#include "tests/common/TestSupport.h"

using namespace g32;

namespace {

int Clamp(int v) { return std::min(255, std::max(0, v)); }

// The formulas, each as a plain function of one channel value.
int RefBrightness(int c, int a) { return Clamp(c + (a * c) / 255); }
// Pushes a value away from 127 for a positive amount and towards it for a negative one, by its
// distance from 127 times a / 255. 100 with amount 70 gives 27 * 70 / 255 = 7 and so 93, while 200
// with -70 gives 73 * -70 / 255 = -20 and so 180. The integer division drops the fraction towards
// zero on both signs.
int RefContrast(int c, int a) {
  const int f = (std::abs(127 - c) * a) / 255;
  return c > 127 ? Clamp(c + f) : Clamp(c - f);
}
// The step is proportional to the value itself, so 0 stays 0 whatever the amount, and p counts
// twice: 100 with p = 50 gains 10000 / 255 = 39.
int RefScaled(int c, int p) { return Clamp(c + (c * 2 * p) / 255); }
int RefAdditive(int c, int p) {
  // A sum of 255 or more takes neither branch and leaves c as it is, so the last test still sees
  // it with p added once.
  if (0 < c + p && c + p < 255)
    c = c + p;
  else if (c + p <= 0)
    c = 0;
  // After a normal step c already holds p, so this adds it a second time for the test only. 160 +
  // 50 = 210 and 210 + 50 = 260, which makes the result 255, while 154 becomes 204 and 204 + 50 =
  // 254 leaves it there.
  if (c + p >= 255) c = 255;
  return c;
}

// One pixel per value 0..255 in every channel (red c, green 255 - c, blue
// c * 7 mod 256), with alphas that must survive.
TBitmap32 AllValues() {
  // The casts wrap modulo 256. Because 7 and 3 are odd, x * 7 and x * 3 still run through all 256
  // values once each, so blue and alpha are covered as fully as red and green.
  return lvxtest::MakeBitmap32(256, 1, [](int x, int) {
    return Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x), static_cast<uint8_t>(x * 7),
                   static_cast<uint8_t>(x * 3));
  });
}

// Runs the routine on one copy of the strip and compares each channel with its reference applied
// to the untouched copy. An ASSERT leaves only this function, so the caller's loop goes on with
// the next amount.
template <class Routine, class Ref>
void ExpectEveryValue(Routine routine, Ref refR, Ref refG, Ref refB, const char* what) {
  TBitmap32 b = AllValues();
  const TBitmap32 before = AllValues();
  routine(b);
  for (int x = 0; x < 256; ++x) {
    const TColor32 o = before.Pixel(x, 0), n = b.Pixel(x, 0);
    // The int casts in the message print a number where an 8-bit type would be streamed as a
    // character.
    ASSERT_EQ(RedComponent(n), refR(RedComponent(o))) << what << " red " << int(RedComponent(o));
    ASSERT_EQ(GreenComponent(n), refG(GreenComponent(o))) << what << " green " << int(GreenComponent(o));
    ASSERT_EQ(BlueComponent(n), refB(BlueComponent(o))) << what << " blue " << int(BlueComponent(o));
    ASSERT_EQ(AlphaComponent(n), AlphaComponent(o)) << what << " alpha";
  }
}

TEST(ToneRoutines, EveryChannelValueFollowsItsFormula) {
  // Amounts beyond 255 in either direction or near it make the clamp work; 0 is left out because
  // it has a test of its own, which also looks at the change report.
  for (int a : {-200, -150, -70, -1, 1, 30, 70, 150, 200, 255, 400}) {
    auto br = [a](int c) { return RefBrightness(c, a); };
    ExpectEveryValue([a](TBitmap32& b) { engine::AdjustBrightness(b, a); }, br, br, br, "brightness");
    auto ct = [a](int c) { return RefContrast(c, a); };
    ExpectEveryValue([a](TBitmap32& b) { engine::AdjustContrast(b, a); }, ct, ct, ct, "contrast");
  }
  for (auto [r, g, bl] : {std::tuple{50, 0, 0}, {-50, 20, -7}, {0, 0, 1}, {-1, 50, 50}, {33, -50, 12}}) {
    using F = std::function<int(int)>;
    // The helper takes one type for all three references, but every lambda has its own type, so
    // they are wrapped in the same std::function type.
    ExpectEveryValue([=](TBitmap32& b) { engine::BalanceColorsScaled(b, r, g, bl); },
                     F([r = r](int c) { return RefScaled(c, r); }), F([g = g](int c) { return RefScaled(c, g); }),
                     F([bl = bl](int c) { return RefScaled(c, bl); }), "scaled balance");
    ExpectEveryValue([=](TBitmap32& b) { engine::BalanceColorsAdditive(b, r, g, bl); },
                     F([r = r](int c) { return RefAdditive(c, r); }), F([g = g](int c) { return RefAdditive(c, g); }),
                     F([bl = bl](int c) { return RefAdditive(c, bl); }), "additive balance");
  }
}

// One value of one channel: the amount given to the routine, the value before it and the value
// expected after it.
struct ChannelCase {
  const char* what;
  int amount;
  int in, out;
};

TEST(ToneRoutines, EdgeCasesWorkedByHand) {
  // 100 * 70 / 255 is 27.45, cut to 27, and the negative amount is cut towards zero as well, so
  // 100 moves by 27 both ways. 200 + 156 passes 255 and is limited.
  const ChannelCase brightness[] = {{"255 stays", 70, 255, 255}, {"100 + 27", 70, 100, 127},
                                    {"0 stays", 70, 0, 0},       {"100 - 27", -70, 100, 73},
                                    {"limited", 200, 200, 255},  {"to black", -255, 90, 0}};
  for (const auto& c : brightness) {
    TBitmap32 b = lvxtest::MakeBitmap32(1, 1, [&](int, int) { return Gray32(static_cast<uint8_t>(c.in), 77); });
    engine::AdjustBrightness(b, c.amount);
    // Comparing the whole pixel also proves that the alpha of 77 is kept.
    EXPECT_EQ(b.Pixel(0, 0), Gray32(static_cast<uint8_t>(c.out), 77)) << c.what;
  }
  // At 128 the distance from 127 is 1 and 70 / 255 is cut to 0, so nothing moves. For 0 the step
  // is 127 * 70 / 255 = 34, which would end below 0.
  const ChannelCase contrast[] = {{"127 stays", 70, 127, 127}, {"128 + 0", 70, 128, 128},
                                  {"255 stays", 70, 255, 255}, {"0 - 34 limited", 70, 0, 0},
                                  {"100 - 7", 70, 100, 93},    {"towards 127", -70, 200, 180}};
  for (const auto& c : contrast) {
    TBitmap32 b = lvxtest::MakeBitmap32(1, 1, [&](int, int) { return Gray32(static_cast<uint8_t>(c.in)); });
    engine::AdjustContrast(b, c.amount);
    EXPECT_EQ(RedComponent(b.Pixel(0, 0)), c.out) << c.what;
  }
  // Red +50 on the additive balance: 100 -> 150, 160 -> 255 (160 + 2*50
  // reaches 255), 210 -> 255; red -50: 30 -> 0. Green and blue untouched.
  const ChannelCase additive[] = {{"plus", 50, 100, 150},     {"twice reaches 255", 50, 160, 255},
                                  {"over", 50, 210, 255},     {"just under", 50, 154, 204},
                                  {"minus to 0", -50, 30, 0}, {"minus", -50, 130, 80}};
  for (const auto& c : additive) {
    TBitmap32 b = lvxtest::MakeBitmap32(1, 1, [&](int, int) { return Color32(static_cast<uint8_t>(c.in), 40, 220); });
    engine::BalanceColorsAdditive(b, c.amount, 0, 0);
    EXPECT_EQ(b.Pixel(0, 0), Color32(static_cast<uint8_t>(c.out), 40, 220)) << c.what;
  }
  TBitmap32 s = lvxtest::MakeBitmap32(1, 1, [](int, int) { return Color32(100, 100, 100); });
  engine::BalanceColorsScaled(s, 50, 0, 0);
  EXPECT_EQ(s.Pixel(0, 0), Color32(139, 100, 100)) << "100 + 10000 div 255";
}

TEST(ToneRoutines, ZeroAmountsChangeNothingAndReportNothing) {
  TBitmap32 b = AllValues();
  int changes = 0;
  // Attached after the strip is filled, so only reports from the tone routines are counted.
  b.OnChange = [&] { ++changes; };
  engine::AdjustBrightness(b, 0);
  engine::AdjustContrast(b, 0);
  engine::BalanceColorsScaled(b, 0, 0, 0);
  engine::BalanceColorsAdditive(b, 0, 0, 0);
  EXPECT_TRUE(b.SamePixels(AllValues()));
  // Zero amounts would give the same pixels by the formulas too, so only this count shows that no
  // report was made.
  EXPECT_EQ(changes, 0);
  // Amount 1 moves no value: c / 255 is 0 below 255, and 255 + 1 is limited to 255. The report
  // therefore follows from the amount and not from a difference in the pixels.
  engine::AdjustBrightness(b, 1);
  EXPECT_EQ(changes, 1) << "a real change is reported once";
}

// Brightness and contrast in the two orders of the tone dialog: the two
// pictures differ, also where a clip in the first step loses information.
TEST(ToneRoutines, OrderOfBrightnessAndContrastMatters) {
  struct Case {
    int c, jas, kontrast, brightnessFirst, contrastFirst;
  } cases[] = {
      // 200: contrast 50 gives 214, then -30 brightness 189; brightness
      // first gives 177, then contrast 186.
      {200, -30, 50, 186, 189},
      // 240: +50 clips to 255, then contrast -100 pulls it to 205; contrast
      // first gives 196, then brightness 234.
      {240, 50, -100, 205, 234},
      // 20: -200 gives 5, which contrast 100 takes below 0; contrast first
      // clips at once: both 0.
      {20, -200, 100, 0, 0},
  };
  for (const auto& k : cases) {
    TBitmap32 a = lvxtest::MakeBitmap32(1, 1, [&](int, int) { return Gray32(static_cast<uint8_t>(k.c)); });
    TBitmap32 b;
    // The copy must be taken before the first routine touches a, so that both orders start from
    // the same pixel.
    b.Assign(a);
    engine::AdjustBrightness(a, k.jas);
    engine::AdjustContrast(a, k.kontrast);
    engine::AdjustContrast(b, k.kontrast);
    engine::AdjustBrightness(b, k.jas);
    EXPECT_EQ(RedComponent(a.Pixel(0, 0)), k.brightnessFirst) << k.c;
    EXPECT_EQ(RedComponent(b.Pixel(0, 0)), k.contrastFirst) << k.c;
    // The same results are checked against the chained formulas, which ties the hand-worked
    // numbers to the reference functions.
    EXPECT_EQ(RedComponent(a.Pixel(0, 0)), RefContrast(RefBrightness(k.c, k.jas), k.kontrast));
    EXPECT_EQ(RedComponent(b.Pixel(0, 0)), RefBrightness(RefContrast(k.c, k.kontrast), k.jas));
  }
}

// ---- Colorize ----------------------------------------------------------------------

int RefTint(int channel, int sum) {
  // 765 is 3 * 255, so l runs from 0 for black to 1 for white. Narrowing it to double before the
  // multiplication can decide which way a product close to a half is rounded.
  const double l = static_cast<long double>(sum) / 765.0L;
  return Clamp(rtl::Round(channel * static_cast<long double>(l)));
}

TEST(Colorize, TintsByLightness) {
  // Every sum of the three channels, with a colour whose bytes differ.
  const rtl::TColor colour = 0x0BA9F4;  // red 244, green 169, blue 11
  vcl::TBitmap b = lvxtest::MakeBitmap24(766, 1, [](int x, int) {
    // Red fills up first, then green, then blue, so column x has the channel sum x: 300 becomes
    // 255, 45, 0. That lets the loop below pass x as the sum.
    const int r = std::min(x, 255), g = std::min(std::max(x - 255, 0), 255), bl = std::max(x - 510, 0);
    return static_cast<uint32_t>((r << 16) | (g << 8) | bl);
  });
  engine::ColorizeBitmap(b, colour);
  for (int x = 0; x <= 765; ++x) {
    const uint8_t* p = b.ScanLine(0) + x * 3;
    // The scan line stores blue, green, red, while the colour constant holds red in its lowest
    // byte; hence 244 is expected at p[2].
    ASSERT_EQ(p[2], RefTint(244, x)) << x;
    ASSERT_EQ(p[1], RefTint(169, x)) << x;
    ASSERT_EQ(p[0], RefTint(11, x)) << x;
  }
}

TEST(Colorize, HandValues) {
  // The colour has red in its lowest byte, but in and out have it in the highest, so the bytes of
  // one look reversed in the other.
  struct Case {
    rtl::TColor colour;
    uint32_t in, out;  // 0xRRGGBB
  } cases[] = {
      {engine::SepiaColour, 0xFFFFFF, 0xC8BF77},  // white takes the colour itself
      {engine::SepiaColour, 0x000000, 0x000000},  // black stays black
      // (100, 150, 200): l = 450 / 765; 200 l = 117.6, 191 l = 112.4, 119 l = 70
      {engine::SepiaColour, 0x6496C8, 0x767046},
      // -1 has all bytes 255: grey by lightness, 255 l = 150
      {-1, 0x6496C8, 0x969696},
  };
  for (const auto& c : cases) {
    vcl::TBitmap b = lvxtest::MakeBitmap24(1, 1, [&](int, int) { return c.in; });
    engine::ColorizeBitmap(b, c.colour);
    const uint8_t* p = b.ScanLine(0);
    EXPECT_EQ(static_cast<uint32_t>((p[2] << 16) | (p[1] << 8) | p[0]), c.out) << std::hex << c.in;
  }
}

TEST(Colorize, SepiaOfThePicture) {
  // Colorize (118, 112, 70), then brightness 150: 118 + 69, 112 + 65, 70 + 41.
  TBitmap32 b = lvxtest::MakeBitmap32(2, 1, [](int x, int) { return x ? 0xFFFFFFFFu : Color32(100, 150, 200); });
  engine::SepiaTarget(b, engine::TTargetKind::Background);
  EXPECT_EQ(b.Pixel(0, 0), Color32(187, 177, 111));
  // For white, 200 + 117 and 191 + 112 are limited to 255, and only blue, 119 + 70 = 189, stays in
  // range.
  EXPECT_EQ(b.Pixel(1, 0), Color32(255, 255, 189)) << "white: (200, 191, 119) brightened by 150";
}

TEST(Helpers, ClampAndColourBytes) {
  EXPECT_EQ(engine::ClampChannel(-1), 0);
  EXPECT_EQ(engine::ClampChannel(0), 0);
  EXPECT_EQ(engine::ClampChannel(255), 255);
  EXPECT_EQ(engine::ClampChannel(256), 255);
  // The smallest int is written as a difference because 2147483648 alone does not fit an int.
  EXPECT_EQ(engine::ClampChannel(-2147483647 - 1), 0);
  EXPECT_EQ(engine::RedByte(0x77BFC8), 200);
  EXPECT_EQ(engine::GreenByte(0x77BFC8), 191);
  EXPECT_EQ(engine::BlueByte(0x77BFC8), 119);
  // A negative colour must still give a plain byte of 255, without sign bits from the shift.
  EXPECT_EQ(engine::BlueByte(-1), 255);
}

}  // namespace
