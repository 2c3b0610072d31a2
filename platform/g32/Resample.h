// Stretched drawing: a source rectangle resampled into a destination
// rectangle by a stretch filter, then combined by a draw mode.
#pragma once

#include "platform/g32/Bitmap32.h"

namespace g32 {

// Maps srcRect of src onto dstRect of dst; only the pixels of dstRect that
// lie inside clip (and inside dst) are written. When the two rectangles have
// the same size the pixels are copied (or combined) one for one, whatever the
// filter. Sampling never reads outside src: samples beyond srcRect's edge
// take the nearest edge pixel.
void StretchTransfer(TBitmap32& dst, const TRect& dstRect, const TRect& clip, const TBitmap32& src,
                     const TRect& srcRect, TStretchFilter filter, TDrawMode mode, uint32_t master,
                     TColor32 transparentKey = 0);

// Copies (or combines) src's rectangle onto dst at (x, y), clipped.
void BlockTransfer(TBitmap32& dst, int x, int y, const TBitmap32& src, const TRect& srcRect,
                   TDrawMode mode, uint32_t master, TColor32 transparentKey = 0);

TRect IntersectRect(const TRect& a, const TRect& b);

// The filters resample with AVX2 where the processor has it and with SSE2
// otherwise, to the same pixels. Tests turn the wide form off to compare;
// turning it on has effect only on a processor with AVX2. Returns the
// setting before.
bool SetWideResampling(bool on);

}  // namespace g32
