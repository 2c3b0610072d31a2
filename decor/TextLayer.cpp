// The text layer: built from the text dialog's state, placed by its grid
// and margin about the point at the middle of the view, and selected.
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/MainWindow.h"
#include "decor/windows/TextWindow.h"
#include "platform/g32/Filters.h"

using namespace g32;

namespace {
TCustomLayer* LayerBySerial(TLayerCollection& layers, uint64_t serial) {
  if (serial == 0) return nullptr;
  for (TCustomLayer* l : layers.All())
    if (l->Serial() == serial) return l;
  return nullptr;
}
}  // namespace

void TMainForm::N33Click() {
  TextOpening = TTextOpening{};
  TextOpening.SelectedSerial = Selection ? Selection->Serial() : 0;
  Texter->ShowModal();
  ImgView->Invalidate();
}

void TMainForm::RemoveTextLayer() {
  for (TCustomLayer* l : Layers().All())
    if (l->Tag == TextLayerTag) {
      TTextOpening& o = TextOpening;
      auto* p = dynamic_cast<TPositionedLayer*>(l);
      if (p && l->Serial() != o.PreviewSerial && !o.Replaced) {
        // A text layer from before this opening: kept aside for "Zrušit".
        o.ReplacedLayer = CopyOfLayer(*p);
        o.ReplacedSerial = l->Serial();
        o.ReplacedIndex = Layers().IndexOf(l);
        o.ReplacedSelected = Selection == p;
        o.Replaced = true;
      }
      SetSelection(nullptr);
      delete l;
      return;
    }
}

void TMainForm::TakeBackTextPreview() {
  TTextOpening& o = TextOpening;
  if (auto* preview = dynamic_cast<TPositionedLayer*>(LayerBySerial(Layers(), o.PreviewSerial))) {
    SetSelection(preview);
    mnDeleteClick();
  }
  TPositionedLayer* back = nullptr;
  if (o.Replaced) {
    back = PutBackLayer(o.ReplacedLayer);
    back->SetIndex(o.ReplacedIndex);
    // A step of the layer names it again.
    for (Glop* g : {&UndoRecord, &RedoRecord})
      if (g->LayerIndex != BackgroundIndex && g->LayerSerial == o.ReplacedSerial) {
        g->LayerSerial = back->Serial();
        g->LayerIndex = o.ReplacedIndex;
      }
  }
  auto* selected = o.ReplacedSelected ? back : dynamic_cast<TPositionedLayer*>(LayerBySerial(Layers(), o.SelectedSerial));
  if (selected != Selection) SetSelection(selected);
  o = TTextOpening{};
}

void TMainForm::AddTextLayer() {
  TTexter& t = *Texter;
  RemoveTextLayer();
  auto* layer = Layers().Add<TBitmapLayer>();
  TBitmap32& b = layer->Bitmap();
  if (t.Alpha->isChecked()) {
    // The plate of the font colour that the colour pass left, with the
    // mask pass's text as its alpha.
    b.Assign(t.Image->Bitmap());
    b.DrawMode = TDrawMode::dmBlend;
    t.RenderIt(555);
    IntensityToAlpha(b, t.Image->Bitmap());
  } else {
    t.RenderIt(7);
    b.Assign(t.Image->Bitmap());
    b.DrawMode = TDrawMode::dmBlend;
  }
  b.MasterAlpha = static_cast<uint8_t>(255 - rtl::Round(t.TexOp->value() / 100.0L * 255));

  // The point at the middle of the view, on the picture.
  const TFloatPoint c = ViewCentreOnPicture();
  const long double cx = c.X, cy = c.Y, w = b.Width(), h = b.Height(), d = t.UpDown1->value();
  const QPoint marker = t.LOBR->pos();
  long double x = 0, y = 0;
  if (marker.x() == t.MM->x())
    x = cx - w / 2;
  else if (marker.x() == t.MR->x())
    x = 2 * cx - w;
  if (marker.y() == t.MM->y())
    y = cy - h / 2;
  else if (marker.y() == t.TM->y())
    y = d;
  else if (marker.y() == t.BM->y())
    y = 2 * cy - h - d;
  layer->SetLocation(TFloatRect{rtl::F32(x), rtl::F32(y), rtl::F32(x + w), rtl::F32(y + h)});
  AdoptLayer(layer);
  layer->Tag = TextLayerTag;
  TextOpening.PreviewSerial = layer->Serial();
  SetSelection(layer);
  const bool wasChecked = LayerInterpolate->isChecked();
  LayerInterpolate->setChecked(true);
  if (wasChecked) LayerInterpolateClick();
}
