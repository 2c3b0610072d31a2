/*
 * Draws a bevel ring by deriving two translucent colours from the contrast and blending four
 * clipped one-pixel lines into the bitmap, which is notified once at the end.
 */
#include "platform/g32/RaiseRect.h"

#include <algorithm>

#include "platform/g32/Blend.h"

namespace g32 {

namespace {

// The cap must come before the cast: 50 percent at scale 512 gives 256, which would wrap to 0 as a
// byte.
uint8_t AlphaOf(int percent, int scale) { return static_cast<uint8_t>(std::min(255, percent * scale / 100)); }

void BlendRow(TBitmap32& b, int y, int x1, int x2, TColor32 c) {  // x1..x2 inclusive
  if (y < 0 || y >= b.Height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, b.Width() - 1);
  // A span wholly outside the bitmap leaves x1 > x2 here, so the loop does not run.
  TColor32* row = b.ScanLine(y);
  for (int x = x1; x <= x2; ++x) row[x] = BlendPixel(c, row[x]);
}

void BlendColumn(TBitmap32& b, int x, int y1, int y2, TColor32 c) {  // y1..y2 inclusive
  if (x < 0 || x >= b.Width()) return;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, b.Height() - 1);
  for (int y = y1; y <= y2; ++y) b.ScanLine(y)[x] = BlendPixel(c, b.ScanLine(y)[x]);
}

}  // namespace

bool RaiseColors(int contrast, TColor32& light, TColor32& dark) {
  if (contrast > 0) {
    light = SetAlpha(clWhite32, AlphaOf(contrast, 512));
    dark = SetAlpha(clBlack32, AlphaOf(contrast, 255));
    return true;
  }
  if (contrast < 0) {
    const int a = -contrast;
    light = SetAlpha(clBlack32, AlphaOf(a, 255));
    dark = SetAlpha(clWhite32, AlphaOf(a, 512));
    return true;
  }
  return false;
}

void RaiseRectTS(TBitmap32& bitmap, int x1, int y1, int x2, int y2, int contrast) {
  if (x2 <= x1 || y2 <= y1) return;
  TColor32 light, dark;
  if (!RaiseColors(contrast, light, dark)) return;
  BlendRow(bitmap, y1, x1, x2 - 1, light);
  // The rows own the corners, so the columns skip them, or translucent corners would be blended
  // twice: y1 = 0, y2 = 5 gives rows 1 to 3, and height 2 gives none.
  BlendColumn(bitmap, x1, y1 + 1, y2 - 2, light);
  BlendRow(bitmap, y2 - 1, x1, x2 - 1, dark);
  BlendColumn(bitmap, x2 - 1, y1 + 1, y2 - 2, dark);
  bitmap.Changed();
}

}  // namespace g32
