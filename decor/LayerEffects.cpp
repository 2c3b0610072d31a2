#include "decor/LayerEffects.h"

#include <algorithm>

#include <QComboBox>
#include <QCursor>
#include <QRadioButton>

#include "app/MainUnit.h"
#include "decor/Controls.h"
#include "decor/DecorChecks.h"
#include "decor/Fills.h"
#include "decor/LSA.h"
#include "decor/SetaTrans.h"
#include "decor/Svech.h"
#include "effects/DataPicture.h"
#include "effects/Engine.h"
#include "platform/g32/Blend.h"
#include "platform/g32/Filters.h"

using g32::TBitmap32;
using g32::TColor32;

namespace layerfx {

void MakeColorTransparent(TBitmap32& bitmap, TColor32 colour) {
  // The same as making a black-and-white copy (black where the pixel
  // matches) and taking its intensity as the alpha.
  const int w = bitmap.Width(), h = bitmap.Height();
#pragma omp parallel for schedule(dynamic, 64) if (static_cast<int64_t>(w) * h > 65536)
  for (int y = 0; y < h; ++y) {
    TColor32* row = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x) row[x] = g32::SetAlpha(row[x], row[x] == colour ? 0 : 255);
  }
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
  g32::SetAlphaAll(scratch, 255);
  g32::IntensityToAlpha(bitmap, Stretched(scratch, bitmap.Width(), bitmap.Height()));
  bitmap.Changed();
}

int GlowGrowth(int width, long double k) { return rtl::Round(width * k * 2); }

void Glow(TBitmap32& bitmap, long double k, const TBitmap32& mask, const std::function<void(TBitmap32&)>& fill) {
  const int w = bitmap.Width(), h = bitmap.Height();
  const int g = GlowGrowth(w, k);
  TBitmap32 grown(w + g, h + g);
  fill(grown);
  const int o = rtl::Round(w * k);
  grown.Draw(o, o, bitmap);
  bitmap.CopyPixels(grown);
  bitmap.DrawMode = g32::TDrawMode::dmBlend;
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
#pragma omp parallel for schedule(static) if (static_cast<int64_t>(w) * h > 65536)
  for (int y = 0; y < h; ++y) {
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
  bitmap.Changed();
}
}  // namespace

int ShadowGrowth(int width, int size) { return rtl::Round(width * (static_cast<long double>(size) / 150)); }

void DropShadow(TBitmap32& bitmap, int size, int blur) {
  const long double x = static_cast<long double>(size) / 150;
  const int w = bitmap.Width(), h = bitmap.Height();
  TBitmap32 picture;
  picture.Assign(bitmap);
  const int g = ShadowGrowth(w, size);
  TBitmap32 plate(w + g, h + g);
  plate.Clear(0x00FFFFFFu);
  // The silhouette, inverted, on white: dark where the picture is opaque.
  TBitmap32 silhouette;
  g32::AlphaToGrayscale(silhouette, bitmap);
  g32::InvertRGB(silhouette, silhouette);
  const int d = rtl::Round(w * x / 2);
  plate.Draw(d, d, silhouette);
  // A new size clears the bitmap; the same size keeps its pixels.
  if (w + g != w) bitmap.SetSize(w + g, h + g);
  bitmap.DrawMode = g32::TDrawMode::dmBlend;
  plate.DrawMode = g32::TDrawMode::dmBlend;
  // Grey = the picture's alpha inside the silhouette's place, black elsewhere.
  g32::InvertRGB(silhouette, plate);
  engine::BlurScaled(silhouette, blur);
  g32::IntensityToAlpha(bitmap, silhouette);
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
