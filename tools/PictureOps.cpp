#include "tools/PictureOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/g32/Filters.h"
#include "platform/g32/Geometry.h"
#include "platform/g32/Layers.h"
#include "platform/g32/Resample.h"
#include "platform/g32/Transforms.h"
#include "platform/rtl/Rtl.h"

using namespace g32;

namespace picture {

void Resize(TBitmap32& bmp, int width, int height, TStretchFilter filter) {
  if (bmp.Empty() || width <= 0 || height <= 0) return;
  TBitmap32 out(width, height);
  StretchTransfer(out, out.BoundsRect(), out.BoundsRect(), bmp, bmp.BoundsRect(), filter, TDrawMode::dmOpaque, 255);
  TakeOverPixels(bmp, std::move(out));
}

TCropArea CropArea(const g32::TFloatRect& r, int width, int height) {
  float l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
  if (l < 0) l = 0;
  if (rt > width) rt = static_cast<float>(width);
  if (t < 0) t = 0;
  if (b > height) b = static_cast<float>(height);
  TCropArea a;
  // The rounded edges give both the pixels taken and the size of the
  // result, so the crop is a copy and never a resampling.
  a.Source = g32::TRect{rtl::Round(l), rtl::Round(t), rtl::Round(rt), rtl::Round(b)};
  const g32::TRect& s = a.Source;
  a.Width = std::max(0, s.Right - s.Left);
  a.Height = std::max(0, s.Bottom - s.Top);
  a.HoldsPixels = width > 0 && height > 0 && a.Width != 0 && a.Height != 0 && s.Left < width && s.Top < height &&
                  s.Right > 0 && s.Bottom > 0;
  return a;
}

void Crop(TBitmap32& bmp, const TRect& src) {
  TBitmap32 out(std::max(src.Width(), 0), std::max(src.Height(), 0));
  const TRect inside = IntersectRect(src, bmp.BoundsRect());
  if (!inside.IsEmpty()) BlockTransfer(out, inside.Left - src.Left, inside.Top - src.Top, bmp, inside, TDrawMode::dmOpaque, 255);
  TakeOverPixels(bmp, std::move(out));
}

TTurnedSize TurnedSize(int width, int height, int angle) {
  // Pi as the rotation's own constant, not the library's.
  const long double theta = -static_cast<long double>(angle) * 3.14159265358979L / 180.0L;
  const long double c = std::cos(theta), s = std::sin(theta);
  return TTurnedSize{rtl::F32(std::fabs(c * width) + std::fabs(s * height)),
                     rtl::F32(std::fabs(s * width) + std::fabs(c * height))};
}

void RotateByAngle(TBitmap32& bmp, int angle, TStretchFilter filter) {
  const int w = bmp.Width(), h = bmp.Height();
  bmp.StretchFilter = filter;
  if (bmp.Empty()) return;
  const TTurnedSize size = TurnedSize(w, h, angle);
  // About the centre: to the origin, turn, out to the centre of the result.
  TAffineTransformation t;
  t.SrcRect = TFloatRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  t.Translate(-w / 2.0, -h / 2.0);
  t.Rotate(0, 0, -angle);
  t.Translate(size.Width / 2.0, size.Height / 2.0);
  const int tw = rtl::Round(size.Width), th = rtl::Round(size.Height);

  // The alpha as grey, framed in black two pixels wide: the turned frame
  // fades the edges out, and outside the turned rectangle nothing shows.
  TBitmap32 mask;
  AlphaToGrayscale(mask, bmp);
  mask.StretchFilter = filter;
  mask.FillRectS(0, 0, w, 2, clBlack32);
  mask.FillRectS(0, h - 2, w, h, clBlack32);
  mask.FillRectS(0, 0, 2, h, clBlack32);
  mask.FillRectS(w - 2, 0, w, h, clBlack32);

  // The colours turned alone, whatever the layer's opacity and draw mode.
  TBitmap32 turned(tw, th);
  turned.Clear(clBlack32);
  SetAlphaAll(bmp, 255);
  const TDrawMode mode = bmp.DrawMode;
  const uint8_t master = bmp.MasterAlpha;
  bmp.DrawMode = TDrawMode::dmOpaque;
  bmp.MasterAlpha = 255;
  Transform(turned, bmp, t);
  bmp.DrawMode = mode;
  bmp.MasterAlpha = master;

  TBitmap32 turnedMask(tw, th);  // transparent black where the mask does not reach
  Transform(turnedMask, mask, t);
  IntensityToAlpha(turned, turnedMask);
  TakeOverPixels(bmp, std::move(turned));
}

bool GrabUnderLayer(const TPositionedLayer& layer, TBitmap32& buffer, TBitmap32& out, TRect& where) {
  const TFloatRect f = layer.GetAdjustedLocation();
  const TRect r{rtl::Round(std::min(f.Left, f.Right)), rtl::Round(std::min(f.Top, f.Bottom)),
                rtl::Round(std::max(f.Left, f.Right)), rtl::Round(std::max(f.Top, f.Bottom))};
  if (r.IsEmpty()) return false;
  // Only the part inside the buffer: at a high zoom the layer can be far
  // larger than the view.
  where = IntersectRect(r, buffer.BoundsRect());
  if (where.IsEmpty()) return false;
  out.SetSize(where.Width(), where.Height());
  TAffineTransformation t;
  t.SrcRect = TFloatRect{static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
                         static_cast<float>(r.Bottom)};
  t.Translate(-r.Left, -r.Top);
  const double k = std::pow(10.0, 0.0001);
  t.Translate(-r.Width() / 2.0, -r.Height() / 2.0);
  t.Scale(k, k);
  t.Translate(r.Width() / 2.0, r.Height() / 2.0);
  t.Translate(-(where.Left - r.Left), -(where.Top - r.Top));
  const TDrawMode savedMode = buffer.DrawMode;
  const uint8_t savedAlpha = buffer.MasterAlpha;
  buffer.StretchFilter = TStretchFilter::sfLinear;
  buffer.DrawMode = TDrawMode::dmOpaque;
  buffer.MasterAlpha = 255;
  Transform(out, buffer, t);
  // The buffer's filter goes back to nearest, its other settings as they were.
  buffer.StretchFilter = TStretchFilter::sfNearest;
  buffer.DrawMode = savedMode;
  buffer.MasterAlpha = savedAlpha;
  return true;
}

}  // namespace picture
