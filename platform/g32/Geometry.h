// Quarter and half turns and mirror images of a whole bitmap, exact to the
// pixel: the picture and layer commands, the frames' orientation and the
// album pictures all turn and mirror through these. Each keeps the
// bitmap's drawing properties (master alpha, draw mode, stretch filter,
// outer colour) and reports one change; an empty bitmap stays as it is.
//
// Rows run in parallel on row pointers; the quarter turns go through the
// picture in square tiles so that both bitmaps stay in cache.
#pragma once

#include "platform/g32/Bitmap32.h"

namespace g32 {

// bmp takes src's size and pixels and keeps its own drawing properties and
// change handler; one change is reported.
void TakeOverPixels(TBitmap32& bmp, TBitmap32&& src);

enum class TTurn { Clockwise, CounterClockwise, Half };
// Pixel (x, y) of a W x H bitmap goes to (H - 1 - y, x) clockwise, to
// (y, W - 1 - x) counter-clockwise and to (W - 1 - x, H - 1 - y) for the
// half turn; the quarter turns swap width and height.
void Rotate(TBitmap32& bmp, TTurn turn);

// Top to bottom: row y becomes row H - 1 - y.
void FlipVertical(TBitmap32& bmp);
// Left to right: column x becomes column W - 1 - x.
void FlipHorizontal(TBitmap32& bmp);

}  // namespace g32
