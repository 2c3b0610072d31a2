/*
 * Keeps an ordered list of layers, routes mouse events to them, and implements the layer kinds
 * that paint plain, stretched, rotated or as a selection frame. A layer enters its collection in
 * the base constructor and leaves it in the base destructor, so deleting a layer is enough to
 * unlink it. Changes climb from the layer to the collection's OnChange, while Update goes to the
 * owning view instead. Scaled layers convert between bitmap and control pixels through that view's
 * mapping. The rubber band holds a plain pointer to the layer it frames, which the collection's
 * removal notice clears.
 */
#include "platform/g32/Layers.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/g32/ImgView.h"
#include "platform/g32/Resample.h"
#include "platform/g32/Transforms.h"

namespace g32 {

// ---- TCustomLayer ------------------------------------------------------------
namespace {
// Atomic, so layers made on different threads still get distinct numbers. The first serial handed
// out is 1.
std::atomic<uint64_t> g_layerSerial{0};
}

// Insert reports the change while the derived part is not yet built, so an OnChange handler
// running here reaches the base Paint and HitTest, not the overrides.
TCustomLayer::TCustomLayer(TLayerCollection* owner) : collection_(owner), serial_(++g_layerSerial) {
  if (collection_) collection_->Insert(this);
}

// The derived part is already gone when Remove runs, so layers told of the removal may compare
// this pointer but not use the object as its former type.
TCustomLayer::~TCustomLayer() {
  if (collection_) collection_->Remove(this);
}

int TCustomLayer::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TCustomLayer::SetIndex(int index) {
  if (collection_) collection_->Move(this, index);
}

// The end of the list is the top: FindLayerAtPos searches from there.
void TCustomLayer::BringToFront() {
  if (collection_) SetIndex(collection_->Count() - 1);
}

void TCustomLayer::SendToBack() { SetIndex(0); }

void TCustomLayer::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Changed();
}

void TCustomLayer::Changed() {
  if (collection_) collection_->Changed();
}

void TCustomLayer::Update() {
  if (collection_) collection_->Update();
}

void TCustomLayer::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TCustomLayer::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TCustomLayer::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// ---- TPositionedLayer ------------------------------------------------------
void TPositionedLayer::SetLocation(const TFloatRect& r) {
  location_ = r;
  Changed();
}

// An unscaled layer, or one without a view, already has its location in control pixels. Otherwise
// each edge is scaled and then shifted: Left 10 with scaleX 2 and offsetX 5 gives 25.
TFloatRect TPositionedLayer::GetAdjustedLocation() const {
  if (!Scaled || !LayerCollection() || !LayerCollection()->Owner()) return location_;
  const TViewMapping& m = LayerCollection()->Owner()->Mapping();
  return TFloatRect{static_cast<float>(location_.Left * m.scaleX + m.offsetX),
                    static_cast<float>(location_.Top * m.scaleY + m.offsetY),
                    static_cast<float>(location_.Right * m.scaleX + m.offsetX),
                    static_cast<float>(location_.Bottom * m.scaleY + m.offsetY)};
}

void TPositionedLayer::Paint(TBitmap32& buffer) {
  if (OnPaint) OnPaint(this, buffer);
}

// The edges are sorted first so that a flipped rectangle can still be hit. Right and bottom are
// exclusive: a span of 10 to 20 takes 10 through 19.
bool TPositionedLayer::HitTest(int x, int y) const {
  TFloatRect r = GetAdjustedLocation();
  const float l = std::min(r.Left, r.Right), rr = std::max(r.Left, r.Right);
  const float t = std::min(r.Top, r.Bottom), b = std::max(r.Top, r.Bottom);
  return x >= l && x < rr && y >= t && y < b;
}

// ---- TBitmapLayer ----------------------------------------------------------
TBitmapLayer::TBitmapLayer(TLayerCollection* owner) : TPositionedLayer(owner) {
  // Edits to the bitmap count as changes of the layer. Capturing this is sound because layers
  // cannot be copied and the bitmap is a member that dies with its layer.
  bitmap_.OnChange = [this] { Changed(); };
}

namespace {
// Rounds each edge by itself rather than a corner and a size, so two layers sharing an edge meet
// on the same pixel.
TRect RoundRect(const TFloatRect& r) {
  return TRect{static_cast<int>(std::lround(r.Left)), static_cast<int>(std::lround(r.Top)),
               static_cast<int>(std::lround(r.Right)), static_cast<int>(std::lround(r.Bottom))};
}
}  // namespace

void TBitmapLayer::Paint(TBitmap32& buffer) {
  if (bitmap_.Empty()) return;
  TFloatRect f = GetAdjustedLocation();
  TRect dst = RoundRect(f);
  // A flipped location is put upright here, so the picture is painted unmirrored.
  if (dst.Right < dst.Left) std::swap(dst.Left, dst.Right);
  if (dst.Bottom < dst.Top) std::swap(dst.Top, dst.Bottom);
  // A location thinner than a pixel can round to nothing: 10.1 to 10.4 becomes 10 to 10.
  if (dst.IsEmpty()) return;
  TRect clip = buffer.BoundsRect();
  if (Cropped && LayerCollection() && LayerCollection()->Owner())
    clip = IntersectRect(clip, RoundRect(LayerCollection()->Owner()->GetBitmapRect()));
  // The full target goes in beside the clip, because the scale comes from the full rectangle;
  // shrinking dst to the clip would squeeze the picture instead of cutting it.
  StretchTransfer(buffer, dst, clip, bitmap_, bitmap_.BoundsRect(), bitmap_.StretchFilter, bitmap_.DrawMode,
                  bitmap_.MasterAlpha, bitmap_.OuterColor);
}

// ---- TRotLayer -------------------------------------------------------------
TRotLayer::TRotLayer(TLayerCollection* owner) : TCustomLayer(owner) {}

void TRotLayer::SetBitmapCenter(TFloatPoint p) {
  centre_ = p;
  // A separate flag lets (0, 0) be a chosen turning point, distinct from unset.
  centreSet_ = true;
  Changed();
}

// Until a centre is set, the result follows the bitmap's current size: 101 x 50 gives (50.5, 25).
TFloatPoint TRotLayer::BitmapCenter() const {
  if (centreSet_) return centre_;
  return TFloatPoint{bitmap_.Width() / 2.0f, bitmap_.Height() / 2.0f};
}

// Bitmap pixels to control pixels: the turning point to the origin, the
// turn, the view's zoom, then the turning point to its place.
TAffineTransformation TRotLayer::Transformation() const {
  TAffineTransformation t;
  t.SrcRect = TFloatRect{0, 0, static_cast<float>(bitmap_.Width()), static_cast<float>(bitmap_.Height())};
  const TFloatPoint c = BitmapCenter();
  t.Translate(-c.X, -c.Y);
  t.Rotate(0, 0, Angle);
  double x = Position.X, y = Position.Y;
  if (Scaled && LayerCollection() && LayerCollection()->Owner()) {
    const TViewMapping& m = LayerCollection()->Owner()->Mapping();
    t.Scale(m.scaleX, m.scaleY);
    // The final translation comes after the zoom and is not scaled by it, so Position has to be
    // mapped here: 100 with scale 2 and offset 10 becomes 210.
    x = x * m.scaleX + m.offsetX;
    y = y * m.scaleY + m.offsetY;
  }
  t.Translate(x, y);
  return t;
}

void TRotLayer::Paint(TBitmap32& buffer) {
  if (bitmap_.Empty()) return;
  Transform(buffer, bitmap_, Transformation());
}

// Takes the centre of the control pixel back into the bitmap and tests it against the bitmap's
// bounds. Alpha is not looked at, so transparent pixels inside the picture are hit too.
bool TRotLayer::HitTest(int x, int y) const {
  if (bitmap_.Empty()) return false;
  double u, v;
  if (!Transformation().ReverseTransform(x + 0.5, y + 0.5, u, v)) return false;
  return u >= 0 && v >= 0 && u < bitmap_.Width() && v < bitmap_.Height();
}

// ---- TRubberbandLayer ------------------------------------------------------
TRubberbandLayer::TRubberbandLayer(TLayerCollection* owner) : TPositionedLayer(owner) {
  MouseEvents = true;
}

void TRubberbandLayer::SetChildLayer(TPositionedLayer* child) {
  child_ = child;
  drag_ = TDragState::dsNone;
  if (child_) {
    Scaled = child_->Scaled;
    // Written directly, since SetLocation would push the same rectangle back into the child and
    // report a change for it. This is a one-time copy: code that later moves the child itself must
    // bring the band up to date.
    location_ = child_->Location();
  }
  Changed();
}

// Moves the band and its child together. With a child both report, so OnChange runs more than once
// for one call.
void TRubberbandLayer::SetLocation(const TFloatRect& r) {
  location_ = r;
  if (child_) child_->SetLocation(r);
  Changed();
}

// Without this the band would keep a pointer to a freed layer and write to it on the next drag
// step.
void TRubberbandLayer::LayerRemoved(TCustomLayer* layer) {
  if (layer == child_) {
    child_ = nullptr;
    drag_ = TDragState::dsNone;
  }
}

// Points within HandleSize + 1 of an edge grab it, 4 pixels by default. For a frame from 100 to
// 200 on both axes, (103, 98) is the top left corner, (103, 150) the left edge and (150, 150) a
// move.
TDragState TRubberbandLayer::DragStateAt(int x, int y) const {
  TFloatRect r = GetAdjustedLocation();
  const float h = static_cast<float>(HandleSize) + 1.0f;
  const bool nearL = std::fabs(x - r.Left) <= h, nearR = std::fabs(x - r.Right) <= h;
  const bool nearT = std::fabs(y - r.Top) <= h, nearB = std::fabs(y - r.Bottom) <= h;
  const bool inX = x >= r.Left - h && x <= r.Right + h, inY = y >= r.Top - h && y <= r.Bottom + h;
  // The near tests measure distance to an endless line, so a point far above the frame but in line
  // with its left edge has to be ruled out first.
  if (!inX || !inY) return TDragState::dsNone;
  // Corners come before edges because a corner point is near two edges as well. On a very small
  // frame, where several tests hold, the first one listed wins.
  if (nearL && nearT) return TDragState::dsSizeTL;
  if (nearR && nearT) return TDragState::dsSizeTR;
  if (nearL && nearB) return TDragState::dsSizeBL;
  if (nearR && nearB) return TDragState::dsSizeBR;
  if (nearL) return TDragState::dsSizeL;
  if (nearR) return TDragState::dsSizeR;
  if (nearT) return TDragState::dsSizeT;
  if (nearB) return TDragState::dsSizeB;
  return TDragState::dsMove;
}

bool TRubberbandLayer::HitTest(int x, int y) const {
  return child_ != nullptr && DragStateAt(x, y) != TDragState::dsNone;
}

namespace {
// Gives the point in the units of the layer's location, so that MouseMove can add pointer
// differences to it directly.
TFloatPoint ToBitmap(const TPositionedLayer& layer, int x, int y) {
  if (!layer.Scaled || !layer.LayerCollection() || !layer.LayerCollection()->Owner())
    return TFloatPoint{static_cast<float>(x), static_cast<float>(y)};
  return layer.LayerCollection()->Owner()->ControlToBitmapF(x, y);
}
}  // namespace

void TRubberbandLayer::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && child_) {
    // The kind of drag is fixed at the press and kept until release, even as the pointer crosses
    // other handles. It is set before the base call, so an OnMouseDown handler can already read
    // CurrentDrag.
    drag_ = DragStateAt(x, y);
    dragStart_ = ToBitmap(*this, x, y);
    startLocation_ = location_;
  }
  TCustomLayer::MouseDown(button, shift, x, y);
}

void TRubberbandLayer::MouseMove(TShiftState shift, int x, int y) {
  if (drag_ != TDragState::dsNone && child_) {
    const TFloatPoint p = ToBitmap(*this, x, y);
    const float dx = p.X - dragStart_.X, dy = p.Y - dragStart_.Y;
    // Each step applies the whole displacement to the starting rectangle instead of adding to the
    // last one, so rounding does not build up and the edge meets the pointer again after a stop.
    // With a span of 0 to 10 and MinWidth 1, dx 15 holds Left at 9, and going back to dx 4 gives
    // 4.
    TFloatRect n = startLocation_;
    switch (drag_) {
      case TDragState::dsMove:
        n.Left += dx;
        n.Right += dx;
        n.Top += dy;
        n.Bottom += dy;
        break;
      case TDragState::dsSizeL: n.Left += dx; break;
      case TDragState::dsSizeR: n.Right += dx; break;
      case TDragState::dsSizeT: n.Top += dy; break;
      case TDragState::dsSizeB: n.Bottom += dy; break;
      case TDragState::dsSizeTL: n.Left += dx; n.Top += dy; break;
      case TDragState::dsSizeTR: n.Right += dx; n.Top += dy; break;
      case TDragState::dsSizeBL: n.Left += dx; n.Bottom += dy; break;
      case TDragState::dsSizeBR: n.Right += dx; n.Bottom += dy; break;
      default: break;
    }
    // The dragged edge stops at the minimum size.
    if (n.Right - n.Left < MinWidth) {
      // The edge opposite the dragged one stays put. A move lands in the other branch, so a child
      // narrower than the minimum is widened to the right.
      if (drag_ == TDragState::dsSizeL || drag_ == TDragState::dsSizeTL || drag_ == TDragState::dsSizeBL)
        n.Left = n.Right - MinWidth;
      else
        n.Right = n.Left + MinWidth;
    }
    if (n.Bottom - n.Top < MinHeight) {
      if (drag_ == TDragState::dsSizeT || drag_ == TDragState::dsSizeTL || drag_ == TDragState::dsSizeTR)
        n.Top = n.Bottom - MinHeight;
      else
        n.Bottom = n.Top + MinHeight;
    }
    // Runs for moves as well as resizes, after the minimum size was applied; what the handler puts
    // in n is used as it is.
    if (OnResizing) OnResizing(this, startLocation_, n, drag_, shift);
    // Tested again because the handler may have detached or deleted the child.
    if (child_) SetLocation(n);
  }
  TCustomLayer::MouseMove(shift, x, y);
}

void TRubberbandLayer::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Release of any button ends the drag, and does so before the handler runs, so OnMouseUp sees
  // dsNone.
  drag_ = TDragState::dsNone;
  TCustomLayer::MouseUp(button, shift, x, y);
}

void TRubberbandLayer::Paint(TBitmap32& buffer) {
  if (!child_) return;
  TFloatRect f = GetAdjustedLocation();
  const int l = static_cast<int>(std::lround(std::min(f.Left, f.Right)));
  const int r = static_cast<int>(std::lround(std::max(f.Left, f.Right)));
  const int t = static_cast<int>(std::lround(std::min(f.Top, f.Bottom)));
  const int b = static_cast<int>(std::lround(std::max(f.Top, f.Bottom)));
  // A dashed black and white frame with eight square handles.
  auto dash = [](int i) { return (i / 4) % 2 ? 0xFFFFFFFFu : 0xFF000000u; };
  // The dash phase comes from the control coordinate, not the frame's corner: 0 to 3 is black, 4
  // to 7 white. The pattern therefore stands still while the frame moves over it.
  for (int x = l; x < r; ++x) {
    buffer.SetPixelS(x, t, dash(x));
    buffer.SetPixelS(x, b - 1, dash(x));
  }
  for (int y = t; y < b; ++y) {
    buffer.SetPixelS(l, y, dash(y));
    buffer.SetPixelS(r - 1, y, dash(y));
  }
  // HandleSize is the reach on either side of the centre pixel, so 3 draws squares of 7 x 7.
  const int hs = HandleSize;
  const int cx = (l + r) / 2, cy = (t + b) / 2;
  const TPoint handles[] = {{l, t}, {cx, t}, {r - 1, t}, {l, cy}, {r - 1, cy}, {l, b - 1}, {cx, b - 1}, {r - 1, b - 1}};
  for (const TPoint& h : handles) {
    for (int y = h.Y - hs; y <= h.Y + hs; ++y)
      for (int x = h.X - hs; x <= h.X + hs; ++x) {
        const bool edge = y == h.Y - hs || y == h.Y + hs || x == h.X - hs || x == h.X + hs;
        buffer.SetPixelS(x, y, edge ? 0xFF000000u : 0xFFFFFFFFu);
      }
  }
}

void DetachRubberband(TRubberbandLayer& band) {
  // Also ends a drag in progress. The band stays in its collection, ready to be handed to
  // AttachRubberband again.
  band.SetChildLayer(nullptr);
  band.SetVisible(false);
  band.MouseEvents = false;
}

TRubberbandLayer* AttachRubberband(TLayerCollection& layers, TRubberbandLayer* band, TPositionedLayer* layer,
                                   decltype(TRubberbandLayer::OnResizing) onResizing) {
  if (band) {
    band->BringToFront();
  } else {
    band = layers.Add<TRubberbandLayer>();
    band->MinWidth = 1;
    band->MinHeight = 1;
  }
  band->SetChildLayer(layer);
  band->SetVisible(true);
  band->MouseEvents = true;
  // Replaces the handler of the previous attachment, even by an empty one; the minimum size of a
  // reused band is left alone.
  band->OnResizing = std::move(onResizing);
  return band;
}

// Dragging the right edge of 0 to 100 out to 120 gives centre 50 and half width 70, so the result
// is -20 to 120. An axis that is not dragged keeps its old half size. A move sets no edge flag and
// would yield the old rectangle, so callers should pass resizes here, not moves.
void ResizeAboutCentre(const TFloatRect& oldLocation, TFloatRect& newLocation, TDragState drag, float minHalf) {
  const float cx = (oldLocation.Left + oldLocation.Right) / 2.0f;
  const float cy = (oldLocation.Top + oldLocation.Bottom) / 2.0f;
  float hw = (oldLocation.Right - oldLocation.Left) / 2.0f;
  float hh = (oldLocation.Bottom - oldLocation.Top) / 2.0f;
  const bool l = drag == TDragState::dsSizeL || drag == TDragState::dsSizeTL || drag == TDragState::dsSizeBL;
  const bool r = drag == TDragState::dsSizeR || drag == TDragState::dsSizeTR || drag == TDragState::dsSizeBR;
  const bool t = drag == TDragState::dsSizeT || drag == TDragState::dsSizeTL || drag == TDragState::dsSizeTR;
  const bool b = drag == TDragState::dsSizeB || drag == TDragState::dsSizeBL || drag == TDragState::dsSizeBR;
  if (l) hw = cx - newLocation.Left;
  if (r) hw = newLocation.Right - cx;
  if (t) hh = cy - newLocation.Top;
  if (b) hh = newLocation.Bottom - cy;
  // Also catches an edge dragged past the centre, where the half size turns negative.
  if (hw < minHalf) hw = minHalf;
  if (hh < minHalf) hh = minHalf;
  newLocation = TFloatRect{cx - hw, cy - hh, cx + hw, cy + hh};
}

// ---- TLayerCollection ------------------------------------------------------
TLayerCollection::~TLayerCollection() {
  clearing_ = true;
  // Dropped before the layers go, so that no handler is called on a collection being destroyed.
  OnChange = nullptr;
  Clear();
}

int TLayerCollection::IndexOf(const TCustomLayer* layer) const {
  auto it = std::find(items_.begin(), items_.end(), layer);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TLayerCollection::Insert(TCustomLayer* layer) {
  items_.push_back(layer);
  Changed();
}

void TLayerCollection::Remove(TCustomLayer* layer) {
  auto it = std::find(items_.begin(), items_.end(), layer);
  if (it == items_.end()) return;
  // Erased before the others are told, so the dying layer is not notified of its own removal.
  items_.erase(it);
  // Otherwise the next mouse event would be sent to a freed layer.
  if (listener_ == layer) listener_ = nullptr;
  // LayerRemoved overrides must not add, remove or reorder layers, as that would invalidate this
  // loop over items_.
  for (TCustomLayer* other : items_) other->LayerRemoved(layer);
  layer->collection_ = nullptr;
  if (!clearing_) Changed();
}

// The index is the final position, counted after the layer is taken out: moving A to 2 in A, B, C
// gives B, C, A. Out-of-range values are clamped.
void TLayerCollection::Move(TCustomLayer* layer, int index) {
  int from = IndexOf(layer);
  if (from < 0) return;
  index = std::clamp(index, 0, Count() - 1);
  if (from == index) return;
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + index, layer);
  Changed();
}

void TLayerCollection::Clear() {
  if (items_.empty()) return;
  const bool was = clearing_;
  // Each delete below erases its layer through Remove, which is what ends the loop. The flag
  // silences the report per layer in favour of one at the end; restoring its old value keeps the
  // destructor's call silent.
  clearing_ = true;
  while (!items_.empty()) delete items_.back();
  listener_ = nullptr;
  clearing_ = was;
  if (!clearing_) Changed();
}

// Items throws std::out_of_range for a bad index; unlinking happens in the layer's destructor.
void TLayerCollection::Delete(int index) { delete Items(index); }

TCustomLayer* TLayerCollection::FindLayerAtPos(int x, int y) const {
  for (int i = Count() - 1; i >= 0; --i) {
    TCustomLayer* l = items_[static_cast<size_t>(i)];
    if (l->Visible() && l->MouseEvents && l->HitTest(x, y)) return l;
  }
  return nullptr;
}

TCustomLayer* TLayerCollection::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomLayer* l = FindLayerAtPos(x, y);
  listener_ = l;
  if (l) l->MouseDown(button, shift, x, y);
  // The handler may have deleted the layer. IndexOf compares addresses without touching the
  // object, and a null l is not found either, so both cases return null.
  return IndexOf(l) >= 0 ? l : nullptr;
}

TCustomLayer* TLayerCollection::MouseMove(TShiftState shift, int x, int y) {
  // A layer holding the mouse gets moves even outside its bounds; without one, the layer under the
  // pointer does.
  TCustomLayer* l = listener_ ? listener_ : FindLayerAtPos(x, y);
  if (l) l->MouseMove(shift, x, y);
  return IndexOf(l) >= 0 ? l : nullptr;
}

TCustomLayer* TLayerCollection::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomLayer* l = listener_ ? listener_ : FindLayerAtPos(x, y);
  // Capture ends before the handler runs, so events routed from inside it go by position again.
  listener_ = nullptr;
  if (l) l->MouseUp(button, shift, x, y);
  return IndexOf(l) >= 0 ? l : nullptr;
}

void TLayerCollection::Changed() {
  if (OnChange) OnChange();
}

void TLayerCollection::Update() {
  if (owner_) owner_->UpdateLayers();
}

}  // namespace g32
