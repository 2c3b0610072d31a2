// TImageEnMView: the thumbnail picker of the galleries. A grid of cells of
// a fixed size with gaps between them, on white, scrolled vertically (or
// one row scrolled horizontally); a selected cell has a red frame, or, when
// the cells are drawn as buttons, is pressed in. Each cell shows a picture
// file shrunk to fit; thumbnails are decoded small (JPEG by scaled
// decoding) and kept in a cache by path, size and modification time, so
// refilling a gallery with the same files costs almost nothing. A disabled
// picker looks disabled (faded, its frames grey) and takes no clicks.
#pragma once

#include <functional>
#include <vector>

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

class QPainter;
class QScrollBar;

namespace imagepack {

class TImageEnMView : public QAbstractScrollArea {
 public:
  explicit TImageEnMView(QWidget* parent = nullptr);

  int ThumbWidth = 80;
  int ThumbHeight = 70;
  int HorizBorder = 10;  // gap between cells
  int VertBorder = 10;
  int SelectionWidth = 3;
  // Whether inserting a cell selects it (as the galleries do).
  bool SelectInserted = true;
  // Ctrl+click adds a cell to the selection or takes it out, Shift+click
  // selects the run from the last plain click; a plain click selects one.
  bool MultiSelect = false;
  // Set before the first cell: one row of cells, scrolled horizontally.
  void SetHorizontalStrip(bool on);
  bool HorizontalStrip() const { return strip_; }
  // The cells drawn as buttons, the selected ones pressed in.
  bool CellsAsButtons = false;

  int ImageCount() const { return static_cast<int>(cells_.size()); }
  void Clear();
  // An empty cell at index (0..count).
  void InsertImage(int index);
  void DeleteImage(int index);
  // The cell shows the file's thumbnail; a file that cannot be read shows
  // an empty cell with a cross.
  void SetImageFileName(int index, const QString& path);
  QString ImageFileName(int index) const;
  const QImage& Thumbnail(int index) const;
  bool ThumbnailFailed(int index) const;

  // The current cell: the one selected last (-1 for none).
  int SelectedImage() const { return selected_; }
  // Selects that cell alone (-1: none).
  void SetSelectedImage(int index);
  // Every selected cell, in index order.
  std::vector<int> SelectedImages() const;
  bool IsSelected(int index) const;
  // The cell under a point of the viewport, or -1.
  int CellAt(QPoint p) const;
  QRect CellRect(int index) const;  // in viewport coordinates
  int Columns() const;

  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void()> OnSelectionChange;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void scrollContentsBy(int, int) override;
  void keyPressEvent(QKeyEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  struct Cell {
    QString path;
    QImage thumb;
    bool failed = false;
  };
  void UpdateScrollBar();
  // The scroll bar that moves the cells.
  QScrollBar* Scroller() const;
  void ToggleSelected(int index);
  void SelectRun(int from, int to);
  std::vector<Cell> cells_;
  int selected_ = -1;
  std::vector<int> others_;  // the other selected cells, in the order they were selected
  int anchor_ = -1;          // where a Shift+click run starts
  bool strip_ = false;
};

// A cell of a picker or browser drawn as a button over the rectangle:
// raised, or pressed in; a disabled one with a paler shadow.
void DrawCellButton(QPainter& p, const QRect& r, bool pressed, bool enabled = true);

// The shared thumbnail cache: the picture file shrunk to fit w x h, or a
// null image when the file cannot be read.
QImage CachedThumbnail(const QString& path, int w, int h);
// Counts of decodes and cache hits, for the tests.
struct ThumbnailStats {
  int decodes = 0;
  int hits = 0;
};
ThumbnailStats& ThumbnailCacheStats();
void ClearThumbnailCache();

}  // namespace imagepack
