// Drawing of frames for the frame folders: mouldings (a profile across the
// band, lit from the top left, with a material) along the four sides of a
// rectangle with mitred corners, the same moulding as a seamless edge tile,
// and the mat (passe-partout) with its bevelled window.
#pragma once

#include <cmath>
#include <functional>

#include "data/Raster.h"

namespace datagen {

// The nearest outer edge of a w x h rectangle at pixel (x, y): side 0 top,
// 1 right, 2 bottom, 3 left; depth is the distance in from that edge (pixel
// centres), along the position along it, and seam the distance to the
// second nearest edge minus depth (0 on a mitre).
struct EdgePoint {
  int side = 0;
  float depth = 0;
  float along = 0;
  float seam = 0;
};
EdgePoint NearestEdge(int x, int y, int w, int h);

// What a material sees of the surface at one point of the band.
struct SurfacePoint {
  float t = 0;        // 0 at the outer edge, 1 at the inner edge
  float depth = 0;    // pixels from the outer edge
  float along = 0;    // pixels along the side
  int side = 0;
  float diffuse = 0;  // lighting, 0..1
  float specular = 0; // highlight, 0..1
  float width = 1;    // of the band, in pixels
};

// Pieces of profiles, in band widths: a round bead centred at c, half r
// wide and hgt high; a cove (a hollow) from a to b, depth deep; a ramp
// from 0 at a to 1 at b.
inline float Bead(float t, float c, float r, float hgt) {
  const float u = (t - c) / r;
  return u * u >= 1 ? 0.f : hgt * std::sqrt(1 - u * u);
}
inline float Cove(float t, float a, float b, float depth) {
  if (t <= a || t >= b) return 0.f;
  return -depth * std::sin(3.14159265f * (t - a) / (b - a));
}
inline float Ramp(float t, float a, float b) { return Clamp01((t - a) / (b - a)); }
inline float Frac(float v) { return v - std::floor(v); }

struct Moulding {
  // Height of the surface in band widths: t across (0 outer, 1 inner), a
  // along the side in band widths.
  std::function<float(float t, float a)> height;
  std::function<Rgb(const SurfacePoint&)> material;
  float shininess = 24.f;
};

// The lit colour of the moulding at a point of a band `width` pixels wide.
Rgb MouldingColour(const Moulding& m, float depth, float along, int side, float width);

// A frame picture w x h: the moulding on a band of `band` pixels with
// mitred corners (a faint dark joint on each mitre); inside, inner(x, y).
g32::TBitmap32 RectFrame(int w, int h, int band, const Moulding& m, const std::function<Rgb(int x, int y)>& inner);

// The moulding as a square edge tile (size x size): its top row the outer
// edge, its bottom row the inner edge; seamless from left to right when the
// material repeats every `size` pixels along (see PeriodicNoise).
g32::TBitmap32 EdgeTile(int size, const Moulding& m);

// Noise that repeats every `period` pixels in x.
float PeriodicFbm(const Noise& n, float x, float y, float period, float scale, int octaves);

// A mat board: fine paper noise over `colour` with a bevel of `bevel` pixels
// around the window rectangle [wx0, wx1) x [wy0, wy1), its white core lit
// on the top and left and shaded on the bottom and right; `window` inside.
Rgb MatPixel(int x, int y, int wx0, int wy0, int wx1, int wy1, int bevel, Rgb colour, Rgb window, uint64_t seed);

// Colours of the art never reach the key colour of a window: each channel
// stays within [lo, hi].
Rgb ClampRgb(Rgb c, float lo, float hi);

// Common materials.
// Wood with its grain along the side; with period > 0 the grain repeats
// every `period` pixels along (for edge tiles).
Rgb WoodGrain(const SurfacePoint& p, const Noise& n, Rgb light, Rgb dark, float ringScale, float period = 0);
Rgb Metal(const SurfacePoint& p, Rgb shadow, Rgb mid, Rgb highlight);

}  // namespace datagen
