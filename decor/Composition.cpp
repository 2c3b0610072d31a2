#include "decor/Composition.h"

#include <algorithm>

#include "decor/LayerEffects.h"
#include "platform/g32/Transforms.h"

using g32::TBitmap32;
using g32::TFloatPoint;

namespace compo {

bool LayoutCorners(int layout, int w, int h, TCorners& c) {
  const long double W = w, H = h;
  // The insets that a layout takes from the other side of the picture
  // (vertical ones from the width, horizontal ones from the height) grow
  // with that side only up to twice the picture's own: a panorama or a
  // tall portrait keeps its top on top and its left on the left, most of
  // its size and the sense of the perspective, where the plain fractions
  // would squash it or make its outline cross itself. Up to 2:1 the
  // corners are the plain fractions.
  const long double Wv = std::min(W, 2 * H), Hh = std::min(H, 2 * W);
  auto p = [](long double x, long double y) { return TFloatPoint{static_cast<float>(x), static_cast<float>(y)}; };
  const float quarter = 0.25f;  // the one factor kept as a float
  switch (layout) {
    case 0:
      c = {p(0.15L * W, 0.1L * Wv), p(W - 0.15L * W, 0.1L * Wv), p(W - 0.03L * W, H - 0.1L * Wv),
           p(0.03L * W, H - 0.1L * Wv)};
      return true;
    case 1:
      c = {p(0.03L * W, 0.1L * Wv), p(W - 0.03L * W, 0.1L * Wv), p(W - 0.15L * W, H - 0.1L * Wv),
           p(0.15L * W, H - 0.1L * Wv)};
      return true;
    case 2:
      c = {p(0.03L * W, 0.03L * Wv), p(W - 0.03L * W, 0.15L * H), p(W - 0.03L * W, H - 0.03L * Wv),
           p(0.03L * W, H - 0.15L * H)};
      return true;
    case 3:
      c = {p(0.06L * W, 0.03L * Wv), p(W - 0.06L * W, 0.15L * H), p(W - 0.06L * W, H - 0.15L * H),
           p(0.06L * W, H - 0.03L * Wv)};
      return true;
    case 4:
      c = {p(0.06L * W, 0.15L * H), p(W - 0.06L * W, 0.03L * Wv), p(W - 0.06L * W, H - 0.15L * H),
           p(0.06L * W, H - 0.03L * Wv)};
      return true;
    case 5:
      c = {p(0.2L * W, 0.15L * H), p(W - 0.2L * W, 0), p(W, H), p(0, H - 0.15L * H)};
      return true;
    case 6:
      c = {p(quarter * W, 0.15L * H), p(W, 0), p(W, H), p(quarter * W, H - 0.15L * H)};
      return true;
    case 7:
      c = {p(0.02L * Hh, 0.02L * H), p(W - 0.02L * Hh, 0.1L * H), p(W - 0.3L * W, H - 0.02L * H),
           p(0.15L * W, H - 0.25L * H)};
      return true;
    default:
      return false;
  }
}

void RoundCorners(TBitmap32& picture, const TBitmap32& mask) {
  TBitmap32 m;
  m.Assign(mask);
  m.StretchFilter = g32::TStretchFilter::sfNearest;
  layerfx::ApplyMaskPicture(picture, m, false);
}

TBitmap32 Bend(TBitmap32& s, const TCorners& c) {
  const int w = s.Width(), h = s.Height();
  TBitmap32 d(w, h);
  d.Clear(0x00FFFFFFu);
  if (s.Empty()) return d;
  s.DrawMode = g32::TDrawMode::dmBlend;
  auto clear = [](g32::TColor32& px) { px &= 0x00FFFFFFu; };
  for (int x = 0; x < w; ++x) {
    clear(s.ScanLine(0)[x]);
    clear(s.ScanLine(h - 1)[x]);
  }
  for (int y = 0; y < h; ++y) {
    clear(s.ScanLine(y)[0]);
    clear(s.ScanLine(y)[w - 1]);
  }
  s.Changed();
  s.StretchFilter = g32::TStretchFilter::sfLinear;
  g32::TProjectiveTransformation t;
  t.SrcRect = g32::TFloatRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  t.X0 = c[0].X;
  t.Y0 = c[0].Y;
  t.X1 = c[1].X;
  t.Y1 = c[1].Y;
  t.X2 = c[2].X;
  t.Y2 = c[2].Y;
  t.X3 = c[3].X;
  t.Y3 = c[3].Y;
  // Nothing lies under the bent picture yet: its samples go into the
  // cleared bitmap as they are, partly transparent edges and rounded
  // corners included, and blend with the background only when the layer is
  // flattened (blending them onto the transparent white here would turn
  // every edge pixel into an opaque light fringe).
  s.DrawMode = g32::TDrawMode::dmOpaque;
  g32::Transform(d, s, t);
  s.DrawMode = g32::TDrawMode::dmBlend;
  return d;
}

}  // namespace compo
