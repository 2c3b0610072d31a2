#include "platform/g32/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <emmintrin.h>

#include "platform/g32/Blend.h"

namespace g32 {

TRect IntersectRect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

namespace {

// The blend rule (Blend.h) on four pixels at a time with SSE2, exactly:
// every product and sum fits an unsigned 16-bit lane, and Div255 is the
// same shift-and-add. Returns how many pixels it did (a multiple of four).
int BlendFour(const TColor32* src, TColor32* dst, int n, uint32_t master) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c128 = _mm_set1_epi16(128), c255 = _mm_set1_epi16(255);
  const __m128i m16 = _mm_set1_epi16(static_cast<short>(master));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  auto div255 = [&](__m128i v) {
    v = _mm_add_epi16(v, c128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    // Effective coverage per pixel, as 16-bit lanes a0 a1 a2 a3 a0 a1 a2 a3.
    __m128i a = _mm_packs_epi32(_mm_srli_epi32(s, 24), _mm_srli_epi32(s, 24));
    if (master != 255) a = div255(_mm_mullo_epi16(a, m16));
    const __m128i a32 = _mm_unpacklo_epi16(a, zero);  // a0 a1 a2 a3 as 32-bit lanes
    const __m128i pairs = _mm_unpacklo_epi16(a, a);  // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
    const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    const __m128i lo = div255(_mm_add_epi16(_mm_mullo_epi16(sLo, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(c255, aLo))));
    const __m128i hi = div255(_mm_add_epi16(_mm_mullo_epi16(sHi, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(c255, aHi))));
    const __m128i blended = _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
    // No coverage: the destination stays as it is, alpha included.
    const __m128i keep = _mm_cmpeq_epi32(a32, zero);
    const __m128i out = _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  return i;
}

}  // namespace

void CombineLine(const TColor32* src, TColor32* dst, int n, TDrawMode mode, uint32_t master,
                 TColor32 key) {
  switch (mode) {
    case TDrawMode::dmOpaque:
      std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(TColor32));
      break;
    case TDrawMode::dmBlend: {
      if (master == 0) return;
      int i = BlendFour(src, dst, n, master);
      for (; i < n; ++i) {
        TColor32 s = src[i];
        uint32_t a = s >> 24;
        if (a == 255 && master == 255) dst[i] = s;
        else if (a != 0) dst[i] = BlendPixel(s, dst[i], master);
      }
      break;
    }
    case TDrawMode::dmTransparent:
      for (int i = 0; i < n; ++i)
        if (src[i] != key) dst[i] = src[i];
      break;
  }
}

void BlockTransfer(TBitmap32& dst, int x, int y, const TBitmap32& src, const TRect& srcRect,
                   TDrawMode mode, uint32_t master, TColor32 key) {
  TRect s = IntersectRect(srcRect, src.BoundsRect());
  // Destination position of s's top-left corner.
  int dx = x + (s.Left - srcRect.Left), dy = y + (s.Top - srcRect.Top);
  TRect d = IntersectRect(TRect{dx, dy, dx + s.Width(), dy + s.Height()}, dst.BoundsRect());
  if (d.IsEmpty()) return;
  const int sx0 = s.Left + (d.Left - dx), sy0 = s.Top + (d.Top - dy);
  const int n = d.Width();
  const int rows = d.Height();
#pragma omp parallel for schedule(static) if (static_cast<int64_t>(rows) * n > 65536)
  for (int row = 0; row < rows; ++row)
    CombineLine(src.ScanLine(sy0 + row) + sx0, dst.ScanLine(d.Top + row) + d.Left, n, mode, master,
                key);
}

namespace {

struct Contribution {
  int first = 0;            // first source index
  std::vector<int> weight;  // fixed point, sum 1 << 14
};

constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

double KernelValue(TStretchFilter f, double x) {
  x = std::fabs(x);
  switch (f) {
    case TStretchFilter::sfSpline:
    case TStretchFilter::sfMitchell:
    case TStretchFilter::sfLanczos: {  // cubic B-spline
      if (x < 1.0) return (4.0 + x * x * (3.0 * x - 6.0)) / 6.0;
      if (x < 2.0) {
        double t = 2.0 - x;
        return t * t * t / 6.0;
      }
      return 0.0;
    }
    case TStretchFilter::sfCosine:
      return x < 1.0 ? (std::cos(x * M_PI) + 1.0) / 2.0 : 0.0;
    default:  // linear
      return x < 1.0 ? 1.0 - x : 0.0;
  }
}

double KernelSupport(TStretchFilter f) {
  switch (f) {
    case TStretchFilter::sfSpline:
    case TStretchFilter::sfMitchell:
    case TStretchFilter::sfLanczos:
      return 2.0;
    default:
      return 1.0;
  }
}

// Contributions of the source range [s0, s1), sampled only inside [lo, hi],
// to the destination indices [i0, i1) of the destination range [d0, d1).
std::vector<Contribution> BuildContributions(TStretchFilter f, int s0, int s1, int lo, int hi,
                                             int d0, int d1, int i0, int i1) {
  const double scale = static_cast<double>(s1 - s0) / static_cast<double>(d1 - d0);  // src per dst
  const double widen = std::max(1.0, scale);
  const double support = KernelSupport(f) * widen;
  std::vector<Contribution> out(static_cast<size_t>(std::max(0, i1 - i0)));
  std::vector<double> w;
  for (int i = i0; i < i1; ++i) {
    const double centre = s0 + (i - d0 + 0.5) * scale - 0.5;
    int a = static_cast<int>(std::floor(centre - support)) + 1;
    int b = static_cast<int>(std::ceil(centre + support)) - 1;
    if (b < a) b = a;
    w.assign(static_cast<size_t>(b - a + 1), 0.0);
    double sum = 0;
    for (int j = a; j <= b; ++j) {
      double v = KernelValue(f, (j - centre) / widen);
      w[j - a] = v;
      sum += v;
    }
    if (sum <= 0) {  // degenerate: take the nearest sample
      std::fill(w.begin(), w.end(), 0.0);
      int nearest = std::clamp(static_cast<int>(std::lround(centre)), a, b);
      w[nearest - a] = 1.0;
      sum = 1.0;
    }
    // Fold indices outside the source onto the edges.
    int first = std::clamp(a, lo, hi), last = std::clamp(b, lo, hi);
    Contribution& c = out[i - i0];
    c.first = first;
    c.weight.assign(static_cast<size_t>(last - first + 1), 0);
    int total = 0;
    int best = 0;
    for (int j = a; j <= b; ++j) {
      int k = std::clamp(j, lo, hi) - first;
      int iw = static_cast<int>(std::lround(w[j - a] / sum * kWeightOne));
      c.weight[k] += iw;
      total += iw;
    }
    for (size_t k = 1; k < c.weight.size(); ++k)
      if (c.weight[k] > c.weight[best]) best = static_cast<int>(k);
    c.weight[best] += kWeightOne - total;  // exact unit sum
  }
  return out;
}

// The contributions laid out for the inner loops: every destination index
// reads Taps consecutive source indices from First[i] with the weights
// W[i * Taps ...]; shorter contributions are padded with zero weights.
struct TapTable {
  int Taps = 1;
  std::vector<int> First;
  std::vector<int> W;
};

TapTable FlattenContributions(const std::vector<Contribution>& cs, int lo, int hi) {
  TapTable t;
  for (const Contribution& c : cs) t.Taps = std::max(t.Taps, static_cast<int>(c.weight.size()));
  t.Taps = std::min(t.Taps, hi - lo + 1);
  t.First.resize(cs.size());
  t.W.assign(cs.size() * static_cast<size_t>(t.Taps), 0);
  for (size_t i = 0; i < cs.size(); ++i) {
    const Contribution& c = cs[i];
    // Keep the window inside [lo, hi]: move its start left where needed.
    const int first = std::max(lo, std::min(c.first, hi - t.Taps + 1));
    t.First[i] = first;
    for (size_t k = 0; k < c.weight.size(); ++k)
      t.W[i * static_cast<size_t>(t.Taps) + static_cast<size_t>(c.first - first) + k] = c.weight[k];
  }
  return t;
}

// The weighing runs on the four channels of a pixel at once (SSE2, part of
// every x86-64 processor): bytes widen to 16-bit lanes, and _mm_madd_epi16
// multiplies two taps by their weights and adds them into 32-bit lanes, so
// the sums are exactly those of the plain per-channel arithmetic. The
// weights (at most 1 << 14) fit the signed 16-bit lanes.
inline __m128i WeightPair(int w0, int w1) { return _mm_set1_epi32((w0 & 0xFFFF) | (w1 << 16)); }

// Two pixels, channel by channel: B0 B1 G0 G1 R0 R1 A0 A1 as 16-bit lanes.
inline __m128i InterleavePair(__m128i twoPixels) {
  const __m128i wide = _mm_unpacklo_epi8(twoPixels, _mm_setzero_si128());
  return _mm_unpacklo_epi16(wide, _mm_srli_si128(wide, 8));
}

// Sum over the taps of weight x pixel, as four 32-bit lanes (B, G, R, A);
// the pixels are taps apart by stride.
inline __m128i WeighTaps(const TColor32* p, size_t stride, const int* w, int taps) {
  __m128i acc = _mm_setzero_si128();
  int k = 0;
  for (; k + 1 < taps; k += 2) {
    const __m128i two = stride == 1
                            ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k))
                            : _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p[k * stride])),
                                                 _mm_cvtsi32_si128(static_cast<int>(p[(k + 1) * stride])));
    acc = _mm_add_epi32(acc, _mm_madd_epi16(InterleavePair(two), WeightPair(w[k], w[k + 1])));
  }
  if (k < taps) {
    const __m128i one = _mm_cvtsi32_si128(static_cast<int>(p[k * stride]));
    acc = _mm_add_epi32(acc, _mm_madd_epi16(InterleavePair(one), WeightPair(w[k], 0)));
  }
  return acc;
}

// (sum + half) >> 14 per channel, clamped to 0..255, for four pixels of
// sums; the result holds them in order.
inline __m128i PackSums(__m128i a0, __m128i a1, __m128i a2, __m128i a3) {
  const __m128i half = _mm_set1_epi32(kWeightOne >> 1);
  a0 = _mm_srai_epi32(_mm_add_epi32(a0, half), kWeightBits);
  a1 = _mm_srai_epi32(_mm_add_epi32(a1, half), kWeightBits);
  a2 = _mm_srai_epi32(_mm_add_epi32(a2, half), kWeightBits);
  a3 = _mm_srai_epi32(_mm_add_epi32(a3, half), kWeightBits);
  return _mm_packus_epi16(_mm_packs_epi32(a0, a1), _mm_packs_epi32(a2, a3));
}

inline TColor32 PackSum(__m128i a) {
  return static_cast<TColor32>(_mm_cvtsi128_si32(PackSums(a, a, a, a)));
}

}  // namespace

void StretchTransfer(TBitmap32& dst, const TRect& dstRect, const TRect& clip, const TBitmap32& src,
                     const TRect& srcRect, TStretchFilter filter, TDrawMode mode, uint32_t master,
                     TColor32 key) {
  if (dstRect.IsEmpty() || srcRect.IsEmpty() || src.Empty() || dst.Empty()) return;
  if (mode == TDrawMode::dmBlend && master == 0) return;
  TRect s = IntersectRect(srcRect, src.BoundsRect());
  if (s.IsEmpty()) return;
  if (dstRect.Width() == srcRect.Width() && dstRect.Height() == srcRect.Height()) {
    // One for one: an exact copy whatever the filter.
    TRect visible = IntersectRect(IntersectRect(dstRect, clip), dst.BoundsRect());
    if (visible.IsEmpty()) return;
    TRect from{srcRect.Left + (visible.Left - dstRect.Left), srcRect.Top + (visible.Top - dstRect.Top),
               srcRect.Left + (visible.Right - dstRect.Left), srcRect.Top + (visible.Bottom - dstRect.Top)};
    BlockTransfer(dst, visible.Left, visible.Top, src, from, mode, master, key);
    return;
  }
  const TRect c = IntersectRect(IntersectRect(dstRect, clip), dst.BoundsRect());
  if (c.IsEmpty()) return;
  const int dw = dstRect.Width(), dh = dstRect.Height();
  const int sw = srcRect.Width(), sh = srcRect.Height();
  const int n = c.Width();
  const int64_t work = static_cast<int64_t>(c.Width()) * c.Height();

  if (filter == TStretchFilter::sfNearest || filter == TStretchFilter::sfDraft) {
    std::vector<int> col(static_cast<size_t>(n));
    for (int x = c.Left; x < c.Right; ++x) {
      int64_t sx = srcRect.Left + ((2 * int64_t(x - dstRect.Left) + 1) * sw) / (2 * int64_t(dw));
      col[x - c.Left] = static_cast<int>(std::clamp<int64_t>(sx, s.Left, s.Right - 1));
    }
#pragma omp parallel if (work > 65536)
    {
      std::vector<TColor32> line(static_cast<size_t>(n));
#pragma omp for schedule(static)
      for (int y = c.Top; y < c.Bottom; ++y) {
        int64_t sy = srcRect.Top + ((2 * int64_t(y - dstRect.Top) + 1) * sh) / (2 * int64_t(dh));
        const TColor32* row = src.ScanLine(static_cast<int>(std::clamp<int64_t>(sy, s.Top, s.Bottom - 1)));
        for (int i = 0; i < n; ++i) line[i] = row[col[i]];
        CombineLine(line.data(), dst.ScanLine(y) + c.Left, n, mode, master, key);
      }
    }
    return;
  }

  // Separable kernel resampling: horizontal pass over the source rows that
  // the visible rows need, then a vertical pass per destination row.
  const TapTable hc = FlattenContributions(
      BuildContributions(filter, srcRect.Left, srcRect.Right, s.Left, s.Right - 1, dstRect.Left, dstRect.Right, c.Left,
                         c.Right),
      s.Left, s.Right - 1);
  const TapTable vc = FlattenContributions(
      BuildContributions(filter, srcRect.Top, srcRect.Bottom, s.Top, s.Bottom - 1, dstRect.Top, dstRect.Bottom, c.Top,
                         c.Bottom),
      s.Top, s.Bottom - 1);
  const int rowLo = *std::min_element(vc.First.begin(), vc.First.end());
  const int rowHi = *std::max_element(vc.First.begin(), vc.First.end()) + vc.Taps - 1;
  const int rows = rowHi - rowLo + 1;
  std::vector<TColor32> mid(static_cast<size_t>(rows) * n);
  const int ht = hc.Taps, vt = vc.Taps;
#pragma omp parallel for schedule(static) if (work > 65536)
  for (int r = 0; r < rows; ++r) {
    const TColor32* sl = src.ScanLine(rowLo + r);
    TColor32* out = mid.data() + static_cast<size_t>(r) * n;
    for (int i = 0; i < n; ++i)
      out[i] = PackSum(WeighTaps(sl + hc.First[i], 1, hc.W.data() + static_cast<size_t>(i) * ht, ht));
  }
#pragma omp parallel if (work > 65536)
  {
    std::vector<TColor32> line(static_cast<size_t>(n));
#pragma omp for schedule(static)
    for (int y = c.Top; y < c.Bottom; ++y) {
      const size_t j = static_cast<size_t>(y - c.Top);
      const int* w = vc.W.data() + j * vt;
      const TColor32* top = mid.data() + static_cast<size_t>(vc.First[j] - rowLo) * n;
      const size_t stride = static_cast<size_t>(n);
      const __m128i zero = _mm_setzero_si128();
      int i = 0;
      // Four columns at a time: two source rows per step, pixel by pixel.
      for (; i + 4 <= n; i += 4) {
        __m128i a0 = zero, a1 = zero, a2 = zero, a3 = zero;
        for (int k = 0; k < vt; k += 2) {
          const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k * stride + i));
          const __m128i r1 = k + 1 < vt ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + (k + 1) * stride + i))
                                        : zero;
          const __m128i ww = WeightPair(w[k], k + 1 < vt ? w[k + 1] : 0);
          const __m128i lo = _mm_unpacklo_epi8(r0, r1), hi = _mm_unpackhi_epi8(r0, r1);
          a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), ww));
          a1 = _mm_add_epi32(a1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), ww));
          a2 = _mm_add_epi32(a2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), ww));
          a3 = _mm_add_epi32(a3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), ww));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line.data() + i), PackSums(a0, a1, a2, a3));
      }
      for (; i < n; ++i) line[i] = PackSum(WeighTaps(top + i, stride, w, vt));
      CombineLine(line.data(), dst.ScanLine(y) + c.Left, n, mode, master, key);
    }
  }
}

}  // namespace g32
