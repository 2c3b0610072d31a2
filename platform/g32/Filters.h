// Channel filters. Each makes dst the size of src; dst may be src itself.
#pragma once

#include "platform/g32/Bitmap32.h"

namespace g32 {

// Grey picture of the alpha channel: (a, a, a) with alpha 255.
void AlphaToGrayscale(TBitmap32& dst, const TBitmap32& src);
// dst's alpha := intensity (61 R + 174 G + 21 B) >> 8 of src; a grey value v
// gives exactly v. dst keeps its colour channels (dst must be src's size,
// or is resized and then holds black).
void IntensityToAlpha(TBitmap32& dst, const TBitmap32& src);
// All four channels inverted.
void Invert(TBitmap32& dst, const TBitmap32& src);
// Colour channels inverted, alpha kept.
void InvertRGB(TBitmap32& dst, const TBitmap32& src);
// Intensity in all three colour channels, alpha 255.
void ColorToGrayscale(TBitmap32& dst, const TBitmap32& src);
// Every pixel's alpha := a.
void SetAlphaAll(TBitmap32& bmp, uint8_t a);

}  // namespace g32
