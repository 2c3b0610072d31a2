// "Originální rámečky" and "Efekt okraje" of the decoration tab: a frame
// picture laid over the whole picture with its window cut out, and the
// picture turned into a layer whose alpha comes from a grey mask.
#include <QCheckBox>

#include "app/MainWindow.h"
#include "decor/DecorChecks.h"
#include "decor/DecorEngine.h"
#include "decor/DecorShared.h"
#include "decor/LayerEffects.h"
#include "decor/windows/LightFrameWindow.h"
#include "effects/DataPicture.h"
#include "platform/g32/Filters.h"
#include "platform/g32/Geometry.h"
#include "platform/imagepack/ThumbView.h"

using namespace g32;

void TMainForm::AddOriginalFrame() {
  // The frame chosen in the gallery, its description and its mask, and the
  // size of the white margin, before anything changes; without a frame
  // chosen nothing changes.
  TDataPictures pictures;
  decor::TChosenPictures found;
  if (decor::PictureFrameReady(*this, Background().Width(), Background().Height(), pictures, found))
    AddOriginalFrame(found);
}

void TMainForm::AddOriginalFrame(const decor::TChosenPictures& found) {
  // 1. The frame.
  TBitmap32 frame;
  frame.Assign(*found.picture);
  const int storedW = frame.Width(), storedH = frame.Height();
  if (frame.Empty()) return;
  // 2. Turned to the picture's orientation as it is before the margin.
  const bool turned = decor::FrameNeedsTurn(storedW, storedH, Background().Width(), Background().Height());
  if (turned) g32::Rotate(frame, g32::TTurn::Clockwise);
  // 3. The white margin.
  if (Dal->Position() != 0) Lites->AddBorder();
  // 4. and 5. The frame layer and the frame's description.
  TBitmapLayer* layer = decor::AddFrameLayer(*this, frame);
  if (found.mask) {
    // 6. The mask canvas of the stored frame's size, turned with the frame.
    TBitmap32 canvas;
    decor::MakeMaskCanvas(storedW, storedH, *found.mask, found.description.x0, found.description.y0, canvas);
    if (turned) g32::Rotate(canvas, g32::TTurn::Clockwise);
    // 8. The window from the mask.
    ApplyFrameMask(layer->Bitmap(), canvas);
  } else {
    // 8. Without a mask the colour of the frame's centre is the window.
    TBitmap32& b = layer->Bitmap();
    const int cx = rtl::Round(b.Width() / 2.0L), cy = rtl::Round(b.Height() / 2.0L);
    layerfx::MakeColorTransparent(b, b.PixelS(cx, cy));
  }
  layer->Changed();
  N35Click();
}

void TMainForm::ApplyFrameMask(TBitmap32& frame, TBitmap32& mask) { decor::ApplyFrameMaskTo(frame, mask); }

void TMainForm::ApplyEdgeMask() {
  // The mask chosen in the gallery, and the size of the shadow, before
  // anything changes; without a mask chosen nothing changes (the picture is
  // not made a layer).
  TDataPictures pictures;
  decor::TChosenPictures found;
  if (decor::EdgeMaskReady(*this, Background().Width(), Background().Height(), pictures, found)) ApplyEdgeMask(found);
}

void TMainForm::ApplyEdgeMask(const decor::TChosenPictures& found) {
  TBitmap32 mask;
  mask.Assign(*found.picture);
  SetAlphaAll(mask, 255);
  // 1. The picture becomes a layer over a transparent white background.
  N63Click();
  // 3. The layer's alpha is the mask stretched over it.
  if (TBitmapLayer* layer = SelectedBitmapLayer()) {
    mask.StretchFilter = TStretchFilter::sfLinear;
    mask.DrawMode = TDrawMode::dmOpaque;
    layerfx::ApplyMaskPicture(layer->Bitmap(), mask, false);
    layer->Changed();
  }
  // 5. The drop shadow of the edge-mask panel.
  if (ShadOn->isChecked()) AddDropShadow(0x808080);
}
