// The perspective compositions without a window: the four corners of each
// of the eight layouts, the rounded corners and the bend of a picture
// through the projective transformation. The composition tab
// (TMainForm::Button13Click) runs them on the picture made a layer; the
// data generator draws the layout pictures of "Captions" with them.
#pragma once

#include <array>

#include "platform/g32/Bitmap32.h"

namespace compo {

constexpr int kLayoutCount = 8;

// Where the picture's corners go, in the order top-left, top-right,
// bottom-right, bottom-left, in pixels of a w x h bitmap.
using TCorners = std::array<g32::TFloatPoint, 4>;

// The corners of a layout 0..7 for a picture of w x h; every product and
// difference is worked out in extended precision and stored as a float.
// An inset taken from the other side of the picture counts that side as at
// most twice the picture's own, so no picture is ever turned over.
// False (corners untouched) for any other layout.
bool LayoutCorners(int layout, int w, int h, TCorners& corners);

// Rounded corners: the picture's alpha becomes the intensity of mask
// stretched (nearest neighbour) over the picture; the colours stay.
void RoundCorners(g32::TBitmap32& picture, const g32::TBitmap32& mask);

// The bend: the picture gets the blend draw mode, a fully transparent
// outermost pixel frame (its colours kept, so the edge stays clean when it
// is sampled) and the linear stretch filter, and is drawn through the
// projective transformation of its whole rectangle onto the corners into
// a new bitmap of its own size cleared to transparent white. The samples
// keep their alpha there (the bitmap is empty, there is nothing to blend
// with), so the edges stay smooth on whatever background the layer is
// flattened onto.
g32::TBitmap32 Bend(g32::TBitmap32& picture, const TCorners& corners);

}  // namespace compo
