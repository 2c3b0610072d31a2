#include "platform/g32/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <immintrin.h>

#include "platform/g32/Blend.h"
#include "platform/rtl/Parallel.h"
#include "platform/rtl/Progress.h"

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
  rtl::TProgressCounter progress(d.Height(), static_cast<int64_t>(d.Height()) * n);
  rtl::ParallelFor(d.Height(), static_cast<int64_t>(d.Height()) * n, [&](int first, int last) {
    for (int row = first; row < last; ++row, progress.Add())
      CombineLine(src.ScanLine(sy0 + row) + sx0, dst.ScanLine(d.Top + row) + d.Left, n, mode, master, key);
  });
}

namespace {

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

// The weights laid out for the inner loops: every destination index reads
// Taps consecutive source indices from First[i]; the weights go in pairs,
// Pairs[i * PairCount() + k] holding the weights of taps 2k and 2k + 1 as
// the two 16-bit halves of one 32-bit value (the shape _mm_madd_epi16
// takes). Shorter contributions are padded with zero weights.
struct TapTable {
  int Taps = 1;
  std::vector<int> First;
  std::vector<int32_t> Pairs;
  int PairCount() const { return (Taps + 1) / 2; }
  const int32_t* PairsOf(size_t i) const { return Pairs.data() + i * static_cast<size_t>(PairCount()); }
};

// Weights of the source range [s0, s1), sampled only inside [lo, hi], for
// the destination indices [i0, i1) of the destination range [d0, d1).
// Each index's kernel weights are normalised to a fixed-point unit sum; taps
// beyond the source fold onto its edges, and the rounding remainder goes to
// the heaviest tap.
TapTable BuildTaps(TStretchFilter f, int s0, int s1, int lo, int hi, int d0, int d1, int i0, int i1) {
  const double scale = static_cast<double>(s1 - s0) / static_cast<double>(d1 - d0);  // src per dst
  const double widen = std::max(1.0, scale);
  const double support = KernelSupport(f) * widen;
  const size_t count = static_cast<size_t>(std::max(0, i1 - i0));
  // Every index's folded weights, one after another.
  std::vector<int> firsts(count), sizes(count);
  std::vector<int> folded;
  folded.reserve(count * static_cast<size_t>(2 * std::ceil(support) + 2));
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
    const int first = std::clamp(a, lo, hi), last = std::clamp(b, lo, hi);
    const size_t at = folded.size();
    const int size = last - first + 1;
    folded.resize(at + static_cast<size_t>(size), 0);
    int* cw = folded.data() + at;
    int total = 0;
    for (int j = a; j <= b; ++j) {
      int iw = static_cast<int>(std::lround(w[j - a] / sum * kWeightOne));
      cw[std::clamp(j, lo, hi) - first] += iw;
      total += iw;
    }
    int best = 0;
    for (int k = 1; k < size; ++k)
      if (cw[k] > cw[best]) best = k;
    cw[best] += kWeightOne - total;  // exact unit sum
    firsts[static_cast<size_t>(i - i0)] = first;
    sizes[static_cast<size_t>(i - i0)] = size;
  }
  TapTable t;
  for (int size : sizes) t.Taps = std::max(t.Taps, size);
  t.Taps = std::min(t.Taps, hi - lo + 1);
  const size_t pairs = static_cast<size_t>(t.PairCount());
  t.First.resize(count);
  t.Pairs.assign(count * pairs, 0);
  std::vector<int> row(pairs * 2);
  const int* cw = folded.data();
  for (size_t i = 0; i < count; ++i) {
    // Keep the window inside [lo, hi]: move its start left where needed.
    const int first = std::max(lo, std::min(firsts[i], hi - t.Taps + 1));
    t.First[i] = first;
    std::fill(row.begin(), row.end(), 0);
    for (int k = 0; k < sizes[i]; ++k) row[static_cast<size_t>(firsts[i] - first + k)] = cw[k];
    cw += sizes[i];
    for (size_t k = 0; k < pairs; ++k)
      t.Pairs[i * pairs + k] = static_cast<int32_t>((static_cast<uint32_t>(row[2 * k]) & 0xFFFFu) |
                                                    (static_cast<uint32_t>(row[2 * k + 1]) << 16));
  }
  return t;
}

// The weighing runs on the four channels of a pixel at once (SSE2, part of
// every x86-64 processor): bytes widen to 16-bit lanes, and _mm_madd_epi16
// multiplies two taps by their weights and adds them into 32-bit lanes, so
// the sums are exactly those of the plain per-channel arithmetic. The
// weights (at most 1 << 14) fit the signed 16-bit lanes.

// Two pixels, channel by channel: B0 B1 G0 G1 R0 R1 A0 A1 as 16-bit lanes.
inline __m128i InterleavePair(__m128i twoPixels) {
  const __m128i wide = _mm_unpacklo_epi8(twoPixels, _mm_setzero_si128());
  return _mm_unpacklo_epi16(wide, _mm_srli_si128(wide, 8));
}

// Sum over the taps of weight x pixel, as four 32-bit lanes (B, G, R, A),
// for Taps consecutive pixels from p (Taps known at compile time when it is
// not 0; taps otherwise).
template <int Taps>
inline __m128i WeighRow(const TColor32* p, const int32_t* pairs, int taps) {
  if constexpr (Taps > 0) taps = Taps;
  __m128i acc = _mm_setzero_si128();
  int k = 0;
  for (; k + 1 < taps; k += 2) {
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k));
    acc = _mm_add_epi32(acc, _mm_madd_epi16(InterleavePair(two), _mm_set1_epi32(pairs[k / 2])));
  }
  if (k < taps) {  // the last odd tap alone: its partner's weight is 0
    const __m128i one = _mm_cvtsi32_si128(static_cast<int>(p[k]));
    acc = _mm_add_epi32(acc, _mm_madd_epi16(InterleavePair(one), _mm_set1_epi32(pairs[k / 2])));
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

// One source row resampled across: out[i] for the n destination columns.
template <int Taps>
void ResampleRow(const TColor32* row, const TapTable& t, int n, TColor32* out) {
  const int taps = t.Taps, pairs = t.PairCount();
  const int* first = t.First.data();
  const int32_t* w = t.Pairs.data();
  int i = 0;
  for (; i + 4 <= n; i += 4, w += 4 * pairs) {
    const __m128i a0 = WeighRow<Taps>(row + first[i], w, taps);
    const __m128i a1 = WeighRow<Taps>(row + first[i + 1], w + pairs, taps);
    const __m128i a2 = WeighRow<Taps>(row + first[i + 2], w + 2 * pairs, taps);
    const __m128i a3 = WeighRow<Taps>(row + first[i + 3], w + 3 * pairs, taps);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), PackSums(a0, a1, a2, a3));
  }
  for (; i < n; ++i, w += pairs) out[i] = PackSum(WeighRow<Taps>(row + first[i], w, taps));
}

using RowResampler = void (*)(const TColor32*, const TapTable&, int, TColor32*);

// The row loop with the tap count fixed where it is a common one.
RowResampler RowResamplerFor(int taps) {
  switch (taps) {
    case 1: return ResampleRow<1>;
    case 2: return ResampleRow<2>;
    case 3: return ResampleRow<3>;
    case 4: return ResampleRow<4>;
    case 5: return ResampleRow<5>;
    case 6: return ResampleRow<6>;
    case 7: return ResampleRow<7>;
    case 8: return ResampleRow<8>;
    default: return ResampleRow<0>;
  }
}

// The same on processors with AVX2 (chosen at run time; the sums are the
// same integers): two destination pixels at once, one in each half of the
// registers, four taps of each per load, whose bytes one shuffle spreads
// into the madd layout. The weights come laid out for it (WideTaps), the
// taps padded with zero weights to whole groups of four.
struct WideTaps {
  int Groups = 1;  // four-tap groups
  int Safe = 0;    // leading destination pixels whose groups all lie inside the source row
  std::vector<int32_t> W;  // per pixel pair and tap pair: the first pixel's pair x 4, the second's x 4
};

WideTaps LayOutWide(const TapTable& t, int n, int rowEnd) {
  WideTaps wt;
  wt.Groups = (t.Taps + 3) / 4;
  const int pairs = t.PairCount(), padded = 2 * wt.Groups;
  while (wt.Safe < n && t.First[static_cast<size_t>(wt.Safe)] + 4 * wt.Groups <= rowEnd) ++wt.Safe;
  wt.W.assign(static_cast<size_t>((n + 1) / 2) * padded * 8, 0);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < pairs; ++k) {
      int32_t* lanes = wt.W.data() + (static_cast<size_t>(i / 2) * padded + k) * 8 + (i % 2) * 4;
      std::fill(lanes, lanes + 4, t.PairsOf(static_cast<size_t>(i))[k]);
    }
  return wt;
}

// Four pixels from a in the low half, four from b in the high half.
__attribute__((target("avx2"))) inline __m256i LoadHalves(const TColor32* a, const TColor32* b) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), 1);
}

template <int Groups>
__attribute__((target("avx2"))) void ResampleRowWide(const TColor32* row, const TapTable& t, const WideTaps& wt,
                                                     int n, TColor32* out) {
  const int groups = Groups > 0 ? Groups : wt.Groups;
  const size_t step = static_cast<size_t>(2 * groups) * 8;  // weights of one pixel pair
  constexpr char z = -128;  // a zero byte
  // Pixels 0 and 1 (then 2 and 3) of the four: B0 B1 G0 G1 R0 R1 A0 A1 as 16-bit lanes.
  const __m256i pair01 = _mm256_setr_epi8(0, z, 4, z, 1, z, 5, z, 2, z, 6, z, 3, z, 7, z,  //
                                          0, z, 4, z, 1, z, 5, z, 2, z, 6, z, 3, z, 7, z);
  const __m256i pair23 = _mm256_setr_epi8(8, z, 12, z, 9, z, 13, z, 10, z, 14, z, 11, z, 15, z,  //
                                          8, z, 12, z, 9, z, 13, z, 10, z, 14, z, 11, z, 15, z);
  const __m256i half = _mm256_set1_epi32(kWeightOne >> 1);
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5);
  const int* first = t.First.data();
  int i = 0;
  for (; i + 4 <= wt.Safe; i += 4) {
    const int32_t* wa = wt.W.data() + static_cast<size_t>(i / 2) * step;
    const int32_t* wb = wa + step;
    const TColor32 *p0 = row + first[i], *p1 = row + first[i + 1], *p2 = row + first[i + 2], *p3 = row + first[i + 3];
    __m256i a = _mm256_setzero_si256(), b = _mm256_setzero_si256();
    for (int g = 0; g < groups; ++g, wa += 16, wb += 16) {
      const __m256i x = LoadHalves(p0 + 4 * g, p1 + 4 * g), y = LoadHalves(p2 + 4 * g, p3 + 4 * g);
      a = _mm256_add_epi32(a, _mm256_madd_epi16(_mm256_shuffle_epi8(x, pair01), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wa))));
      a = _mm256_add_epi32(a, _mm256_madd_epi16(_mm256_shuffle_epi8(x, pair23), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wa + 8))));
      b = _mm256_add_epi32(b, _mm256_madd_epi16(_mm256_shuffle_epi8(y, pair01), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wb))));
      b = _mm256_add_epi32(b, _mm256_madd_epi16(_mm256_shuffle_epi8(y, pair23), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wb + 8))));
    }
    a = _mm256_srai_epi32(_mm256_add_epi32(a, half), kWeightBits);
    b = _mm256_srai_epi32(_mm256_add_epi32(b, half), kWeightBits);
    // Halves: pixels i, i + 2 | i + 1, i + 3; put back in order.
    const __m256i packed = _mm256_packus_epi16(_mm256_packs_epi32(a, b), _mm256_setzero_si256());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(packed, order)));
  }
  for (; i < n; ++i) out[i] = PackSum(WeighRow<0>(row + first[i], t.PairsOf(static_cast<size_t>(i)), t.Taps));
}

using WideRowResampler = void (*)(const TColor32*, const TapTable&, const WideTaps&, int, TColor32*);

WideRowResampler WideRowResamplerFor(int groups) {
  switch (groups) {
    case 1: return ResampleRowWide<1>;
    case 2: return ResampleRowWide<2>;
    case 3: return ResampleRowWide<3>;
    default: return ResampleRowWide<0>;
  }
}

bool g_wide = __builtin_cpu_supports("avx2");

// Resampled rows down: out[i] = the weighted sum of column i of the taps
// rows that start at top and lie stride pixels apart.
void ResampleColumns(const TColor32* top, size_t stride, const int32_t* pairs, int taps, int n, TColor32* out) {
  const __m128i zero = _mm_setzero_si128();
  const int full = taps / 2;
  int i = 0;
  // Four columns at a time: two rows per step, pixel by pixel.
  for (; i + 4 <= n; i += 4) {
    __m128i a0 = zero, a1 = zero, a2 = zero, a3 = zero;
    const TColor32* p = top + i;
    auto step = [&](__m128i r0, __m128i r1, __m128i ww) {
      const __m128i lo = _mm_unpacklo_epi8(r0, r1), hi = _mm_unpackhi_epi8(r0, r1);
      a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), ww));
      a1 = _mm_add_epi32(a1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), ww));
      a2 = _mm_add_epi32(a2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), ww));
      a3 = _mm_add_epi32(a3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), ww));
    };
    for (int k = 0; k < full; ++k, p += 2 * stride)
      step(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
           _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + stride)), _mm_set1_epi32(pairs[k]));
    if (taps & 1) step(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero, _mm_set1_epi32(pairs[full]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), PackSums(a0, a1, a2, a3));
  }
  for (; i < n; ++i) {
    __m128i acc = zero;
    const TColor32* p = top + i;
    for (int k = 0; k < taps; k += 2, p += 2 * stride) {
      const __m128i r1 = k + 1 < taps ? _mm_cvtsi32_si128(static_cast<int>(p[stride])) : zero;
      const __m128i two = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p[0])), r1);
      acc = _mm_add_epi32(acc, _mm_madd_epi16(InterleavePair(two), _mm_set1_epi32(pairs[k / 2])));
    }
    out[i] = PackSum(acc);
  }
}

// The same with AVX2: eight columns at a time, the rest by the SSE2 form.
__attribute__((target("avx2"))) void ResampleColumnsWide(const TColor32* top, size_t stride, const int32_t* pairs,
                                                         int taps, int n, TColor32* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = _mm256_set1_epi32(kWeightOne >> 1);
  const int full = taps / 2;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Halves of the sums: columns 0 | 4, 1 | 5, 2 | 6, 3 | 7; the packing puts them back in order.
    __m256i a0 = zero, a1 = zero, a2 = zero, a3 = zero;
    const TColor32* p = top + i;
    for (int k = 0; k <= full; ++k, p += 2 * stride) {
      if (k == full && !(taps & 1)) break;
      const __m256i r0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i r1 = k < full ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + stride)) : zero;
      const __m256i ww = _mm256_set1_epi32(pairs[k]);
      const __m256i lo = _mm256_unpacklo_epi8(r0, r1), hi = _mm256_unpackhi_epi8(r0, r1);
      a0 = _mm256_add_epi32(a0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), ww));
      a1 = _mm256_add_epi32(a1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), ww));
      a2 = _mm256_add_epi32(a2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), ww));
      a3 = _mm256_add_epi32(a3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), ww));
    }
    a0 = _mm256_srai_epi32(_mm256_add_epi32(a0, half), kWeightBits);
    a1 = _mm256_srai_epi32(_mm256_add_epi32(a1, half), kWeightBits);
    a2 = _mm256_srai_epi32(_mm256_add_epi32(a2, half), kWeightBits);
    a3 = _mm256_srai_epi32(_mm256_add_epi32(a3, half), kWeightBits);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_packus_epi16(_mm256_packs_epi32(a0, a1), _mm256_packs_epi32(a2, a3)));
  }
  if (i < n) ResampleColumns(top + i, stride, pairs, taps, n - i, out + i);
}

// Destination rows per band of the kernel resampling: a band's resampled
// source rows stay in the cache between the two passes.
constexpr int kBandRows = 16;

// Scratch pixels of the calling thread, kept for the next call unless
// they grew unusually large.
class Scratch {
 public:
  explicit Scratch(size_t pixels) { Rows(pixels); }
  ~Scratch() {
    if (store().size() > kKeep) std::vector<TColor32>().swap(store());
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  TColor32* data() { return store().data(); }
  // Room for at least pixels.
  TColor32* Rows(size_t pixels) {
    if (store().size() < pixels) store().resize(pixels);
    return store().data();
  }

 private:
  static constexpr size_t kKeep = size_t(1) << 22;
  static std::vector<TColor32>& store() {
    thread_local std::vector<TColor32> pixels;
    return pixels;
  }
};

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
    rtl::TProgressCounter progress(c.Height(), work);
    rtl::ParallelFor(c.Height(), work, [&](int first, int last) {
      Scratch scratch(static_cast<size_t>(n));
      TColor32* line = scratch.data();
      for (int y = c.Top + first; y < c.Top + last; ++y, progress.Add()) {
        int64_t sy = srcRect.Top + ((2 * int64_t(y - dstRect.Top) + 1) * sh) / (2 * int64_t(dh));
        const TColor32* row = src.ScanLine(static_cast<int>(std::clamp<int64_t>(sy, s.Top, s.Bottom - 1)));
        for (int i = 0; i < n; ++i) line[i] = row[col[i]];
        CombineLine(line, dst.ScanLine(y) + c.Left, n, mode, master, key);
      }
    });
    return;
  }

  // Separable kernel resampling, band by band of destination rows: the
  // source rows a band needs are resampled across into scratch rows, then
  // each destination row is weighed down from them. A source row shared by
  // two bands is resampled in each, the same way, so the result does not
  // depend on the bands.
  const TapTable hc = BuildTaps(filter, srcRect.Left, srcRect.Right, s.Left, s.Right - 1, dstRect.Left,
                                dstRect.Right, c.Left, c.Right);
  const TapTable vc = BuildTaps(filter, srcRect.Top, srcRect.Bottom, s.Top, s.Bottom - 1, dstRect.Top,
                                dstRect.Bottom, c.Top, c.Bottom);
  const RowResampler narrow = RowResamplerFor(hc.Taps);
  const bool useWide = g_wide;
  auto down = useWide ? ResampleColumnsWide : ResampleColumns;
  WideTaps wt;
  WideRowResampler wide = nullptr;
  if (useWide) {
    wt = LayOutWide(hc, n, s.Right);
    wide = WideRowResamplerFor(wt.Groups);
  }
  auto across = [&](const TColor32* row, TColor32* out) {
    if (wide) wide(row, hc, wt, n, out);
    else narrow(row, hc, n, out);
  };
  const int vt = vc.Taps;
  const int64_t sourceRows = static_cast<int64_t>(vc.First.back()) - vc.First.front() + vt;
  const bool direct = mode == TDrawMode::dmOpaque;
  const size_t stride = static_cast<size_t>(n);
  rtl::TProgressCounter progress(c.Height(), work + static_cast<int64_t>(n) * sourceRows);
  rtl::ParallelFor(c.Height(), work + static_cast<int64_t>(n) * sourceRows, [&](int first, int last) {
    Scratch scratch(0);
    for (int j0 = first; j0 < last; progress.Add(std::min(kBandRows, last - j0)), j0 += kBandRows) {
      const int j1 = std::min(j0 + kBandRows, last);
      int lo = vc.First[j0], hi = vc.First[j0];
      for (int j = j0; j < j1; ++j) {
        lo = std::min(lo, vc.First[j]);
        hi = std::max(hi, vc.First[j]);
      }
      hi += vt - 1;
      TColor32* rows = scratch.Rows(static_cast<size_t>(hi - lo + 2) * stride);
      TColor32* line = rows + static_cast<size_t>(hi - lo + 1) * stride;
      for (int r = lo; r <= hi; ++r) across(src.ScanLine(r), rows + static_cast<size_t>(r - lo) * stride);
      for (int j = j0; j < j1; ++j) {
        const int y = c.Top + j;
        TColor32* out = direct ? dst.ScanLine(y) + c.Left : line;
        down(rows + static_cast<size_t>(vc.First[j] - lo) * stride, stride, vc.PairsOf(j), vt, n, out);
        if (!direct) CombineLine(line, dst.ScanLine(y) + c.Left, n, mode, master, key);
      }
    }
  });
}

bool SetWideResampling(bool on) {
  const bool was = g_wide;
  g_wide = on && __builtin_cpu_supports("avx2");
  return was;
}

}  // namespace g32
