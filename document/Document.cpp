// The document model: background image, layers, selection and the rubber
// band, temporary frames, flattening and the layer settings.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>

#include <cmath>

#include "app/LayerMenu.h"
#include "app/MainWindow.h"
#include "platform/g32/Blend.h"
#include "platform/g32/Filters.h"
#include "platform/g32/Resample.h"
#include "platform/g32/Transforms.h"
#include "platform/rtl/Rtl.h"
#include "decor/Controls.h"
#include "decor/windows/TransparentColourWindow.h"
#include "tools/windows/CanvasCropWindow.h"
#include "tools/PictureOps.h"

using namespace g32;

namespace {
bool IsTempFrame(const TCustomLayer* l) { return l && (l->Tag == SelectionFrameTag || l->Tag == CropFrameTag); }
// The temporary frame among the layers (there is at most one), if any.
TCustomLayer* TempFrame(const TLayerCollection& layers) {
  for (int i = 0; i < layers.Count(); ++i)
    if (IsTempFrame(layers[i])) return layers[i];
  return nullptr;
}
bool Shown(const QWidget* w) { return w && !w->isHidden(); }

// The height that holds a rectangle's width to the ratio, never less than
// one pixel: a layer without height could not be clicked again.
int ProportionalHeight(const TFloatRect& r, double ratio) {
  return std::max(1, rtl::Round(std::fabs(static_cast<long double>(r.Right) - r.Left) / ratio));
}
}  // namespace

TBitmapLayer* TMainForm::SelectedBitmapLayer() const { return dynamic_cast<TBitmapLayer*>(Selection); }

// RBLayer stays set after a deselection and is handed to AttachRubberband again, so code that
// clears the layer list must set RBLayer to null itself.
void TMainForm::SetSelection(TPositionedLayer* layer) {
  if (layer == Selection) return;
  if (RBLayer) {
    DetachRubberband(*RBLayer);
    pnlBitmapLayer->hide();
    Crops->hide();
    ImgView->UpdateLayers();
  }
  // The new selection must be in place before the controls below are set: their change events
  // write to the selected layer, and the old layer would otherwise take over the new one's opacity
  // and filter.
  Selection = layer;
  if (!layer) return;
  RBLayer = AttachRubberband(Layers(), RBLayer, layer,
                             [this](TRubberbandLayer* rb, const TFloatRect& o, TFloatRect& n, TDragState d, TShiftState s) {
                               Guard([&] { RBResizing(rb, o, n, d, s); });
                             });
  if (auto* bl = dynamic_cast<TBitmapLayer*>(layer)) {
    pnlBitmapLayer->show();
    // Each control runs its own change event when its state changes here.
    LayerOpacity->SetPosition(bl->Bitmap().MasterAlpha);
    LayerInterpolate->setChecked(bl->Bitmap().StretchFilter == TStretchFilter::sfLinear);
    Cropped->setChecked(bl->Cropped);
  } else if (layer->Tag == CropFrameTag) {
    Crops->show();
  }
}

// A new layer that the user should be able to click needs this call, since it installs the handler
// that selects the layer.
void TMainForm::AdoptLayer(TPositionedLayer* layer) {
  layer->Scaled = true;
  layer->MouseEvents = true;
  layer->OnMouseDown = [this](TCustomLayer* l, TMouseButton b, TShiftState s, int x, int y) {
    Guard([&] { LayerMouseDown(l, b, s, x, y); });
  };
}

void TMainForm::LayerMouseDown(TCustomLayer* layer, TMouseButton, TShiftState, int, int) {
  if (layer) SetSelection(dynamic_cast<TPositionedLayer*>(layer));
}

QString TMainForm::FrameSizeText(const TFloatRect& loc) {
  const int w = std::abs(rtl::Round(static_cast<long double>(loc.Left) - loc.Right));
  const int h = rtl::Round(static_cast<long double>(loc.Bottom) - loc.Top);
  return QString::number(w) + "x" + QString::number(h);
}

void TMainForm::RBResizing(TRubberbandLayer*, const TFloatRect& oldLocation, TFloatRect& newLocation,
                           TDragState dragState, TShiftState shift) {
  if (dragState == TDragState::dsMove || shift == 0) return;
  // 1. Ctrl: symmetric about the old centre.
  if (shift & ssCtrl) ResizeAboutCentre(oldLocation, newLocation, dragState, 2.0f);
  // 2. Keep the picture layer's proportions: the bottom follows the width.
  TBitmapLayer* bl = SelectedBitmapLayer();
  if (Propos->isChecked() && Shown(pnlBitmapLayer) && bl && bl->Bitmap().Height() > 0 && bl->Bitmap().Width() > 0) {
    const double q = static_cast<double>(bl->Bitmap().Width()) / static_cast<double>(bl->Bitmap().Height());
    newLocation.Bottom = newLocation.Top + ProportionalHeight(newLocation, q);
  }
  // 3. and 4. The crop frame: its size in the status bar, its proportion.
  if (Shown(Crops) && Selection) {
    SetStatusText(1, FrameSizeText(Selection->Location()));
    if (CropCanvas && CropCanvas->CropsP->currentIndex() > 0) {
      const double p = CropProportion(CropCanvas->CropsP->currentIndex(), CropCanvas->Obrat->isChecked());
      newLocation.Bottom = newLocation.Top + ProportionalHeight(newLocation, p);
    }
  }
  // 5.
  ModifiedFlag = ModifiedMark;
}

void TMainForm::ImgViewMouseDown(TMouseButton, TShiftState, int x, int y, TCustomLayer* layer) {
  // 1. The colour pick of the transparent-colour tool: the pixel of the
  // selected layer under the press (a press on another layer has selected
  // that one), made opaque, becomes transparent. Then pick mode ends.
  if (PickMode()) {
    TColor32 c;
    if (PickSelectedLayerColor(ImgView->ControlToBitmapF(x, y), c)) MakeColorTransparent(c | 0xFF000000u);
    SetPickMode(false);
    STC->close();
    return;
  }
  if (layer) {
    // 2. A click on a layer: a frame stays unless a real layer took over.
    if (!Selection || IsTempFrame(Selection)) return;
    delete TempFrame(Layers());
    return;
  }
  // 3. The bare background.
  SetSelection(nullptr);
  ImgView->ReleaseMouseCapture();
  delete TempFrame(Layers());
}

bool TMainForm::PickSelectedLayerColor(const TFloatPoint& p, TColor32& out) const {
  // Only an existing picture layer is read. A point inside the layer's
  // rectangle reads the pixel under it (its rounded column and row kept
  // inside the bitmap, so the right and bottom edges read the last pixel);
  // a point outside reads the bitmap's outer colour.
  TBitmapLayer* bl = SelectedBitmapLayer();
  if (!bl || Layers().IndexOf(bl) < 0) return false;
  const TBitmap32& bmp = bl->Bitmap();
  const TFloatRect& loc = bl->Location();
  const long double lw = std::fabs(static_cast<long double>(loc.Right) - loc.Left);
  const long double lh = std::fabs(static_cast<long double>(loc.Top) - loc.Bottom);
  if (bmp.Empty() || lw == 0 || lh == 0) return false;
  const bool inside = p.X >= std::min(loc.Left, loc.Right) && p.X < std::max(loc.Left, loc.Right) &&
                      p.Y >= std::min(loc.Top, loc.Bottom) && p.Y < std::max(loc.Top, loc.Bottom);
  if (!inside) {
    out = bmp.OuterColor;
    return true;
  }
  // For a bitmap 200 wide shown from 0 to 100, p.X = 30.2 gives column 60, while 99.9 rounds to
  // 200 and is clamped to 199.
  const int col = rtl::Round((p.X - static_cast<long double>(loc.Left)) * (bmp.Width() / lw));
  const int row = rtl::Round((p.Y - static_cast<long double>(loc.Top)) * (bmp.Height() / lh));
  out = bmp.Pixel(std::clamp(col, 0, bmp.Width() - 1), std::clamp(row, 0, bmp.Height() - 1));
  return true;
}

void TMainForm::ImgViewMouseMove(TShiftState, int x, int y, TCustomLayer* layer) {
  // The tool window's swatch shows the colour under the pointer.
  if (!STC->isVisible() || !layer || !Selection) return;
  TColor32 c;
  // The colour comes from the selected layer even when the pointer is over another one.
  if (PickSelectedLayerColor(ImgView->ControlToBitmapF(x, y), c)) STC->Panel1->SetColor(rtl::WinColor(c));
}

void TMainForm::ImgViewKeyDown(int& key, TShiftState) {
  if (key != 46) return;
  // Del has its own item key too: act only once per press.
  key = 0;
  if (mnDelete) mnDelete->ShortCutPressed();
}

void TMainForm::ImgViewContextPopup(TPoint, bool& handled) {
  // Without a selection there is no menu. Leaving handled false lets the view go on to show the
  // one assigned here.
  ImgView->PopupMenu = Selection ? LayerPopup->Menu() : nullptr;
  handled = false;
}

void TMainForm::LayerPopupPopup() {
  const bool picture = SelectedBitmapLayer() != nullptr;
  EnableLayerMenu(*LayerPopup, false, picture, true);
}

void TMainForm::mnArrangeClick() {
  const bool picture = SelectedBitmapLayer() != nullptr;
  EnableLayerMenu(*mnArrange, true, picture, Selection != nullptr);
}

void TMainForm::CreateNewImage(int width, int height, TColor32 color) {
  // Deselecting comes first, while the selected layer still exists. Clear then removes the rubber
  // band too, so its pointer is dropped.
  SetSelection(nullptr);
  RBLayer = nullptr;
  Layers().Clear();
  ImgView->SetScale(1.0f);
  Background().SetSize(width, height);
  Background().Clear(color);
  if (!Background().Empty()) pnlImage->show();
}

TPositionedLayer* TMainForm::CreatePositionedLayer() {
  const TRect vp = ImgView->GetViewportRect();
  const TFloatPoint c = ImgView->ControlToBitmapF((vp.Left + vp.Right) / 2, (vp.Top + vp.Bottom) / 2);
  auto* layer = Layers().Add<TPositionedLayer>();
  // A 64 by 64 square around the centre of the view: centre (200, 150) gives 168, 118, 232, 182.
  layer->SetLocation(TFloatRect{c.X - 32, c.Y - 32, c.X + 32, c.Y + 32});
  AdoptLayer(layer);
  return layer;
}

void TMainForm::RemoveTempLayers() {
  TCustomLayer* frame = TempFrame(Layers());
  if (!frame) return;
  if (Selection == frame) SetSelection(nullptr);
  delete frame;
  SetSelection(nullptr);
}

TPositionedLayer* TMainForm::StartTempFrame(int tag) {
  SelectionOverlayAlpha = 255;
  RemoveTempLayers();
  TPositionedLayer* frame = CreatePositionedLayer();
  frame->OnPaint = [this](TPositionedLayer* l, TBitmap32& buffer) { Guard([&] { PaintSelectionFrame(l, buffer); }); };
  // The tag must be set before SetSelection, which reads it to decide whether to show Crops.
  frame->Tag = tag;
  SetSelection(frame);
  return frame;
}

void TMainForm::RenderFlatImage() {
  SetSelection(nullptr);
  FlatImage = std::make_unique<TBitmap32>();
  FlatImage->SetSize(Background().Width(), Background().Height());
  SelectionOverlayAlpha = 0;
  // With the alpha at 0 the frame's grey overlay does not show in the result. The destructor sets
  // 255 again even when PaintTo throws.
  struct Restore {
    int& a;
    ~Restore() { a = 255; }
  } restore{SelectionOverlayAlpha};
  ImgView->PaintTo(*FlatImage, FlatImage->BoundsRect());
}

void TMainForm::mnFlattenClick() {
  RemoveTempLayers();
  SetSelection(nullptr);
  TBitmap32 flat(Background().Width(), Background().Height());
  SelectionOverlayAlpha = 0;
  ImgView->PaintTo(flat, flat.BoundsRect());
  SelectionOverlayAlpha = 255;
  Layers().Clear();
  RBLayer = nullptr;
  AssignPicture(Background(), flat);
}

void TMainForm::N63Click() {
  RemoveTempLayers();
  auto* layer = Layers().Add<TBitmapLayer>();
  try {
    // The copy must be taken before the background is cleared below. Its alpha becomes 255, so the
    // layer starts out opaque.
    layer->Bitmap().Assign(Background());
    SetAlphaAll(layer->Bitmap(), 255);
    Background().DrawMode = TDrawMode::dmOpaque;
    const int w = Background().Width(), h = Background().Height();
    Background().SetSize(w, h);
    Background().Clear(0x00FFFFFF);
    layer->Bitmap().DrawMode = TDrawMode::dmBlend;
    layer->SetLocation(TFloatRect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    AdoptLayer(layer);
    SetSelection(layer);
  } catch (...) {
    delete layer;
    throw;
  }
}

void TMainForm::EmptyLayerPaint(TPositionedLayer*, TBitmap32&) {}

void TMainForm::PaintSelectionFrame(TPositionedLayer* layer, TBitmap32& buffer) {
  // The part of the picture under the frame, taken almost 1:1 and turned grey.
  TBitmap32 m;
  TRect v;
  if (!picture::GrabUnderLayer(*layer, buffer, m, v)) return;
  ColorToGrayscale(m, m);
  // Full alpha in each pixel leaves MasterAlpha alone to set the strength: 255 covers the picture
  // with grey, and 0 shows nothing, which flattening uses.
  SetAlphaAll(m, 255);
  m.MasterAlpha = static_cast<uint8_t>(std::clamp(SelectionOverlayAlpha, 0, 255));
  m.DrawMode = TDrawMode::dmBlend;
  buffer.Draw(v.Left, v.Top, m);
}

// Also runs when SetSelection moves the slider; the layer then receives the value it already has.
void TMainForm::LayerOpacityChange() {
  if (auto* bl = SelectedBitmapLayer()) {
    bl->Bitmap().MasterAlpha = static_cast<uint8_t>(LayerOpacity->Position());
    bl->Changed();
  }
  ModifiedFlag = ModifiedMark;
}

void TMainForm::LayerInterpolateClick() {
  if (auto* bl = SelectedBitmapLayer()) {
    bl->Bitmap().StretchFilter = LayerInterpolate->isChecked() ? TStretchFilter::sfLinear : TStretchFilter::sfNearest;
    bl->Changed();
  }
  ModifiedFlag = ModifiedMark;
}

void TMainForm::CroppedClick() {
  if (auto* bl = SelectedBitmapLayer()) {
    bl->Cropped = Cropped->isChecked();
    bl->Changed();
  }
  ModifiedFlag = ModifiedMark;
}

// Turns the displayed size into the real one: a 400 by 300 bitmap shown at 200 by 150 ends up with
// 200 by 150 pixels.
void TMainForm::LayerRescaleClick() {
  if (auto* bl = SelectedBitmapLayer()) {
    // SetSize does not keep the picture, so the pixels are drawn back from this copy.
    TBitmap32 copy;
    copy.Assign(bl->Bitmap());
    const TFloatRect& loc = bl->Location();
    // The edges are rounded one by one: 10.4 and 20.6 become 10 and 21, a width of 11, though the
    // difference is only 10.2.
    const int w = std::abs(rtl::Round(loc.Right) - rtl::Round(loc.Left));
    const int h = std::abs(rtl::Round(loc.Bottom) - rtl::Round(loc.Top));
    if (w > 0 && h > 0 && !copy.Empty()) {
      bl->Bitmap().SetSize(w, h);
      copy.StretchFilter = TStretchFilter::sfLinear;
      // Opaque drawing replaces the pixels, alpha included, rather than blending them into the
      // resized bitmap.
      copy.DrawMode = TDrawMode::dmOpaque;
      bl->Bitmap().Draw(bl->Bitmap().BoundsRect(), copy.BoundsRect(), copy);
    }
    LayerResetScaleClick();
  }
  ModifiedFlag = ModifiedMark;
}

void TMainForm::LayerResetScaleClick() {
  if (auto* bl = SelectedBitmapLayer()) {
    if (RBLayer) {
      // The top left corner stays: from (10, 20) a 200 by 150 bitmap ends at (210, 170), one
      // picture pixel per unit.
      const TFloatRect cur = RBLayer->Location();
      RBLayer->SetLocation(TFloatRect{cur.Left, cur.Top, cur.Left + bl->Bitmap().Width(), cur.Top + bl->Bitmap().Height()});
    }
    bl->Bitmap().Changed();
  }
  ModifiedFlag = ModifiedMark;
}
