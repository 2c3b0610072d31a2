// The commands that change the picture as a whole: resize, the quarter and
// half turns, the flips and the canvas crop. The layers keep their place on
// the picture: a resize scales their locations, a crop moves them.
#include "app/MainWindow.h"
#include "platform/g32/Geometry.h"
#include "platform/rtl/Rtl.h"
#include "tools/windows/CanvasCropWindow.h"
#include "tools/windows/ResizeWindow.h"
#include "tools/PictureOps.h"

#include <QComboBox>

using namespace g32;

namespace {

// The rubber band frames its child where the child now is.
void ReframeRubberband(TRubberbandLayer* rb) {
  if (rb && rb->ChildLayer()) rb->SetChildLayer(rb->ChildLayer());
}

QString SizeText(const TBitmap32& b) { return QString::number(b.Width()) + "x" + QString::number(b.Height()); }

TStretchFilter ResampleFilter(int index) {
  switch (index) {
    case 1: return TStretchFilter::sfLinear;
    case 2: return TStretchFilter::sfSpline;
    default: return TStretchFilter::sfNearest;
  }
}

}  // namespace

void TMainForm::RescaleLayers(long double rx, long double ry) {
  auto rnd = [](long double v) { return static_cast<float>(rtl::Round(v)); };
  // Both edges rounded; a side that rounds to nothing keeps one pixel, on
  // the side it had, so that the layer can still be clicked.
  auto edges = [&](float from, float to, long double r, float& a, float& b) {
    a = rnd(from / r);
    b = rnd(to / r);
    if (a == b && from != to) b = to > from ? a + 1 : a - 1;
  };
  // The rubber band follows its child instead of being scaled itself, so
  // the child is never moved twice.
  for (TCustomLayer* l : std::vector<TCustomLayer*>(Layers().All())) {
    auto* p = dynamic_cast<TPositionedLayer*>(l);
    if (!p || dynamic_cast<TRubberbandLayer*>(p)) continue;
    const TFloatRect& loc = p->Location();
    TFloatRect n;
    edges(loc.Left, loc.Right, rx, n.Left, n.Right);
    edges(loc.Top, loc.Bottom, ry, n.Top, n.Bottom);
    p->SetLocation(n);
  }
  ReframeRubberband(RBLayer);
}

void TMainForm::ShiftLayers(int dx, int dy, bool clipToPicture) {
  for (TCustomLayer* l : std::vector<TCustomLayer*>(Layers().All())) {
    auto* p = dynamic_cast<TPositionedLayer*>(l);
    if (!p || dynamic_cast<TRubberbandLayer*>(p)) continue;
    const TFloatRect& loc = p->Location();
    p->SetLocation(TFloatRect{loc.Left + dx, loc.Top + dy, loc.Right + dx, loc.Bottom + dy});
    if (auto* bl = dynamic_cast<TBitmapLayer*>(p); bl && clipToPicture) bl->Cropped = true;
  }
  ReframeRubberband(RBLayer);
}

void TMainForm::N37Click() {
  if (Rasm->ShowModal() != vcl::mrOk || !Rasm->SizeAllowed()) return;
  SaveUndoSize();
  const int w = Background().Width(), h = Background().Height();
  const int nw = Rasm->UpDown1->Position(), nh = Rasm->UpDown2->Position();
  // An empty picture has no size to scale from.
  if ((nw != w || nh != h) && !Background().Empty()) {
    const long double rx = static_cast<long double>(w) / nw, ry = static_cast<long double>(h) / nh;
    // The chosen filter serves this resampling only; the picture keeps the
    // view's own filter.
    picture::Resize(Background(), nw, nh, ResampleFilter(Rasm->Resample->currentIndex()));
    RescaleLayers(rx, ry);
  }
  SetStatusText(1, SizeText(Background()));
}

void TMainForm::MaskosClick() {
  SaveUndoCanvas();
  g32::Rotate(Background(), g32::TTurn::Clockwise);
}

void TMainForm::N903Click() {
  SaveUndoCanvas();
  g32::Rotate(Background(), g32::TTurn::CounterClockwise);
}

void TMainForm::N1801Click() {
  SaveUndoCanvas();
  g32::Rotate(Background(), g32::TTurn::Half);
}

void TMainForm::N105Click() {
  SaveUndoCanvas();
  g32::FlipVertical(Background());
}

void TMainForm::N106Click() {
  SaveUndoCanvas();
  g32::FlipHorizontal(Background());
}

void TMainForm::N114Click() {
  StartTempFrame(CropFrameTag);
  CropCanvas->ShowNonModal();
}

bool TMainForm::Button1Click() {
  const TBitmap32& pic = Background();
  // The rectangle of the selected layer, clamped to the picture's edges.
  const picture::TCropArea area =
      picture::CropArea(Selection ? Selection->Location() : TFloatRect{0, 0, 0, 0}, pic.Width(), pic.Height());
  const TRect& src = area.Source;
  // Without a selected layer, or with a rectangle that holds no pixel of
  // the picture, nothing is cropped: the frame goes and the picture, the
  // layers and the history stay as they were.
  if (!Selection || !area.HoldsPixels) {
    RemoveTempLayers();
    return false;
  }
  SaveUndoCrop();
  UndoRecord.CropLeft = src.Left;
  UndoRecord.CropTop = src.Top;
  picture::Crop(Background(), src);
  RemoveTempLayers();
  SetStatusText(1, SizeText(Background()));
  ShiftLayers(-src.Left, -src.Top, true);
  if (PreviewBackup) PreviewBackup->Delete();
  return true;
}
