// The generator's draws as the noise routines take them.
#include "effects/RasterFx.h"
#include "tests/rasterfx/FxTestSupport.h"

using fxtest::At;
using fxtest::RefGenerator;

namespace {

// Noise as the loops state it: pixels along the rows, blue, green, red,
// each channel + Random(amount) - (amount shr 1), clamped.
vcl::TBitmap ReferenceNoise(vcl::TBitmap b, int amount, bool mono, RefGenerator& gen) {
  // The shift puts the offsets around zero: amount 50 gives -25 to 24, amount 3 gives -1 to 1, and
  // amount 2 gives only -1 or 0.
  const int half = amount >> 1;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      // Mono noise takes one draw per pixel and adds it to all three channels; colour noise draws
      // inside the channel loop instead, three times per pixel. The untaken branch of the
      // conditional draws nothing, which keeps the final seed comparable.
      const int n = mono ? static_cast<int>(gen.Draw(amount)) - half : 0;
      for (int c = 0; c < 3; ++c) {
        const int v = At(b, x, y, c) + (mono ? n : static_cast<int>(gen.Draw(amount)) - half);
        At(b, x, y, c) = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
      }
    }
  return b;
}

}  // namespace

TEST(Generator, FreshRunDrawsAndTheFirstNoisyPixel) {
  RefGenerator gen;
  // From seed 0 the first step gives seed 1, and 1 * 50 shifted right by 32 bits is 0. The next
  // seed is 134775814; times 50 that is about 1.57 * 2^32, so the draw is 1.
  const uint32_t first[] = {0, 1, 43, 10, 13, 33};
  for (uint32_t want : first) EXPECT_EQ(gen.Draw(50), want);

  rtl::SetRandSeedForTests(0);
  vcl::TBitmap b = fxtest::Uniform(1, 1, 0x808080);
  fx::FxColorNoise(b, 50);
  EXPECT_EQ(At(b, 0, 0, 0), 128 - 25);  // blue: draw 0
  EXPECT_EQ(At(b, 0, 0, 1), 128 - 24);  // green: draw 1
  EXPECT_EQ(At(b, 0, 0, 2), 128 + 18);  // red: draw 43
  RefGenerator three;
  three.Skip(3);
  EXPECT_EQ(rtl::RandSeed(), three.seed);
}

TEST(Generator, JumpAheadEqualsDrawingOneByOne) {
  for (uint32_t start : {0u, 1u, 0xDEADBEEFu}) {
    RefGenerator gen;
    gen.seed = start;
    uint64_t done = 0;
    for (uint64_t k : {0ull, 1ull, 2ull, 3ull, 64ull, 1000ull, 123457ull}) {
      // The counts ascend and the reference generator carries on from the previous one, so only
      // the difference is skipped: going from 64 to 1000 takes 936 more draws.
      gen.Skip(k - done);
      done = k;
      EXPECT_EQ(rtl::RandSeedAfter(start, k), gen.seed) << start << " after " << k;
    }
  }
  // RandSeedAfter above is given its start and returns a seed, while SkipRandom moves the shared
  // seed itself, so it is checked through RandSeed.
  rtl::SetRandSeedForTests(77);
  rtl::SkipRandom(5000);
  RefGenerator gen;
  gen.seed = 77;
  gen.Skip(5000);
  EXPECT_EQ(rtl::RandSeed(), gen.seed);
}

TEST(Noise, ColourAndMonoMatchTheDrawOrder) {
  struct Case {
    int amount;
    bool mono;
  };
  // 300 pushes channels past both ends; 2 and 3 are the smallest real noises.
  const Case cases[] = {{50, false}, {300, false}, {3, false}, {60, true}, {300, true}, {2, true}};
  for (const Case& c : cases) {
    const vcl::TBitmap start = fxtest::Noisy(7, 5, 3);
    RefGenerator gen;
    gen.seed = 12345;
    const vcl::TBitmap want = ReferenceNoise(start, c.amount, c.mono, gen);
    rtl::SetRandSeedForTests(12345);
    vcl::TBitmap got = start;
    if (c.mono)
      fx::FxMonoNoise(got, c.amount);
    else
      fx::FxColorNoise(got, c.amount);
    EXPECT_SAME_PICTURE(got, want) << "amount " << c.amount << (c.mono ? " mono" : " colour");
    // Equal pictures alone would not reveal surplus draws after the last pixel; the seed does.
    EXPECT_EQ(rtl::RandSeed(), gen.seed) << "amount " << c.amount;
  }
}

TEST(Noise, ZeroAmountStillTakesEveryDraw) {
  const vcl::TBitmap start = fxtest::Noisy(6, 4);
  for (bool mono : {false, true}) {
    rtl::SetRandSeedForTests(99);
    vcl::TBitmap b = start;
    if (mono)
      fx::FxMonoNoise(b, 0);
    else
      fx::FxColorNoise(b, 0);
    EXPECT_SAME_PICTURE(b, start);
    RefGenerator gen;
    gen.seed = 99;
    // The picture has 24 pixels, hence 24 draws for mono and 72 for colour. Skipping with a bound
    // of 0 is enough, as the bound never enters the seed.
    gen.Skip(mono ? 24 : 72);
    EXPECT_EQ(rtl::RandSeed(), gen.seed) << (mono ? "mono" : "colour");
  }
}

TEST(Noise, NegativeAmountCountsItsDrawsWithoutOverflow) {
  rtl::SetRandSeedForTests(5);
  vcl::TBitmap b = fxtest::Noisy(4, 3);
  fx::FxColorNoise(b, -7);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int. Halving
  // or negating such an amount must not disturb the count of draws.
  fx::FxMonoNoise(b, -2147483647 - 1);
  RefGenerator gen;
  gen.seed = 5;
  // 4 x 3 pixels take 36 draws for the colour noise and then 12 for the mono noise.
  gen.Skip(36 + 12);
  EXPECT_EQ(rtl::RandSeed(), gen.seed);
}
