/*
 * Computes the sizes of borders, frames and shadows and draws them into TBitmap32 pictures. The
 * size functions are separate from the drawing, so a caller can measure a result before any bitmap
 * is made. For a tile frame, ArtisticFrameLayout fixes the numbers, FrameWithTiles has
 * BuildTileFramePicture fill a frame at the tile's resolution and stretches it onto the result,
 * and AddFrameShadow can then put a shadow behind that. How a bitmap lands on another depends on
 * the source's draw mode, master alpha and filter, so these are set before each Draw that relies
 * on them.
 */
#include "decor/DecorEngine.h"

#include <algorithm>

#include "effects/RasterFx.h"
#include "platform/g32/Filters.h"
#include "platform/g32/Geometry.h"
#include "platform/g32/RaiseRect.h"
#include "platform/rtl/Parallel.h"
#include "platform/rtl/Progress.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"

using namespace g32;

namespace decor {

// ---- Button bevel -------------------------------------------------------------

namespace {
int BevelRings(int width, int widthPercent) {
  return rtl::Round(static_cast<long double>(width) / 100 * widthPercent);
}
}  // namespace

// width is a divisor and must not be 0; DrawButtonBevel returns on an empty picture before it gets
// here. With width 800, 2 percent and depth 50 there are 16 rings and f is 3, so ring 0 gets 48
// and ring 15 gets 3. With the inner outline ring 8 gets 0 and ring 15 gets -42: the inner half
// changes sign and looks sunken.
int BevelRingContrast(int width, int widthPercent, int depth, bool innerOutline, int ring) {
  const int n = BevelRings(width, widthPercent);
  const int k = innerOutline ? 2 : 1;
  const long double f = (2400.0L / width) * (static_cast<long double>(depth) / 50);
  return rtl::Round(static_cast<long double>(n - k * ring) * f);
}

void DrawButtonBevel(TBitmap32& picture, int widthPercent, int depth, bool innerOutline) {
  const int w = picture.Width(), h = picture.Height();
  if (picture.Empty()) return;
  const int n = BevelRings(w, widthPercent);
  for (int b = 0; b < n; ++b)
    RaiseRectTS(picture, b, b, w - b, h - b, BevelRingContrast(w, widthPercent, depth, innerOutline, b));
}

// ---- Simple border -------------------------------------------------------------

// The integer products are taken in 64 bits: a percentage of a very wide
// picture does not fit in an int.
TBorderMargins SimpleBorderMargins(int width, int sidePercent, int topPercent) {
  return {rtl::Round(static_cast<long double>(int64_t(sidePercent) * width) / 100),
          rtl::Round(static_cast<long double>(int64_t(topPercent) * width) / 100)};
}

int InnerOutlineWidth(int sideMargin, int outlinePercent) {
  return rtl::Round(static_cast<long double>(int64_t(outlinePercent) * sideMargin) / 100);
}

// Divides before multiplying, unlike InnerOutlineWidth. A percentage such as 10 has no exact
// binary fraction, so a product at a half (25 * 0.1 against 250 / 100) can round differently, and
// the two formulas are not interchangeable.
int OuterOutlineWidth(int sideMargin, int outlinePercent) {
  return rtl::Round(sideMargin * (static_cast<long double>(outlinePercent) / 100));
}

// ---- Orientation ----------------------------------------------------------------

bool FrameNeedsTurn(int wf, int hf, int w, int h) {
  // A 400 x 300 frame (1.33) with a 300 x 400 picture (0.75) needs the turn. The comparisons
  // include 1, so a square on either side gives true as well. Both heights are divisors.
  const long double rf = static_cast<long double>(wf) / hf;
  const long double rp = static_cast<long double>(w) / h;
  return (rf >= 1 && rp <= 1) || (rf <= 1 && rp >= 1);
}

// ---- Frame pictures ------------------------------------------------------------

void ApplyFrameMaskTo(TBitmap32& frame, TBitmap32& mask) {
  // The alpha written at the end shows only when the frame is later drawn blended.
  frame.DrawMode = TDrawMode::dmBlend;
  InvertRGB(mask, mask);
  TBitmap32 t(frame.Width(), frame.Height());
  const TStretchFilter filter = mask.StretchFilter;
  const TDrawMode mode = mask.DrawMode;
  // The mask must be copied as it is: blending would mix its own alpha into the intensities read
  // below. Its draw mode is put back afterwards, but its colours stay inverted, so a second call
  // with the same mask would turn the windows into frame.
  mask.DrawMode = TDrawMode::dmOpaque;
  t.Draw(t.BoundsRect(), mask.BoundsRect(), mask);
  mask.StretchFilter = filter;
  mask.DrawMode = mode;
  IntensityToAlpha(frame, t);
}

void MakeMaskCanvas(int frameWidth, int frameHeight, const TBitmap32& maskPicture, int x0, int y0,
                    TBitmap32& canvas) {
  canvas.SetSize(frameWidth, frameHeight);
  canvas.Clear(clBlack32);
  canvas.DrawMode = TDrawMode::dmOpaque;
  TBitmap32 m;
  // Works on a copy because the mode and master alpha are changed and maskPicture is const. Canvas
  // that the mask does not cover stays black, which ApplyFrameMaskTo turns into opaque frame.
  m.Assign(maskPicture);
  m.DrawMode = TDrawMode::dmOpaque;
  m.MasterAlpha = 255;
  canvas.Draw(x0, y0, m);
}

int WhiteMarginWidth(int width, int percent) {
  return rtl::Round(static_cast<long double>(int64_t(percent) * width) / 100);
}

// The margin comes from the width alone but goes on all four sides: 5 percent of a 1000 x 600
// picture gives 1100 x 700.
void AddWhiteMargin(TBitmap32& picture, int percent) {
  const int w = picture.Width(), h = picture.Height();
  const int a = WhiteMarginWidth(w, percent);
  // The pixels are saved first, because the resizing and Clear below destroy them in picture.
  TBitmap32 copy;
  copy.Assign(picture);
  copy.DrawMode = TDrawMode::dmOpaque;
  copy.MasterAlpha = 255;
  picture.SetSize(w + 2 * a, h + 2 * a);
  picture.Clear(clWhite32);
  picture.Draw(a, a, copy);
}

// ---- Tile frames ---------------------------------------------------------------

void MakeTileSquare(TBitmap32& tile) {
  // The width decides, so a 300 x 100 tile becomes 300 x 300. The filter and draw mode are set on
  // the copy, and the tile keeps its own.
  if (tile.Width() == tile.Height() || tile.Empty()) return;
  TBitmap32 src;
  src.Assign(tile);
  src.StretchFilter = TStretchFilter::sfLinear;
  src.DrawMode = TDrawMode::dmOpaque;
  tile.SetSize(src.Width(), src.Width());
  tile.Draw(tile.BoundsRect(), src.BoundsRect(), src);
}

namespace {

// n copies of a tile side by side (across) or stacked (down).
TBitmap32 Strip(const TBitmap32& tile, int n, bool across) {
  // The tile must be square, since its width is used for both directions. With n = 0 the strip is
  // empty and StretchBand skips it.
  const int t = tile.Width();
  TBitmap32 s(across ? n * t : t, across ? t : n * t);
  for (int i = 0; i < n; ++i) s.Draw(across ? i * t : 0, across ? 0 : i * t, tile);
  return s;
}

// The strip squeezed into a band of the frame: nearest-neighbour, copied.
void StretchBand(TBitmap32& frame, const TRect& band, const TBitmap32& strip) {
  // The band is empty when the frame is exactly two tiles long in that direction and the corners
  // meet.
  if (band.IsEmpty() || strip.Empty()) return;
  frame.Draw(band, strip.BoundsRect(), strip);
}

// The corner square at (cx, cy) takes the tile's pixel (u, v) wherever
// `take(u, v)` holds.
template <typename Take>
void Corner(TBitmap32& frame, int cx, int cy, const TBitmap32& tile, Take take) {
  const int t = tile.Width();
  for (int v = 0; v < t; ++v)
    for (int u = 0; u < t; ++u)
      if (take(u, v)) frame.SetPixelS(cx + u, cy + v, tile.Pixel(u, v));
}

}  // namespace

void BuildTileFramePicture(const TBitmap32& source, TBitmap32& frame) {
  TBitmap32 top;
  top.Assign(source);
  top.DrawMode = TDrawMode::dmOpaque;
  top.MasterAlpha = 255;
  top.StretchFilter = TStretchFilter::sfNearest;
  MakeTileSquare(top);
  top.StretchFilter = TStretchFilter::sfNearest;
  const int t = top.Width();
  if (t == 0) return;
  const int fw = frame.Width(), fh = frame.Height();
  const int gx = fw - 2 * t, gy = fh - 2 * t;
  // With t = 100 and a frame 1040 wide, gx is 840 and n is 10: a strip 1000 wide is squeezed into
  // 840 pixels, so whole tiles fill the band and none is cut off.
  const int n = rtl::Round(static_cast<long double>(fw) / t);
  const int m = rtl::Round(static_cast<long double>(fh) / t);
  const int right = fw - t, bottom = fh - t;  // the corner squares' far corners

  // 1. The top band.
  StretchBand(frame, TRect{t, 0, t + gx, t}, Strip(top, n, true));
  // 2. to 5. The mirrored tile: the first halves of the bottom corners, the bottom band.
  TBitmap32 r1;
  r1.Assign(top);
  FlipVertical(r1);
  Corner(frame, right, bottom, r1, [](int u, int v) { return u <= v; });
  Corner(frame, 0, bottom, r1, [t](int u, int v) { return u >= t - 1 - v; });
  StretchBand(frame, TRect{t, t + gy, t + gx, 2 * t + gy}, Strip(r1, n, true));
  // 6. to 9. The right-hand tile: the right band, the top-right corner
  // (whose anti-diagonal goes to the top tile), the bottom-right corner's
  // second half (whose diagonal goes to the right-hand tile).
  TBitmap32 r2;
  r2.Assign(top);
  // The tile's top row is the outer edge of the frame. A clockwise turn brings it to the right,
  // and the counter-clockwise turn below brings it to the left.
  Rotate(r2, TTurn::Clockwise);
  StretchBand(frame, TRect{t + gx, t, 2 * t + gx, t + gy}, Strip(r2, m, false));
  Corner(frame, right, 0, r2, [t](int u, int v) { return u >= t - 1 - v; });
  Corner(frame, right, 0, top, [t](int u, int v) { return u <= t - 1 - v; });
  Corner(frame, right, bottom, r2, [](int u, int v) { return u >= v; });
  // 10. to 14. The left-hand tile: the left band, the top-left corner's
  // first half, the bottom-left corner's second half; then the top-left
  // corner's second half with the top tile.
  TBitmap32 r3;
  r3.Assign(top);
  Rotate(r3, TTurn::CounterClockwise);
  StretchBand(frame, TRect{0, t, t, t + gy}, Strip(r3, m, false));
  Corner(frame, 0, 0, r3, [](int u, int v) { return u <= v; });
  Corner(frame, 0, bottom, r3, [t](int u, int v) { return u <= t - 1 - v; });
  Corner(frame, 0, 0, top, [](int u, int v) { return u >= v; });
  frame.Changed();
}

bool ArtisticFrameLayout(int w, int h, int t, int percent, bool keepProportions, TArtFrameLayout& out) {
  out = TArtFrameLayout{};
  if (w <= 0 || h <= 0 || t <= 0) return false;
  // The band width on the picture. With w = 800, h = 600, t = 100 and 10 percent, p is 80 and lt /
  // p is 1.25 tile pixels per picture pixel; free proportions then give a 960 x 760 result and a
  // 1200 x 950 frame.
  int p = rtl::Round(static_cast<long double>(percent) / 100 * w);
  if (p == 0) return false;
  const long double lt = t;
  if (!keepProportions) {
    out.p = out.r = p;
    out.frameWidth = rtl::Round(lt / p * (w + 2 * p));
    out.frameHeight = rtl::Round(lt / p * (h + 2 * p));
    out.outWidth = w + 2 * p;
    out.outHeight = h + 2 * p;
    out.pictureX = out.pictureY = p;
    return true;
  }
  // Kept proportions make the bands differ so that the framed size has the picture's shape. For
  // 800 x 600 and p = 80, r is 60, and 960 x 720 is again 4 : 3 before the 2 pixels are taken off
  // the width.
  const long double ratio = static_cast<long double>(w) / h;
  int r = rtl::Round(p / ratio);
  // An upright picture gets a narrower side band, and r is worked out again from it. For 600 x 900
  // and 10 percent, p goes from 60 to 46 and r becomes 69. The scale is taken from r here and from
  // p below, in each case the band that is at least as wide as the other.
  if (w < h) {
    p = rtl::Round(p / 1.3L);
    r = rtl::Round(p / ratio);
    // r is a divisor in the next lines. out still holds its defaults at this return.
    if (r == 0) return false;
    out.frameWidth = rtl::Round(lt / r * (w + 2 * p));
    out.frameHeight = rtl::Round(lt / r * (h + 2 * r));
    out.outWidth = w + 2 * p;
  } else {
    out.frameWidth = rtl::Round(lt / p * (w + 2 * p));
    out.frameHeight = rtl::Round(lt / p * (h + 2 * r));
    out.outWidth = w + 2 * p - 2;
  }
  out.p = p;
  out.r = r;
  out.outHeight = h + 2 * r;
  // The picture starts one pixel under the left band. In the 800 x 600 example it covers 79 to 879
  // of 958, leaving 79 on the right as well.
  out.pictureX = p - 1;
  out.pictureY = r;
  out.frameOver = true;
  return true;
}

// layout must come from an ArtisticFrameLayout call that returned true for this picture and the
// tile's width; otherwise the sizes are 0 or do not match the bands.
void FrameWithTiles(const TBitmap32& picture, const TBitmap32& tile, const TArtFrameLayout& layout,
                    TStretchFilter frameFilter, TBitmap32& out) {
  TBitmap32 frame(layout.frameWidth, layout.frameHeight);
  frame.DrawMode = layout.frameOver ? TDrawMode::dmBlend : TDrawMode::dmOpaque;
  BuildTileFramePicture(tile, frame);
  frame.StretchFilter = frameFilter;
  out.SetSize(layout.outWidth, layout.outHeight);
  // The order follows the frame's draw mode. A blended frame goes over the picture, while an
  // opaque one also covers the middle, so the picture has to be drawn after it.
  if (layout.frameOver) {
    out.Draw(layout.pictureX, layout.pictureY, picture);
    out.Draw(out.BoundsRect(), frame.BoundsRect(), frame);
  } else {
    out.Draw(out.BoundsRect(), frame.BoundsRect(), frame);
    out.Draw(layout.pictureX, layout.pictureY, picture);
  }
}

int FrameShadowGrowth(int width, int distance) {
  return rtl::Round(width * (static_cast<long double>(distance) / 100));
}

void AddFrameShadow(const TBitmap32& framed, int distance, int blurPasses, uint32_t backgroundColor, TBitmap32& out) {
  const int wo = framed.Width(), ho = framed.Height();
  const long double s = static_cast<long double>(distance) / 100;
  const int grow = FrameShadowGrowth(wo, distance);
  out.SetSize(wo + grow, ho + grow);
  out.Clear(backgroundColor | 0xFF000000u);
  // With a width of 1000 and distance 10, grow is 100 and k is 60: the black rectangle ends at
  // 1060 of 1100, which leaves 40 pixels for the blur to fade out.
  const int k = rtl::Round((s - s / 2.5L) * wo);
  out.FillRectS(k, k, k + wo, k + ho, clBlack32);
  // The blur works on a vcl::TBitmap, hence the way there and back. It has to come before framed
  // is drawn, or the picture would be blurred too.
  vcl::TBitmap work;
  out.AssignTo(work);
  fx::FxBlurPasses(work, blurPasses);
  out.Assign(work);
  // In the same example j is 33, so the picture ends at 1033 and 27 pixels of the black rectangle
  // extend beyond it on the right and at the bottom.
  const int j = rtl::Round((s - s / 1.5L) * wo);
  out.Draw(j, j, framed);
}

// ---- Ornament border and relief outline ----------------------------------------

void DrawReliefRings(TBitmap32& bitmap, int a) {
  const int w = bitmap.Width(), h = bitmap.Height();
  rtl::TProgressCounter progress(a, static_cast<int64_t>(w) * h);
  // For a = 5 the contrasts run 5, 3, 1, -1, -3, so the sign changes halfway through the rings.
  for (int k = 0; k < a; ++k, progress.Add()) RaiseRectTS(bitmap, k, k, w - k, h - k, a - 2 * k);
}

// The copy keeps the bitmap's draw mode, so in a blended bitmap the frame colour shows through
// transparent pixels, unlike in AddWhiteMargin, which forces a plain copy.
void AddPlainFrame(TBitmap32& bitmap, int d, uint32_t color) {
  TBitmap32 copy;
  copy.Assign(bitmap);
  bitmap.SetSize(bitmap.Width() + 2 * d, bitmap.Height() + 2 * d);
  bitmap.Clear(color | 0xFF000000u);
  bitmap.Draw(d, d, copy);
}

}  // namespace decor
