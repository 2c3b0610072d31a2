// Column shifts: sawtooth, triangle and wave.
#include <vector>

#include "effects/RasterFx.h"
#include "tests/rasterfx/FxTestSupport.h"

using fxtest::At;

namespace {

// Blue holds the row, green the column, red a hash: a moved pixel tells
// where it came from.
vcl::TBitmap Coordinates(int w, int h) {
  return lvxtest::MakeBitmap24(w, h, [](int x, int y) {
    return static_cast<uint32_t>(((x * 37 + y * 11) & 255) << 16 | (x & 255) << 8 | (y & 255));
  });
}

// How far column x moved down: the row where the source row `from` landed.
int ShiftOf(const vcl::TBitmap& b, int x, int from) {
  for (int y = 0; y < b.Height(); ++y)
    if (At(b, x, y, 0) == from && At(b, x, y, 1) == x && y != from) return y - from;
  return 0;
}

// The in-place loop of the sawtooth and triangle shifts: rows bottom-up from
// H - 1 - A, pixel (x, y) written to (x, y + k(x)).
vcl::TBitmap ReferenceShift(vcl::TBitmap b, int a, const std::vector<int>& k) {
  for (int y = b.Height() - 1 - a; y >= 0; --y)
    for (int x = 0; x < b.Width(); ++x)
      for (int c = 0; c < 3; ++c) At(b, x, y + k[x], c) = At(b, x, y, c);
  return b;
}

// The wave as stated: reads from a copy, rows H-1-2A down to A, the shift
// computed after each column for the next one, in 64-bit floats.
vcl::TBitmap ReferenceWave(const vcl::TBitmap& start, int a, int interference, int style) {
  vcl::TBitmap b = start;
  const double f = static_cast<double>(3.14159265358979323846264338327950288L / 2 / a);
  for (int y = start.Height() - 1 - 2 * a; y >= a; --y) {
    int shift = 0;
    for (int x = 0; x < start.Width(); ++x) {
      for (int c = 0; c < 3; ++c) At(b, x, y + a + shift, c) = At(start, x, y, c);
      double v = 0;
      if (style == 0) v = static_cast<double>(sinl(x * static_cast<long double>(f)));
      if (style == 1) v = static_cast<double>(cosl(x * static_cast<long double>(f)) * sinl(x * static_cast<long double>(f)));
      if (style == 2)
        v = static_cast<double>(sinl((interference * static_cast<long double>(f)) * x) *
                                sinl(x * static_cast<long double>(f)));
      if (style >= 0 && style <= 2) shift = static_cast<int>(nearbyintl(static_cast<double>(a * static_cast<long double>(v))));
    }
  }
  return b;
}

}  // namespace

TEST(SawtoothShift, ColumnsMoveByXModAPlusOne) {
  const vcl::TBitmap start = Coordinates(8, 9);
  vcl::TBitmap b = start;
  fx::FxSawtoothShift(b, 2);
  const int want[8] = {0, 1, 2, 0, 1, 2, 0, 1};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(ShiftOf(b, x, 3), want[x]) << "column " << x;
  EXPECT_SAME_PICTURE(b, ReferenceShift(start, 2, {0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST(SawtoothShift, AmplitudeIsLimitedToHalfTheHeight) {
  const vcl::TBitmap start = Coordinates(12, 8);
  vcl::TBitmap b = start;
  fx::FxSawtoothShift(b, 100);  // works with 8 div 2 = 4
  std::vector<int> k(12);
  for (int x = 0; x < 12; ++x) k[x] = x % 5;
  EXPECT_SAME_PICTURE(b, ReferenceShift(start, 4, k));
  for (int amplitude : {0, -3}) {
    vcl::TBitmap same = start;
    fx::FxSawtoothShift(same, amplitude);
    EXPECT_SAME_PICTURE(same, start) << "amplitude " << amplitude;
  }
}

TEST(TriangleShift, ColumnsRunUpAndDown) {
  const vcl::TBitmap start = Coordinates(9, 10);
  vcl::TBitmap b = start;
  fx::FxTriangleShift(b, 2);
  const std::vector<int> want = {0, 1, 2, 1, 0, 1, 2, 1, 0};
  for (int x = 0; x < 9; ++x) EXPECT_EQ(ShiftOf(b, x, 3), want[x]) << "column " << x;
  EXPECT_SAME_PICTURE(b, ReferenceShift(start, 2, want));

  vcl::TBitmap one = start;
  fx::FxTriangleShift(one, 1);
  EXPECT_SAME_PICTURE(one, ReferenceShift(start, 1, {0, 1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST(TriangleShift, ZeroAmplitudeAndOneRowChangeNothing) {
  const vcl::TBitmap start = Coordinates(7, 6);
  for (int amplitude : {0, -2}) {
    vcl::TBitmap b = start;
    fx::FxTriangleShift(b, amplitude);
    EXPECT_SAME_PICTURE(b, start) << "amplitude " << amplitude;
  }
  const vcl::TBitmap flat = Coordinates(9, 1);
  vcl::TBitmap b = flat;
  fx::FxTriangleShift(b, 20);  // 1 div 2 = 0
  EXPECT_SAME_PICTURE(b, flat);
}

TEST(WaveShift, SineShiftsOfAmountFour) {
  // 4 sin(x pi / 8) rounded: 0, 2, 3, 4, 4, 4, 3, 2, 0, -2; each used one column later.
  const vcl::TBitmap start = Coordinates(11, 20);
  vcl::TBitmap b = start;
  fx::FxWaveShift(b, 4, 0, 0);
  const int want[11] = {4, 4, 6, 7, 8, 8, 8, 7, 6, 4, 2};
  for (int x = 0; x < 11; ++x) EXPECT_EQ(ShiftOf(b, x, 4), want[x]) << "column " << x;
  EXPECT_SAME_PICTURE(b, ReferenceWave(start, 4, 0, 0));
}

TEST(WaveShift, StylesAgainstTheLoop) {
  const vcl::TBitmap start = fxtest::Noisy(70, 40, 6);
  struct Case {
    int amount, interference, style;
  };
  const Case cases[] = {{3, 0, 0}, {7, 20, 1}, {5, 20, 2}, {9, 3, 2}, {4, 0, 7}, {1, 0, 0}, {13, 5, 1}};
  for (const Case& c : cases) {
    vcl::TBitmap b = start;
    fx::FxWaveShift(b, c.amount, c.interference, c.style);
    EXPECT_SAME_PICTURE(b, ReferenceWave(start, c.amount, c.interference, c.style))
        << "amount " << c.amount << " style " << c.style;
  }
}

TEST(WaveShift, OtherStylesShiftByTheAmountAndColumnZeroAlways) {
  const vcl::TBitmap start = Coordinates(10, 16);
  for (int style : {3, -1, 99}) {
    vcl::TBitmap b = start;
    fx::FxWaveShift(b, 3, 5, style);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(ShiftOf(b, x, 5), 3) << "style " << style << " column " << x;
  }
  for (int style : {0, 1, 2}) {
    vcl::TBitmap b = start;
    fx::FxWaveShift(b, 3, 5, style);
    EXPECT_EQ(ShiftOf(b, 0, 5), 3) << "style " << style;
  }
}

TEST(WaveShift, ShortPicturesAndBadAmountsChangeNothing) {
  const vcl::TBitmap start = Coordinates(8, 12);
  for (int amount : {4, 5, 0, -2}) {  // 12 rows: at most 3 * 4
    vcl::TBitmap b = start;
    fx::FxWaveShift(b, amount, 1, 0);
    EXPECT_SAME_PICTURE(b, start) << "amount " << amount;
  }
}
