/*
 * Builds noise and cell patterns whose opposite edges match. Lattice computes one layer of
 * gradient noise, wrapping its corner indices by the period it is given; At samples it once, while
 * Fbm and Turbulence sum it over octaves, doubling period and density together. Cells wraps its
 * feature points the same way.
 */
#include "data/Tileable.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {
inline float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }
// The remainder of a negative number is not positive in C++, so n is added before the second
// remainder: Wrap(-1, 4) gives 3.
inline int Wrap(int i, int n) { return ((i % n) + n) % n; }
}  // namespace

TileNoise::TileNoise(uint64_t seed, int periodX, int periodY)
    : seed_(seed), px_(std::max(1, periodX)), py_(std::max(1, periodY)) {}

float TileNoise::Lattice(float x, float y, int px, int py) const {
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
  const float dx = x - fx, dy = y - fy;
  auto grad = [&](int i, int j, float gx, float gy) {
    const float a = Hash01(seed_ + static_cast<uint64_t>(px) * 7919u, Wrap(i, px), Wrap(j, py)) * 6.2831853f;
    return std::cos(a) * gx + std::sin(a) * gy;
  };
  const float n00 = grad(xi, yi, dx, dy), n10 = grad(xi + 1, yi, dx - 1.f, dy);
  const float n01 = grad(xi, yi + 1, dx, dy - 1.f), n11 = grad(xi + 1, yi + 1, dx - 1.f, dy - 1.f);
  const float u = Fade(dx), v = Fade(dy);
  return Mix(Mix(n00, n10, u), Mix(n01, n11, u), v) * 1.4f;
}

float TileNoise::At(float u, float v) const { return Lattice(u * px_, v * py_, px_, py_); }

float TileNoise::Fbm(float u, float v, int octaves, float gain) const {
  float sum = 0.f, amp = 1.f, norm = 0.f;
  int px = px_, py = py_;
  for (int i = 0; i < octaves; ++i) {
    // Gradient noise is zero at lattice points; the shift keeps those of successive octaves from
    // coinciding at the tile's corner, and being constant it leaves the period intact.
    sum += amp * Lattice(u * px + 0.37f * i, v * py + 0.61f * i, px, py);
    norm += amp;
    amp *= gain;
    px *= 2;
    py *= 2;
  }
  return sum / norm * 1.5f;
}

float TileNoise::Turbulence(float u, float v, int octaves) const {
  float sum = 0.f, amp = 1.f, norm = 0.f;
  int px = px_, py = py_;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * std::fabs(Lattice(u * px + 0.53f * i, v * py + 0.29f * i, px, py));
    norm += amp;
    amp *= 0.5f;
    px *= 2;
    py *= 2;
  }
  return Clamp01(sum / norm * 2.f);
}

CellDistances Cells(uint64_t seed, int cells, float u, float v) {
  const float x = u * cells, y = v * cells;
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  CellDistances r{1e9f, 1e9f, 0};
  for (int j = cy - 1; j <= cy + 1; ++j)
    for (int i = cx - 1; i <= cx + 1; ++i) {
      const int wi = Wrap(i, cells), wj = Wrap(j, cells);
      // The hash takes the wrapped cell but the position keeps the unwrapped i and j, so a point
      // across the seam is measured where its copy lies: with 4 cells, i = -1 uses cell 3's
      // offset, counted from -1.
      const float fx = i + Hash01(seed, wi, wj), fy = j + Hash01(seed ^ 0x5bd1e995u, wi, wj);
      const float d = std::hypot(x - fx, y - fy);
      if (d < r.f1) {
        r.f2 = r.f1;
        r.f1 = d;
        r.cell = wj * cells + wi;
      } else if (d < r.f2) {
        r.f2 = d;
      }
    }
  return r;
}

g32::TBitmap32 TilePicture(int w, int h, const std::function<Rgb(float, float)>& f) {
  // Sampling at centres keeps the step even across the seam: w = 4 gives u = 0.125 to 0.875, and
  // the next tile starts at 1.125.
  return MakePicture(w, h, [&](int x, int y) { return f((x + 0.5f) / w, (y + 0.5f) / h); });
}

}  // namespace datagen
