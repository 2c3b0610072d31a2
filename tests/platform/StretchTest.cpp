// A stretched draw gives the same pixels however it is clipped: the view
// draws only the visible part of a picture, a layer's repaint only the part
// that changed, and the work is split into bands of rows over the threads.
#include <gtest/gtest.h>

#include <string>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Resample.h"
#include "tests/common/TestSupport.h"

using namespace g32;

namespace {

TBitmap32 Noise(int w, int h, uint32_t seed, bool opaque) {
  return lvxtest::MakeBitmap32(w, h, [&](int x, int y) {
    uint32_t v = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^ seed;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return opaque ? (v | 0xFF000000u) : v;
  });
}

struct StretchCase {
  const char* what;
  int srcW, srcH;
  TRect srcRect, dstRect;
  int dstW, dstH;
};

const StretchCase kCases[] = {
    {"enlarged 3.7 x 2.9", 23, 17, {0, 0, 23, 17}, {-5, 3, 80, 52}, 70, 50},
    {"reduced to about a quarter", 91, 67, {0, 0, 91, 67}, {2, -1, 25, 17}, 27, 16},
    {"reduced to a ninth, many taps", 181, 97, {0, 0, 181, 97}, {1, 1, 21, 12}, 23, 13},
    {"wider and lower", 40, 60, {0, 0, 40, 60}, {0, 0, 64, 27}, 60, 30},
    {"source rectangle past the picture's edges", 30, 20, {-4, 5, 37, 26}, {3, 2, 50, 41}, 48, 40},
    {"picture far larger than the view, shown in part", 300, 240, {0, 0, 300, 240}, {-700, -400, 500, 560}, 120, 90},
    // Large enough for the work to go to several threads.
    {"a view-sized repaint", 160, 120, {0, 0, 160, 120}, {-30, -20, 620, 430}, 560, 380},
};

const TStretchFilter kFilters[] = {TStretchFilter::sfNearest, TStretchFilter::sfLinear, TStretchFilter::sfCosine,
                                   TStretchFilter::sfSpline};

// Every case by every filter, opaque and blended (master alpha 200), onto a
// copy of a noisy destination; check gets the case, the two draws' results
// and a description.
template <typename Draw, typename Check>
void ForEveryDraw(Draw draw, Check check) {
  for (const StretchCase& c : kCases) {
    const TBitmap32 src = Noise(c.srcW, c.srcH, 7, false);
    const TBitmap32 under = Noise(c.dstW, c.dstH, 99, true);
    for (TStretchFilter f : kFilters)
      for (TDrawMode mode : {TDrawMode::dmOpaque, TDrawMode::dmBlend}) {
        TBitmap32 dst;
        dst.CopyPixels(under);
        draw(c, dst, src, f, mode, mode == TDrawMode::dmBlend ? 200u : 255u);
        check(c, dst, under, src, f, mode, mode == TDrawMode::dmBlend ? 200u : 255u,
              std::string(c.what) + ", filter " + std::to_string(static_cast<int>(f)) + ", mode " +
                  std::to_string(static_cast<int>(mode)));
      }
  }
}

void DrawWhole(const StretchCase& c, TBitmap32& dst, const TBitmap32& src, TStretchFilter f, TDrawMode mode,
               uint32_t master) {
  StretchTransfer(dst, c.dstRect, dst.BoundsRect(), src, c.srcRect, f, mode, master);
}

}  // namespace

TEST(Stretch, ClippedPiecesEqualTheWholeDraw) {
  ForEveryDraw(DrawWhole, [](const StretchCase& c, const TBitmap32& whole, const TBitmap32& under,
                             const TBitmap32& src, TStretchFilter f, TDrawMode mode, uint32_t master,
                             const std::string& what) {
    TBitmap32 pieces;
    pieces.CopyPixels(under);
    // Tiles of uneven sizes, some reaching past the destination.
    for (int top = -3; top < c.dstH; top += 13)
      for (int left = -2; left < c.dstW; left += 11)
        StretchTransfer(pieces, c.dstRect, TRect{left, top, left + 11, top + 13}, src, c.srcRect, f, mode, master);
    EXPECT_TRUE(pieces.SamePixels(whole)) << what;
  });
}

// The AVX2 form of the resampling against the SSE2 one (on a processor
// without AVX2 both runs take the SSE2 form).
TEST(Stretch, WideAndNarrowResamplingAgree) {
  struct Restore {
    bool was = SetWideResampling(true);
    ~Restore() { SetWideResampling(was); }
  } restore;
  ForEveryDraw(DrawWhole, [](const StretchCase& c, const TBitmap32& wide, const TBitmap32& under,
                             const TBitmap32& src, TStretchFilter f, TDrawMode mode, uint32_t master,
                             const std::string& what) {
    TBitmap32 narrow;
    narrow.CopyPixels(under);
    const bool was = SetWideResampling(false);
    DrawWhole(c, narrow, src, f, mode, master);
    SetWideResampling(was);
    EXPECT_TRUE(narrow.SamePixels(wide)) << what;
  });
}

// Two pixels stretched to six: the linear filter weighs the two by the
// distance of each destination centre from theirs, in 16384ths rounded to
// the nearest, and past the outer centres the edge pixel stays.
TEST(Stretch, LinearEnlargementWeighsByDistance) {
  auto src = lvxtest::MakeBitmap32(2, 1, [](int x, int) { return x ? 0xFFC0C0C0u : 0xFF000000u; });
  TBitmap32 dst(6, 1);
  StretchTransfer(dst, dst.BoundsRect(), dst.BoundsRect(), src, src.BoundsRect(), TStretchFilter::sfLinear,
                  TDrawMode::dmOpaque, 255);
  // Destination centres in source pixel units: -1/3, 0, 1/3, 2/3, 1, 4/3, so
  // the right pixel weighs 0, 0, 5461, 10923, 16384, 16384:
  // (192 * 5461 + 8192) >> 14 = 64, (192 * 10923 + 8192) >> 14 = 128.
  const uint32_t want[] = {0, 0, 64, 128, 192, 192};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.Pixel(x, 0), 0xFF000000u | want[x] * 0x010101u) << x;
}
