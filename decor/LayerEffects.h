// The layer effects without a window: one colour made transparent, a mask
// picture made the alpha channel, the glow and the drop shadow. Each works
// on a layer's bitmap; the main window's members (MakeColorTransparent,
// AddGlow, AddDropShadow) pick the selected layer, read the settings and
// record history, then call these.
#pragma once

#include <functional>

#include "platform/g32/Bitmap32.h"

namespace layerfx {

// Every pixel equal to colour (all 32 bits) gets alpha 0, every other
// pixel alpha 255; the colour channels stay. Earlier transparency goes.
void MakeColorTransparent(g32::TBitmap32& bitmap, g32::TColor32 colour);

// The bitmap's alpha := the intensity of mask stretched (by the mask's own
// stretch filter) over the bitmap's size; inverted first when asked. White
// is opaque, black transparent; the colour channels stay.
void ApplyMaskPicture(g32::TBitmap32& bitmap, const g32::TBitmap32& mask, bool invert);

// The glow: the bitmap grows by g = Round(W * k * 2) in width and height
// (both from the width), the new bitmap is filled by fill, the picture is
// drawn onto it at (o, o), o = Round(W * k), by its own draw mode, and the
// intensity of mask stretched over the grown size becomes the alpha. The
// bitmap's draw mode becomes the blend mode; its other properties stay.
void Glow(g32::TBitmap32& bitmap, long double k, const g32::TBitmap32& mask,
          const std::function<void(g32::TBitmap32& grown)>& fill);
// g of the glow for a bitmap W wide.
int GlowGrowth(int width, long double k);

// The drop shadow: x = size / 150; the bitmap grows by g = Round(W * x) to
// the right and the bottom (both from the width); a black shadow whose
// opacity is the picture's alpha, placed at d = Round(W * x / 2) and blurred
// by the scaled blur with the amount blur, lies under the picture, which
// keeps its place at the top left and its own draw mode for the final draw;
// in the blend mode its partly transparent pixels are composed over the
// shadow's transparency (the shadow shows through them as far as it goes).
void DropShadow(g32::TBitmap32& bitmap, int size, int blur);
// g of the drop shadow for a bitmap W wide.
int ShadowGrowth(int width, int size);

}  // namespace layerfx
