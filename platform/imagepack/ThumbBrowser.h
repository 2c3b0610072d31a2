// TTHumbview: the thumbnail browser of one folder. It lists the folder's
// picture files in name order (the one order of every lister), shows each
// shrunk into a square cell drawn as a button, with its title under it, on
// white, scrolled vertically; a click selects a cell (drawn pressed in), a
// double click or Enter runs OnDblClick, the arrow keys move the selection.
// The browser keeps only the thumbnails, read afresh by every Reread, so a
// folder whose files are rewritten shows their new pictures.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

namespace imagepack {

class TTHumbview : public QAbstractScrollArea {
 public:
  explicit TTHumbview(QWidget* parent = nullptr);

  int CellSize = 60;   // the picture's square
  int Gap = 4;         // between cells
  int TitleLines = 2;  // the lines of the view's font a title may take

  // Widens the cells (never narrows them) so that every word of the title
  // fits a cell's width; a word wider than a cell is cut short otherwise.
  void ReserveTitle(const QString& title);
  // The size of the view that shows columns x rows cells, the scroll bar
  // and the frame included.
  QSize SizeFor(int columns, int rows) const;

  // The folder shown; Reread lists it again. An empty or missing folder
  // shows no cells.
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }
  void Reread();
  void Clear();

  int Count() const { return static_cast<int>(cells_.size()); }
  QString FileName(int index) const;  // the name within the folder
  // A cell's title: the file name without its extension until set.
  QString Title(int index) const;
  void SetTitle(int index, const QString& title);
  const QImage& Thumbnail(int index) const;

  int Selected() const { return selected_; }  // -1 for none
  void SetSelected(int index);
  int CellAt(QPoint p) const;  // viewport coordinates, -1 outside the cells
  QRect CellRect(int index) const;
  QRect TitleRect(int index) const;  // where the cell's title is written

  std::function<void()> OnDblClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void scrollContentsBy(int, int) override;

 private:
  struct Cell {
    QString name;
    QString title;
    QImage thumb;
  };
  int Columns() const;
  int CellWidth() const { return std::max(CellSize + 24, titleWidth_ + 4); }  // room for the title
  int TitleHeight() const;
  int CellHeight() const { return CellSize + 8 + TitleHeight(); }
  void UpdateScrollBar();
  QString folder_;
  std::vector<Cell> cells_;
  int selected_ = -1;
  int titleWidth_ = 0;  // the widest reserved word
};

}  // namespace imagepack
