// The effect template on plain bitmaps: what reaches the raster routine,
// what comes back, the copies it keeps, and the sizes derived from the width.
#include <gtest/gtest.h>

#include <functional>

#include "effects/Engine.h"
#include "effects/RasterFx.h"
#include "platform/g32/Blend.h"
#include "tests/common/TestSupport.h"

using namespace g32;
using engine::TTargetKind;

namespace {

// A layer picture: colours everywhere (also under alpha 0) and alphas 0,
// 1, partial and 255.
TBitmap32 LayerPicture(int w, int h) {
  // Both the colours and the alphas depend only on x and y, so calling this again with the same
  // size gives an untouched picture to compare against. The alpha index moves one entry per column
  // and three per row: pixel (0, 0) gets 0, pixel (0, 1) gets entry 3, which is 128. The casts
  // wrap large sums: at x = 24, y = 0 the first channel is 264, stored as 8.
  return lvxtest::MakeBitmap32(w, h, [](int x, int y) {
    static const uint8_t alphas[] = {0, 1, 77, 128, 254, 255, 0, 200};
    return Color32(static_cast<uint8_t>(x * 11 + y * 3), static_cast<uint8_t>(y * 17 + 40),
                   static_cast<uint8_t>((x * y) * 5 + 9), alphas[(x + 3 * y) % 8]);
  });
}

// The colour channels as a 24-bit bitmap, read pixel by pixel.
vcl::TBitmap Rgb(const TBitmap32& b) {
  // The mask drops only the alpha, so colours under alpha 0 reach the raster routine unchanged
  // instead of turning black.
  return lvxtest::MakeBitmap24(b.Width(), b.Height(), [&](int x, int y) { return b.Pixel(x, y) & 0xFFFFFFu; });
}

uint32_t RgbAt(const vcl::TBitmap& b, int x, int y) {
  // A scan line holds three bytes per pixel with blue first. They are packed with red on top so
  // the result can be compared directly with the low 24 bits of a TColor32.
  const uint8_t* p = b.ScanLine(y) + x * 3;
  return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

// One row per effect key, pairing what the engine is asked to do by name with a direct call of the
// raster routine that must give the same colours.
struct KeyCase {
  const char* key;
  // Selects the entry point: true goes through ApplyColorEffect, false through ApplyEffect.
  // Neither accepts the keys of the other.
  bool colourEffect;
  // The raster routine with the parameters the key must use on a 160 x 120
  // picture at the dialogs' defaults.
  std::function<vcl::TBitmap(const vcl::TBitmap&)> reference;
  // Rows that leave this out get true. "fractal" and "oval" pass false, and every pixel of theirs
  // is then expected with alpha 255.
  bool keepsAlpha = true;
};

// Adapter for routines that change their argument. They work on the local copy b, so the reference
// can be built from a const source.
vcl::TBitmap InPlace(const vcl::TBitmap& src, const std::function<void(vcl::TBitmap&)>& f) {
  vcl::TBitmap b = src;
  f(b);
  return b;
}
// Adapter for routines with separate source and target. The target is handed over without a size,
// so the routine has to give it one.
vcl::TBitmap Into(const vcl::TBitmap& src, const std::function<void(const vcl::TBitmap&, vcl::TBitmap&)>& f) {
  vcl::TBitmap d;
  f(src, d);
  return d;
}

// The sizes below are written out as numbers instead of being asked from the engine, so a wrong
// derivation there shows up as a pixel difference. They hold for a width of 160 only; a test
// picture of another width needs them worked out again.
std::vector<KeyCase> Keys() {
  using B = vcl::TBitmap;
  return {
      {"spray", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxScatter(b, 15); }); }},
      {"textur", false, [](const B& s) { return Into(s, [](const B& a, B& d) { fx::FxTurbulence(a, d, 210, 10); }); }},
      {"invert", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxNegative(b); }); }},
      // Round(160 / 100) = 2
      {"mosa", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxBlockMosaic(b, 2); }); }},
      {"emboss", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxRelief(b); }); }},
      // Round(160 / 20) = 8, Round(160 / 30) = 5
      {"button", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxBevelFrame(b, 8, 5); }); }},
      {"fractal", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxFractalOverlay(b, 7); }); }, false},
      {"oval", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxOvalFrame(b, rtl::clFuchsia); }); }, false},
      // Round(160 / 7) = 23, Round(160 / 12) = 13, Round(160 / 24) = 7
      {"ripple_7", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxSawtoothShift(b, 23); }); }},
      {"ripple_12", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxSawtoothShift(b, 13); }); }},
      {"ripple_24", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxSawtoothShift(b, 7); }); }},
      {"wave", false, [](const B& s) { return InPlace(s, [](B& b) { fx::FxWaveShift(b, 10, 15, 0); }); }},
      {"post", false, [](const B& s) { return Into(s, [](const B& a, B& d) { fx::FxQuantizeLevels(a, d, 53); }); }},
      {"color", true, [](const B& s) { return InPlace(s, [](B& b) { fx::FxColorNoise(b, 50); }); }},
      {"mona", true, [](const B& s) { return InPlace(s, [](B& b) { fx::FxMonoNoise(b, 60); }); }},
      {"mod", true, [](const B& s) { return InPlace(s, [](B& b) { engine::ColorizeBitmap(b, rtl::clGray); }); }},
  };
}

// Every key on a layer: the routine sees the real colours (also those
// under alpha 0) and every pixel gets its own alpha back, except from the
// two keys that make the layer opaque.
TEST(EffectTemplate, LayerKeepsItsAlphaAndHiddenColoursThroughEveryKey) {
  const TBitmap32 original = LayerPicture(160, 120);
  for (const KeyCase& k : Keys()) {
    TBitmap32 layer;
    layer.Assign(original);
    layer.DrawMode = TDrawMode::dmBlend;
    layer.MasterAlpha = 140;
    // Some routines draw random numbers, so the generator is set to the same seed before the
    // reference and again before the engine call. Anything that drew a number between the second
    // seeding and the effect would shift the sequence and break the comparison.
    rtl::SetRandSeedForTests(12345);
    const vcl::TBitmap want = k.reference(Rgb(original));
    rtl::SetRandSeedForTests(12345);
    engine::TEffectSettings s;
    if (k.colourEffect)
      engine::ApplyColorEffect(layer, TTargetKind::Layer, k.key, s);
    else
      engine::ApplyEffect(layer, TTargetKind::Layer, k.key, s);
    // The size checks are fatal because the loops below read all 160 x 120 pixels of the layer.
    ASSERT_EQ(layer.Width(), 160) << k.key;
    ASSERT_EQ(layer.Height(), 120) << k.key;
    EXPECT_EQ(layer.DrawMode, TDrawMode::dmBlend) << k.key << ": drawing properties stay";
    EXPECT_EQ(layer.MasterAlpha, 140) << k.key;
    // Mismatches are counted, so a broken key gives one failure with its name instead of up to
    // 19200.
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x) {
        const TColor32 p = layer.Pixel(x, y);
        const uint8_t alpha = k.keepsAlpha ? AlphaComponent(original.Pixel(x, y)) : 255;
        // The colour is compared even where the alpha is 0, since a blend or a premultiplication
        // on the way would lose exactly those colours.
        if ((p & 0xFFFFFFu) != RgbAt(want, x, y) || AlphaComponent(p) != alpha) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << k.key;
  }
}

TEST(EffectTemplate, BackgroundComesBackOpaque) {
  TBitmap32 b = LayerPicture(40, 30);
  const TBitmap32 original = LayerPicture(40, 30);
  engine::ApplyEffect(b, TTargetKind::Background, "invert", engine::TEffectSettings{});
  // The complement flips all four bytes, the alpha too, and the OR then forces the alpha to 255. A
  // channel of 40 becomes 215, and a pixel that had alpha 77 still comes back opaque.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(b.Pixel(x, y), ~original.Pixel(x, y) | 0xFF000000u);
}

TEST(EffectTemplate, CopiesHoldThePictureAsItWasAndTheAlphaAsGrey) {
  TBitmap32 layer = LayerPicture(9, 7);
  layer.DrawMode = TDrawMode::dmBlend;
  layer.MasterAlpha = 99;
  const TBitmap32 original = LayerPicture(9, 7);
  // The alpha copy starts as 3 x 3 on purpose: it must be resized to the 9 x 7 of the layer, not
  // filled at its old size.
  TBitmap32 backup, alpha(3, 3);
  // The backup has to be taken before the effect runs; taken afterwards it would hold the relief
  // and fail the comparison with the original.
  engine::ApplyEffect(layer, TTargetKind::Layer, "emboss", engine::TEffectSettings{}, {&backup, &alpha});
  EXPECT_TRUE(backup.SamePixels(original));
  EXPECT_EQ(backup.DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(backup.MasterAlpha, 99);
  ASSERT_EQ(alpha.Width(), 9);
  ASSERT_EQ(alpha.Height(), 7);
  // Each alpha becomes a grey of the same value, so a pixel with alpha 77 gives Gray32(77).
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(alpha.Pixel(x, y), Gray32(AlphaComponent(original.Pixel(x, y))));

  // The background's alpha is not kept.
  TBitmap32 bg = LayerPicture(5, 5), bgAlpha(2, 2);
  // The backup still holds the 9 x 7 layer from above, so this call also shows that an already
  // filled copy is replaced.
  engine::ApplyEffect(bg, TTargetKind::Background, "emboss", engine::TEffectSettings{}, {&backup, &bgAlpha});
  EXPECT_TRUE(backup.SamePixels(LayerPicture(5, 5)));
  EXPECT_EQ(bgAlpha.Width(), 2) << "untouched";
}

TEST(EffectTemplate, UnknownKeysChangeNoPixelButFillTheCopies) {
  // Keys match exactly: "Invert" differs from a real key only in its capital letter, and
  // "ripple_8" has a divisor that is not among the ripple keys.
  for (const char* key : {"", "Invert", "ripple_8", "mod", "color"}) {
    TBitmap32 b = LayerPicture(6, 6);
    TBitmap32 backup;
    int changes = 0;
    // Comparing pixels alone would miss an effect that wrote the same values back, so change
    // notifications are counted too.
    b.OnChange = [&] { ++changes; };
    // "mod" and "color" belong to ApplyColorEffect, not to ApplyEffect.
    engine::ApplyEffect(b, TTargetKind::Background, key, engine::TEffectSettings{}, {&backup, nullptr});
    EXPECT_TRUE(b.SamePixels(LayerPicture(6, 6))) << key;
    EXPECT_EQ(changes, 0) << key;
    EXPECT_TRUE(backup.SamePixels(b)) << key;
  }
  // The reverse case: "invert" belongs to ApplyEffect and must do nothing in ApplyColorEffect.
  TBitmap32 b = LayerPicture(6, 6);
  engine::ApplyColorEffect(b, TTargetKind::Layer, "invert", engine::TEffectSettings{});
  EXPECT_TRUE(b.SamePixels(LayerPicture(6, 6)));
}

TEST(EffectTemplate, SharpenRefusalLeavesTheTargetAndKeepsTheCopies) {
  TBitmap32 layer = LayerPicture(2, 5);
  TBitmap32 backup, alpha;
  engine::TEffectSettings s;
  s.SharpenStrength = 5;
  // The copies are made before the sharpening can refuse, so they are filled even though the call
  // throws. The caller must not take a filled backup as a sign that the target changed.
  EXPECT_THROW(engine::SharpenTarget(layer, TTargetKind::Layer, s, {&backup, &alpha}), engine::ESharpenError);
  EXPECT_TRUE(layer.SamePixels(LayerPicture(2, 5)));
  EXPECT_TRUE(backup.SamePixels(layer)) << "the copy made before the refusal stays";
  // This bitmap started empty, so a width of 2 proves that the alpha was copied before the
  // exception.
  EXPECT_EQ(alpha.Width(), 2);
}

TEST(EffectTemplate, BlurTargetByTheDialogsSettings) {
  const TBitmap32 original = LayerPicture(30, 20);
  // With defocus on, value 2 means a single averaging pass with 2. With it off, value 3 means four
  // passes with 3, each working on the result of the one before.
  struct Case {
    int value;
    bool defocus;
    std::function<void(vcl::TBitmap&)> ref;
  } cases[] = {{2, true, [](vcl::TBitmap& b) { fx::FxQuadAverage(b, 2); }},
               {3, false, [](vcl::TBitmap& b) {
                  for (int i = 0; i < 4; ++i) fx::FxQuadAverage(b, 3);
                }}};
  for (const Case& c : cases) {
    TBitmap32 b;
    b.Assign(original);
    engine::TEffectSettings s;
    s.BlurValue = c.value;
    s.BlurDefocus = c.defocus;
    engine::BlurTarget(b, TTargetKind::Background, s);
    // The reference starts again from the original in each round, as does b, so the blur of one
    // case cannot leak into the next.
    vcl::TBitmap want = Rgb(original);
    c.ref(want);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) ASSERT_EQ(b.Pixel(x, y), 0xFF000000u | RgbAt(want, x, y)) << c.value;
  }
}

// ---- Sizes derived from the width --------------------------------------------------

TEST(DerivedSizes, TableByWidth) {
  struct Case {
    int width, mosaic, ripple7, ripple12, ripple24, depth, weight;
  } cases[] = {
      {149, 1, 21, 12, 6, 7, 5},     // 1.49; 21.29; 12.42; 6.21; 7.45; 4.97
      {150, 2, 21, 12, 6, 8, 5},     // 1.5 -> 2; 7.5 -> 8
      {250, 2, 36, 21, 10, 12, 8},   // 2.5 -> 2 (even); 20.83; 10.42; 12.5 -> 12 (even); 8.33
      {42, 0, 6, 4, 2, 2, 1},        // 0.42; 6; 3.5 -> 4 (even); 1.75; 2.1; 1.4
      {60, 1, 9, 5, 2, 3, 2},        // 0.6; 8.57; 5; 2.5 -> 2 (even); 3; 2
      {5120, 51, 731, 427, 213, 0, 171},  // Round(256) = 256 keeps its low byte 0
      {5110, 51, 730, 426, 213, 0, 170},  // 255.5 -> 256 (even) -> 0
      {5090, 51, 727, 424, 212, 254, 170},  // 254.5 -> 254
  };
  // Halves go to the even neighbour, and only the button depth is cut to a byte. At 5120 the depth
  // 256 becomes 0, while 5120 / 7 = 731.4 stays 731 and 5120 / 30 = 170.7 stays 171.
  for (const Case& c : cases) {
    EXPECT_EQ(engine::MosaicBlockSize(c.width), c.mosaic) << c.width;
    EXPECT_EQ(engine::RippleAmplitude(c.width, 7), c.ripple7) << c.width;
    EXPECT_EQ(engine::RippleAmplitude(c.width, 12), c.ripple12) << c.width;
    EXPECT_EQ(engine::RippleAmplitude(c.width, 24), c.ripple24) << c.width;
    EXPECT_EQ(engine::ButtonDepth(c.width), c.depth) << c.width;
    EXPECT_EQ(engine::ButtonWeight(c.width), c.weight) << c.width;
  }
}

// Mosaic through the engine, against blocks worked out here: below 150
// pixels nothing changes, at 150 and at 250 the blocks are 2 x 2.
TEST(DerivedSizes, MosaicThroughTheEngine) {
  // The first entry names std::pair so that the loop has an element type; the plain braces after
  // it are converted to that type.
  for (auto [w, block] : {std::pair{149, 1}, {150, 2}, {250, 2}}) {
    const TBitmap32 original = LayerPicture(w, 5);
    TBitmap32 b;
    b.Assign(original);
    engine::ApplyEffect(b, TTargetKind::Layer, "mosa", engine::TEffectSettings{});
    int wrong = 0;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < w; ++x) {
        // Each block takes the colour of its top left pixel: with blocks of 2, pixel (5, 3) reads
        // (4, 2). With a block of 1 both remainders are 0 and the pixel reads itself. Five rows
        // leave a last block row one pixel high.
        const TColor32 src = original.Pixel(x - x % block, y - y % block);
        // Only the colour comes from the block corner; the alpha is the pixel's own because the
        // target is a layer.
        const TColor32 want = (src & 0xFFFFFFu) | (original.Pixel(x, y) & 0xFF000000u);
        if (b.Pixel(x, y) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << w;
  }
}

// Ripples through the engine, against column shifts worked out here: column
// x moves down by x mod (A + 1), A = min(H div 2, Round(W / divisor)).
TEST(DerivedSizes, RipplesThroughTheEngine) {
  // The first three cases take the amplitude from the width, such as 39 / 7 = 5.6 -> 6. In the
  // last, 140 / 7 = 20 is limited to half the height, 10.
  struct Case {
    const char* key;
    int w, h, amplitude;
  } cases[] = {{"ripple_12", 42, 20, 4}, {"ripple_24", 60, 20, 2}, {"ripple_7", 39, 30, 6}, {"ripple_7", 140, 20, 10}};
  for (const Case& c : cases) {
    const TBitmap32 original = LayerPicture(c.w, c.h);
    TBitmap32 b;
    b.Assign(original);
    engine::ApplyEffect(b, TTargetKind::Background, c.key, engine::TEffectSettings{});
    int wrong = 0;
    for (int x = 0; x < c.w; ++x) {
      const int k = x % (c.amplitude + 1);
      for (int y = 0; y < c.h; ++y) {
        // Only source rows 0 to h - 1 - A move; other rows keep their own pixel. With h = 20, A =
        // 4 and k = 1, rows 1 to 16 come from one row above, while row 0 and rows 17 to 19 stay.
        const bool moved = y >= k && y - k <= c.h - 1 - c.amplitude;
        const TColor32 want = (moved ? original.Pixel(x, y - k) : original.Pixel(x, y)) | 0xFF000000u;
        if (b.Pixel(x, y) != want) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << c.key << " on " << c.w << "x" << c.h;
  }
}

TEST(DerivedSizes, ButtonDepthKeepsOnlyItsLowByte) {
  // 5120 / 20 = 256, whose low byte is 0: the bevel does nothing.
  TBitmap32 b = LayerPicture(5120, 3);
  engine::ApplyEffect(b, TTargetKind::Layer, "button", engine::TEffectSettings{});
  EXPECT_TRUE(b.SamePixels(LayerPicture(5120, 3)));
  // 50 / 20 = 2.5 -> 2, 50 / 30 -> 2.
  const TBitmap32 original = LayerPicture(50, 12);
  TBitmap32 c;
  c.Assign(original);
  engine::ApplyEffect(c, TTargetKind::Background, "button", engine::TEffectSettings{});
  vcl::TBitmap want = Rgb(original);
  fx::FxBevelFrame(want, 2, 2);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(c.Pixel(x, y), 0xFF000000u | RgbAt(want, x, y));
}

// Amount 1: on 400 pixels Round(0.5) = 0, one step; on 1200 Round(1.5) = 2,
// three steps.
TEST(BlurScaled, StepsFollowTheWidth) {
  // The number of passes is the rounded value plus one. 800 pixels give exactly 1 and so two
  // passes; the halves at 400 and 1200 go to the even numbers 0 and 2.
  for (auto [w, steps] : {std::pair{400, 1}, {1200, 3}, {800, 2}}) {
    const TBitmap32 original = LayerPicture(w, 8);
    TBitmap32 b;
    b.Assign(original);
    engine::BlurScaled(b, 1);
    vcl::TBitmap want = Rgb(original);
    // The width changes only the number of passes; each uses 3 and works on the output of the
    // previous one.
    for (int i = 0; i < steps; ++i) fx::FxQuadAverage(want, 3);
    int wrong = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < w; ++x)
        if (b.Pixel(x, y) != (0xFF000000u | RgbAt(want, x, y))) ++wrong;
    EXPECT_EQ(wrong, 0) << w << " pixels wide";
  }
}

// The vignette: the mask's intensity decides how much of the picture stays
// over white.
TEST(Vignette, FadesToWhiteWhereTheMaskIsDark) {
  TBitmap32 target = lvxtest::MakeBitmap32(4, 1, [](int, int) { return Color32(100, 150, 200, 30); });
  target.MasterAlpha = 90;
  target.StretchFilter = TStretchFilter::sfLinear;
  TBitmap32 mask = lvxtest::MakeBitmap32(2, 1, [](int x, int) { return x ? Gray32(255) : Gray32(64); });
  engine::ApplyVignette(target, TTargetKind::Layer, mask);
  // Stretched (nearest) over 4 pixels: 64, 64, 255, 255. At 64:
  // (100 * 64 + 255 * 191 + 127) / 255 = 61.3 + 191 -> 216, and so on.
  auto mix = [](int s, int a) { return (s * a + 255 * (255 - a) + 127) / 255; };
  // The division cuts off after adding 127. For the other two channels, (150 * 64 + 255 * 191 +
  // 127) / 255 gives 229 and (200 * 64 + 255 * 191 + 127) / 255 gives 241.
  const TColor32 faded = Color32(static_cast<uint8_t>(mix(100, 64)), static_cast<uint8_t>(mix(150, 64)),
                                 static_cast<uint8_t>(mix(200, 64)));
  EXPECT_EQ(target.Pixel(0, 0), faded);
  EXPECT_EQ(target.Pixel(1, 0), faded);
  // A mask value of 255 leaves the colour as it was, but the pixel's alpha of 30 is not kept: the
  // result is opaque even on a layer.
  EXPECT_EQ(target.Pixel(2, 0), Color32(100, 150, 200));
  EXPECT_EQ(target.Pixel(3, 0), Color32(100, 150, 200));
  EXPECT_EQ(target.DrawMode, TDrawMode::dmBlend);
  EXPECT_EQ(target.MasterAlpha, 90) << "the layer's opacity stays";
  EXPECT_EQ(target.StretchFilter, TStretchFilter::sfLinear);

  TBitmap32 bg = lvxtest::MakeBitmap32(2, 1, [](int, int) { return Color32(10, 20, 30); });
  // Set to blending first, so that the opaque mode expected below has to come from the vignette.
  bg.DrawMode = TDrawMode::dmBlend;
  engine::ApplyVignette(bg, TTargetKind::Background, lvxtest::MakeBitmap32(1, 1, [](int, int) { return Gray32(0); }));
  EXPECT_EQ(bg.Pixel(0, 0), clWhite32) << "a black mask leaves white";
  EXPECT_EQ(bg.DrawMode, TDrawMode::dmOpaque);
}

}  // namespace
