// Periodic noise for pictures that tile without a seam: the lattice wraps
// after a whole number of cells, so a picture that spans exactly one period
// meets itself at its edges. Also periodic cells (Voronoi) and the picture
// of a function of the pixel's position in the tile.
#pragma once

#include <cstdint>
#include <functional>

#include "data/Raster.h"

namespace datagen {

class TileNoise {
 public:
  // Periods in lattice cells across and down (at least 1).
  TileNoise(uint64_t seed, int periodX, int periodY);
  // Gradient noise in about -1..1; u, v in periods (0..1 spans the tile).
  float At(float u, float v) const;
  // Octaves of halving amplitude, each at twice the lattice density, so
  // every octave keeps the tile's period; about -1..1.
  float Fbm(float u, float v, int octaves, float gain = 0.5f) const;
  // The absolute-value sum, in about 0..1: ridges and veins.
  float Turbulence(float u, float v, int octaves) const;

 private:
  float Lattice(float x, float y, int px, int py) const;
  uint64_t seed_;
  int px_, py_;
};

// Distances to the nearest and second nearest feature point of a periodic
// grid of cells x cells, one point per cell (u, v in 0..1 across the tile,
// distances in cells).
struct CellDistances {
  float f1, f2;
  int cell;  // the nearest point's cell, for a colour per cell
};
CellDistances Cells(uint64_t seed, int cells, float u, float v);

// The w x h picture of f(u, v), u and v the pixel centre across the tile (0..1).
g32::TBitmap32 TilePicture(int w, int h, const std::function<Rgb(float u, float v)>& f);

}  // namespace datagen
