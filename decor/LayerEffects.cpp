#include "decor/LayerEffects.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include <QComboBox>
#include <QCursor>
#include <QRadioButton>

#include "app/MainWindow.h"
#include "decor/Controls.h"
#include "decor/DecorChecks.h"
#include "decor/Fills.h"
#include "decor/windows/GlowFillWindow.h"
#include "decor/windows/TransparentColourWindow.h"
#include "decor/windows/GlowWindow.h"
#include "effects/DataPicture.h"
#include "effects/Engine.h"
#include "effects/RasterFx.h"
#include "platform/g32/Blend.h"
#include "platform/g32/Filters.h"
#include "platform/rtl/Parallel.h"
#include "platform/rtl/Progress.h"

using g32::TBitmap32;
using g32::TColor32;

namespace layerfx {

void MakeColorTransparent(TBitmap32& bitmap, TColor32 colour) {
  // The same as making a black-and-white copy (black where the pixel
  // matches) and taking its intensity as the alpha.
  const int w = bitmap.Width(), h = bitmap.Height();
  rtl::ParallelFor(h, static_cast<int64_t>(w) * h, [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      TColor32* row = bitmap.ScanLine(y);
      for (int x = 0; x < w; ++x) row[x] = g32::SetAlpha(row[x], row[x] == colour ? 0 : 255);
    }
  });
  bitmap.Changed();
}

namespace {
// mask stretched over a new bitmap of w x h.
TBitmap32 Stretched(const TBitmap32& mask, int w, int h) {
  TBitmap32 out(w, h);
  out.Draw(out.BoundsRect(), mask.BoundsRect(), mask);
  return out;
}
}  // namespace

void ApplyMaskPicture(TBitmap32& bitmap, const TBitmap32& mask, bool invert) {
  TBitmap32 scratch;
  scratch.Assign(mask);
  if (invert) g32::Invert(scratch, scratch);
  // Done after the inversion, so the mask is opaque whatever Invert does to alpha. The work is on
  // a copy because callers may use their mask again, as TLSHAD::AppplyMask does for its glow.
  g32::SetAlphaAll(scratch, 255);
  g32::IntensityToAlpha(bitmap, Stretched(scratch, bitmap.Width(), bitmap.Height()));
  bitmap.Changed();
}

int GlowGrowth(int width, long double k) { return rtl::Round(width * k * 2); }

void Glow(TBitmap32& bitmap, long double k, const TBitmap32& mask, const std::function<void(TBitmap32&)>& fill) {
  const int w = bitmap.Width(), h = bitmap.Height();
  const int g = GlowGrowth(w, k);
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.3);
  TBitmap32 grown(w + g, h + g);
  fill(grown);
  step.emplace(0.3, 0.6);
  const int o = rtl::Round(w * k);
  grown.Draw(o, o, bitmap);
  step.emplace(0.6, 0.75);
  bitmap.CopyPixels(grown);
  bitmap.DrawMode = g32::TDrawMode::dmBlend;
  step.emplace(0.75, 1.0);
  g32::IntensityToAlpha(bitmap, Stretched(mask, grown.Width(), grown.Height()));
  bitmap.Changed();
}

namespace {
// The picture laid over the shadow at the top left, each pixel composed
// over the shadow's own transparency: a partly transparent edge of the
// picture (a bent or masked picture has one) lets the shadow show through
// as far as the shadow is there, instead of turning dark and opaque where
// the shadow has hardly begun.
void DrawOverShadow(TBitmap32& bitmap, const TBitmap32& picture) {
  const int w = std::min(bitmap.Width(), picture.Width()), h = std::min(bitmap.Height(), picture.Height());
  const uint32_t master = picture.MasterAlpha;
  rtl::ParallelFor(h, static_cast<int64_t>(w) * h, [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      const TColor32* s = picture.ScanLine(y);
      TColor32* d = bitmap.ScanLine(y);
      for (int x = 0; x < w; ++x) {
        const uint32_t a = g32::EffectiveAlpha(s[x], master);
        if (a == 0) continue;
        if (a == 255) {
          d[x] = s[x];
          continue;
        }
        // Over: alpha a + ad (1 - a), colour weighted by each one's share.
        const uint32_t under = g32::Div255((d[x] >> 24) * (255 - a));
        const uint32_t out = a + under;
        auto channel = [&](int shift) {
          const uint32_t cs = (s[x] >> shift) & 0xFF, cd = (d[x] >> shift) & 0xFF;
          return ((cs * a + cd * under) + out / 2) / out;
        };
        d[x] = (out << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
      }
    }
  });
  bitmap.Changed();
}
}  // namespace

int ShadowGrowth(int width, int size) { return rtl::Round(width * (static_cast<long double>(size) / 150)); }

void DropShadow(TBitmap32& bitmap, int size, int blur) {
  const long double x = static_cast<long double>(size) / 150;
  const int w = bitmap.Width(), h = bitmap.Height();
  if (bitmap.Empty()) {
    bitmap.DrawMode = g32::TDrawMode::dmBlend;
    return;
  }
  // The bitmap grows by g (both from the width); the silhouette lies at (d, d).
  const int g = ShadowGrowth(w, size);
  const int d = rtl::Round(w * x / 2);
  const int gw = w + g, gh = h + g;
  // The grown bitmap is had before anything changes: a size beyond the
  // limit, or memory that cannot be had, leaves the layer as it was.
  TBitmap32 grown;
  const bool grows = gw != w || gh != h;
  if (grows) grown.SetSize(gw, gh);
  // The shadow as one grey channel: the picture's alpha at (d, d) on black
  // (the inverted silhouette on the transparent white plate, inverted
  // again), blurred as the scaled blur blurs a grey picture of that width.
  const size_t plane = static_cast<size_t>(gw) * gh;
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.1);
  std::unique_ptr<uint8_t[]> shadow(new uint8_t[plane]);
  const int x0 = std::min(d, gw), x1 = std::min(d + w, gw);
  rtl::ParallelFor(gh, static_cast<int64_t>(plane), [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      uint8_t* row = &shadow[static_cast<size_t>(y) * gw];
      if (y < d || y >= d + h) {
        std::memset(row, 0, gw);
        continue;
      }
      const TColor32* s = bitmap.ScanLine(y - d);
      std::memset(row, 0, x0);
      for (int i = x0; i < x1; ++i) row[i] = g32::AlphaComponent(s[i - d]);
      std::memset(row + x1, 0, gw - x1);
    }
  });
  step.emplace(0.1, 0.8);
  fx::FxBlurPassesGrey(shadow.get(), gw, gw, gh, engine::BlurScaledCount(gw, blur));
  step.emplace(0.8, 1.0);
  // Its intensity becomes the alpha: a new size leaves the colours black,
  // the same size keeps them.
  TBitmap32 picture;
  if (grows) {
    picture = std::move(bitmap);  // the pixels and the draw properties
    bitmap = std::move(grown);
    bitmap.MasterAlpha = picture.MasterAlpha;
    bitmap.StretchFilter = picture.StretchFilter;
    bitmap.OuterColor = picture.OuterColor;
  } else {
    picture.Assign(bitmap);
  }
  TColor32* bits = bitmap.Bits();
  rtl::ParallelFor(gh, static_cast<int64_t>(plane), [&](int first, int last) {
    for (size_t i = static_cast<size_t>(first) * gw, end = static_cast<size_t>(last) * gw; i < end; ++i)
      bits[i] = grows ? TColor32(shadow[i]) << 24 : g32::SetAlpha(bits[i], shadow[i]);
  });
  bitmap.DrawMode = g32::TDrawMode::dmBlend;
  bitmap.Changed();
  if (picture.DrawMode == g32::TDrawMode::dmBlend)
    DrawOverShadow(bitmap, picture);
  else
    bitmap.Draw(0, 0, picture);
}

}  // namespace layerfx

// ---- The main window's layer effects -------------------------------------------------

void TMainForm::SetPickMode(bool on) {
  const Qt::CursorShape shape = on ? Qt::CrossCursor : Qt::ArrowCursor;
  ImgView->setCursor(shape);
  ImgView->viewport()->setCursor(shape);
}

// The cursor is the flag itself: a shape other than the arrow on ImgView counts as picking.
bool TMainForm::PickMode() const { return ImgView->cursor().shape() != Qt::ArrowCursor; }

void TMainForm::N23Click() {
  SetPickMode(true);
  const QRect g = frameGeometry();
  STC->move(g.left() + g.width() - 340, g.top() + 60);
  STC->ShowNonModal();
}

void TMainForm::MakeColorTransparent(TColor32 colour) {
  g32::TBitmapLayer* layer = SelectedBitmapLayer();
  if (!layer || layer->Bitmap().Empty()) return;
  // Saved before the pixels change, and after the checks, so a call that does nothing leaves no
  // history step.
  SaveUndoEffect();
  layerfx::MakeColorTransparent(layer->Bitmap(), colour);
}

void TMainForm::AddGlow(rtl::TColor colour) {
  g32::TBitmapLayer* layer = SelectedBitmapLayer();
  if (!layer) return;
  // The mask as the composition read it before it changed anything.
  TDataPictures pictures;
  if (!pictures.NeedData(decor::kGlowMask)) return;
  TBitmap32 mask;
  mask.Assign(*TDataPictures::FindData(decor::kGlowMask));
  g32::SetAlphaAll(mask, 255);
  const long double k = static_cast<long double>(SVCH->SVS->Position()) / 100;
  layerfx::Glow(layer->Bitmap(), k, mask, [colour](TBitmap32& grown) {
    if (LSHAD->SK->isChecked())
      grown.Clear(rtl::Color32(colour));
    else if (LSHAD->GK->isChecked())
      fills::GradientByKind(grown, LSHAD->GradType->currentIndex(), LSHAD->GC1->Color(), LSHAD->GC2->Color());
  });
}

void TMainForm::AddDropShadow(rtl::TColor) {
  g32::TBitmapLayer* layer = SelectedBitmapLayer();
  if (!layer) return;
  layerfx::DropShadow(layer->Bitmap(), SDAL->Position(), RSM->Position());
}
