// The raised-rectangle outline of the graphics pack: a one-pixel ring whose
// top and left lines are light and whose bottom and right lines are dark,
// blended over the bitmap, so that nested rings give a bevel.
#pragma once

#include "platform/g32/Bitmap32.h"

namespace g32 {

// The two colours of a ring of the given contrast (percent): for c > 0
// light is white with alpha min(255, c * 512 div 100) and dark is black
// with alpha min(255, c * 255 div 100); for c < 0 the roles swap (light is
// black with alpha min(255, |c| * 255 div 100), dark is white with alpha
// min(255, |c| * 512 div 100)). False for c = 0, which draws nothing.
bool RaiseColors(int contrast, TColor32& light, TColor32& dark);

// Corners (x1, y1) and (x2, y2), x2 and y2 exclusive. The top line (row y1,
// columns x1..x2-1) and the left line (column x1, rows y1+1..y2-2) take the
// light colour, the bottom line (row y2-1, columns x1..x2-1) and the right
// line (column x2-1, rows y1+1..y2-2) the dark one, each blended by its
// alpha. Clipped to the bitmap; nothing when x2 <= x1, y2 <= y1 or the
// contrast is 0.
void RaiseRectTS(TBitmap32& bitmap, int x1, int y1, int x2, int y2, int contrast);

}  // namespace g32
