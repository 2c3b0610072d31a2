// Whole-bitmap geometry: resampling to a new size, cutting out a rectangle
// and turning by any angle (the quarter and half turns and the flips are
// g32's, platform/g32/Geometry.h). Plain functions over TBitmap32, used by
// the picture and layer commands, the tests and the benchmarks. Each keeps
// the bitmap's drawing properties (master alpha, draw mode, stretch filter,
// outer colour) and reports one change.
#pragma once

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Types.h"

namespace g32 {
class TPositionedLayer;
}

namespace picture {

// The whole of bmp resampled to width x height by filter (pixels, alpha
// included, are weighed as they are). A size of 0 in either direction, or
// an empty bitmap, changes nothing.
void Resize(g32::TBitmap32& bmp, int width, int height, g32::TStretchFilter filter);

// bmp becomes the pixels of its rectangle src, alpha included, copied as
// they are. Parts of src outside bmp are transparent black.
void Crop(g32::TBitmap32& bmp, const g32::TRect& src);

// What a crop command takes of a width x height bitmap for a rectangle r in
// the bitmap's coordinates: r clamped to the bitmap's edges, its edges each
// rounded (Source), the width and height of Source (0 when it is drawn
// backwards), and whether that holds any pixel of the bitmap.
struct TCropArea {
  g32::TRect Source;
  int Width = 0, Height = 0;
  bool HoldsPixels = false;
};
TCropArea CropArea(const g32::TFloatRect& r, int width, int height);

// The turn of a layer by a whole angle in degrees (positive is clockwise
// on the screen): the turned bitmap is W' x H' with
//   W' = |cos t W| + |sin t H|,  H' = |sin t W| + |cos t H|,  t = -angle pi / 180
// (both 32-bit floats), sampled by filter (nearest, else linear). Its alpha
// is the source's alpha turned the same way, with the outer two pixels of
// the source faded out, and transparent outside the turned rectangle.
struct TTurnedSize {
  float Width = 0, Height = 0;
};
TTurnedSize TurnedSize(int width, int height, int angle);
void RotateByAngle(g32::TBitmap32& bmp, int angle, g32::TStretchFilter filter);

// The part of buffer under a frame layer, taken through an affine
// transformation that scales it by 10^0.0001 (nearly 1:1) about its centre
// with linear sampling: out gets the visible part of the layer's rounded
// rectangle in control coordinates, and where is that part in buffer.
// False when nothing of the layer is inside the buffer.
bool GrabUnderLayer(const g32::TPositionedLayer& layer, g32::TBitmap32& buffer, g32::TBitmap32& out,
                    g32::TRect& where);

}  // namespace picture
