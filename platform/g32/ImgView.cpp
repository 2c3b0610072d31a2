/*
 * Draws the bitmap, the layers and the owner's custom stages into one buffer, shows it, and passes
 * Qt's mouse and key input to the layers and the owner's handlers. The shared link is mapping_: it
 * follows from scale, scroll bars and viewport size, and both drawing and coordinate conversion
 * read it. Stages before the layers are kept in baseCache_, so whatever alters them or the mapping
 * must clear baseValid_. PaintTo runs the same stages with a temporary mapping and no cache. The
 * plain picture control at the end scales its bitmap afresh at each paint.
 */
#include "platform/g32/ImgView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/g32/Resample.h"
#include "platform/rtl/Progress.h"

namespace g32 {

TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::AltModifier) s |= ssAlt;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

namespace {
TMouseButton ButtonOf(Qt::MouseButton b) {
  // Any button other than right and middle counts as the left one.
  switch (b) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
  }
}

// Windows virtual key codes for the keys the editor looks at.
int VirtualKey(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Delete: return 46;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Space: return 32;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    // Letters give their upper-case code whether or not Shift is down, and F5 gives 112 + 4 = 116.
    // The result 0 means "no code": keyPressEvent then skips OnKeyDown and hands the key to the
    // base class.
    default:
      if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) return 'A' + (e->key() - Qt::Key_A);
      if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) return '0' + (e->key() - Qt::Key_0);
      if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return 112 + (e->key() - Qt::Key_F1);
      return 0;
  }
}

// Each edge is rounded by itself, so rectangles that share an edge still meet, while the width may
// differ by a pixel: 0.4 to 10.6 becomes 0 to 11.
TRect RoundRect(const TFloatRect& r) {
  return TRect{static_cast<int>(std::lround(r.Left)), static_cast<int>(std::lround(r.Top)),
               static_cast<int>(std::lround(r.Right)), static_cast<int>(std::lround(r.Bottom))};
}
}  // namespace

TImgView32::TImgView32(QWidget* parent) : QAbstractScrollArea(parent), layers_(this) {
  // The position of the layer stage matters: what stands before it is cached, what stands from
  // there on is drawn at each paint.
  stages_ = {{PST_CLEAR_BACKGND, 0}, {PST_DRAW_BITMAP, 0}, {PST_DRAW_LAYERS, 0xFFFFFFFFu}, {PST_CONTROL_FRAME, 0}};
  // A bitmap change drops the cache and refits the scroll bars, while a layer change goes straight
  // to Changed and leaves the cached picture in use.
  bitmap_.OnChange = [this] { BitmapChanged(); };
  layers_.OnChange = [this] { Changed(); };
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt would send moves only while a button is held, and the layers would miss
  // plain hovering.
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  UpdateMapping();
}

TImgView32::~TImgView32() {
  // The handlers go first, so that clearing the layers cannot call back into the owner or a
  // half-destroyed view. The layers are cleared here while the other members still exist.
  layers_.OnChange = nullptr;
  bitmap_.OnChange = nullptr;
  OnChange = nullptr;
  layers_.Clear();
}

void TImgView32::SetScale(float s) {
  if (s < 0.001f) s = 0.001f;
  if (s == scale_) return;
  // Keep the bitmap point at the viewport's centre where it is.
  const TRect vp = GetViewportRect();
  // Taken while mapping_ still holds the old scale; UpdateScrollBars below replaces it.
  const TFloatPoint c = ControlToBitmapF((vp.Left + vp.Right) / 2.0, (vp.Top + vp.Bottom) / 2.0);
  scale_ = s;
  // The ranges must fit the new scale before ScrollToCenter sets the values, because a scroll bar
  // clamps its value to its current range.
  UpdateScrollBars();
  ScrollToCenter(static_cast<int>(std::lround(c.X)), static_cast<int>(std::lround(c.Y)));
  baseValid_ = false;
  Changed();
}

TRect TImgView32::GetViewportRect() const {
  return TRect{0, 0, viewport()->width(), viewport()->height()};
}

// Follows mapping_, so during PaintTo this is the target rectangle and not the place on the
// screen.
TFloatRect TImgView32::GetBitmapRect() const {
  return TFloatRect{static_cast<float>(mapping_.offsetX), static_cast<float>(mapping_.offsetY),
                    static_cast<float>(mapping_.offsetX + bitmap_.Width() * mapping_.scaleX),
                    static_cast<float>(mapping_.offsetY + bitmap_.Height() * mapping_.scaleY)};
}

TFloatPoint TImgView32::ControlToBitmapF(double x, double y) const {
  return TFloatPoint{static_cast<float>((x - mapping_.offsetX) / mapping_.scaleX),
                     static_cast<float>((y - mapping_.offsetY) / mapping_.scaleY)};
}

TPoint TImgView32::ControlToBitmap(TPoint p) const {
  // A cast alone would round towards zero and put a point just left of the bitmap into column 0;
  // floor turns -0.5 into -1, which callers can tell is outside.
  return TPoint{static_cast<int>(std::floor((p.X - mapping_.offsetX) / mapping_.scaleX)),
                static_cast<int>(std::floor((p.Y - mapping_.offsetY) / mapping_.scaleY))};
}

TFloatPoint TImgView32::BitmapToControlF(double x, double y) const {
  return TFloatPoint{static_cast<float>(x * mapping_.scaleX + mapping_.offsetX),
                     static_cast<float>(y * mapping_.scaleY + mapping_.offsetY)};
}

TPoint TImgView32::BitmapToControl(TPoint p) const {
  const TFloatPoint f = BitmapToControlF(p.X, p.Y);
  return TPoint{static_cast<int>(std::lround(f.X)), static_cast<int>(std::lround(f.Y))};
}

void TImgView32::UpdateScrollBars() {
  const double sw = bitmap_.Width() * static_cast<double>(scale_);
  const double sh = bitmap_.Height() * static_cast<double>(scale_);
  const int vw = viewport()->width(), vh = viewport()->height();
  // Rounding up keeps a partly covered last column reachable: 333 pixels at scale 1.5 are 499.5
  // wide, so a viewport of 400 gets the range 0 to 100. A picture that fits gets the range 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(sw)) - vw));
  horizontalScrollBar()->setPageStep(std::max(1, vw));
  horizontalScrollBar()->setSingleStep(std::max(1, vw / 20));
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(sh)) - vh));
  verticalScrollBar()->setPageStep(std::max(1, vh));
  verticalScrollBar()->setSingleStep(std::max(1, vh / 20));
  // Needed even though scrolling updates the mapping too: a new range that leaves the value alone
  // causes no scroll call.
  UpdateMapping();
}

void TImgView32::UpdateMapping() {
  // PaintTo has its own mapping in place, which a scroll bar or size update from a paint handler
  // must not overwrite.
  if (inPaintTo_) return;
  const double sw = bitmap_.Width() * static_cast<double>(scale_);
  const double sh = bitmap_.Height() * static_cast<double>(scale_);
  const int vw = viewport()->width(), vh = viewport()->height();
  mapping_.scaleX = mapping_.scaleY = scale_;
  // Each axis is decided separately. A picture that fits is centred on a whole pixel, for instance
  // 301 wide in 1000 gives floor(349.5) = 349; a larger one is shifted left by the scroll
  // position.
  mapping_.offsetX = sw <= vw ? std::floor((vw - sw) / 2) : -horizontalScrollBar()->value();
  mapping_.offsetY = sh <= vh ? std::floor((vh - sh) / 2) : -verticalScrollBar()->value();
}

void TImgView32::ScrollToCenter(int x, int y) {
  const int vw = viewport()->width(), vh = viewport()->height();
  // Bitmap point 500 at scale 2 in a viewport 800 wide gives 1000 - 400 = 600. Near the edges the
  // scroll bar clamps the value, so the point may end up off centre.
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(x * static_cast<double>(scale_) - vw / 2.0)));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(y * static_cast<double>(scale_) - vh / 2.0)));
  UpdateMapping();
  baseValid_ = false;
  viewport()->update();
}

void TImgView32::BitmapChanged() {
  baseValid_ = false;
  // Runs before Changed, so that an OnChange handler already sees the mapping for the new bitmap
  // size.
  UpdateScrollBars();
  Changed();
}

// Leaves baseValid_ alone. A change to anything drawn below the layers, such as Color or a custom
// stage, needs Invalidate instead.
void TImgView32::Changed() {
  if (OnChange) OnChange();
  viewport()->update();
}

void TImgView32::Invalidate() {
  baseValid_ = false;
  viewport()->update();
}

void TImgView32::UpdateLayers() { viewport()->update(); }

void TImgView32::ReleaseMouseCapture() {
  layers_.ReleaseMouse();
  mouseCaptured_ = false;
  if (viewport()->mouseGrabber() == viewport()) viewport()->releaseMouse();
}

void TImgView32::DrawBitmapStage(TBitmap32& buffer, const TRect& clip) {
  if (bitmap_.Empty()) return;
  TRect dst = RoundRect(GetBitmapRect());
  StretchTransfer(buffer, dst, clip, bitmap_, bitmap_.BoundsRect(), bitmap_.StretchFilter, bitmap_.DrawMode,
                  bitmap_.MasterAlpha, bitmap_.OuterColor);
}

void TImgView32::DrawLayersStage(TBitmap32& buffer, unsigned mask) {
  // Copy the list: a paint handler must not change it, but be safe.
  const std::vector<TCustomLayer*> items = layers_.All();
  for (TCustomLayer* l : items)
    if (l->Visible() && layers_.IndexOf(l) >= 0) l->Paint(buffer);
}

void TImgView32::RenderStages(TBitmap32& buffer, const TRect& clip, bool useCache) {
  size_t first = 0;
  if (useCache) {
    // With no layer stage in the list this stays at the end, and the whole list is served from the
    // cache.
    size_t layerStage = stages_.size();
    for (size_t i = 0; i < stages_.size(); ++i)
      if (stages_[i].Stage == PST_DRAW_LAYERS) {
        layerStage = i;
        break;
      }
    // Edits to the stage list or to Color are not noticed here; the cache lasts until baseValid_
    // is cleared or the size changes. A custom stage before the layers therefore runs only when
    // the cache is rebuilt, one after them at each paint.
    if (!baseValid_ || baseCache_.Width() != buffer.Width() || baseCache_.Height() != buffer.Height()) {
      // A cache of the same size keeps its memory, cleared as a new one would be.
      if (baseCache_.Width() != buffer.Width() || baseCache_.Height() != buffer.Height())
        baseCache_.SetSize(buffer.Width(), buffer.Height());
      else if (stages_.empty() || stages_[0].Stage != PST_CLEAR_BACKGND)
        baseCache_.Clear(0);
      for (size_t i = 0; i < layerStage; ++i) {
        const TPaintStage& st = stages_[i];
        switch (st.Stage) {
          case PST_CUSTOM:
            if (OnPaintStage) OnPaintStage(this, baseCache_, static_cast<unsigned>(i));
            break;
          case PST_CLEAR_BACKGND: baseCache_.Clear(Color); break;
          case PST_DRAW_BITMAP: DrawBitmapStage(baseCache_, baseCache_.BoundsRect()); break;
          default: break;
        }
      }
      baseValid_ = true;
    }
    // The layers are drawn on this copy, which keeps the cache free of them for the next paint.
    buffer.CopyPixels(baseCache_);
    first = layerStage;
  }
  for (size_t i = first; i < stages_.size(); ++i) {
    const TPaintStage& st = stages_[i];
    switch (st.Stage) {
      case PST_CUSTOM:
        if (OnPaintStage) OnPaintStage(this, buffer, static_cast<unsigned>(i));
        break;
      case PST_CLEAR_BACKGND: buffer.FillRectS(clip, Color); break;
      case PST_DRAW_BITMAP: DrawBitmapStage(buffer, clip); break;
      case PST_DRAW_LAYERS: DrawLayersStage(buffer, st.Parameter); break;
      case PST_CONTROL_FRAME: break;
    }
  }
}

void TImgView32::PaintTo(TBitmap32& dest, const TRect& destRect) {
  if (dest.Empty()) return;
  const TViewMapping saved = mapping_;
  inPaintTo_ = true;
  mapping_.offsetX = destRect.Left;
  mapping_.offsetY = destRect.Top;
  // A bitmap 2000 wide drawn into a rectangle 500 wide gets scale 0.25. An empty bitmap takes 1,
  // which avoids a division by zero.
  mapping_.scaleX = bitmap_.Width() ? static_cast<double>(destRect.Width()) / bitmap_.Width() : 1.0;
  mapping_.scaleY = bitmap_.Height() ? static_cast<double>(destRect.Height()) / bitmap_.Height() : 1.0;
  // The destructor puts the screen mapping back on every way out, also when a stage throws.
  struct Restore {
    TImgView32* v;
    TViewMapping m;
    ~Restore() {
      v->mapping_ = m;
      v->inPaintTo_ = false;
    }
  } restore{this, saved};
  const auto onChange = dest.OnChange;
  dest.OnChange = nullptr;
  // The cache cannot serve here, since it holds the picture in the screen's mapping. The whole of
  // dest is painted, the area outside destRect included.
  RenderStages(dest, dest.BoundsRect(), false);
  dest.OnChange = onChange;
}

const TBitmap32& TImgView32::RenderBuffer() {
  // At least one pixel each way, so that a collapsed viewport still yields a usable buffer.
  const int w = std::max(1, viewport()->width()), h = std::max(1, viewport()->height());
  if (buffer_.Width() != w || buffer_.Height() != h) {
    buffer_.SetSize(w, h);
    baseValid_ = false;
  }
  UpdateMapping();
  RenderStages(buffer_, buffer_.BoundsRect(), true);
  return buffer_;
}

void TImgView32::paintEvent(QPaintEvent*) {
  // A repaint inside a command (a message pump) is not the command's work:
  // it tells no progress.
  const rtl::TProgressSink quiet(nullptr);
  RenderBuffer();
  // The screen shows the colour channels only.
  QImage img(reinterpret_cast<const uchar*>(buffer_.Bits()), buffer_.Width(), buffer_.Height(),
             buffer_.Width() * 4, QImage::Format_RGB32);
  // The image only wraps the memory of buffer_ without copying it, so the buffer must not be
  // resized before drawImage is done.
  QPainter p(viewport());
  p.drawImage(0, 0, img);
}

void TImgView32::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
  baseValid_ = false;
}

void TImgView32::scrollContentsBy(int, int) {
  // The cache is drawn for one scroll position, so scrolling redraws it in full rather than
  // shifting old pixels.
  UpdateMapping();
  baseValid_ = false;
  viewport()->update();
}

void TImgView32::SimulateMouseDown(TMouseButton b, TShiftState s, int x, int y) {
  TCustomLayer* layer = layers_.MouseDown(b, s, x, y);
  mouseCaptured_ = true;
  // The layer's own handling may have removed it from the collection; the owner then gets null
  // instead of a stale pointer.
  if (OnMouseDown) OnMouseDown(b, s, x, y, layers_.IndexOf(layer) >= 0 ? layer : nullptr);
}

void TImgView32::SimulateMouseMove(TShiftState s, int x, int y) {
  TCustomLayer* layer = layers_.MouseMove(s, x, y);
  if (OnMouseMove) OnMouseMove(s, x, y, layers_.IndexOf(layer) >= 0 ? layer : nullptr);
}

void TImgView32::SimulateMouseUp(TMouseButton b, TShiftState s, int x, int y) {
  TCustomLayer* layer = layers_.MouseUp(b, s, x, y);
  mouseCaptured_ = false;
  if (OnMouseUp) OnMouseUp(b, s, x, y, layers_.IndexOf(layer) >= 0 ? layer : nullptr);
}

void TImgView32::mousePressEvent(QMouseEvent* e) {
  setFocus();
  const QPoint p = e->position().toPoint();
  SimulateMouseDown(ButtonOf(e->button()), ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TImgView32::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  SimulateMouseMove(ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TImgView32::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // On a release Qt's buttons() no longer contains the button let go, so handlers must take it
  // from the button argument and not from the shift state.
  SimulateMouseUp(ButtonOf(e->button()), ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TImgView32::mouseDoubleClickEvent(QMouseEvent* e) {
  if (OnDblClick) OnDblClick();
  // Qt sends this event in place of the second press, so it is passed on as one; otherwise the
  // layers would get a release without its press.
  mousePressEvent(e);
}

void TImgView32::wheelEvent(QWheelEvent* e) {
  bool handled = false;
  const QPoint p = e->position().toPoint();
  const TShiftState s = ShiftStateOf(e->modifiers(), e->buttons());
  const int dy = e->angleDelta().y();
  if (dy > 0 && OnMouseWheelUp) OnMouseWheelUp(s, TPoint{p.x(), p.y()}, handled);
  else if (dy < 0 && OnMouseWheelDown) OnMouseWheelDown(s, TPoint{p.x(), p.y()}, handled);
  if (handled) e->accept();
  else QAbstractScrollArea::wheelEvent(e);
}

void TImgView32::keyPressEvent(QKeyEvent* e) {
  int key = VirtualKey(e);
  if (OnKeyDown && key != 0) OnKeyDown(key, ShiftStateOf(e->modifiers(), Qt::NoButton));
  if (key == 0) {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  // A key the owner left alone is the window's: Esc reaches its escape
  // button wherever the focus is.
  e->ignore();
}

void TImgView32::contextMenuEvent(QContextMenuEvent* e) {
  bool handled = false;
  if (OnContextPopup) OnContextPopup(TPoint{e->pos().x(), e->pos().y()}, handled);
  // popup returns at once, so the menu is still open when this handler ends.
  if (!handled && PopupMenu) PopupMenu->popup(e->globalPos());
}

// ---- TImage32 ----------------------------------------------------------------
TImage32::TImage32(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  bitmap_.OnChange = [this] { update(); };
}

void TImage32::paintEvent(QPaintEvent*) {
  const rtl::TProgressSink quiet(nullptr);
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (bitmap_.Empty()) return;
  // The smaller ratio makes both sides fit: a 1000 x 500 bitmap in a 400 x 300 control takes
  // min(0.4, 0.6) = 0.4, is shown as 400 x 200 and starts at y = 50. Small pictures are enlarged
  // the same way.
  const double s = std::min(static_cast<double>(width()) / bitmap_.Width(),
                            static_cast<double>(height()) / bitmap_.Height());
  // A very thin picture could round to 0 pixels; one is the least that is drawn.
  const int w = std::max(1, static_cast<int>(std::lround(bitmap_.Width() * s)));
  const int h = std::max(1, static_cast<int>(std::lround(bitmap_.Height() * s)));
  TBitmap32 shown(w, h);
  shown.Clear(0xFF000000);
  StretchTransfer(shown, shown.BoundsRect(), shown.BoundsRect(), bitmap_, bitmap_.BoundsRect(),
                  bitmap_.StretchFilter, TDrawMode::dmOpaque, 255);
  QImage img(reinterpret_cast<const uchar*>(shown.Bits()), w, h, w * 4, QImage::Format_RGB32);
  p.drawImage((width() - w) / 2, (height() - h) / 2, img);
}

void TImage32::mousePressEvent(QMouseEvent*) {
  // Runs on the press of any button, without waiting for the release.
  if (OnClick) OnClick();
}

}  // namespace g32
