/*
 * Lays a frame of square picture tiles around the selected bitmap layer, or around the background
 * image when no bitmap layer is selected. Activating the window takes a backup of the main form's
 * state, and the preview, confirm and cancel buttons all restore it before anything else. Repeated
 * previews therefore start from the same picture instead of adding frame upon frame. Only
 * confirming records undo steps.
 */
#include "decor/windows/TileFrameWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "app/MainWindow.h"
#include "decor/DecorEngine.h"
#include "effects/DataPicture.h"
#include "effects/windows/EffectWindowParts.h"
#include "platform/imagepack/ThumbView.h"

using namespace g32;

TFrama* Frama = nullptr;

TFrama::TFrama(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Frama");
  setWindowTitle("Добавить рамку");
  setWindowFlag(Qt::Tool, true);
  QHBoxLayout* row;
  QVBoxLayout* lay = decor::BrowserHeader(*this, FView, "SFrames\\", 64, Label1, "Размер (в %)", Dal, 1, 35, 10, row);
  row->addStretch();
  FITA = decor::NamedCheck(this, "FITA", "Umístiti do okna při prohlížení", true);
  FITA->hide();
  auto* buttons = new QHBoxLayout();
  lay->addLayout(buttons);
  Button3 = decor::WindowButton(*this, buttons, "Button3", "Prohlížení", [this] { Button3Click(); });
  Button4 = decor::WindowButton(*this, buttons, "Button4", "ANO", [this] { Button4Click(); }, vcl::mrOk);
  Button2 = decor::WindowButton(*this, buttons, "Button2", "Zrušit", [this] { Button2Click(); }, vcl::mrCancel);
  effectdialog::SetGuarded(FView->View->OnDblClick, [this] { Button3Click(); });
  effectdialog::SetGuarded(OnShow, [this] { FView->Fill(); });
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
  FormCreate();
}

void TFrama::FormCreate() {
  // The browser's folder is set here; it is read when the window is first shown.
}

// Expects the backup to be restored already, because it frames whatever the target holds now. Each
// early return comes before the first change to the target.
void TFrama::BuildTileFrame() {
  TMainForm& m = *MainForm;
  const QString file = FView->SelectedFile();
  if (file.isEmpty()) return;
  TBitmapLayer* layer = m.SelectedBitmapLayer();
  TBitmap32& target = layer ? layer->Bitmap() : m.Background();
  if (target.Empty()) return;
  TDataPictures pictures;
  const TBitmap32* picture = pictures.Get(file);
  if (!picture) return;
  TBitmap32 tile;
  tile.Assign(*picture);
  decor::MakeTileSquare(tile);
  decor::TArtFrameLayout layout;
  if (!decor::ArtisticFrameLayout(target.Width(), target.Height(), tile.Width(), m.Dal->Position(), false, layout))
    return;
  // A layer keeps the scale at which it is shown, and is framed at full opacity.
  long double sx = 1, sy = 1;
  uint8_t keptAlpha = target.MasterAlpha;
  if (layer) {
    const TFloatRect& loc = layer->Location();
    // Must be read before CopyPixels gives the target its new size. A bitmap 200 wide shown 100
    // wide gives 0.5, so a framed width of 240 is shown 120 wide.
    sx = std::fabs(static_cast<long double>(loc.Right) - loc.Left) / target.Width();
    sy = std::fabs(static_cast<long double>(loc.Top) - loc.Bottom) / target.Height();
    target.MasterAlpha = 255;
  }
  TBitmap32 framed;
  decor::FrameWithTiles(target, tile, layout, TStretchFilter::sfLinear, framed);
  target.CopyPixels(framed);
  if (layer) {
    target.DrawMode = TDrawMode::dmBlend;
    target.MasterAlpha = keptAlpha;
    const TFloatRect loc = layer->Location();
    layer->SetLocation(TFloatRect{loc.Left, loc.Top, rtl::F32(loc.Left + framed.Width() * sx),
                                  rtl::F32(loc.Top + framed.Height() * sy)});
    decor::ReselectLayerAt(m, m.Layers().IndexOf(layer));
  }
  if (FITA->isChecked()) m.N35Click();
}

// A backup taken again after a preview would hold the framed picture, and cancelling could no
// longer remove the frame.
void TFrama::FormActivate() {
  if (!Reactivated()) backup_.Take(*MainForm);
}

void TFrama::Button2Click() { backup_.Restore(*MainForm); }

void TFrama::Button3Click() {
  Button2Click();
  BuildTileFrame();
}

void TFrama::Button4Click() {
  TMainForm& m = *MainForm;
  // Restoring comes before recording, so that undo leads back to the unframed picture and not to a
  // preview.
  Button2Click();
  m.UndoRecord.LayerIndex = BackgroundIndex;
  m.SaveUndoCanvas();
  // Framing a layer changes its location as well as its pixels, and a geometry step keeps both.
  if (m.SelectedBitmapLayer()) m.SaveUndoGeometry();
  else m.SaveUndoEffect();
  BuildTileFrame();
}
