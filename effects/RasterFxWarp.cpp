// Geometric effects: lens and swirl with the wrapped bilinear sampling, the
// rain drops and the displacement by a map. Every destination pixel is a
// function of the source alone (the rain drops' "later write wins" is kept
// by giving each thread a band of destination rows), so rows run in
// parallel.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/RasterFx.h"
#include "effects/RasterFxInternal.h"
#include "platform/rtl/Progress.h"

namespace fx {

using detail::WorthThreads;

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
const float kHalfPi = static_cast<float>(kPi / 2);

using rtl::F32;  // a 32-bit float store

// The source to read: the caller's, or a copy when it is also the destination.
const vcl::TBitmap& Unaliased(const vcl::TBitmap& source, const vcl::TBitmap& destination, vcl::TBitmap& copy) {
  if (&source != &destination) return source;
  copy = source;
  return copy;
}

// ---- Wrapped bilinear sampling ----------------------------------------------------
//
// The integer part is Trunc (toward zero) and the weights are taken from it
// as they are, also for negative coordinates; indices wrap to the other side
// of the picture. The accumulators are 32-bit floats fed with
// channel * weight + accumulator evaluated in extended precision.
struct Axis {
  int64_t i0, i1;  // wrapped indices
  float w0, w1;    // their weights
};

// The weights in double arithmetic equal the extended ones: s - Trunc(s) is
// exact in a float, 1 - f is exact in a double unless f < 2^-29, and then
// both evaluations round to 1.0f.
__attribute__((always_inline)) inline Axis Weights(float s, int n) {
  Axis a;
  const int64_t i = static_cast<int64_t>(s);  // toward zero; |s| < 2^62 here
  if (s >= 0) {
    const float f = s - static_cast<float>(i);
    a.w0 = static_cast<float>(1.0 - f);
    a.w1 = f;
  } else {
    const float g = static_cast<float>(i) - s;
    a.w0 = g;
    a.w1 = static_cast<float>(1.0 - g);
  }
  int64_t k = i;
  if (k < 0)
    k = (n - 1) - ((-k) % n);
  else if (k > n - 1)
    k %= n;
  a.i0 = k;
  a.i1 = (k == n - 1) ? 0 : k + 1;
  return a;
}

// A weight of 0 or at least 2^-20 keeps every partial sum channel * w +
// accumulator within 51 bits (channels below 256, sums below 256, all bits
// at or above 2^-43), so double arithmetic gives the exact sum that the
// extended evaluation gives too, and the 32-bit roundings agree.
constexpr float kExactWeight = 1.0f / 1048576.0f;

struct Picture {
  const uint8_t* base;
  size_t stride;
  int w, h;
  explicit Picture(const vcl::TBitmap& b)
      : base(b.Data()), stride(static_cast<size_t>(b.Stride())), w(b.Width()), h(b.Height()) {}
};

__attribute__((always_inline)) inline __m128d RoundToFloat(__m128d v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }

__attribute__((always_inline)) inline void SampleWrapped(const Picture& src, float sx, float sy, uint8_t* out) {
  const Axis ax = Weights(sx, src.w), ay = Weights(sy, src.h);
  const uint8_t* row0 = src.base + src.stride * ay.i0;
  const uint8_t* row1 = src.base + src.stride * ay.i1;
  const uint8_t* px[4] = {row0 + ax.i0 * 3, row1 + ax.i0 * 3, row0 + ax.i1 * 3, row1 + ax.i1 * 3};
  // Column ix with rows iy and iy + 1, then column ix + 1 likewise.
  const float w[4] = {static_cast<float>(static_cast<double>(ax.w0) * ay.w0),
                      static_cast<float>(static_cast<double>(ax.w0) * ay.w1),
                      static_cast<float>(static_cast<double>(ax.w1) * ay.w0),
                      static_cast<float>(static_cast<double>(ax.w1) * ay.w1)};
  const bool exact = (w[0] == 0 || w[0] >= kExactWeight) & (w[1] == 0 || w[1] >= kExactWeight) &
                     (w[2] == 0 || w[2] >= kExactWeight) & (w[3] == 0 || w[3] >= kExactWeight);
  if (__builtin_expect(exact, 1)) {
    __m128d blueGreen = _mm_setzero_pd(), red = _mm_setzero_pd();
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      const __m128d wk = _mm_set1_pd(w[k]);
      blueGreen = RoundToFloat(_mm_add_pd(_mm_mul_pd(_mm_set_pd(px[k][1], px[k][0]), wk), blueGreen));
      red = RoundToFloat(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(px[k][2]), wk), red));
    }
    // To nearest, ties to even (the default rounding mode).
    out[0] = static_cast<uint8_t>(_mm_cvtsd_si32(blueGreen));
    out[1] = static_cast<uint8_t>(_mm_cvtsd_si32(_mm_unpackhi_pd(blueGreen, blueGreen)));
    out[2] = static_cast<uint8_t>(_mm_cvtsd_si32(red));
  } else {
    float acc[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 3; ++c) acc[c] = F32(static_cast<long double>(px[k][c]) * w[k] + acc[c]);
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(rtl::Round(acc[c]));
  }
}

// Destination pixels are worked in square tiles, so that a warp that turns
// the picture still reads the source from a small region at a time. Each
// row of a tile first gets all its source points, sourcePoints(y, x0, x1,
// sx, sy), and then samples them: short loops whose iterations overlap,
// where one long chain of dependent steps per pixel would wait on itself.
constexpr int kTile = 64;

template <class SourcePoints>
void WarpInTiles(const vcl::TBitmap& src, vcl::TBitmap& dst, SourcePoints sourcePoints) {
  const Picture picture(src);
  const int w = dst.Width(), h = dst.Height();
  const int tilesX = (w + kTile - 1) / kTile, tilesY = (h + kTile - 1) / kTile;
  const int tiles = tilesX * tilesY;
  rtl::TProgressCounter progress(tiles, static_cast<int64_t>(w) * h);
#pragma omp parallel for schedule(dynamic, 4) if (WorthThreads(src))
  for (int t = 0; t < tiles; ++t) {
    const int x0 = (t % tilesX) * kTile, y0 = (t / tilesX) * kTile;
    const int x1 = std::min(w, x0 + kTile), y1 = std::min(h, y0 + kTile);
    float sx[kTile], sy[kTile];
    for (int y = y0; y < y1; ++y) {
      sourcePoints(y, x0, x1, sx, sy);
      uint8_t* out = dst.ScanLine(y);
      for (int x = x0; x < x1; ++x) SampleWrapped(picture, sx[x - x0], sy[x - x0], out + x * 3);
    }
    progress.Add();
  }
}

// Most 32-bit results below are first worked out in double arithmetic: F32
// of a value known to lie within `error` of `approx`, where `error` covers
// both the double and the extended evaluation. When the whole interval
// rounds to one float, that is the float the extended evaluation gives, and
// `exact` (the extended evaluation itself) need not run. Zero goes to
// `exact` for its sign.
template <class Exact>
inline float F32Within(double approx, double error, Exact exact) {
  const float lo = static_cast<float>(approx - error), hi = static_cast<float>(approx + error);
  return (lo == hi && approx != 0) ? lo : exact();
}

constexpr double kUnit = 0x1p-53;  // relative rounding error of one double operation

// F32(a + b) for floats. The double sum is nearly always exact (it is
// unless the exponents lie more than 29 apart), and an exact sum rounds to
// the float the extended sum rounds to, ties included.
inline float F32Sum(float a, float b) {
  double big = a, small = b;
  if (std::fabs(big) < std::fabs(small)) std::swap(big, small);
  const double s = big + small;
  if (s - big == small) return static_cast<float>(s);  // s - big is exact when |big| >= |small|
  return F32(static_cast<long double>(a) + b);
}

// F32(Sqrt(dx^2 + dy^2)) for floats.
inline float Radius(float dx, float dy) {
  const double r = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  return F32Within(r, r * 4 * kUnit, [&] {
    return F32(sqrtl(static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy));
  });
}

}  // namespace

// ---- Lens --------------------------------------------------------------------------
void FxLensWarp(const vcl::TBitmap& source, vcl::TBitmap& destination, long double amount) {
  vcl::TBitmap copy;
  const vcl::TBitmap& src = Unaliased(source, destination, copy);
  if (!detail::PrepareDestination(src, destination)) return;
  const int w = src.Width(), h = src.Height();
  const float cx = F32(w / 2.0L), cy = F32(h / 2.0L);
  const float fr = F32(destination.Width() * amount);
  // The radius divides every distance: none, or an undefined one, leaves the
  // picture as it is.
  if (fr == 0 || !std::isfinite(fr)) {
    detail::CopyPixels(src, destination);
    return;
  }
  std::vector<float> dxs(w), dys(h);
  for (int x = 0; x < w; ++x) dxs[x] = F32(x - static_cast<long double>(cx));
  for (int y = 0; y < h; ++y) dys[y] = F32(y - static_cast<long double>(cy));
  const long double halfRadius = fr / 2.0L;
  auto sourcePoint = [&](int x, int y, float& sx, float& sy) {
    const float dx = dxs[x], dy = dys[y];
    const float r = Radius(dx, dy);
    sx = cx;
    sy = cy;
    // At r = fr the displacement is undefined (1 / 0) and, like the centre,
    // the point samples the centre; so does anything that is not a finite
    // point well inside the integer range.
    if (r == 0 || r == fr) return;
    // t = (1 / (1 - r / fr) - 1) * (fr / 2): the bound follows the rounding
    // errors through the division, the subtraction from 1 (which magnifies
    // them near the radius) and the subtraction of 1 (near the centre).
    const double q = static_cast<double>(r) / fr, d = 1.0 - q, inv = 1.0 / d, m = inv - 1.0;
    const double td = m * (static_cast<double>(fr) / 2);
    const double relative = kUnit * ((std::fabs(inv) / std::fabs(m)) * (std::fabs(q) / std::fabs(d) + 2) + 2);
    const float t = F32Within(td, std::fabs(td) * 4 * relative, [&] {
      return F32((1.0L / (1.0L - static_cast<long double>(r) / fr) - 1.0L) * halfRadius);
    });
    // dx * t / r + cx, with dx * t exact in a double.
    auto along = [&](float delta, float centre) {
      const double p = static_cast<double>(delta) * t / r, s = p + centre;
      return F32Within(s, 4 * kUnit * (std::fabs(p) + std::fabs(s)),
                       [&] { return F32(static_cast<long double>(delta) * t / r + centre); });
    };
    const float px = along(dx, cx), py = along(dy, cy);
    if (std::fabs(px) < 0x1p62f && std::fabs(py) < 0x1p62f) {  // false for NaN and infinities
      sx = px;
      sy = py;
    }
  };
  WarpInTiles(src, destination, [&](int y, int x0, int x1, float* sx, float* sy) {
    for (int x = x0; x < x1; ++x) sourcePoint(x, y, sx[x - x0], sy[x - x0]);
  });
}

// ---- Swirl -------------------------------------------------------------------------
float VectorAngle(float x, float y) {
  if (x == 0) return y > 0 ? kHalfPi : -kHalfPi;
  const long double a = atanl(static_cast<long double>(y) / x);
  return x < 0 ? F32(a + kPi) : F32(a);
}

namespace {

// VectorAngle by way of double arithmetic when that settles the 32-bit
// result (the error of the double path is below 2^-50 of the value).
inline float FastVectorAngle(float x, float y) {
  if (x == 0) return y > 0 ? kHalfPi : -kHalfPi;
  double a = std::atan(static_cast<double>(y) / x);
  if (x < 0) a += 3.141592653589793;
  return F32Within(a, std::fabs(a) * 0x1p-44, [&] { return VectorAngle(x, y); });
}

}  // namespace

void FxSwirl(const vcl::TBitmap& source, vcl::TBitmap& destination, int amount) {
  vcl::TBitmap copy;
  const vcl::TBitmap& src = Unaliased(source, destination, copy);
  if (!detail::PrepareDestination(src, destination)) return;
  if (amount == 0) {  // the twist is r / amount
    detail::CopyPixels(src, destination);
    return;
  }
  const int w = src.Width(), h = src.Height();
  const float cx = F32((w - 1) / 2.0L), cy = F32((h - 1) / 2.0L);
  std::vector<float> dxs(w), dys(h);
  for (int x = 0; x < w; ++x) dxs[x] = F32(x - static_cast<long double>(cx));
  for (int y = 0; y < h; ++y) dys[y] = F32(y - static_cast<long double>(cy));
  // Three passes over a row of a tile: radius and angle, then sine and
  // cosine, then the offsets; each pass is a loop of independent steps.
  WarpInTiles(src, destination, [&](int y, int x0, int x1, float* sx, float* sy) {
    const int n = x1 - x0;
    const float dy = dys[y];
    float r[kTile], theta[kTile];
    double sine[kTile], cosine[kTile];
    for (int i = 0; i < n; ++i) {
      const float dx = dxs[x0 + i];
      r[i] = Radius(dx, dy);
      if (r[i] == 0) continue;
      // theta = (VectorAngle - r / amount) + pi/2
      const float angle = FastVectorAngle(dx, dy);
      const double q = static_cast<double>(r[i]) / amount, th = (static_cast<double>(angle) - q) + kHalfPi;
      theta[i] = F32Within(th, 4 * kUnit * (std::fabs(angle) + std::fabs(q) + kHalfPi + std::fabs(th)), [&] {
        return F32((static_cast<long double>(angle) - static_cast<long double>(r[i]) / amount) +
                   static_cast<long double>(kHalfPi));
      });
    }
    for (int i = 0; i < n; ++i)
      if (r[i] != 0) sincos(static_cast<double>(theta[i]), &sine[i], &cosine[i]);
    for (int i = 0; i < n; ++i) {
      float ox = 0, oy = 0;
      if (r[i] != 0) {
        // r cos theta and r sin theta (the double functions err by an ulp or so).
        const double rc = static_cast<double>(r[i]) * cosine[i], rs = static_cast<double>(r[i]) * sine[i];
        ox = F32Within(rc, std::fabs(rc) * 0x1p-44, [&] { return F32(static_cast<long double>(r[i]) * cosl(theta[i])); });
        oy = F32Within(rs, std::fabs(rs) * 0x1p-44, [&] { return F32(static_cast<long double>(r[i]) * sinl(theta[i])); });
      }
      sx[i] = F32Sum(ox, cx);
      sy[i] = F32Sum(oy, cy);
    }
  });
}

// ---- Rain drops --------------------------------------------------------------------
void FxTurbulence(const vcl::TBitmap& source, vcl::TBitmap& destination, int period, long double scale) {
  vcl::TBitmap copy;
  const vcl::TBitmap& src = Unaliased(source, destination, copy);
  if (!detail::PrepareDestination(src, destination)) return;
  detail::CopyPixels(src, destination);
  // Period and scale are divisors; an undefined scale moves nothing anywhere.
  if (period == 0 || scale == 0 || !std::isfinite(scale)) return;
  const int w = src.Width(), h = src.Height();
  // Per column: x + xx and xx; per row: yy and y + yy.
  std::vector<long double> xPlus(w), xx(w);
  for (int x = 0; x < w; ++x) {
    xx[x] = sinl((x % period) / scale) * -scale;
    xPlus[x] = x + xx[x];
  }
  std::vector<long double> yy(h), yPlus(h);
  for (int y = 0; y < h; ++y) {
    yy[y] = cosl((y % period) / scale) * scale;
    yPlus[y] = y + yy[y];
  }
  // A pixel lands at most 2 |scale| rows (rounded) from its own row, or
  // reflected at the top edge within the first 2 |scale| rows. Each band of
  // destination rows takes the source rows that can reach it, in order, and
  // writes only into itself: the last write to a pixel still wins.
  const long double reachL = 2 * fabsl(scale) + 2;
  const int64_t reach = reachL < h ? static_cast<int64_t>(reachL) : h;
  int bands = 1;
  if (WorthThreads(src)) bands = static_cast<int>(std::clamp<int64_t>(h / std::max<int64_t>(64, 4 * reach), 1, 64));
  // The rows each band reads, counted for the progress.
  rtl::TProgressCounter progress(h + std::min<int64_t>(h, 2 * reach + 1) * (bands - 1), static_cast<int64_t>(w) * h);
#pragma omp parallel for schedule(dynamic, 1) if (bands > 1)
  for (int band = 0; band < bands; ++band) {
    const int b0 = static_cast<int>(static_cast<int64_t>(h) * band / bands);
    const int b1 = static_cast<int>(static_cast<int64_t>(h) * (band + 1) / bands);
    const int y0 = static_cast<int>(std::max<int64_t>(0, b0 - reach));
    const int y1 = static_cast<int>(std::min<int64_t>(h, b1 + reach + 1));
    for (int y = y0; y < y1; ++y, progress.Add()) {
      const uint8_t* in = src.ScanLine(y);
      for (int x = 0; x < w; ++x) {
        // |x + xx - yy| and |y + yy - xx| are within a few |scale| of the
        // picture: a finite range, rounded directly.
        const int64_t ty = detail::RoundFinite(fabsl(yPlus[y] - xx[x]));
        if (ty < b0 || ty >= b1) continue;
        const long double sx = fabsl(xPlus[x] - yy[y]);
        if (!(sx < w)) continue;
        const int64_t tx = detail::RoundFinite(sx);
        if (tx >= w) continue;
        uint8_t* out = destination.ScanLine(static_cast<int>(ty)) + tx * 3;
        out[0] = in[x * 3];
        out[1] = in[x * 3 + 1];
        out[2] = in[x * 3 + 2];
      }
    }
  }
}

// ---- Displacement by a map -----------------------------------------------------------
void FxDisplaceByMap(const vcl::TBitmap& source, const vcl::TBitmap& map, vcl::TBitmap& destination,
                     long double amplitude, long double divisor) {
  vcl::TBitmap copy, mapCopy;
  const vcl::TBitmap& src = Unaliased(source, destination, copy);
  const vcl::TBitmap& mp = Unaliased(map, destination, mapCopy);
  const int w = src.Width(), h = src.Height();
  // A map smaller than the picture has no value for some pixels: the
  // destination is left alone, whatever its size.
  if (mp.Width() < w || mp.Height() < h) return;
  if (!detail::PrepareDestination(src, destination)) return;
  if (divisor < 10) divisor = 10;
  if (amplitude < 5) amplitude = 5;
  int shiftX[256], shiftY[256];
  for (int i = 0; i < 256; ++i) {
    long double s, c;
    sincosl(i / divisor, &s, &c);
    shiftX[i] = rtl::Round(-amplitude * s);
    shiftY[i] = rtl::Round(amplitude * c);
  }
  rtl::TProgressCounter progress(h, static_cast<int64_t>(w) * h);
#pragma omp parallel for schedule(dynamic, 16) if (WorthThreads(src))
  for (int y = 0; y < h; ++y) {
    progress.Add();
    const uint8_t* m = mp.ScanLine(y);
    uint8_t* out = destination.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int64_t sx = static_cast<int64_t>(x) + shiftX[m[x * 3]];
      const int64_t sy = static_cast<int64_t>(y) + shiftY[m[x * 3]];
      if (sx < 0 || sx >= w || sy < 0 || sy >= h) continue;
      const uint8_t* p = src.ScanLine(static_cast<int>(sy)) + sx * 3;
      out[x * 3] = p[0];
      out[x * 3 + 1] = p[1];
      out[x * 3 + 2] = p[2];
    }
  }
}

}  // namespace fx
