// "Originální rámečky" and "Efekt okraje" of the decoration tab: a frame
// picture laid over the whole picture with its window cut out, and the
// picture turned into a layer whose alpha comes from a grey mask.
#include <QCheckBox>
#include <QFileInfo>

#include <stdexcept>

#include "app/MainUnit.h"
#include "decor/DecorEngine.h"
#include "decor/DecorShared.h"
#include "decor/LayerEffects.h"
#include "decor/Lite.h"
#include "platform/g32/Filters.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Picture.h"

using namespace g32;

namespace {

// The description file of a frame: its name with the extension ".INI".
QString DescriptionFile(const QString& framePath) {
  const QFileInfo fi(framePath);
  return fi.path() + "/" + fi.completeBaseName() + ".INI";
}

}  // namespace

void TMainForm::AddOriginalFrame() {
  // 1. The frame chosen in the gallery; without one nothing changes.
  const QString file = GalleryFile(*OFrame, OFS);
  if (file.isEmpty()) throw std::runtime_error("Není vybrán žádný rámeček.");
  TBitmap32 frame;
  vcl::LoadPictureFromFile(file, frame);
  const int storedW = frame.Width(), storedH = frame.Height();
  if (frame.Empty() || Background().Empty()) return;
  // 2. Turned to the picture's orientation as it is before the margin.
  const bool turned = decor::FrameNeedsTurn(storedW, storedH, Background().Width(), Background().Height());
  if (turned) decor::TurnClockwise(frame);
  // 3. The white margin.
  if (Dal->Position() != 0) Lites->AddBorder();
  // 4. and 5. The frame layer and the frame's description.
  TBitmapLayer* layer = decor::AddFrameLayer(*this, frame);
  const vcl::TIniFile ini(DescriptionFile(file));
  const QString maskName = ini.ReadString("Frame", "MaskFileName", "");
  if (!maskName.isEmpty()) {
    // 6. The mask canvas of the stored frame's size, turned with the frame.
    int x0 = 0, y0 = 0;
    TBitmap32 maskPicture, canvas;
    try {
      if (!rtl::TryStrToInt(ini.ReadString("Inviso", "x0", "0").toStdString(), x0) ||
          !rtl::TryStrToInt(ini.ReadString("Inviso", "y0", "0").toStdString(), y0))
        throw std::runtime_error("Posun masky rámečku v souboru „" + DescriptionFile(file).toStdString() +
                                 "“ není celé číslo.");
      vcl::LoadPictureFromFile(QFileInfo(file).path() + "/Mask/" + maskName, maskPicture);
    } catch (...) {
      // The frame goes again; the margin stays until the preview is taken back.
      SetSelection(nullptr);
      delete layer;
      throw;
    }
    decor::MakeMaskCanvas(storedW, storedH, maskPicture, x0, y0, canvas);
    if (turned) decor::TurnClockwise(canvas);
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
  // Without a chosen mask nothing changes (the picture is not made a layer).
  const QString file = GalleryFile(*DAMAS, FLM);
  if (file.isEmpty()) throw std::runtime_error("Není vybrána žádná maska okraje.");
  TBitmap32 mask;
  vcl::LoadPictureFromFile(file, mask);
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
