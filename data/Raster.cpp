/*
 * Computes the noise, blur, light and conversion steps that the pictures are built from. Noise
 * values and lights are collected as floats in a Field or ColorField, where added light may pass
 * 1. Blur and Normalize then rework those floats in place, and ToGrey or ToPicture clamps and
 * rounds them to bytes at the very end. PaintOnBlack takes the other route, through QPainter, and
 * RedChannel turns its result back into floats. Parallel loops write separate pixels, so the
 * functions passed in must cope with concurrent calls.
 */
#include "data/Raster.h"

#include <algorithm>

namespace datagen {

// The coordinates pass through uint32_t so that a negative one wraps to 32 bits instead of
// spreading its sign over the upper half. The top 24 bits of the mix become the result, since a
// float holds 24 bits exactly and the value can't round up to 1.
float Hash01(uint64_t seed, int x, int y) {
  uint64_t z = seed ^ (uint64_t(uint32_t(x)) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(uint32_t(y)) << 32);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

// ---- Noise ------------------------------------------------------------------

Noise::Noise(uint64_t seed) {
  std::array<uint8_t, 256> p;
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
  Rng rng(seed);
  // Shuffles from the top down, swapping with an index from 0 to i, so the table stays a
  // permutation of 0..255.
  for (int i = 255; i > 0; --i) std::swap(p[i], p[rng.Below(i + 1)]);
  // The second copy spares At a wrap: its largest index is 255 + 255 + 1 = 511.
  for (int i = 0; i < 512; ++i) perm_[i] = p[i & 255];
}

namespace {

// Slope and curvature are zero at 0 and 1, so neighbouring noise cells join without a visible
// crease.
inline float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

// The factor 1.4142 gives the axis directions the same length as the diagonals, the square root of
// 2.
inline float Grad(uint8_t h, float x, float y) {
  // Eight directions: the axes and the diagonals.
  switch (h & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return 1.4142f * x;
    case 5: return -1.4142f * x;
    case 6: return 1.4142f * y;
    default: return -1.4142f * y;
  }
}

}  // namespace

// Blends the gradients of the four surrounding lattice points. Masking with 255 also wraps
// negative cells, so the pattern repeats after 256 units either way. At whole coordinates the
// result is 0, because the offset from the lattice point is 0.
float Noise::At(float x, float y) const {
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  const uint8_t a = perm_[xi] , b = perm_[xi + 1];
  const float n00 = Grad(perm_[a + yi], dx, dy);
  const float n10 = Grad(perm_[b + yi], dx - 1.f, dy);
  const float n01 = Grad(perm_[a + yi + 1], dx, dy - 1.f);
  const float n11 = Grad(perm_[b + yi + 1], dx - 1.f, dy - 1.f);
  return Mix(Mix(n00, n10, u), Mix(n01, n11, u), v) * 0.75f;
}

// Dividing by the summed amplitudes keeps the range independent of the octave count: three octaves
// at gain 0.5 add up to 1.75. At least one octave is needed, or the division is 0 by 0.
float Noise::Fbm(float x, float y, int octaves, float gain) const {
  float sum = 0.f, amp = 1.f, norm = 0.f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave is shifted so that the lattices do not line up.
    sum += amp * At(x + 17.13f * i, y - 31.7f * i);
    norm += amp;
    amp *= gain;
    x *= 2.f;
    y *= 2.f;
  }
  return sum / norm * 1.6f;
}

float Noise::Turbulence(float x, float y, int octaves) const {
  float sum = 0.f, amp = 1.f, norm = 0.f;
  for (int i = 0; i < octaves; ++i) {
    // The absolute value folds the noise at its zero crossings, and those folds form the sharp
    // veins.
    sum += amp * std::fabs(At(x + 5.3f * i, y + 9.1f * i));
    norm += amp;
    amp *= 0.5f;
    x *= 2.f;
    y *= 2.f;
  }
  return Clamp01(sum / norm * 2.f);
}

// ---- Fields -----------------------------------------------------------------

namespace {

template <class Plane, class F>
Plane MakePlane(int w, int h, const F& f) {
  Plane r(w, h);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) r.At(x, y) = f(x, y);
  return r;
}

}  // namespace

Field MakeField(int w, int h, const std::function<float(int, int)>& f) { return MakePlane<Field>(w, h, f); }

ColorField MakeColorField(int w, int h, const std::function<Rgb(int, int)>& f) {
  return MakePlane<ColorField>(w, h, f);
}

g32::TBitmap32 MakePicture(int w, int h, const std::function<Rgb(int, int)>& f) {
  g32::TBitmap32 b(w, h);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < h; ++y) {
    g32::TColor32* row = b.ScanLine(y);
    for (int x = 0; x < w; ++x) row[x] = ToColor32(f(x, y));
  }
  return b;
}

namespace {

// Slides a window of 2r + 1 values along the row, so the cost per pixel doesn't grow with r.
// Indices past an end use the end pixel. With r = 1 the row 3, 0, 0 starts with the sum 3 + 3 + 0
// and becomes 2, 1, 0.
template <class T>
void BoxRows(std::vector<T>& v, int w, int h, int r) {
  const float k = 1.f / (2 * r + 1);
#pragma omp parallel
  {
    std::vector<T> line(w);
#pragma omp for schedule(static)
    for (int y = 0; y < h; ++y) {
      T* row = v.data() + size_t(y) * w;
      // The sum still has to drop old values after their pixels are overwritten, hence the copy.
      std::copy(row, row + w, line.begin());
      T sum{};
      for (int i = -r; i <= r; ++i) sum = sum + line[std::clamp(i, 0, w - 1)];
      for (int x = 0; x < w; ++x) {
        row[x] = sum * k;
        // Subtraction is written as adding a value times -1 because Rgb has only those two
        // operators.
        sum = sum + line[std::min(x + r + 1, w - 1)] + line[std::max(x - r, 0)] * -1.f;
      }
    }
  }
}

// The same sliding sum down the columns, 32 at a time, so that memory is still read along rows.
// Strips cover separate columns and can run in parallel; the last may be narrower, such as 4
// columns for a width of 100.
template <class T>
void BoxColumns(std::vector<T>& v, int w, int h, int r) {
  const float k = 1.f / (2 * r + 1);
  constexpr int kStrip = 32;
  const int strips = (w + kStrip - 1) / kStrip;
#pragma omp parallel
  {
    std::vector<T> column(size_t(h) * kStrip);
    std::vector<T> sum(kStrip);
#pragma omp for schedule(static)
    for (int s = 0; s < strips; ++s) {
      const int x0 = s * kStrip, n = std::min(kStrip, w - x0);
      for (int y = 0; y < h; ++y)
        for (int i = 0; i < n; ++i) column[size_t(y) * kStrip + i] = v[size_t(y) * w + x0 + i];
      auto at = [&](int y, int i) -> const T& { return column[size_t(std::clamp(y, 0, h - 1)) * kStrip + i]; };
      for (int i = 0; i < n; ++i) {
        sum[i] = T{};
        for (int y = -r; y <= r; ++y) sum[i] = sum[i] + at(y, i);
      }
      for (int y = 0; y < h; ++y) {
        for (int i = 0; i < n; ++i) {
          v[size_t(y) * w + x0 + i] = sum[i] * k;
          sum[i] = sum[i] + at(y + r + 1, i) + at(y - r, i) * -1.f;
        }
      }
    }
  }
}

template <class T>
void BlurValues(std::vector<T>& v, int w, int h, float sigma) {
  if (sigma < 0.5f || w == 0 || h == 0) return;
  // Three boxes of width b approximate a Gaussian of deviation sigma when
  // 3 (b^2 - 1) / 12 = sigma^2.
  const float b = std::sqrt(4.f * sigma * sigma + 1.f);
  // For sigma 3, b is 6.08 and r rounds to 3, a box of 7 pixels. The lower limit of 1 keeps small
  // deviations from rounding to no blur.
  const int r = std::max(1, static_cast<int>(std::lround((b - 1.f) / 2.f)));
  for (int pass = 0; pass < 3; ++pass) {
    BoxRows(v, w, h, r);
    BoxColumns(v, w, h, r);
  }
}

}  // namespace

void Blur(Field& f, float sigma) { BlurValues(f.v, f.w, f.h, sigma); }
void Blur(ColorField& f, float sigma) { BlurValues(f.v, f.w, f.h, sigma); }

void Normalize(Field& f) {
  if (f.v.empty()) return;
  auto [lo, hi] = std::minmax_element(f.v.begin(), f.v.end());
  // Copied out first, because lo and hi point into the values the loop is about to change. A flat
  // field is left as it is, which avoids dividing by zero.
  const float a = *lo, range = *hi - *lo;
  if (range <= 0.f) return;
  for (float& x : f.v) x = (x - a) / range;
}

g32::TBitmap32 ToGrey(const Field& f) {
  g32::TBitmap32 b(f.w, f.h);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < f.h; ++y) {
    g32::TColor32* row = b.ScanLine(y);
    for (int x = 0; x < f.w; ++x) row[x] = g32::Gray32(ToByte(f.At(x, y)));
  }
  return b;
}

g32::TBitmap32 ToPicture(const ColorField& f) {
  g32::TBitmap32 b(f.w, f.h);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < f.h; ++y) {
    g32::TColor32* row = b.ScanLine(y);
    for (int x = 0; x < f.w; ++x) row[x] = ToColor32(f.At(x, y));
  }
  return b;
}

Field RedChannel(const g32::TBitmap32& b) {
  Field f(b.Width(), b.Height());
  for (int y = 0; y < b.Height(); ++y) {
    const g32::TColor32* row = b.ScanLine(y);
    for (int x = 0; x < b.Width(); ++x) f.At(x, y) = g32::RedComponent(row[x]) / 255.f;
  }
  return f;
}

g32::TBitmap32 PaintOnBlack(int w, int h, const std::function<void(QPainter&)>& paint) {
  g32::TBitmap32 canvas(w, h);
  canvas.Clear(g32::clBlack32);
  {
    // The canvas is returned with nothing copied back, so this relies on the image sharing the
    // canvas's pixels. The block ends the painter before the canvas is handed on.
    QImage img = canvas.AsQImage();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    paint(p);
  }
  return canvas;
}

Field PaintCoverage(int w, int h, const std::function<void(QPainter&)>& paint) {
  return RedChannel(PaintOnBlack(w, h, [&](QPainter& p) {
    p.setBrush(Qt::white);
    paint(p);
  }));
}

void AddDisc(ColorField& f, float cx, float cy, float r, Rgb colour, float soft, float rim) {
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - r - 1)));
  const int x1 = std::min(f.w - 1, static_cast<int>(cx + r + 1));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - r - 1)));
  const int y1 = std::min(f.h - 1, static_cast<int>(cy + r + 1));
  // The half pixel on either side smooths the edge even when soft is 0. With r = 10 and soft = 0.6
  // the light is full up to 3.5 and gone at 10.5.
  const float inner = r * (1.f - soft) - 0.5f, outer = r + 0.5f;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d >= outer) continue;
      float k = 1.f - SmoothStep(inner, outer, d);
      // The gain grows from 1 at the centre to 1 + rim at radius r, while the falloff above still
      // takes the edge to zero.
      if (rim > 0.f) k *= 1.f + rim * SmoothStep(0.f, r, d) * SmoothStep(0.f, r, d);
      Rgb& c = f.At(x, y);
      c = c + colour * k;
    }
}

void AddGlow(ColorField& f, float cx, float cy, float r, Rgb colour) {
  // At three radii the strength is exp(-9), about 0.0001, far below one step of a byte, so the cut
  // doesn't show.
  const float reach = r * 3.f;
  const int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(f.w - 1, static_cast<int>(cx + reach));
  const int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(f.h - 1, static_cast<int>(cy + reach));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      const float k = std::exp(-(dx * dx + dy * dy));
      Rgb& c = f.At(x, y);
      c = c + colour * k;
    }
}

}  // namespace datagen
