// Commands on one layer of the document: reorder, delete, clone, the
// quarter turns and flips, removing the mask and adding a picture file as
// a layer, and the main window's handlers that no visible control reaches.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QImage>

#include <cmath>
#include <utility>

#include "app/MainWindow.h"
#include "decor/windows/LayerMaskWindow.h"
#include "decor/windows/ReliefOutlineWindow.h"
#include "decor/windows/OrnamentBorderWindow.h"
#include "decor/Fills.h"
#include "decor/windows/TextureWindow.h"
#include "effects/windows/ComplexShapeWindow.h"
#include "platform/g32/ImgView.h"
#include "platform/g32/Filters.h"
#include "platform/g32/Geometry.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Picture.h"
#include "tools/windows/CanvasCropWindow.h"

using namespace g32;

namespace {

// A location moved by (dx, dy), its size kept.
TFloatRect Moved(const TFloatRect& r, float dx, float dy) {
  return TFloatRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// How far a clone lies from its original, right and down.
constexpr float kCloneOffset = 30;

QString SizeText(const TBitmap32& b) { return QString::number(b.Width()) + "x" + QString::number(b.Height()); }

}  // namespace

TFloatPoint TMainForm::ViewCentreOnPicture() const {
  const TRect vp = ImgView->GetViewportRect();
  return ImgView->ControlToBitmapF((vp.Left + vp.Right) / 2, (vp.Top + vp.Bottom) / 2);
}

TBitmapLayer* TMainForm::AddPictureLayer(const TBitmap32& bitmap, float width, float height) {
  auto* layer = Layers().Add<TBitmapLayer>();
  try {
    layer->Bitmap().Assign(bitmap);
    layer->Bitmap().DrawMode = TDrawMode::dmBlend;
    const TFloatPoint c = ViewCentreOnPicture();
    layer->SetLocation(TFloatRect{c.X - width / 2, c.Y - height / 2, c.X + width / 2, c.Y + height / 2});
    AdoptLayer(layer);
  } catch (...) {
    delete layer;
    throw;
  }
  return layer;
}

// ---- Reorder and delete ---------------------------------------------------------

void TMainForm::mnReorder(const vcl::TMenuItem* sender) {
  TPositionedLayer* layer = Selection;
  if (!layer || !sender || Layers().IndexOf(layer) < 0) return;
  // The rubber band is the last layer; the picture layers stay below it.
  if (RBLayer && Layers().IndexOf(RBLayer) >= 0) RBLayer->BringToFront();
  const int count = Layers().Count();
  const int i = Layers().IndexOf(layer);
  switch (sender->Tag) {
    case 1: layer->SetIndex(count - 2); break;
    case 2: layer->SetIndex(0); break;
    case 3:
      if (i < count - 2) layer->SetIndex(i + 1);
      break;
    case 4:
      if (i > 0) layer->SetIndex(i - 1);
      break;
    default: break;
  }
}

void TMainForm::mnDeleteClick() {
  TPositionedLayer* layer = Selection;
  if (!layer) return;
  const int i = Layers().IndexOf(layer);
  // A history step of the deleted layer can no longer be undone or redone;
  // the steps of the layers above it keep naming them at their new places.
  for (Glop* g : {&UndoRecord, &RedoRecord}) {
    const bool layerStep = g->Kind == "effect" || g->Kind == "geom";
    const bool names = g->LayerIndex != BackgroundIndex &&
                       (g->LayerSerial != 0 ? g->LayerSerial == layer->Serial() : g->LayerIndex == i);
    if (layerStep && names && g->AlsoBackground) {
      // What the step kept of the background image can still be put back.
      std::swap(g->Snapshot, g->BackgroundSnapshot);
      g->BackgroundSnapshot.Delete();
      g->AlsoBackground = false;
      g->LayerIndex = BackgroundIndex;
      g->LayerSerial = 0;
    } else if (layerStep && names) {
      g->Kind = "none";
      g->PanelPreview = false;
    } else if (g->LayerIndex > i && g->LayerIndex != BackgroundIndex) {
      --g->LayerIndex;
    }
  }
  if (UndoRecord.Kind == "none") PreviewPending = 0;
  SetSelection(nullptr);
  delete layer;
}

void TMainForm::Button8Click() {
  mnDeleteClick();
  ModifiedFlag = ModifiedMark;
}

// ---- Clone -------------------------------------------------------------------------

void TMainForm::N88Click() {
  TPositionedLayer* selected = Selection;
  if (!selected) return;
  const TFloatRect place = Moved(selected->Location(), kCloneOffset, kCloneOffset);
  if (TBitmapLayer* bl = SelectedBitmapLayer()) {
    auto* copy = Layers().Add<TBitmapLayer>();
    try {
      copy->Bitmap().Assign(bl->Bitmap());  // pixels, draw mode, master alpha, outer colour, filter
      copy->Bitmap().DrawMode = TDrawMode::dmBlend;
      copy->SetLocation(place);
      AdoptLayer(copy);
    } catch (...) {
      delete copy;
      throw;
    }
    SetSelection(copy);
    return;
  }
  // A frame or a placeholder: an empty placeholder in its place.
  TPositionedLayer* placeholder = CreatePositionedLayer();
  placeholder->OnPaint = [this](TPositionedLayer* l, TBitmap32& b) { EmptyLayerPaint(l, b); };
  placeholder->Tag = PlaceholderTag;
  placeholder->SetLocation(place);
  SetSelection(placeholder);
}

// ---- Quarter turns, flips and the mask ------------------------------------------

void TMainForm::TurnSelectedLayer(bool clockwise) {
  TBitmapLayer* bl = SelectedBitmapLayer();
  if (!bl) return;
  SaveUndoGeometry();
  // The top-left corner stays; the shown width and height swap.
  const TFloatRect r = bl->Location();
  const TFloatRect turned{r.Left, r.Top, rtl::F32(static_cast<long double>(r.Left) + (static_cast<long double>(r.Bottom) - r.Top)),
                          rtl::F32(static_cast<long double>(r.Top) + (static_cast<long double>(r.Right) - r.Left))};
  g32::Rotate(bl->Bitmap(), clockwise ? g32::TTurn::Clockwise : g32::TTurn::CounterClockwise);
  bl->SetLocation(turned);
  const int index = Layers().IndexOf(bl);
  SetSelection(nullptr);
  SetSelection(dynamic_cast<TPositionedLayer*>(Layers()[index]));
}

void TMainForm::N901Click() { TurnSelectedLayer(true); }
void TMainForm::N902Click() { TurnSelectedLayer(false); }

void TMainForm::N24Click() {
  TBitmapLayer* bl = SelectedBitmapLayer();
  if (!bl) return;
  SaveUndoEffect();
  g32::FlipVertical(bl->Bitmap());
}

void TMainForm::N53Click() {
  TBitmapLayer* bl = SelectedBitmapLayer();
  if (!bl) return;
  SaveUndoEffect();
  g32::FlipHorizontal(bl->Bitmap());
}

void TMainForm::N109Click() {
  // A frame or a placeholder has no bitmap and so no mask to remove.
  TBitmapLayer* bl = SelectedBitmapLayer();
  if (!bl) return;
  SaveUndoEffect();
  SetAlphaAll(bl->Bitmap(), 255);
  bl->Bitmap().Changed();
}

// ---- A picture file as a new layer ------------------------------------------------

void TMainForm::mnNewBitmapLayerClick() {
  vcl::FileDialogRequest request{OpenLayer.Title, OpenLayer.Filter, OpenLayer.FilterIndex, OpenLayer.FileName};
  if (!vcl::ExecuteFileDialog(request, this)) return;
  OpenLayer.FileName = request.FileName;
  OpenLayer.FilterIndex = request.FilterIndex;
  if (request.FileName.isEmpty()) return;
  RemoveTempLayers();
  TBitmap32 pic;
  vcl::LoadPictureFromFile(request.FileName, pic);  // an error ends the command, no layer is left
  SetAlphaAll(pic, 255);
  // A picture higher than the background is shown at nine tenths of its
  // height, in its own proportion; on an empty background, and otherwise,
  // at its own size. Neither side is ever shown below one pixel.
  long double w = pic.Width(), h = pic.Height();
  if (!Background().Empty() && pic.Height() > Background().Height()) {
    h = rtl::Round(Background().Height() * 0.9L);
    w = rtl::Round(static_cast<long double>(pic.Width()) / pic.Height() * h);
  }
  w = std::max(w, 1.0L);
  h = std::max(h, 1.0L);
  TBitmapLayer* layer = AddPictureLayer(pic, rtl::F32(w), rtl::F32(h));
  layer->Bitmap().StretchFilter = TStretchFilter::sfLinear;
  SetSelection(layer);
}

void TMainForm::N96Click() { mnNewBitmapLayerClick(); }

// ---- Handlers that no visible control reaches ------------------------------------------

void TMainForm::mnMagnifierClick() {
  RemoveTempLayers();
  TPositionedLayer* layer = CreatePositionedLayer();
  layer->OnPaint = [this](TPositionedLayer* l, TBitmap32& b) { EmptyLayerPaint(l, b); };
  layer->Tag = PlaceholderTag;
  SetSelection(layer);
}

void TMainForm::N45Click() {
  TPositionedLayer* layer = CreatePositionedLayer();
  layer->OnPaint = [this](TPositionedLayer* l, TBitmap32& b) { Guard([&] { PaintSelectionFrame(l, b); }); };
  layer->Tag = PlaceholderTag;
  SetSelection(layer);
}

namespace {
// A line from (x0, y0) to (x1, y1), both ends included; clipped.
void DrawLine(TBitmap32& b, int x0, int y0, int x1, int y1, TColor32 c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    b.SetPixelS(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The spiral of the drawing layer: 241 segments out from the centre.
void PaintSpiral(TPositionedLayer* layer, TBitmap32& buffer) {
  constexpr TColor32 kPen = 0xFF0000C0u;
  const TFloatRect r = layer->GetAdjustedLocation();
  const long double cx = (static_cast<long double>(r.Left) + r.Right) / 2, cy = (static_cast<long double>(r.Top) + r.Bottom) / 2;
  const long double hw = (static_cast<long double>(r.Right) - r.Left) / 2, hh = (static_cast<long double>(r.Bottom) - r.Top) / 2;
  int px = rtl::Round(cx), py = rtl::Round(cy);
  for (int i = 0; i <= 240; ++i) {
    const long double k = i / 200.0L;
    const int x = rtl::Round(cx + hw * k * std::cos(i / 8.0L)), y = rtl::Round(cy + hh * k * std::sin(i / 8.0L));
    DrawLine(buffer, px, py, x, y, kPen);
    px = x;
    py = y;
  }
  buffer.Changed();
}
}  // namespace

void TMainForm::mnSimpleDrawingClick() {
  TPositionedLayer* layer = CreatePositionedLayer();
  layer->OnPaint = [this](TPositionedLayer* l, TBitmap32& b) { Guard([&] { PaintSpiral(l, b); }); };
  layer->Tag = 1;
  SetSelection(layer);
}

void TMainForm::mnScaledClick() {
  if (!Selection) return;
  Selection->Scaled = !Selection->Scaled;
  if (RBLayer) RBLayer->Scaled = Selection->Scaled;
  Selection->Changed();
}

void TMainForm::MagnChange() {
  ImgView->Invalidate();
  ModifiedFlag = ModifiedMark;
}

void TMainForm::N22Click() {
  const QImage img = QApplication::clipboard()->image();
  if (img.isNull()) return;
  TBitmap32 pic;
  pic.FromQImage(img);
  if (pic.Empty()) return;
  SetSelection(AddPictureLayer(pic, static_cast<float>(pic.Width()), static_cast<float>(pic.Height())));
}

void TMainForm::N43Click() {
  RemoveTempLayers();
  if (ComboLay->ShowModal() != vcl::mrOk) return;
  const QString file = ComboLay->Edit1->text();
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    vcl::ShowMessageAndReactivate("Invalid file name. Please, enter correct file name!");
    return;
  }
  TBitmap32 pic;
  vcl::LoadPictureFromFile(file, pic);  // an error ends the command, no layer is left
  SetAlphaAll(pic, 255);
  TBitmapLayer* layer = AddPictureLayer(pic, static_cast<float>(pic.Width()), static_cast<float>(pic.Height()));
  const TBitmap32& shape = ComboLay->Maskos->Bitmap();
  if (!shape.Empty()) {
    // The shape masks are black on white: inverted, their intensity keeps
    // the picture inside the shape.
    TBitmap32 mask(layer->Bitmap().Width(), layer->Bitmap().Height());
    mask.Draw(mask.BoundsRect(), shape.BoundsRect(), shape);
    InvertRGB(mask, mask);
    IntensityToAlpha(layer->Bitmap(), mask);
    layer->Changed();
    return;
  }
  const int shapeIndex = ComboLay->ComboBox1->currentIndex();
  if (shapeIndex != csOval && shapeIndex != csFractal) return;
  SetSelection(layer);
  ApplyEffect(shapeIndex == csOval ? "oval" : "fractal");
  N23Click();
}

void TMainForm::N12Click() {
  vcl::FileDialogRequest request{OpenPictureDialog1.Title, OpenPictureDialog1.Filter, OpenPictureDialog1.FilterIndex,
                                 OpenPictureDialog1.FileName};
  if (!vcl::ExecuteFileDialog(request, this) || request.FileName.isEmpty()) return;
  auto* layer = Layers().Add<TRotLayer>();
  try {
    vcl::LoadPictureFromFile(request.FileName, layer->Bitmap());
    SetAlphaAll(layer->Bitmap(), 255);
    layer->Bitmap().DrawMode = TDrawMode::dmBlend;
    layer->Scaled = true;
    layer->Position = ViewCentreOnPicture();
    layer->MouseEvents = true;
    layer->OnMouseDown = [this](TCustomLayer* l, TMouseButton b, TShiftState s, int x, int y) {
      LayerMouseDown(l, b, s, x, y);
    };
    layer->Changed();
  } catch (...) {
    delete layer;
    throw;
  }
}

void TMainForm::N115Click() {
  if (Textur->ShowModal() != vcl::mrOk) return;
  const QString file = Textur->ChosenFile();
  if (file.isEmpty()) return;
  SaveUndoCanvas();
  fills::TilePatternFile(file, Background());
  Background().Changed();
}

void TMainForm::N112Click() {
  SaveUndoCanvas();
  if (AllColor.Execute(this)) Background().Clear(rtl::Color32(AllColor.Color));
}

void TMainForm::N120Click() {
  vcl::FileDialogRequest request{OpenLayer.Title, OpenLayer.Filter, OpenLayer.FilterIndex, OpenLayer.FileName};
  if (!vcl::ExecuteFileDialog(request, this)) return;
  OpenLayer.FileName = request.FileName;
  SaveUndoCanvas();
  vcl::LoadPictureFromFile(request.FileName, Background());
  SetStatusText(1, SizeText(Background()));
}

void TMainForm::N123Click() {
  SetSelection(nullptr);
  Raiser->ShowModal();
}

void TMainForm::N122Click() {
  SetSelection(nullptr);
  Sbor->ShowModal();
  SetStatusText(1, SizeText(Background()));
}

void TMainForm::Button2Click() {
  RemoveTempLayers();
  SetStatusText(1, SizeText(Background()));
}

void TMainForm::CropsPChange() {
  const int index = CropCanvas->CropsP->currentIndex();
  if (index <= 0 || !Selection) return;
  const double p = CropProportion(index, CropCanvas->Obrat->isChecked());
  TFloatRect loc = Selection->Location();
  loc.Bottom = loc.Top + rtl::Round(std::fabs(static_cast<long double>(loc.Right) - loc.Left) / p);
  Selection->SetLocation(loc);
  if (RBLayer) RBLayer->SetChildLayer(Selection);
}

void TMainForm::ToLeftClick() { DockSidePanel(true); }

void TMainForm::BAVIImageSelect(int index) {
  SetSelection(nullptr);
  // Only a layer that is there, and not the rubber band, can be selected.
  if (index < 1 || index > Layers().Count()) return;
  auto* layer = dynamic_cast<TPositionedLayer*>(Layers()[index - 1]);
  if (layer && layer != RBLayer) SetSelection(layer);
}

void TMainForm::Button12Click() { N69Click(); }
