#include "platform/g32/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/g32/Blend.h"

namespace g32 {

TRect IntersectRect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

void CombineLine(const TColor32* src, TColor32* dst, int n, TDrawMode mode, uint32_t master,
                 TColor32 key) {
  switch (mode) {
    case TDrawMode::dmOpaque:
      std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(TColor32));
      break;
    case TDrawMode::dmBlend:
      if (master == 0) return;
      for (int i = 0; i < n; ++i) {
        TColor32 s = src[i];
        uint32_t a = s >> 24;
        if (a == 255 && master == 255) dst[i] = s;
        else if (a != 0) dst[i] = BlendPixel(s, dst[i], master);
      }
      break;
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

inline uint32_t ClampChannel(int v) {
  v = (v + (kWeightOne >> 1)) >> kWeightBits;
  return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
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
  const auto hc = BuildContributions(filter, srcRect.Left, srcRect.Right, s.Left, s.Right - 1, dstRect.Left, dstRect.Right, c.Left, c.Right);
  const auto vc = BuildContributions(filter, srcRect.Top, srcRect.Bottom, s.Top, s.Bottom - 1, dstRect.Top, dstRect.Bottom, c.Top, c.Bottom);
  int rowLo = vc.front().first, rowHi = vc.front().first;
  for (const auto& v : vc) {
    rowLo = std::min(rowLo, v.first);
    rowHi = std::max(rowHi, v.first + static_cast<int>(v.weight.size()) - 1);
  }
  const int rows = rowHi - rowLo + 1;
  std::vector<TColor32> mid(static_cast<size_t>(rows) * n);
#pragma omp parallel for schedule(static) if (work > 65536)
  for (int r = 0; r < rows; ++r) {
    const TColor32* sl = src.ScanLine(rowLo + r);
    TColor32* out = mid.data() + static_cast<size_t>(r) * n;
    for (int i = 0; i < n; ++i) {
      const Contribution& h = hc[i];
      int a = 0, rr = 0, g = 0, b = 0;
      const TColor32* p = sl + h.first;
      for (size_t k = 0; k < h.weight.size(); ++k) {
        const int w = h.weight[k];
        const TColor32 px = p[k];
        a += static_cast<int>(px >> 24) * w;
        rr += static_cast<int>((px >> 16) & 0xFF) * w;
        g += static_cast<int>((px >> 8) & 0xFF) * w;
        b += static_cast<int>(px & 0xFF) * w;
      }
      out[i] = (ClampChannel(a) << 24) | (ClampChannel(rr) << 16) | (ClampChannel(g) << 8) | ClampChannel(b);
    }
  }
#pragma omp parallel if (work > 65536)
  {
    std::vector<TColor32> line(static_cast<size_t>(n));
#pragma omp for schedule(static)
    for (int y = c.Top; y < c.Bottom; ++y) {
      const Contribution& v = vc[y - c.Top];
      for (int i = 0; i < n; ++i) {
        int a = 0, rr = 0, g = 0, b = 0;
        for (size_t k = 0; k < v.weight.size(); ++k) {
          const int w = v.weight[k];
          const TColor32 px = mid[static_cast<size_t>(v.first - rowLo + static_cast<int>(k)) * n + i];
          a += static_cast<int>(px >> 24) * w;
          rr += static_cast<int>((px >> 16) & 0xFF) * w;
          g += static_cast<int>((px >> 8) & 0xFF) * w;
          b += static_cast<int>(px & 0xFF) * w;
        }
        line[i] = (ClampChannel(a) << 24) | (ClampChannel(rr) << 16) | (ClampChannel(g) << 8) | ClampChannel(b);
      }
      CombineLine(line.data(), dst.ScanLine(y) + c.Left, n, mode, master, key);
    }
  }
}

}  // namespace g32
