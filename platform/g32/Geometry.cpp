#include "platform/g32/Geometry.h"

#include <algorithm>

#include "platform/rtl/Parallel.h"

namespace g32 {

namespace {
// Side of the square tiles of the quarter turns: 64 x 64 pixels of each
// bitmap (16 KiB apiece) stay in the first-level cache.
constexpr int kTile = 64;
}  // namespace

void TakeOverPixels(TBitmap32& bmp, TBitmap32&& src) {
  const uint8_t master = bmp.MasterAlpha;
  const TDrawMode mode = bmp.DrawMode;
  const TStretchFilter filter = bmp.StretchFilter;
  const TColor32 outer = bmp.OuterColor;
  bmp = std::move(src);  // the change handler and update state stay with bmp
  bmp.MasterAlpha = master;
  bmp.DrawMode = mode;
  bmp.StretchFilter = filter;
  bmp.OuterColor = outer;
  bmp.Changed();
}

void Rotate(TBitmap32& bmp, TTurn turn) {
  if (bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  if (turn == TTurn::Half) {
    // Row y is row H - 1 - y read backwards: swap row pairs in place.
    rtl::ParallelFor((h + 1) / 2, bmp.PixelCount(), [&](int first, int last) {
      for (int y = first; y < last; ++y) {
        TColor32* a = bmp.ScanLine(y);
        TColor32* b = bmp.ScanLine(h - 1 - y);
        if (a == b) {
          std::reverse(a, a + w);
          continue;
        }
        for (int x = 0; x < w; ++x) std::swap(a[x], b[w - 1 - x]);
      }
    });
    bmp.Changed();
    return;
  }
  // The turned bitmap is H x W; its row r, column c holds the source pixel
  // (r, H - 1 - c) clockwise and (W - 1 - r, c) counter-clockwise.
  const bool cw = turn == TTurn::Clockwise;
  TBitmap32 out(h, w);
  const int tileRows = (w + kTile - 1) / kTile, tileCols = (h + kTile - 1) / kTile;
  const TBitmap32& src = bmp;
  rtl::ParallelFor(tileRows, bmp.PixelCount(), [&](int first, int last) {
    for (int tr = first; tr < last; ++tr)
      for (int tc = 0; tc < tileCols; ++tc) {
        const int r0 = tr * kTile, r1 = std::min(w, r0 + kTile);
        const int c0 = tc * kTile, c1 = std::min(h, c0 + kTile);
        for (int r = r0; r < r1; ++r) {
          TColor32* d = out.ScanLine(r);
          const int sx = cw ? r : w - 1 - r;
          for (int c = c0; c < c1; ++c) d[c] = src.ScanLine(cw ? h - 1 - c : c)[sx];
        }
      }
  });
  TakeOverPixels(bmp, std::move(out));
}

void FlipVertical(TBitmap32& bmp) {
  if (bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  rtl::ParallelFor(h / 2, bmp.PixelCount(), [&](int first, int last) {
    for (int y = first; y < last; ++y) std::swap_ranges(bmp.ScanLine(y), bmp.ScanLine(y) + w, bmp.ScanLine(h - 1 - y));
  });
  bmp.Changed();
}

void FlipHorizontal(TBitmap32& bmp) {
  if (bmp.Empty()) return;
  const int w = bmp.Width();
  rtl::ParallelFor(bmp.Height(), bmp.PixelCount(), [&](int first, int last) {
    for (int y = first; y < last; ++y) std::reverse(bmp.ScanLine(y), bmp.ScanLine(y) + w);
  });
  bmp.Changed();
}

}  // namespace g32
