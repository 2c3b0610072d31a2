/*
 * Computes gradients and tilings and writes them into bitmaps the caller supplies. Linear
 * gradients are worked out per row or column in 24-bit bitmaps, which GradientByKind then assigns
 * to its 32-bit target. Styled gradients go through TGradient: its public fields are set first,
 * Pattern samples GradientPosition for each pixel, and the result is stretched over the target.
 * Both the file and the scaled tiling end in TileBitmap. The TMainForm methods only forward to
 * these functions.
 */
#include "decor/Fills.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "app/MainWindow.h"
#include "platform/rtl/Parallel.h"
#include "platform/vcl/Picture.h"

using g32::TBitmap32;

namespace fills {

namespace {

// Plain ints rather than bytes, because Difference stores signed values here: 10 - 200 is -190.
struct Channels {
  int r, g, b;
};
// The bytes of a colour value as stored (no system-colour translation).
Channels BytesOf(rtl::TColor c) {
  const auto u = static_cast<uint32_t>(c);
  return {static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF)};
}

// The blue, green, red bytes at step i of n from c1 towards c2.
std::array<uint8_t, 3> GradientStep(const Channels& c1, const Channels& d, int i, int n) {
  // d is start minus end, so subtracting a share of it moves towards the end colour. From 200 to
  // 100 in n = 4 steps, d is 100 and the values are 200, 175, 150, 125. With 0 <= i < n the result
  // stays between the two colours and fits a byte. The order blue, green, red is that of a 24-bit
  // row.
  const long double q = static_cast<long double>(i) / static_cast<long double>(n);
  return {static_cast<uint8_t>(c1.b - rtl::Round(q * d.b)), static_cast<uint8_t>(c1.g - rtl::Round(q * d.g)),
          static_cast<uint8_t>(c1.r - rtl::Round(q * d.r))};
}

Channels Difference(const Channels& a, const Channels& b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }

}  // namespace

void GradientDown(rtl::TColor c1, rtl::TColor c2, vcl::TBitmap& target) {
  const Channels a = BytesOf(c1), d = Difference(a, BytesOf(c2));
  // Must come before ScanLine is used: the loop writes three bytes per pixel.
  target.SetPixelFormat(vcl::TPixelFormat::pf24bit);
  const int w = target.Width(), h = target.Height();
  rtl::ParallelFor(h, static_cast<int64_t>(w) * h, [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      const std::array<uint8_t, 3> px = GradientStep(a, d, y, h);
      uint8_t* row = target.ScanLine(y);
      for (int x = 0; x < w; ++x, row += 3) std::memcpy(row, px.data(), 3);
    }
  });
}

void GradientRight(rtl::TColor c1, rtl::TColor c2, vcl::TBitmap& target) {
  const Channels a = BytesOf(c1), d = Difference(a, BytesOf(c2));
  target.SetPixelFormat(vcl::TPixelFormat::pf24bit);
  const int w = target.Width(), h = target.Height();
  // Without a row ScanLine(0) would have nothing to return, and the count h - 1 below would be
  // negative.
  if (w == 0 || h == 0) return;
  // Every row is the same: the first is computed, the others copy it.
  uint8_t* first = target.ScanLine(0);
  for (int x = 0; x < w; ++x) std::memcpy(first + 3 * x, GradientStep(a, d, x, w).data(), 3);
  // The count runs over the h - 1 remaining rows, hence the + 1: for h = 4, indices 0..2 become
  // rows 1..3. Row 0 must be complete before this starts, as every band copies from it.
  rtl::ParallelFor(h - 1, static_cast<int64_t>(w) * h, [&](int from, int to) {
    for (int y = from + 1; y < to + 1; ++y) std::memcpy(target.ScanLine(y), first, static_cast<size_t>(w) * 3);
  });
}

void GradientByKind(TBitmap32& target, int kind, rtl::TColor first, rtl::TColor second) {
  if (kind != 0 && kind != 1) return;
  vcl::TBitmap work(target.Width(), target.Height());
  if (kind == 0)
    GradientRight(second, first, work);
  else
    GradientDown(first, second, work);
  target.Assign(work);
}

void TileBitmap(const TBitmap32& tile, TBitmap32& target) {
  const int tw = tile.Width(), th = tile.Height();
  if (tw <= 0 || th <= 0) return;
  const int w = target.Width(), h = target.Height();
  // One change report for the whole tiling, not one per tile.
  target.BeginUpdate();
  // The <= adds the partly covered last tile: with w = 100 and tw = 30, a runs 0..3 and the tile
  // at 90 shows 10 pixels. When w is 90 the tile at 90 lies wholly outside.
  for (int a = 0; a <= w / tw; ++a)
    for (int b = 0; b <= h / th; ++b) target.Draw(a * tw, b * th, tile);
  target.EndUpdate();
  target.Changed();
}

bool TilePatternFile(const QString& fileName, TBitmap32& target) {
  if (!vcl::IsRegularFile(fileName)) return false;
  TBitmap32 tile;
  vcl::LoadPictureFromFile(fileName, tile);
  if (tile.Empty()) return false;
  TileBitmap(tile, target);
  return true;
}

void TileScaledBitmap(const TBitmap32& source, int tileWidth, TBitmap32& target) {
  if (source.Empty()) return;
  TBitmap32 picture;
  picture.Assign(source);
  picture.StretchFilter = g32::TStretchFilter::sfLinear;
  const int tw = std::max(1, tileWidth);
  const long double ratio = static_cast<long double>(picture.Height()) / picture.Width();
  // A 200 x 100 picture at tileWidth 50 gives 0.5 * 50 = 25. A 1000 x 3 picture at width 100 would
  // round 0.3 to 0, and TileBitmap draws nothing for such a tile, hence the minimum of 1.
  const int th = std::max(1, rtl::Round(ratio * tw));
  TBitmap32 tile(tw, th);
  tile.StretchFilter = g32::TStretchFilter::sfLinear;
  tile.Draw(tile.BoundsRect(), picture.BoundsRect(), picture);
  TileBitmap(tile, target);
}

// ---- The gradient control ----------------------------------------------------------

float GradientPosition(TGradientStyle style, float u, float v) {
  using S = TGradientStyle;
  const float au = std::fabs(2.f * u - 1.f), av = std::fabs(2.f * v - 1.f);
  // Distance from a centre point, 1 at the farthest corner.
  auto radial = [&](float cx, float cy) {
    // Distances to the farther edge on each axis, at least 0.5, so the division is never by zero.
    // For centre (0.5, 0) they are 0.5 and 1, and the corner (0, 1) gets exactly 1.
    const float fx = std::max(cx, 1.f - cx), fy = std::max(cy, 1.f - cy);
    return std::hypot(u - cx, v - cy) / std::hypot(fx, fy);
  };
  float t = 0.f;
  switch (style) {
    case S::gsCustom: t = std::fabs(u - v); break;
    case S::gsRadialC: t = radial(0.5f, 0.5f); break;
    case S::gsRadialT: t = radial(0.5f, 0.f); break;
    case S::gsRadialB: t = radial(0.5f, 1.f); break;
    case S::gsRadialL: t = radial(0.f, 0.5f); break;
    case S::gsRadialR: t = radial(1.f, 0.5f); break;
    case S::gsRadialTL: t = radial(0.f, 0.f); break;
    case S::gsRadialTR: t = radial(1.f, 0.f); break;
    case S::gsRadialBL: t = radial(0.f, 1.f); break;
    case S::gsRadialBR: t = radial(1.f, 1.f); break;
    case S::gsLinearH: t = u; break;
    case S::gsLinearV: t = v; break;
    case S::gsReflectedH: t = 1.f - au; break;
    case S::gsReflectedV: t = 1.f - av; break;
    case S::gsDiagonalLF: t = (u + v) / 2.f; break;
    case S::gsDiagonalLB: t = (1.f - u + v) / 2.f; break;
    case S::gsDiagonalRF: t = 1.f - std::fabs(u + v - 1.f); break;
    case S::gsDiagonalRB: t = 1.f - std::fabs(v - u); break;
    case S::gsArrowL: t = (u + av) / 2.f; break;
    case S::gsArrowR: t = (1.f - u + av) / 2.f; break;
    case S::gsArrowU: t = (v + au) / 2.f; break;
    case S::gsArrowD: t = (1.f - v + au) / 2.f; break;
    case S::gsDiamond: t = (au + av) / 2.f; break;
    case S::gsButterfly: t = (au - av + 1.f) / 2.f; break;
  }
  return std::clamp(t, 0.f, 1.f);
}

TGradient::TGradient(QWidget* parent) : QWidget(parent) {}

// Renders again on every call into the one member bitmap, so a returned reference shows new pixels
// after the next call.
const TBitmap32& TGradient::Pattern() {
  const Channels b = BytesOf(rtl::ColorToRGB(BeginColor)), e = BytesOf(rtl::ColorToRGB(EndColor));
  const g32::TColor32 cb = g32::Color32(b.r, b.g, b.b), ce = g32::Color32(e.r, e.g, e.b);
  if (Style == TGradientStyle::gsCustom) {
    pattern_.SetSize(2, 2);
    pattern_.SetPixel(0, 0, cb);
    pattern_.SetPixel(1, 1, cb);
    pattern_.SetPixel(1, 0, ce);
    pattern_.SetPixel(0, 1, ce);
    return pattern_;
  }
  const int n = kPatternSize;
  pattern_.SetSize(n, n);
  auto mix = [](int from, int to, float t) { return static_cast<uint8_t>(std::lround(from + (to - from) * t)); };
  rtl::ParallelFor(n, static_cast<int64_t>(n) * n, [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      g32::TColor32* row = pattern_.ScanLine(y);
      // Samples at pixel centres. In a linear style from 0 to 255 the first t is 0.5 / 256, which
      // mixes to 0.498 and rounds to 0, while the last mixes to 254.502 and rounds to 255, so both
      // end colours are reached.
      const float v = (y + 0.5f) / n;
      for (int x = 0; x < n; ++x) {
        const float t = GradientPosition(Style, (x + 0.5f) / n, v);
        row[x] = g32::Color32(mix(b.r, e.r, t), mix(b.g, e.g, t), mix(b.b, e.b, t));
      }
    }
  });
  return pattern_;
}

void TGradient::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(rect(), Pattern().AsQImage());
}

void FillGradientBackground(TBitmap32& target, TGradient& gde, int styleIndex, rtl::TColor beginColor,
                            rtl::TColor endColor) {
  // An index such as -1 or 24 must not be cast to a style that does not exist. The style and
  // colours stay set in gde after the call.
  gde.Style = styleIndex >= 0 && styleIndex < kGradientStyleCount ? static_cast<TGradientStyle>(styleIndex)
                                                                   : TGradientStyle::gsCustom;
  gde.BeginColor = beginColor;
  gde.EndColor = endColor;
  // The pattern goes through a 24-bit bitmap, as the control hands it out.
  vcl::TBitmap pattern24;
  gde.Pattern().AssignTo(pattern24);
  TBitmap32 pattern;
  pattern.Assign(pattern24);
  pattern.StretchFilter = g32::TStretchFilter::sfLinear;
  target.Draw(target.BoundsRect(), pattern.BoundsRect(), pattern);
}

}  // namespace fills

// ---- The main window's fills ---------------------------------------------------------

void TMainForm::GradientDown(rtl::TColor c1, rtl::TColor c2, vcl::TBitmap& target) {
  fills::GradientDown(c1, c2, target);
}

// Besides filling the background, this leaves its style and colours in GDE.
void TMainForm::FillGradientBackground(int gradType, rtl::TColor gc1, rtl::TColor gc2) {
  // The composition's second colour begins the gradient and its first ends it.
  fills::FillGradientBackground(Background(), *GDE, gradType, gc2, gc1);
}
