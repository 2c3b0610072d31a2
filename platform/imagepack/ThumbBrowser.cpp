/*
 * Reads a folder's pictures into a vector of cells and derives the rest from it: the column count,
 * cell rectangles and scroll range are computed on demand from the viewport, the font and the
 * reserved title width, and no cell positions are stored. SetFolder leads to Reread, which empties
 * the cells, decodes the pictures at once and then sets the scroll range again. Mouse and arrow
 * keys end in SetSelected, which scrolls the cell into view. Code that changes the number or size
 * of the cells must call UpdateScrollBar and repaint the viewport.
 */
#include "platform/imagepack/ThumbBrowser.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/g32/Resample.h"
#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/vcl/Files.h"

namespace imagepack {

namespace {

// The picture files a browser lists.
constexpr const char* kPictureMask = "*.bmp;*.jpg;*.jpeg;*.gif;*.png";

// The file shrunk to fit a side x side square (never enlarged); a null
// image when it cannot be read.
QImage SquareThumbnail(const QString& path, int side) {
  g32::TBitmap32 b;
  try {
    LoadPicture(path, b);
  } catch (const std::exception&) {
    return {};
  }
  if (b.Empty()) return {};
  // The 1.0 caps the scale, so small pictures keep their size. With side 60, a 200 x 100 picture
  // gets the scale 0.3 and becomes 60 x 30.
  const double s = std::min({1.0, static_cast<double>(side) / b.Width(), static_cast<double>(side) / b.Height()});
  // Adding 0.5 rounds to the nearest pixel. The lower bound of 1 keeps a thin picture from
  // vanishing: 1000 x 3 at the scale 0.06 would otherwise get a height of 0.
  g32::TBitmap32 t(std::max(1, static_cast<int>(b.Width() * s + 0.5)), std::max(1, static_cast<int>(b.Height() * s + 0.5)));
  g32::StretchTransfer(t, t.BoundsRect(), t.BoundsRect(), b, b.BoundsRect(), g32::TStretchFilter::sfLinear,
                       g32::TDrawMode::dmOpaque, 255);
  return t.ToQImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TTHumbview::TTHumbview(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
}

void TTHumbview::SetFolder(const QString& folder) {
  folder_ = folder;
  Reread();
}

// Leaves folder_ and the reserved title width alone, so Reread can begin with it and the cells
// keep their width.
void TTHumbview::Clear() {
  cells_.clear();
  selected_ = -1;
  UpdateScrollBar();
  viewport()->update();
}

void TTHumbview::Reread() {
  Clear();
  if (folder_.isEmpty()) return;
  const QString dir = folder_.endsWith('/') ? folder_ : folder_ + "/";
  // The cells are built anew, so titles given by SetTitle are lost here. Only the last extension
  // is dropped: "a.b.jpg" gets the title "a.b".
  for (const QString& name : vcl::ListFiles(dir, kPictureMask))
    cells_.push_back({name, QFileInfo(name).completeBaseName(), SquareThumbnail(dir + name, CellSize)});
  UpdateScrollBar();
  viewport()->update();
}

QString TTHumbview::FileName(int index) const {
  return index >= 0 && index < Count() ? cells_[static_cast<size_t>(index)].name : QString();
}

QString TTHumbview::Title(int index) const {
  return index >= 0 && index < Count() ? cells_[static_cast<size_t>(index)].title : QString();
}

void TTHumbview::SetTitle(int index, const QString& title) {
  if (index < 0 || index >= Count()) return;
  cells_[static_cast<size_t>(index)].title = title;
  viewport()->update();
}

const QImage& TTHumbview::Thumbnail(int index) const {
  // The method returns a reference, so a bad index needs an object that outlives the call.
  static const QImage none;
  return index >= 0 && index < Count() ? cells_[static_cast<size_t>(index)].thumb : none;
}

void TTHumbview::SetSelected(int index) {
  if (index < -1 || index >= Count()) index = -1;
  selected_ = index;
  if (index >= 0) {
    const QRect r = CellRect(index);
    QScrollBar* sb = verticalScrollBar();
    // CellRect already counts the scroll position in. A top of -30 with a Gap of 4 scrolls back by
    // 34, which leaves the gap visible above the cell.
    if (r.top() < 0) sb->setValue(sb->value() + r.top() - Gap);
    else if (r.bottom() > viewport()->height()) sb->setValue(sb->value() + r.bottom() - viewport()->height() + Gap);
  }
  viewport()->update();
}

void TTHumbview::ReserveTitle(const QString& title) {
  const QFontMetrics fm(font());
  // Words are measured singly because paintEvent wraps titles at the blanks. CellWidth adds 4
  // pixels and TitleRect takes 4 off, so the widest reserved word just fits.
  for (const QString& word : title.split(' ', Qt::SkipEmptyParts))
    titleWidth_ = std::max(titleWidth_, fm.horizontalAdvance(word));
  UpdateScrollBar();
  viewport()->update();
}

int TTHumbview::TitleHeight() const { return TitleLines * QFontMetrics(font()).lineSpacing(); }

QSize TTHumbview::SizeFor(int columns, int rows) const {
  const int frame = 2 * frameWidth();
  // Agrees with Columns: four columns of 84 with gaps of 4 need 356 pixels, and (356 - 4) / 88
  // gives 4 again. The scroll bar's width is counted even while the bar is hidden.
  return QSize(Gap + columns * (CellWidth() + Gap) + frame + verticalScrollBar()->sizeHint().width(),
               Gap + rows * (CellHeight() + Gap) + frame);
}

// At least 1 even in a very narrow view, since CellRect and UpdateScrollBar divide by the result.
int TTHumbview::Columns() const { return std::max(1, (viewport()->width() - Gap) / (CellWidth() + Gap)); }

QRect TTHumbview::CellRect(int index) const {
  const int cols = Columns();
  const int x = Gap + (index % cols) * (CellWidth() + Gap);
  const int y = Gap + (index / cols) * (CellHeight() + Gap) - verticalScrollBar()->value();
  return QRect(x, y, CellWidth(), CellHeight());
}

QRect TTHumbview::TitleRect(int index) const {
  const QRect r = CellRect(index);
  return QRect(r.left() + 2, r.top() + 4 + CellSize + 2, r.width() - 4, TitleHeight());
}

int TTHumbview::CellAt(QPoint p) const {
  for (int i = 0; i < Count(); ++i)
    if (CellRect(i).contains(p)) return i;
  return -1;
}

void TTHumbview::UpdateScrollBar() {
  // Rounds up, so a part-filled last row counts: 9 cells in 4 columns give (9 + 3) / 4 = 3 rows.
  const int rows = (Count() + Columns() - 1) / Columns();
  const int total = Gap + rows * (CellHeight() + Gap);
  verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
  verticalScrollBar()->setSingleStep(CellHeight() + Gap);
}

void TTHumbview::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), Qt::white);
  for (int i = 0; i < Count(); ++i) {
    const QRect r = CellRect(i);
    if (r.bottom() < 0 || r.top() > viewport()->height()) continue;
    const bool pressed = i == selected_;
    // The button: raised, or pressed in when selected.
    DrawCellButton(p, r, pressed);
    const Cell& c = cells_[static_cast<size_t>(i)];
    const QRect pic(r.left() + (r.width() - CellSize) / 2, r.top() + 4, CellSize, CellSize);
    if (!c.thumb.isNull())
      p.drawImage(pic.left() + (CellSize - c.thumb.width()) / 2, pic.top() + (CellSize - c.thumb.height()) / 2, c.thumb);
    p.setPen(pressed ? QColor(0, 0, 128) : QColor(0, 0, 0));
    const QRect text = TitleRect(i);
    // Wrapped at the blanks; a word too long for the cell is cut short.
    const QFontMetrics fm = p.fontMetrics();
    const QStringList words = c.title.split(' ', Qt::SkipEmptyParts);
    // Word wrap breaks only at blanks, so one word wider than the cell makes the whole title a
    // single elided line.
    const bool fits = std::all_of(words.begin(), words.end(),
                                  [&](const QString& w) { return fm.horizontalAdvance(w) <= text.width(); });
    if (fits) p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, c.title);
    else p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(c.title, Qt::ElideRight, text.width()));
  }
}

void TTHumbview::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // A new width can change the number of columns, and with it the rows and the scroll range.
  UpdateScrollBar();
}

// No pixels are moved: CellRect subtracts the scroll bar's value, so a repaint puts the cells in
// their new places.
void TTHumbview::scrollContentsBy(int, int) { viewport()->update(); }

void TTHumbview::mousePressEvent(QMouseEvent* e) {
  setFocus();
  const int i = CellAt(e->position().toPoint());
  if (i >= 0) SetSelected(i);
}

void TTHumbview::mouseDoubleClickEvent(QMouseEvent* e) {
  const int i = CellAt(e->position().toPoint());
  if (i < 0) return;
  SetSelected(i);
  if (OnDblClick) OnDblClick();
}

void TTHumbview::keyPressEvent(QKeyEvent* e) {
  const int cols = Columns();
  int i = selected_;
  switch (e->key()) {
    case Qt::Key_Left: i = i - 1; break;
    case Qt::Key_Right: i = i + 1; break;
    case Qt::Key_Up: i = i - cols; break;
    case Qt::Key_Down: i = i + cols; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (selected_ >= 0 && OnDblClick) OnDblClick();
      return;
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  // One clamp serves all four arrows. In four columns, Up from cell 2 gives -2 and lands on cell
  // 0; with nothing selected, Right gives 0 and Down gives 3.
  if (Count() > 0) SetSelected(std::clamp(i, 0, Count() - 1));
}

}  // namespace imagepack
