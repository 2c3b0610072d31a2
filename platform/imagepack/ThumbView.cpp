/*
 * Shows a grid of picture thumbnails that the caller builds cell by cell, backed by a cache shared
 * by all views. InsertImage makes an empty cell and SetImageFileName fills it through
 * CachedThumbnail, which decodes a file only when no entry matches its present state. Layout is
 * worked out on demand by CellRect from the viewport and scroll bar, for painting and hit testing
 * alike. User input goes through SetSelectedImage, the one place that reports a changed selection.
 */
#include "platform/imagepack/ThumbView.h"

#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/g32/Resample.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

namespace {
// A rewritten file gets a new time or size and so misses its old entry, which stays in the map
// until ClearThumbnailCache. The width and height are part of the key because the stored image is
// already shrunk to them.
struct Key {
  QString path;
  qint64 mtime;
  qint64 size;
  int w, h;
  bool operator<(const Key& o) const {
    return std::tie(path, mtime, size, w, h) < std::tie(o.path, o.mtime, o.size, o.w, o.h);
  }
};
std::map<Key, QImage>& Cache() {
  static std::map<Key, QImage> cache;
  return cache;
}
ThumbnailStats g_stats;

QImage Shrink(const g32::TBitmap32& src, int w, int h) {
  if (src.Empty()) return QImage();
  // For 800 x 600 into 80 x 70 the scale is min(1, 0.1, 0.117) = 0.1, giving 80 x 60; smaller
  // pictures keep their size.
  const double s = std::min({1.0, static_cast<double>(w) / src.Width(), static_cast<double>(h) / src.Height()});
  const int tw = std::max(1, static_cast<int>(src.Width() * s + 0.5));
  const int th = std::max(1, static_cast<int>(src.Height() * s + 0.5));
  g32::TBitmap32 t(tw, th);
  g32::StretchTransfer(t, t.BoundsRect(), t.BoundsRect(), src, src.BoundsRect(), g32::TStretchFilter::sfLinear,
                       g32::TDrawMode::dmOpaque, 255);
  // Transparent parts show on white, as the picker's background.
  QImage img(tw, th, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the fill must come before the picture is blended over
  // it.
  img.fill(Qt::white);
  QPainter p(&img);
  p.drawImage(0, 0, t.AsQImage());
  return img;
}
}  // namespace

ThumbnailStats& ThumbnailCacheStats() { return g_stats; }
void ClearThumbnailCache() { Cache().clear(); }

// Failures are cached as well: a null image is stored, so an unreadable file is not tried again
// until its time or size changes or the cache is cleared.
QImage CachedThumbnail(const QString& path, int w, int h) {
  const QFileInfo fi(path);
  const Key key{fi.absoluteFilePath(), fi.lastModified().toMSecsSinceEpoch(), fi.size(), w, h};
  auto it = Cache().find(key);
  if (it != Cache().end()) {
    ++g_stats.hits;
    return it->second;
  }
  // Counts attempts, so a file that fails to decode is included.
  ++g_stats.decodes;
  QImage thumb;
  try {
    g32::TBitmap32 bmp;
    // Shrink still follows the scaled JPEG decoding, since it sets the final size and puts the
    // picture on white.
    if (FormatFromExtension(path) == TPictureFormat::Jpeg) LoadJpegScaled(path, w, h, bmp);
    else LoadPicture(path, bmp);
    thumb = Shrink(bmp, w, h);
  } catch (const std::exception&) {
    thumb = QImage();
  }
  Cache()[key] = thumb;
  return thumb;
}

TImageEnMView::TImageEnMView(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
}

void TImageEnMView::Clear() {
  cells_.clear();
  selected_ = -1;
  UpdateScrollBar();
  viewport()->update();
}

void TImageEnMView::InsertImage(int index) {
  index = std::clamp(index, 0, ImageCount());
  cells_.insert(cells_.begin() + index, Cell{});
  // The selection follows its picture: with cell 2 selected, inserting at 1 makes it 3. Doing this
  // first also means that inserting at the selected place counts as a change in SetSelectedImage,
  // which would otherwise return early.
  if (selected_ >= index) ++selected_;
  if (SelectInserted) SetSelectedImage(index);
  UpdateScrollBar();
  viewport()->update();
}

// Later cells move down by one, and the selection moves with them or is dropped with its cell.
// OnSelectionChange does not run here.
void TImageEnMView::DeleteImage(int index) {
  if (index < 0 || index >= ImageCount()) return;
  cells_.erase(cells_.begin() + index);
  if (selected_ == index) selected_ = -1;
  else if (selected_ > index) --selected_;
  UpdateScrollBar();
  viewport()->update();
}

void TImageEnMView::SetImageFileName(int index, const QString& path) {
  if (index < 0 || index >= ImageCount()) return;
  Cell& c = cells_[static_cast<size_t>(index)];
  c.path = path;
  c.thumb = CachedThumbnail(path, ThumbWidth, ThumbHeight);
  // Tells a file that gave no picture from a cell that has not been given a file: both have a null
  // thumbnail, but only the first gets the cross.
  c.failed = c.thumb.isNull();
  viewport()->update(CellRect(index));
}

QString TImageEnMView::ImageFileName(int index) const {
  return index >= 0 && index < ImageCount() ? cells_[static_cast<size_t>(index)].path : QString();
}

const QImage& TImageEnMView::Thumbnail(int index) const {
  static const QImage none;
  return index >= 0 && index < ImageCount() ? cells_[static_cast<size_t>(index)].thumb : none;
}

bool TImageEnMView::ThumbnailFailed(int index) const {
  return index >= 0 && index < ImageCount() && cells_[static_cast<size_t>(index)].failed;
}

void TImageEnMView::SetSelectedImage(int index) {
  if (index < -1 || index >= ImageCount()) index = -1;
  // Selecting the same cell again neither scrolls nor runs OnSelectionChange.
  if (index == selected_) return;
  selected_ = index;
  if (index >= 0) {
    // Keep the selected cell in view.
    const QRect r = CellRect(index);
    QScrollBar* sb = verticalScrollBar();
    if (r.top() < 0) sb->setValue(sb->value() + r.top() - VertBorder);
    else if (r.bottom() > viewport()->height()) sb->setValue(sb->value() + r.bottom() - viewport()->height() + VertBorder);
  }
  viewport()->update();
  // Comes last, so the handler sees the new selection and scroll position.
  if (OnSelectionChange) OnSelectionChange();
}

int TImageEnMView::Columns() const {
  const int w = viewport()->width();
  // The left border is taken off first, then each column needs its own width and a gap: 300 pixels
  // give (300 - 10) / 90 = 3 by default.
  return std::max(1, (w - HorizBorder) / (ThumbWidth + HorizBorder));
}

QRect TImageEnMView::CellRect(int index) const {
  const int cols = Columns();
  const int row = index / cols, col = index % cols;
  const int x = HorizBorder + col * (ThumbWidth + HorizBorder);
  const int y = VertBorder + row * (ThumbHeight + VertBorder) - verticalScrollBar()->value();
  return QRect(x, y, ThumbWidth, ThumbHeight);
}

int TImageEnMView::CellAt(QPoint p) const {
  for (int i = 0; i < ImageCount(); ++i)
    if (CellRect(i).contains(p)) return i;
  return -1;
}

// The range depends on the cell count, the column count and the viewport height, so this has to
// run after any of them changes. For 10 cells in 4 columns, (10 + 3) / 4 gives 3 rows.
void TImageEnMView::UpdateScrollBar() {
  const int cols = Columns();
  const int rows = (ImageCount() + cols - 1) / cols;
  const int total = VertBorder + rows * (ThumbHeight + VertBorder);
  verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
  verticalScrollBar()->setSingleStep(ThumbHeight + VertBorder);
}

void TImageEnMView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), Qt::white);
  for (int i = 0; i < ImageCount(); ++i) {
    const QRect r = CellRect(i);
    if (r.bottom() < 0 || r.top() > viewport()->height()) continue;
    const Cell& c = cells_[static_cast<size_t>(i)];
    if (!c.thumb.isNull()) {
      // Centres a thumbnail smaller than its cell: 80 x 60 in an 80 x 70 cell starts 5 pixels
      // down.
      const QPoint at(r.left() + (r.width() - c.thumb.width()) / 2, r.top() + (r.height() - c.thumb.height()) / 2);
      p.drawImage(at, c.thumb);
    } else if (c.failed) {
      p.setPen(QColor(200, 200, 200));
      // drawRect puts its right and bottom lines one pixel beyond the rectangle, so it is made one
      // smaller to stay within the cell.
      p.drawRect(r.adjusted(0, 0, -1, -1));
      p.drawLine(r.topLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomLeft());
    }
    if (i == selected_) {
      QPen pen(Qt::red, SelectionWidth);
      pen.setJoinStyle(Qt::MiterJoin);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      // Places the frame just outside the picture. With a width of 3, h is 2: the left line is
      // centred 2 pixels left of the cell and covers the 3 pixels next to it, and the right line
      // does the same on its side.
      const int h = SelectionWidth / 2 + 1;
      p.drawRect(r.adjusted(-h, -h, h - 1, h - 1));
    }
  }
}

void TImageEnMView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBar();
}

void TImageEnMView::scrollContentsBy(int, int) { viewport()->update(); }

void TImageEnMView::mousePressEvent(QMouseEvent* e) {
  setFocus();
  const int i = CellAt(e->position().toPoint());
  if (i >= 0) SetSelectedImage(i);
  // Runs for a click between the cells too, which leaves the selection as it was.
  if (OnClick) OnClick();
}

void TImageEnMView::mouseDoubleClickEvent(QMouseEvent* e) {
  const int i = CellAt(e->position().toPoint());
  if (i >= 0) SetSelectedImage(i);
  if (i >= 0 && OnDblClick) OnDblClick();
}

void TImageEnMView::keyPressEvent(QKeyEvent* e) {
  const int cols = Columns();
  int i = selected_;
  switch (e->key()) {
    case Qt::Key_Left: i = std::max(0, i - 1); break;
    // With no cells this gives -1, and the count test below then leaves the selection alone.
    case Qt::Key_Right: i = std::min(ImageCount() - 1, i + 1); break;
    case Qt::Key_Up: i = std::max(0, i - cols); break;
    case Qt::Key_Down: i = std::min(ImageCount() - 1, i + cols); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (selected_ >= 0 && OnDblClick) OnDblClick();
      return;
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  if (ImageCount() > 0) SetSelectedImage(std::max(0, i));
}

}  // namespace imagepack
