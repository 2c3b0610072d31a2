/*
 * Computes frame and mat pixels one at a time from their coordinates, with no state kept between
 * them. RectFrame gets a pixel's edge from NearestEdge and passes depth and position to
 * MouldingColour, which lights the height profile and hands a filled SurfacePoint to the
 * moulding's material. EdgeTile takes the same path with the side fixed to the top; MatPixel works
 * alone.
 */
#include "data/FrameArt.h"

#include <algorithm>
#include <cmath>

namespace datagen {

// Ties go to the lower side number because the comparison is strict: pixel (0, 0) lies 0.5 from
// both top and left, so it counts as top, with seam 0.
EdgePoint NearestEdge(int x, int y, int w, int h) {
  const float px = x + 0.5f, py = y + 0.5f;
  const float d[4] = {py, w - px, h - py, px};
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (d[i] < d[best]) best = i;
  float second = 1e30f;
  for (int i = 0; i < 4; ++i)
    if (i != best) second = std::min(second, d[i]);
  EdgePoint e;
  e.side = best;
  e.depth = d[best];
  e.along = (best == 0 || best == 2) ? px : py;
  e.seam = second - d[best];
  return e;
}

Rgb MouldingColour(const Moulding& m, float depth, float along, int side, float width) {
  const float t = depth / width, a = along / width;
  // Half a pixel in band widths. At pixel centres the differences below therefore stay within t =
  // 0 to 1 and never sample beyond the profile.
  const float e = 0.5f / width;
  const float ht = (m.height(t + e, a) - m.height(t - e, a)) / (2 * e);
  const float ha = (m.height(t, a + e) - m.height(t, a - e)) / (2 * e);
  // Inward and along directions of each side.
  static const float ux[4] = {0, -1, 0, 1}, uy[4] = {1, 0, -1, 0};
  static const float vx[4] = {1, 0, 1, 0}, vy[4] = {0, 1, 0, 1};
  const float gx = ht * ux[side] + ha * vx[side], gy = ht * uy[side] + ha * vy[side];
  float nx = -gx, ny = -gy, nz = 1.f;
  const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= nl;
  ny /= nl;
  nz /= nl;
  // Light from the top left, somewhat above.
  const float lx = -0.55f, ly = -0.75f, lz = 1.0f;
  const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  const float dot = (nx * lx + ny * ly + nz * lz) / ll;
  SurfacePoint p;
  p.t = t;
  p.depth = depth;
  p.along = along;
  p.side = side;
  p.width = width;
  // Scaled so that a flat surface gets 0.75, the point where Metal shows its pure mid colour; a
  // slope facing the light squarely gets about 1.02.
  p.diffuse = std::clamp(std::max(0.f, dot) / (lz / ll) * 0.75f, 0.f, 1.2f);
  float hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.f;
  const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const float sd = std::max(0.f, (nx * hx + ny * hy + nz * hz) / hl);
  p.specular = std::pow(sd, m.shininess);
  return m.material(p);
}

g32::TBitmap32 RectFrame(int w, int h, int band, const Moulding& m, const std::function<Rgb(int, int)>& inner) {
  return MakePicture(w, h, [&](int x, int y) {
    const EdgePoint e = NearestEdge(x, y, w, h);
    if (e.depth >= band) return inner(x, y);
    Rgb c = MouldingColour(m, e.depth, e.along, e.side, static_cast<float>(band));
    // The joint of the mitre: a faint dark line along the diagonal.
    if (e.seam < 1.2f) c = c * (0.72f + 0.23f * e.seam);
    return c;
  });
}

// For a seamless tile, a height that varies along the side must repeat too, every 1.0 in a.
g32::TBitmap32 EdgeTile(int size, const Moulding& m) {
  return MakePicture(size, size, [&](int x, int y) {
    return MouldingColour(m, y + 0.5f, x + 0.5f, 0, static_cast<float>(size));
  });
}

// Cross-fades the noise at x with the noise one period back. At x = 0 only the first counts, near
// the period only the second, and both then read the noise at 0, so the ends join. The period must
// be above 0.
float PeriodicFbm(const Noise& n, float x, float y, float period, float scale, int octaves) {
  x = std::fmod(x, period);
  if (x < 0) x += period;
  const float w = x / period;
  const float a = n.Fbm(x * scale, y * scale, octaves), b = n.Fbm((x - period) * scale, y * scale, octaves);
  return a * (1 - w) + b * w;
}

Rgb MatPixel(int x, int y, int wx0, int wy0, int wx1, int wy1, int bevel, Rgb colour, Rgb window, uint64_t seed) {
  const float px = x + 0.5f, py = y + 0.5f;
  // Signed distances beyond each window side; all negative means inside. Pixel centres lie at
  // halves, so a bevel of 4 takes 0.5 to 3.5, four pixels.
  const float out[4] = {wy0 - py, px - wx1, py - wy1, wx0 - px};  // top, right, bottom, left
  int face = 0;
  for (int i = 1; i < 4; ++i)
    if (out[i] > out[face]) face = i;
  if (out[face] < 0) return window;
  if (out[face] <= bevel) {
    // The cut edge shows the board's white core, lit from the top left.
    static const float light[4] = {1.0f, 0.80f, 0.76f, 0.93f};
    const Rgb core = Rgb8(248, 246, 238);
    return core * light[face];
  }
  const float grain = Hash01(seed, x, y) * 0.04f + Hash01(seed + 1, x / 3, y / 3) * 0.03f;
  return colour * (0.965f + grain);
}

Rgb ClampRgb(Rgb c, float lo, float hi) {
  return {std::clamp(c.r, lo, hi), std::clamp(c.g, lo, hi), std::clamp(c.b, lo, hi)};
}

Rgb WoodGrain(const SurfacePoint& p, const Noise& n, Rgb light, Rgb dark, float ringScale, float period) {
  const float off = p.side * 57.f;
  auto fbm = [&](float sx, float sy, float y, int oct) {
    // PeriodicFbm multiplies y by sx as well, so dividing by sx here leaves y * sy.
    if (period > 0) return PeriodicFbm(n, p.along, y * sy / sx + off, period, sx, oct);
    return n.Fbm(p.along * sx + off, y * sy, oct);
  };
  const float wobble = fbm(0.006f, 0.04f, p.depth, 3) * 5.f;
  const float rings = 0.5f + 0.5f * std::sin(p.depth * ringScale + wobble + off);
  const float fine = fbm(0.05f, 0.9f, p.depth, 2);
  float along = p.along;
  if (period > 0) along = std::fmod(along, period);
  // Uses the wrapped position, so the pore cells, 4 pixels long and one pixel row deep, repeat
  // with the period.
  const float pores = Hash01(0x3d1 + p.side, static_cast<int>(along / 4), static_cast<int>(p.depth * 2)) * 0.08f;
  Rgb base = MixRgb(dark, light, Clamp01(0.3f + 0.45f * rings + 0.2f * fine - pores));
  return base * p.diffuse + Rgb{1, 0.95f, 0.85f} * (0.22f * p.specular);
}

Rgb Metal(const SurfacePoint& p, Rgb shadow, Rgb mid, Rgb highlight) {
  const float k = p.diffuse;
  Rgb c = k < 0.75f ? MixRgb(shadow, mid, k / 0.75f) : MixRgb(mid, highlight, std::min(1.f, (k - 0.75f) / 0.35f));
  return c + Rgb{1, 1, 1} * (0.55f * p.specular);
}

}  // namespace datagen
