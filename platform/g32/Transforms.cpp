/*
 * Draws a bitmap through an affine or projective mapping by working backwards: each destination
 * pixel centre is mapped to a source point, sampled there and combined into dst. The forward
 * mapping is used here to find the box of destination pixels to scan. The projective matrices are
 * state cached in the transformation object, so the drawing routine has them computed before it
 * splits the rows among parallel calls, which then only read them. Pixels with no source point, or
 * with one outside SrcRect, leave dst as it was.
 */
#include "platform/g32/Transforms.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <immintrin.h>

#include "platform/g32/Blend.h"
#include "platform/g32/Resample.h"
#include "platform/rtl/Parallel.h"
#include "platform/rtl/Progress.h"

namespace g32 {

// Takes the smallest upright box around the four mapped corners of SrcRect. For a projective
// mapping each Transform call also recomputes the matrices, so the box always follows the current
// corner points.
TFloatRect TTransformation::GetTransformedBounds() const {
  TFloatPoint c[4] = {Transform({SrcRect.Left, SrcRect.Top}), Transform({SrcRect.Right, SrcRect.Top}),
                      Transform({SrcRect.Right, SrcRect.Bottom}), Transform({SrcRect.Left, SrcRect.Bottom})};
  TFloatRect r{c[0].X, c[0].Y, c[0].X, c[0].Y};
  for (const auto& p : c) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

void TAffineTransformation::Clear() {
  Matrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

// Puts m on the left of the product, so a new step acts after those already in Matrix: Translate
// then Scale by 2 moves a point first and doubles the shifted result. The product is built in r
// because Matrix is still being read.
void TAffineTransformation::Multiply(const std::array<std::array<double, 3>, 3>& m) {
  std::array<std::array<double, 3>, 3> r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += m[i][k] * Matrix[k][j];
      r[i][j] = s;
    }
  Matrix = r;
}

void TAffineTransformation::Translate(double dx, double dy) {
  Multiply({{{1, 0, dx}, {0, 1, dy}, {0, 0, 1}}});
}

void TAffineTransformation::Scale(double sx, double sy) {
  Multiply({{{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}}});
}

// Takes degrees and turns about (cx, cy) by moving that point to the origin, rotating and moving
// it back. With y growing downwards a positive angle turns anticlockwise on screen: 90 degrees
// about the origin takes (1, 0) to (0, -1).
void TAffineTransformation::Rotate(double cx, double cy, double alpha) {
  const double a = alpha * M_PI / 180.0;
  const double s = std::sin(a), c = std::cos(a);
  Translate(-cx, -cy);
  Multiply({{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}});
  Translate(cx, cy);
}

void TAffineTransformation::Skew(double fx, double fy) {
  Multiply({{{1, fx, 0}, {fy, 1, 0}, {0, 0, 1}}});
}

// Leaves out the bottom row of Matrix, which stays 0 0 1 under the steps above, so no division is
// needed.
TFloatPoint TAffineTransformation::Transform(TFloatPoint p) const {
  return {static_cast<float>(Matrix[0][0] * p.X + Matrix[0][1] * p.Y + Matrix[0][2]),
          static_cast<float>(Matrix[1][0] * p.X + Matrix[1][1] * p.Y + Matrix[1][2])};
}

// Solves the two linear equations by Cramer's rule. A determinant near zero means the mapping
// flattens the plane to a line or point; the result is then false and u and v are not set.
bool TAffineTransformation::ReverseTransform(double x, double y, double& u, double& v) const {
  const double a = Matrix[0][0], b = Matrix[0][1], c = Matrix[0][2];
  const double d = Matrix[1][0], e = Matrix[1][1], f = Matrix[1][2];
  const double det = a * e - b * d;
  if (std::fabs(det) < 1e-12) return false;
  const double px = x - c, py = y - f;
  u = (e * px - b * py) / det;
  v = (a * py - d * px) / det;
  return true;
}

namespace {
// Homography mapping the unit square's corners onto four points.
bool SquareToQuad(const double x[4], const double y[4], std::array<double, 9>& m) {
  const double dx1 = x[1] - x[2], dx2 = x[3] - x[2], dx3 = x[0] - x[1] + x[2] - x[3];
  const double dy1 = y[1] - y[2], dy2 = y[3] - y[2], dy3 = y[0] - y[1] + y[2] - y[3];
  double g = 0, h = 0;
  // dx3 and dy3 are both zero when the four points form a parallelogram; g and h then stay 0 and
  // the mapping is affine. Points (0,0), (4,0), (5,3), (1,3) give dx3 = 0 - 4 + 5 - 1 = 0.
  if (std::fabs(dx3) > 1e-12 || std::fabs(dy3) > 1e-12) {
    const double den = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(den) < 1e-12) return false;
    g = (dx3 * dy2 - dx2 * dy3) / den;
    h = (dx1 * dy3 - dx3 * dy1) / den;
  }
  m = {x[1] - x[0] + g * x[1], x[3] - x[0] + h * x[3], x[0],
       y[1] - y[0] + g * y[1], y[3] - y[0] + h * y[3], y[0],
       g, h, 1};
  return true;
}

// Divides the adjugate by the determinant, with both matrices row by row. It fails on a near-zero
// determinant and then leaves r alone.
bool Invert3(const std::array<double, 9>& m, std::array<double, 9>& r) {
  const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                     m[2] * (m[3] * m[7] - m[4] * m[6]);
  if (std::fabs(det) < 1e-18) return false;
  r = {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
       (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
       (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
  return true;
}
}  // namespace

// Computes the forward matrix m_ and its inverse inv_ from the corner points and SrcRect. valid_
// is cleared first, so every early return leaves the mapping marked unusable, and it becomes true
// only once the inverse exists.
void TProjectiveTransformation::Prepare() const {
  const double x[4] = {X0, X1, X2, X3}, y[4] = {Y0, Y1, Y2, Y3};
  std::array<double, 9> sq;
  valid_ = false;
  const double w = SrcRect.Right - SrcRect.Left, h = SrcRect.Bottom - SrcRect.Top;
  if (w == 0 || h == 0 || !SquareToQuad(x, y, sq)) return;
  // Source rectangle to the unit square, then the square to the quad.
  const std::array<double, 9> toUnit = {1 / w, 0, -SrcRect.Left / w, 0, 1 / h, -SrcRect.Top / h, 0, 0, 1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      // toUnit acts first, then sq. With SrcRect from 10 to 30 across, x = 20 becomes 20/20 -
      // 10/20 = 0.5, the middle of the unit square.
      for (int k = 0; k < 3; ++k) s += sq[i * 3 + k] * toUnit[k * 3 + j];
      m_[i * 3 + j] = s;
    }
  valid_ = Invert3(m_, inv_);
}

// Recomputes the matrices on every call, so changed corners take effect here. Where the mapping is
// unusable or the divisor z vanishes, the point comes back unchanged.
TFloatPoint TProjectiveTransformation::Transform(TFloatPoint p) const {
  Prepare();
  const double z = m_[6] * p.X + m_[7] * p.Y + m_[8];
  if (!valid_ || std::fabs(z) < 1e-12) return p;
  return {static_cast<float>((m_[0] * p.X + m_[1] * p.Y + m_[2]) / z),
          static_cast<float>((m_[3] * p.X + m_[4] * p.Y + m_[5]) / z)};
}

bool TProjectiveTransformation::ReverseTransform(double x, double y, double& u, double& v) const {
  // Valid matrices are reused as they are; a corner or SrcRect changed since then is picked up by
  // the next Transform call, which always prepares.
  if (!valid_) Prepare();
  if (!valid_) return false;
  const double z = inv_[6] * x + inv_[7] * y + inv_[8];
  if (std::fabs(z) < 1e-12) return false;
  u = (inv_[0] * x + inv_[1] * y + inv_[2]) / z;
  v = (inv_[3] * x + inv_[4] * y + inv_[5]) / z;
  return true;
}

// General form, one ReverseTransform call per pixel. Adding 0.5 samples at pixel centres; u[i] and
// v[i] mean something only where ok[i] is 1.
void TTransformation::ReverseTransformRow(int left, int y, int n, double* u, double* v, uint8_t* ok) const {
  for (int i = 0; i < n; ++i) ok[i] = ReverseTransform(left + i + 0.5, y + 0.5, u[i], v[i]) ? 1 : 0;
}

// The rows below form every product, sum and quotient of the single call,
// in the same order and in the same precision (the terms that only depend
// on the row are the same doubles for every pixel), so each point is the
// same to the last bit; only several pixels are worked out at once.
namespace {

// Chosen once, at start-up, from the processor alone; SetWideResampling does not affect it.
const bool g_avx2 = __builtin_cpu_supports("avx2");

// Projective: z = (m6 x + m7 y) + m8; u = ((m0 x + m1 y) + m2) / z,
// v = ((m3 x + m4 y) + m5) / z; ok where |z| >= 1e-12.
struct TProjectiveRow {
  const double* m;
  double ry[3];  // m1 y, m4 y, m7 y
  TProjectiveRow(const double* matrix, double y) : m(matrix), ry{matrix[1] * y, matrix[4] * y, matrix[7] * y} {}
  void One(double x, double& u, double& v, uint8_t& ok) const {
    const double z = (m[6] * x + ry[2]) + m[8];
    u = ((m[0] * x + ry[0]) + m[2]) / z;
    v = ((m[3] * x + ry[1]) + m[5]) / z;
    ok = std::fabs(z) < 1e-12 ? 0 : 1;
  }
};

// Handles whole groups of four and returns how many pixels it did, leaving up to three to the
// caller. The target names avx2 without fused multiply-add, which would round a product and sum
// once instead of twice and break the match with One.
__attribute__((target("avx2"))) int ProjectiveRowAvx2(const TProjectiveRow& r, int left, int n, double* u,
                                                       double* v, uint8_t* ok) {
  const double* m = r.m;
  const __m256d m0 = _mm256_set1_pd(m[0]), m2 = _mm256_set1_pd(m[2]), m3 = _mm256_set1_pd(m[3]);
  const __m256d m5 = _mm256_set1_pd(m[5]), m6 = _mm256_set1_pd(m[6]), m8 = _mm256_set1_pd(m[8]);
  const __m256d r0 = _mm256_set1_pd(r.ry[0]), r1 = _mm256_set1_pd(r.ry[1]), r2 = _mm256_set1_pd(r.ry[2]);
  // _mm256_set_pd lists the highest lane first, so lane 0 gets 0.5. With left + i = 14 the lanes
  // hold 14.5, 15.5, 16.5 and 17.5.
  const __m256d step = _mm256_set_pd(3.5, 2.5, 1.5, 0.5), sign = _mm256_set1_pd(-0.0), tiny = _mm256_set1_pd(1e-12);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d x = _mm256_add_pd(_mm256_set1_pd(static_cast<double>(left + i)), step);
    const __m256d z = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m6, x), r2), m8);
    const __m256d nu = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m0, x), r0), m2);
    const __m256d nv = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m3, x), r1), m5);
    _mm256_storeu_pd(u + i, _mm256_div_pd(nu, z));
    _mm256_storeu_pd(v + i, _mm256_div_pd(nv, z));
    // Clearing the sign bit gives |z|. The quotients are stored even where z is tiny, and the 0 in
    // ok tells the caller to ignore them.
    const int small = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, z), tiny, _CMP_LT_OQ));
    for (int k = 0; k < 4; ++k) ok[i + k] = ((small >> k) & 1) ? 0 : 1;
  }
  return i;
}

int ProjectiveRowSse2(const TProjectiveRow& r, int left, int n, double* u, double* v, uint8_t* ok) {
  const double* m = r.m;
  auto c = [](double x) { return _mm_set1_pd(x); };
  const __m128d step = _mm_set_pd(1.5, 0.5), sign = c(-0.0), tiny = c(1e-12);
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    const __m128d x = _mm_add_pd(c(static_cast<double>(left + i)), step);
    const __m128d z = _mm_add_pd(_mm_add_pd(_mm_mul_pd(c(m[6]), x), c(r.ry[2])), c(m[8]));
    const __m128d nu = _mm_add_pd(_mm_add_pd(_mm_mul_pd(c(m[0]), x), c(r.ry[0])), c(m[2]));
    const __m128d nv = _mm_add_pd(_mm_add_pd(_mm_mul_pd(c(m[3]), x), c(r.ry[1])), c(m[5]));
    _mm_storeu_pd(u + i, _mm_div_pd(nu, z));
    _mm_storeu_pd(v + i, _mm_div_pd(nv, z));
    const int small = _mm_movemask_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, z), tiny));
    ok[i] = (small & 1) ? 0 : 1;
    ok[i + 1] = (small & 2) ? 0 : 1;
  }
  return i;
}

}  // namespace

// Never calls Prepare, unlike the single call, because it runs in parallel calls that share this
// object; the matrices must be ready beforehand.
void TProjectiveTransformation::ReverseTransformRow(int left, int y, int n, double* u, double* v, uint8_t* ok) const {
  if (!valid_) {  // as the single call finds it after Prepare
    std::fill(ok, ok + n, uint8_t{0});
    return;
  }
  const TProjectiveRow r(inv_.data(), y + 0.5);
  // The wide form does the full groups and One the rest: for n = 7, AVX2 does 4 and leaves 3, SSE2
  // does 6 and leaves 1.
  int i = (g_avx2 ? ProjectiveRowAvx2 : ProjectiveRowSse2)(r, left, n, u, v, ok);
  for (; i < n; ++i) r.One(left + i + 0.5, u[i], v[i], ok[i]);
}

void TAffineTransformation::ReverseTransformRow(int left, int y, int n, double* u, double* v, uint8_t* ok) const {
  // u = (e px - b py) / det, v = (a py - d px) / det with px = x - c,
  // py = y - f: the row's products b py and a py are the same doubles for
  // every pixel.
  const double a = Matrix[0][0], b = Matrix[0][1], c = Matrix[0][2];
  const double d = Matrix[1][0], e = Matrix[1][1], f = Matrix[1][2];
  const double det = a * e - b * d;
  // The same limit as in ReverseTransform; the determinant is common to the row, so either every
  // pixel has a source point or none has.
  if (std::fabs(det) < 1e-12) {
    std::fill(ok, ok + n, uint8_t{0});
    return;
  }
  const double py = (y + 0.5) - f, bpy = b * py, apy = a * py;
  int i = 0;
  const __m128d vc = _mm_set1_pd(c), ve = _mm_set1_pd(e), vd = _mm_set1_pd(d), vdet = _mm_set1_pd(det);
  const __m128d vbpy = _mm_set1_pd(bpy), vapy = _mm_set1_pd(apy), step = _mm_set_pd(1.5, 0.5);
  for (; i + 2 <= n; i += 2) {
    const __m128d px = _mm_sub_pd(_mm_add_pd(_mm_set1_pd(static_cast<double>(left + i)), step), vc);
    _mm_storeu_pd(u + i, _mm_div_pd(_mm_sub_pd(_mm_mul_pd(ve, px), vbpy), vdet));
    _mm_storeu_pd(v + i, _mm_div_pd(_mm_sub_pd(vapy, _mm_mul_pd(vd, px)), vdet));
    ok[i] = ok[i + 1] = 1;
  }
  for (; i < n; ++i) {
    const double px = (left + i + 0.5) - c;
    u[i] = (e * px - bpy) / det;
    v[i] = (apy - d * px) / det;
    ok[i] = 1;
  }
}

namespace {

// Per channel: ((c00 (256 - wx) + c10 wx) (256 - wy) + (c01 (256 - wx) + c11 wx) wy + 32768) >> 16,
// with weights 0..256, on the four channels at once (SSE2). The row sums
// come from _mm_madd_epi16; the rest is exact in single precision, as every
// value stays a whole number below 2^24.
inline TColor32 Bilinear(TColor32 p00, TColor32 p10, TColor32 p01, TColor32 p11, int wx, int wy) {
  const __m128i zero = _mm_setzero_si128();
  // Each 32-bit lane holds 256 - wx in its low half and wx in its high half, matching the a, b
  // channel pairs interleaved below, so one madd yields a (256 - wx) + b wx per channel.
  const __m128i wxx = _mm_set1_epi32(((256 - wx) & 0xFFFF) | (wx << 16));
  auto row = [&](TColor32 a, TColor32 b) {
    const __m128i two = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))), zero);
    return _mm_cvtepi32_ps(_mm_madd_epi16(_mm_unpacklo_epi16(two, _mm_srli_si128(two, 8)), wxx));
  };
  const __m128 top = row(p00, p10), bot = row(p01, p11);
  const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(top, _mm_set1_ps(static_cast<float>(256 - wy))),
                                           _mm_mul_ps(bot, _mm_set1_ps(static_cast<float>(wy)))),
                                _mm_set1_ps(32768.0f));
  // Scaling by a power of two is exact and truncation then acts as the shift. Channels 0 and 255
  // with wx = 128, wy = 0 give 32640 * 256 + 32768 = 8388608, which becomes 128.
  const __m128i c = _mm_cvttps_epi32(_mm_mul_ps(sum, _mm_set1_ps(1.0f / 65536.0f)));
  const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(c, c), zero);
  return static_cast<TColor32>(_mm_cvtsi128_si32(packed));
}

}  // namespace

void Transform(TBitmap32& dst, const TBitmap32& src, const TTransformation& t) {
  Transform(dst, src, t, dst.BoundsRect());
}

// Filter, draw mode and master alpha are taken from src. dst must be a different bitmap, as rows
// are written while later ones still sample src.
void Transform(TBitmap32& dst, const TBitmap32& src, const TTransformation& t, const TRect& clip) {
  if (src.Empty() || dst.Empty()) return;
  if (auto* p = dynamic_cast<const TProjectiveTransformation*>(&t)) {
    double u, v;
    p->ReverseTransform(0, 0, u, v);  // prepares the matrices
  }
  const TFloatRect sr = t.SrcRect;
  const TFloatRect b = t.GetTransformedBounds();
  // Rounds outwards so that partly covered edge pixels are tried too: 2.3 to 7.1 scans pixels 2 to
  // 7. The test on u and v below drops those whose centre falls outside.
  TRect area{static_cast<int>(std::floor(b.Left)), static_cast<int>(std::floor(b.Top)),
             static_cast<int>(std::ceil(b.Right)), static_cast<int>(std::ceil(b.Bottom))};
  area = IntersectRect(IntersectRect(area, clip), dst.BoundsRect());
  if (area.IsEmpty()) return;
  // Sampling stays inside both SrcRect and the bitmap.
  const double sl = std::max<double>(sr.Left, 0), st = std::max<double>(sr.Top, 0);
  const double srr = std::min<double>(sr.Right, src.Width()), sb = std::min<double>(sr.Bottom, src.Height());
  if (srr <= sl || sb <= st) return;
  // First and last pixel indices that sampling may use: a range of 0 to 4 gives 0 and 3, and 2.5
  // to 6.5 gives 3 and 6.
  const int ixl = static_cast<int>(std::ceil(sl)), iyt = static_cast<int>(std::ceil(st));
  const int ixr = static_cast<int>(std::ceil(srr)) - 1, iyb = static_cast<int>(std::ceil(sb)) - 1;
  // Every filter other than these two is drawn bilinearly.
  const bool nearest = src.StretchFilter == TStretchFilter::sfNearest || src.StretchFilter == TStretchFilter::sfDraft;
  const TDrawMode mode = src.DrawMode;
  const uint32_t master = src.MasterAlpha;
  const int n = area.Width();
  rtl::TProgressCounter progress(area.Height(), static_cast<int64_t>(n) * area.Height());
  rtl::ParallelFor(area.Height(), static_cast<int64_t>(n) * area.Height(), [&](int first, int last) {
    // The buffers belong to one call of the lambda, so calls running at once do not share them;
    // they are reused from row to row.
    std::vector<TColor32> line(static_cast<size_t>(n));
    std::vector<uint8_t> hit(static_cast<size_t>(n));
    std::vector<double> us(static_cast<size_t>(n)), vs(static_cast<size_t>(n));
    for (int y = area.Top + first; y < area.Top + last; ++y, progress.Add()) {
      t.ReverseTransformRow(area.Left, y, n, us.data(), vs.data(), hit.data());
      for (int i = 0; i < n; ++i) {
        if (!hit[i]) continue;
        const double u = us[i], v = vs[i];
        // The right and bottom edges are exclusive, so a point exactly on srr or sb counts as a
        // miss.
        if (u < sl || u >= srr || v < st || v >= sb) {
          hit[i] = 0;
          continue;
        }
        hit[i] = 1;
        if (nearest) {
          int ix = std::clamp(static_cast<int>(std::floor(u)), ixl, ixr);
          int iy = std::clamp(static_cast<int>(std::floor(v)), iyt, iyb);
          line[i] = src.Pixel(ix, iy);
        } else {
          // Pixel k has its centre at k + 0.5, hence the shift. u = 3.5 gives x0 = 3 and weight 0,
          // pixel 3 alone; u = 3.0 gives x0 = 2 and weight 128, an even mix of pixels 2 and 3.
          // Rounding can bring a weight to 256, which takes the second pixel entirely.
          const double fx = u - 0.5, fy = v - 0.5;
          const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
          const int wx = static_cast<int>((fx - x0) * 256 + 0.5), wy = static_cast<int>((fy - y0) * 256 + 0.5);
          // Neighbours past the edge repeat the edge pixel: with ixl = 0, u = 0.2 gives x0 = -1,
          // and both xa and xb become 0.
          const int xa = std::clamp(x0, ixl, ixr), xb = std::clamp(x0 + 1, ixl, ixr);
          const int ya = std::clamp(y0, iyt, iyb), yb = std::clamp(y0 + 1, iyt, iyb);
          line[i] = Bilinear(src.Pixel(xa, ya), src.Pixel(xb, ya), src.Pixel(xa, yb), src.Pixel(xb, yb), wx, wy);
        }
      }
      TColor32* d = dst.ScanLine(y) + area.Left;
      for (int i = 0; i < n; ++i) {
        if (!hit[i]) continue;
        // Gathers a run of hits so that stale entries of line between runs are never combined. For
        // hits 0 1 1 1 0 the run starts at 1, j stops at 4 and three pixels are combined.
        int j = i;
        while (j < n && hit[j]) ++j;
        CombineLine(line.data() + i, d + i, j - i, mode, master, src.OuterColor);
        // The loop's own increment then moves on to j, the first pixel after the run.
        i = j - 1;
      }
    }
  });
  // Called once, after the rows are done; the early returns above skip it because they have
  // written nothing.
  dst.Changed();
}

}  // namespace g32
