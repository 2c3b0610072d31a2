/*
 * Draws and manages a picker whose thumbnails come from a process-wide cache. SetImageFileName
 * asks CachedThumbnail for the picture, which decodes and shrinks it only when no entry matches
 * the file's present state and the wanted size. The selection is held as one current index, a list
 * of the other selected indexes and an anchor for runs, and inserting or deleting a cell must
 * shift all three together with the cells. Layout is computed on demand from the viewport and the
 * scroll bar, so UpdateScrollBar has to follow a change of count, size or direction before
 * anything scrolls.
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
// The modification time and size are part of the key, so a rewritten file misses its old entry and
// is decoded again. The old entry stays until ClearThumbnailCache. The box size is there too, so
// pickers with different cell sizes don't share pictures.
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
  // The smaller ratio wins and 1.0 forbids enlarging: 400 x 100 in a box of 80 x 70 gets min(1,
  // 0.2, 0.7) = 0.2 and becomes 80 x 20.
  const double s = std::min({1.0, static_cast<double>(w) / src.Width(), static_cast<double>(h) / src.Height()});
  const int tw = std::max(1, static_cast<int>(src.Width() * s + 0.5));
  const int th = std::max(1, static_cast<int>(src.Height() * s + 0.5));
  g32::TBitmap32 t(tw, th);
  g32::StretchTransfer(t, t.BoundsRect(), t.BoundsRect(), src, src.BoundsRect(), g32::TStretchFilter::sfLinear,
                       g32::TDrawMode::dmOpaque, 255);
  // Transparent parts show on white, as the picker's background.
  QImage img(tw, th, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.drawImage(0, 0, t.AsQImage());
  return img;
}
}  // namespace

// Pressed and raised differ by swapping the two edge colours and darkening the face. The bottom
// and right lines come last, so the corners they share with the other two take their colour.
void DrawCellButton(QPainter& p, const QRect& r, bool pressed, bool enabled) {
  const QColor face(236, 233, 226), light(Qt::white), dark = enabled ? QColor(90, 90, 90) : QColor(170, 170, 170);
  p.fillRect(r, pressed ? face.darker(108) : face);
  p.setPen(pressed ? dark : light);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(pressed ? light : dark);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

ThumbnailStats& ThumbnailCacheStats() { return g_stats; }
void ClearThumbnailCache() { Cache().clear(); }

QImage CachedThumbnail(const QString& path, int w, int h) {
  const QFileInfo fi(path);
  // The key is taken before decoding. If the file is rewritten meanwhile, the result is filed
  // under the old time, and the next call looks for the new one.
  const Key key{fi.absoluteFilePath(), fi.lastModified().toMSecsSinceEpoch(), fi.size(), w, h};
  auto it = Cache().find(key);
  if (it != Cache().end()) {
    ++g_stats.hits;
    return it->second;
  }
  // Counts attempts, so a file that fails to decode is counted too.
  ++g_stats.decodes;
  QImage thumb;
  try {
    g32::TBitmap32 bmp;
    // The scaled JPEG decode is given the box, but Shrink still does the final fit and lays the
    // picture on white.
    if (FormatFromExtension(path) == TPictureFormat::Jpeg) LoadJpegScaled(path, w, h, bmp);
    else LoadPicture(path, bmp);
    thumb = Shrink(bmp, w, h);
  } catch (const std::exception&) {
    thumb = QImage();
  }
  // Failures are stored as null images as well, so an unreadable file is not tried again until its
  // time or size changes or the cache is cleared.
  Cache()[key] = thumb;
  return thumb;
}

TImageEnMView::TImageEnMView(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A bar that is shown at all times keeps the viewport's width, and so the number of columns,
  // from changing as cells are added.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // paintEvent fills the whole viewport itself.
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
}

void TImageEnMView::SetHorizontalStrip(bool on) {
  strip_ = on;
  setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  UpdateScrollBar();
  viewport()->update();
}

QScrollBar* TImageEnMView::Scroller() const { return strip_ ? horizontalScrollBar() : verticalScrollBar(); }

void TImageEnMView::Clear() {
  cells_.clear();
  selected_ = anchor_ = -1;
  others_.clear();
  UpdateScrollBar();
  viewport()->update();
}

void TImageEnMView::InsertImage(int index) {
  index = std::clamp(index, 0, ImageCount());
  cells_.insert(cells_.begin() + index, Cell{});
  // Indexes at or after the new cell move up by one: with cell 2 selected, inserting at 1 makes it
  // 3. An index of -1 stays, since the insert position is at least 0.
  for (int* i : {&selected_, &anchor_})
    if (*i >= index) ++*i;
  for (int& i : others_)
    if (i >= index) ++i;
  UpdateScrollBar();  // before the new cell is scrolled into view
  if (SelectInserted) SetSelectedImage(index);
  viewport()->update();
}

void TImageEnMView::DeleteImage(int index) {
  if (index < 0 || index >= ImageCount()) return;
  cells_.erase(cells_.begin() + index);
  // The deleted index must go before the others are shifted. Deleting 2 from {2, 3} gives {3} and
  // then {2}; shifted first, the 3 would become 2 and be removed as well.
  others_.erase(std::remove(others_.begin(), others_.end(), index), others_.end());
  for (int& i : others_)
    if (i > index) --i;
  if (anchor_ == index) anchor_ = -1;
  else if (anchor_ > index) --anchor_;
  if (selected_ == index) selected_ = -1;
  else if (selected_ > index) --selected_;
  UpdateScrollBar();
  viewport()->update();
}

void TImageEnMView::SetImageFileName(int index, const QString& path) {
  if (index < 0 || index >= ImageCount()) return;
  Cell& c = cells_[static_cast<size_t>(index)];
  c.path = path;
  // The thumbnail is made for the ThumbWidth and ThumbHeight of this moment; changing them later
  // does not fetch it again.
  c.thumb = CachedThumbnail(path, ThumbWidth, ThumbHeight);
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
  // Set before the early return, so choosing the current cell again still restarts the run for
  // Shift+click.
  anchor_ = index;
  // Nothing changes in this case, so there is no scrolling and no OnSelectionChange.
  if (index == selected_ && others_.empty()) return;
  selected_ = index;
  others_.clear();
  if (index >= 0) {
    // Keep the selected cell in view.
    const QRect r = CellRect(index);
    QScrollBar* sb = Scroller();
    // QRect's right and bottom are the last pixels inside, hence the + 1. With an end of 240, a
    // room of 200 and a gap of 10, the view scrolls on by 50.
    const int first = strip_ ? r.left() : r.top(), end = strip_ ? r.right() + 1 : r.bottom() + 1;
    const int room = strip_ ? viewport()->width() : viewport()->height();
    const int gap = strip_ ? HorizBorder : VertBorder;
    if (first < 0) sb->setValue(sb->value() + first - gap);
    else if (end > room) sb->setValue(sb->value() + end - room + gap);
  }
  viewport()->update();
  if (OnSelectionChange) OnSelectionChange();
}

bool TImageEnMView::IsSelected(int index) const {
  return index >= 0 && (index == selected_ || std::find(others_.begin(), others_.end(), index) != others_.end());
}

std::vector<int> TImageEnMView::SelectedImages() const {
  std::vector<int> out = others_;
  if (selected_ >= 0) out.push_back(selected_);
  std::sort(out.begin(), out.end());
  return out;
}

void TImageEnMView::ToggleSelected(int index) {
  if (IsSelected(index)) {
    // Taken out: the cell selected before it becomes the current one.
    if (index == selected_) {
      // The list is in order of selection, so its last entry is the previous current cell. With 7
      // current and {1, 4} as the others, taking out 7 makes 4 current and leaves {1}.
      selected_ = others_.empty() ? -1 : others_.back();
      if (!others_.empty()) others_.pop_back();
    } else {
      others_.erase(std::find(others_.begin(), others_.end(), index));
    }
  } else {
    // The old current cell goes to the end of the list, which is what lets it come back when the
    // new one is taken out.
    if (selected_ >= 0) others_.push_back(selected_);
    selected_ = index;
  }
  anchor_ = index;
  viewport()->update();
  if (OnSelectionChange) OnSelectionChange();
}

// The cell clicked becomes the current one and is kept out of others_, so no index is held twice:
// a run from 5 to 2 gives 2 as current and {3, 4, 5} as the others. The anchor is not moved, so a
// further Shift+click starts from the same cell. Without an anchor the run is the one cell.
void TImageEnMView::SelectRun(int from, int to) {
  if (from < 0) from = to;
  others_.clear();
  for (int i = std::min(from, to); i <= std::max(from, to); ++i)
    if (i != to) others_.push_back(i);
  selected_ = to;
  viewport()->update();
  if (OnSelectionChange) OnSelectionChange();
}

int TImageEnMView::Columns() const {
  // In a strip each cell is a column, so CellRect's row is 0 for every cell. The minimum of 1
  // guards the divisions there and in UpdateScrollBar.
  if (strip_) return std::max(1, ImageCount());
  const int w = viewport()->width();
  return std::max(1, (w - HorizBorder) / (ThumbWidth + HorizBorder));
}

QRect TImageEnMView::CellRect(int index) const {
  const int cols = Columns();
  const int row = index / cols, col = index % cols;
  const int x = HorizBorder + col * (ThumbWidth + HorizBorder) - (strip_ ? horizontalScrollBar()->value() : 0);
  const int y = VertBorder + row * (ThumbHeight + VertBorder) - (strip_ ? 0 : verticalScrollBar()->value());
  return QRect(x, y, ThumbWidth, ThumbHeight);
}

int TImageEnMView::CellAt(QPoint p) const {
  for (int i = 0; i < ImageCount(); ++i)
    if (CellRect(i).contains(p)) return i;
  return -1;
}

void TImageEnMView::UpdateScrollBar() {
  const int cols = Columns();
  // A line is a column in a strip and a row otherwise. In the grid, 7 cells in 3 columns give 3
  // rows, which at the default sizes take 10 + 3 * 80 = 250 pixels; a viewport 200 high then
  // scrolls by up to 50.
  const int lines = strip_ ? cols : (ImageCount() + cols - 1) / cols;
  const int step = strip_ ? ThumbWidth + HorizBorder : ThumbHeight + VertBorder;
  const int total = (strip_ ? HorizBorder : VertBorder) + lines * step;
  const int room = strip_ ? viewport()->width() : viewport()->height();
  QScrollBar* sb = Scroller();
  sb->setRange(0, std::max(0, total - room));
  sb->setPageStep(std::max(1, room));
  sb->setSingleStep(step);
}

void TImageEnMView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), Qt::white);
  // A disabled picker shows its pictures faded and its frames grey.
  const bool enabled = isEnabled();
  const QColor frame = enabled ? QColor(Qt::red) : QColor(160, 160, 160);
  for (int i = 0; i < ImageCount(); ++i) {
    const QRect r = CellRect(i);
    if (r.bottom() < 0 || r.top() > viewport()->height() || r.right() < 0 || r.left() > viewport()->width()) continue;
    const Cell& c = cells_[static_cast<size_t>(i)];
    const bool selected = IsSelected(i);
    // A button around the picture, pressed in when selected.
    if (CellsAsButtons) DrawCellButton(p, r.adjusted(-3, -3, 2, 2), selected, enabled);
    if (!c.thumb.isNull()) {
      const QPoint at(r.left() + (r.width() - c.thumb.width()) / 2, r.top() + (r.height() - c.thumb.height()) / 2);
      p.setOpacity(enabled ? 1.0 : 0.35);
      p.drawImage(at + (CellsAsButtons && selected ? QPoint(1, 1) : QPoint()), c.thumb);
      p.setOpacity(1.0);
    } else if (c.failed) {
      p.setPen(QColor(200, 200, 200));
      // With a one-pixel pen drawRect reaches one pixel past the rectangle's right and bottom, so
      // both are drawn in by one.
      p.drawRect(r.adjusted(0, 0, -1, -1));
      p.drawLine(r.topLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomLeft());
    }
    if (selected && !CellsAsButtons) {
      QPen pen(frame, SelectionWidth);
      pen.setJoinStyle(Qt::MiterJoin);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      // Puts the frame wholly outside the picture. For a width of 3, h is 2, and the pen covers
      // the three pixels just beyond each side of the cell; a wider frame needs wider borders.
      const int h = SelectionWidth / 2 + 1;
      p.drawRect(r.adjusted(-h, -h, h - 1, h - 1));
    }
  }
}

void TImageEnMView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBar();
}

void TImageEnMView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  // The fading and the grey frames depend on isEnabled at the time of painting.
  if (e->type() == QEvent::EnabledChange) viewport()->update();
}

void TImageEnMView::scrollContentsBy(int, int) { viewport()->update(); }

void TImageEnMView::mousePressEvent(QMouseEvent* e) {
  setFocus();
  const int i = CellAt(e->position().toPoint());
  if (i >= 0) {
    // Ctrl is tested first, so with Ctrl and Shift both held the cell is toggled.
    if (MultiSelect && (e->modifiers() & Qt::ControlModifier)) ToggleSelected(i);
    else if (MultiSelect && (e->modifiers() & Qt::ShiftModifier)) SelectRun(anchor_, i);
    else SetSelectedImage(i);
  }
  // Runs for a press between the cells too, and after any OnSelectionChange the press caused.
  if (OnClick) OnClick();
}

void TImageEnMView::mouseDoubleClickEvent(QMouseEvent* e) {
  // Anywhere in the picker: on a cell it becomes the current one first;
  // between the cells the selection stays as it is.
  const int i = CellAt(e->position().toPoint());
  // A double click on the current cell leaves the other selected cells as they are.
  if (i >= 0 && i != selected_) SetSelectedImage(i);
  if (OnDblClick) OnDblClick();
}

void TImageEnMView::keyPressEvent(QKeyEvent* e) {
  const int cols = Columns();
  int i = selected_;
  switch (e->key()) {
    case Qt::Key_Left: i = std::max(0, i - 1); break;
    case Qt::Key_Right: i = std::min(ImageCount() - 1, i + 1); break;
    case Qt::Key_Up:
      if (!strip_) i = std::max(0, i - cols);
      break;
    case Qt::Key_Down:
      if (!strip_) i = std::min(ImageCount() - 1, i + cols);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (selected_ >= 0 && OnDblClick) OnDblClick();
      return;
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  // The arrows go through SetSelectedImage, so they reduce a multiple selection to one cell. Up
  // and Down in a strip leave i alone but still come here; with nothing selected, the lower bound
  // turns -1 into cell 0.
  if (ImageCount() > 0) SetSelectedImage(std::max(0, i));
}

}  // namespace imagepack
