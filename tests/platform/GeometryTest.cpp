// The quarter and half turns and the mirror images of a whole bitmap: every
// pixel against the mapping written out here, on sizes below, at and above
// the tile size and large enough to run on several threads.
#include <gtest/gtest.h>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Geometry.h"
#include "tests/common/TestSupport.h"

using namespace g32;

namespace {

// Every pixel differs from every other in a picture up to 4096 x 4096.
TColor32 Unique(int x, int y) { return 0x80000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x); }
TBitmap32 UniqueBitmap(int w, int h) { return lvxtest::MakeBitmap32(w, h, Unique); }

// A bitmap with drawing properties other than the defaults, counting the
// changes it reports.
struct Marked {
  TBitmap32 b;
  int changes = 0;
  Marked(int w, int h) : b(UniqueBitmap(w, h)) {
    b.MasterAlpha = 77;
    b.DrawMode = TDrawMode::dmBlend;
    b.StretchFilter = TStretchFilter::sfLinear;
    b.OuterColor = 0x12345678u;
    b.OnChange = [this] { ++changes; };
  }
  // The drawing properties stay; one change is reported.
  void ExpectKept() const {
    EXPECT_EQ(b.MasterAlpha, 77);
    EXPECT_EQ(b.DrawMode, TDrawMode::dmBlend);
    EXPECT_EQ(b.StretchFilter, TStretchFilter::sfLinear);
    EXPECT_EQ(b.OuterColor, 0x12345678u);
    EXPECT_EQ(changes, 1);
  }
};

struct TurnCase {
  int w, h;
};

class Turns : public ::testing::TestWithParam<TurnCase> {};

// Sizes below, at and above the tile size, odd and even, a single row and
// column, and one large enough to run on several threads.
const TurnCase kTurnSizes[] = {{1, 1}, {3, 2}, {5, 3}, {3, 5}, {4, 5}, {1, 7}, {7, 1}, {64, 64}, {65, 130}, {301, 250}};

TEST_P(Turns, EveryPixelLandsWhereTheMappingSays) {
  const auto [w, h] = GetParam();
  for (TTurn turn : {TTurn::Clockwise, TTurn::CounterClockwise, TTurn::Half}) {
    SCOPED_TRACE(static_cast<int>(turn));
    Marked m(w, h);
    Rotate(m.b, turn);
    const bool quarter = turn != TTurn::Half;
    ASSERT_EQ(m.b.Width(), quarter ? h : w);
    ASSERT_EQ(m.b.Height(), quarter ? w : h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int tx = 0, ty = 0;
        switch (turn) {
          case TTurn::Clockwise: tx = h - 1 - y, ty = x; break;
          case TTurn::CounterClockwise: tx = y, ty = w - 1 - x; break;
          case TTurn::Half: tx = w - 1 - x, ty = h - 1 - y; break;
        }
        ASSERT_EQ(m.b.Pixel(tx, ty), Unique(x, y)) << w << "x" << h << " (" << x << ", " << y << ")";
      }
    m.ExpectKept();
  }
}

TEST_P(Turns, FlipsMoveRowsOrColumnsAndTwoGiveThePictureBack) {
  const auto [w, h] = GetParam();
  struct Flip {
    const char* name;
    void (*flip)(TBitmap32&);
    int (*fromX)(int x, int w), (*fromY)(int y, int h);
  };
  const Flip flips[] = {
      {"top to bottom", FlipVertical, [](int x, int) { return x; }, [](int y, int h) { return h - 1 - y; }},
      {"left to right", FlipHorizontal, [](int x, int w) { return w - 1 - x; }, [](int y, int) { return y; }},
  };
  for (const Flip& f : flips) {
    SCOPED_TRACE(f.name);
    Marked m(w, h);
    f.flip(m.b);
    ASSERT_EQ(m.b.Width(), w);
    ASSERT_EQ(m.b.Height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(m.b.Pixel(x, y), Unique(f.fromX(x, w), f.fromY(y, h))) << x << ", " << y;
    m.ExpectKept();
    f.flip(m.b);
    EXPECT_TRUE(m.b.SamePixels(UniqueBitmap(w, h)));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Turns, ::testing::ValuesIn(kTurnSizes));

TEST(Geometry, EmptyBitmapsStayEmpty) {
  TBitmap32 empty;
  for (TTurn turn : {TTurn::Clockwise, TTurn::CounterClockwise, TTurn::Half}) Rotate(empty, turn);
  FlipVertical(empty);
  FlipHorizontal(empty);
  EXPECT_TRUE(empty.Empty());
}

}  // namespace
