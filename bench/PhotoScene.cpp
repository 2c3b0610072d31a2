/*
 * Paints a synthetic landscape pixel by pixel from layered noise. Integer hashing gives fixed
 * random values on a grid, interpolation makes them smooth, and sums at rising frequencies give
 * the ridges, clouds, grass and shores their texture. Each pixel takes the colour of its band from
 * sky down to meadow, then trees are laid over it and grain is added last. A pixel depends only on
 * its position and the picture size, so the threads' order cannot change the result.
 */
#include "bench/PhotoScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lvxbench {

namespace {

uint32_t Hash(int32_t x, int32_t y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ salt * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Dividing the 32-bit hash by 2^32 gives a value from 0 to just under 1.
double Lattice(int32_t x, int32_t y, uint32_t salt) { return Hash(x, y, salt) * (1.0 / 4294967296.0); }

// Smooth value noise in [0, 1).
double ValueNoise(double x, double y, uint32_t salt) {
  // floor rather than truncation keeps tx and ty in 0 to 1 for negative coordinates too.
  const double fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  double tx = x - fx, ty = y - fy;
  // Eases the blend so its slope is zero at the grid points, which hides creases between cells:
  // 0.25 becomes about 0.156, and 0.5 stays 0.5.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = Lattice(ix, iy, salt), b = Lattice(ix + 1, iy, salt);
  const double c = Lattice(ix, iy + 1, salt), d = Lattice(ix + 1, iy + 1, salt);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Needs at least one octave, or the final division is 0 / 0. Three octaves weigh 0.5 + 0.25 +
// 0.125 = 0.875, and dividing by that brings the sum back to the range of a single noise.
double Fbm(double x, double y, int octaves, uint32_t salt) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, salt + i);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

struct Rgb {
  double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

}  // namespace

vcl::TBitmap MakePhoto(int width, int height) {
  vcl::TBitmap photo(width, height);
  if (photo.Empty()) return photo;
  // A double, so the integer pixel positions divided by it below keep their fractions.
  const double unit = std::min(width, height);  // scale of the scene's features
  const double horizon = 0.52 * height;
  const double sunX = 0.72 * width, sunY = 0.2 * height, sunR = 0.045 * unit;
  const double lakeX = 0.35 * width, lakeY = 0.74 * height, lakeRx = 0.22 * width, lakeRy = 0.07 * height;
  // x and y are fractions of the width and height, r a fraction of unit.
  struct Tree {
    double x, y, r;
  };
  const Tree trees[] = {{0.08, 0.70, 0.07}, {0.15, 0.74, 0.05}, {0.62, 0.66, 0.06}, {0.86, 0.78, 0.09},
                        {0.93, 0.70, 0.05}, {0.55, 0.86, 0.04}, {0.25, 0.62, 0.03}};
#pragma omp parallel for schedule(dynamic, 8)
  for (int y = 0; y < height; ++y) {
    uint8_t* row = photo.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const double u = x / unit, v = y / unit;
      Rgb c;
      // Mountains: two ridges, the far one paler.
      const double far = horizon - unit * (0.10 + 0.08 * Fbm(u * 2.0, 0.5, 5, 11));
      const double near = horizon - unit * (0.02 + 0.07 * Fbm(u * 3.1, 2.5, 6, 23));
      if (y < far) {
        const double t = y / horizon;
        c = Mix({40, 90, 185}, {190, 215, 240}, std::pow(t, 1.3));
        // Noise up to 0.48 leaves clear sky, and from about 0.79 the cloud is full.
        const double cloud = std::clamp((Fbm(u * 3.0, v * 7.0, 6, 3) - 0.48) * 3.2, 0.0, 1.0);
        c = Mix(c, {250, 250, 252}, cloud * (1 - 0.4 * t));
        const double d = std::hypot(x - sunX, y - sunY);
        if (d < sunR)
          c = {255, 250, 225};
        else
          c = Mix(c, {255, 235, 190}, 0.55 * std::exp(-(d - sunR) / (0.08 * unit)));
      } else if (y < near) {
        const double shade = Fbm(u * 9, v * 9, 5, 41);
        c = Mix({120, 135, 165}, {150, 165, 190}, shade);
      } else if (y < horizon + 0.02 * unit) {
        const double shade = Fbm(u * 14, v * 14, 5, 53);
        c = Mix({55, 75, 70}, {85, 105, 95}, shade);
      } else {
        const double t = (y - horizon) / (height - horizon);
        const double grass = Fbm(u * 40, v * 60, 5, 67);
        c = Mix({95, 140, 55}, {45, 95, 30}, t);
        c = Mix(c, {160, 170, 70}, 0.35 * grass);
        const double lx = (x - lakeX) / lakeRx, ly = (y - lakeY) / lakeRy;
        // The noise shifts the ellipse's edge value by up to 0.075 either way, for an uneven
        // shore.
        const double lake = lx * lx + ly * ly + 0.15 * (Fbm(u * 6, v * 6, 3, 71) - 0.5);
        if (lake < 1) {
          const double ripple = 0.5 + 0.5 * std::sin(v * 900 + 6 * Fbm(u * 20, v * 20, 3, 79));
          c = Mix({70, 110, 160}, {175, 200, 225}, 0.35 + 0.4 * ripple * (1 - lake));
        }
      }
      for (const Tree& tr : trees) {
        const double tx = tr.x * width, ty = tr.y * height, r = tr.r * unit;
        const double dx = x - tx, dy = y - ty;
        // Skips the costly noise for distant pixels. Crowns reach at most 1.175 r sideways and
        // about 1.47 r down, and trunks end at 1.6 r, so this box cuts nothing off.
        if (std::fabs(dx) > 1.6 * r || dy < -1.6 * r || dy > 1.7 * r) continue;
        const bool trunk = std::fabs(dx) < 0.12 * r && dy > 0 && dy < 1.6 * r;
        const double crown = std::hypot(dx, dy * 0.8) / r + 0.35 * (Fbm(x / (0.3 * r), y / (0.3 * r), 3, 97) - 0.5);
        if (crown < 1) {
          // Brightest towards the upper left, where dx + dy is negative.
          const double light = std::clamp(0.5 - 0.5 * (dx + dy) / r, 0.0, 1.0);
          c = Mix({20, 55, 20}, {70, 120, 45}, light);
        } else if (trunk) {
          c = {70, 50, 35};
        }
      }
      // One value of up to 3 either way serves all three channels, so grain changes brightness
      // rather than tint.
      const double grain = (Lattice(x, y, 131) - 0.5) * 6;
      // Bytes go in blue, green, red order. The clamp must precede the cast, as 255 plus grain
      // would not fit a byte.
      row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(c.b + grain, 0.0, 255.0));
      row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(c.g + grain, 0.0, 255.0));
      row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(c.r + grain, 0.0, 255.0));
    }
  }
  return photo;
}

}  // namespace lvxbench
