#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QScrollBar>
#include <QTest>

#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbView.h"
#include "tests/common/TestSupport.h"

using namespace imagepack;

namespace {

// The file name ending picks the format: exactly ".jpg" gives JPEG, anything else PNG.
void WritePicture(const QString& path, int w, int h, g32::TColor32 c) {
  g32::TBitmap32 b(w, h);
  b.Clear(c);
  if (path.endsWith(".jpg")) SaveJpeg(path, b, 90);
  else SavePng(path, b);
}

TEST(ThumbView, ThumbnailsFitTheCellAndAreCachedByModificationTime) {
  lvxtest::TempProgramFolder folder;
  const QString a = folder.File("a.jpg"), b = folder.File("b.png");
  WritePicture(a, 800, 400, 0xFFFF0000);
  WritePicture(b, 50, 100, 0xFF00FF00);
  // The cache and its counters are shared state outside the view, so both are reset before
  // anything is counted.
  ClearThumbnailCache();
  ThumbnailCacheStats() = {};
  TImageEnMView view;
  view.resize(300, 200);
  for (const QString& p : {a, b}) {
    view.InsertImage(view.ImageCount());
    view.SetImageFileName(view.ImageCount() - 1, p);
  }
  EXPECT_EQ(view.SelectedImage(), 1);  // each inserted cell is selected in turn
  // The picture has to fit 80 x 70. For 800 x 400 the width decides, a factor of 1/10; for 50 x
  // 100 the height decides, a factor of 7/10.
  EXPECT_EQ(view.Thumbnail(0).size(), QSize(80, 40));
  EXPECT_EQ(view.Thumbnail(1).size(), QSize(35, 70));
  EXPECT_EQ(ThumbnailCacheStats().decodes, 2);
  // Refilling with the same files decodes nothing.
  view.Clear();
  for (const QString& p : {a, b}) {
    view.InsertImage(view.ImageCount());
    view.SetImageFileName(view.ImageCount() - 1, p);
  }
  EXPECT_EQ(ThumbnailCacheStats().decodes, 2);
  EXPECT_EQ(ThumbnailCacheStats().hits, 2);
  // A changed file is decoded again.
  QTest::qWait(20);
  WritePicture(b, 70, 70, 0xFF0000FF);
  {
    // The block closes the file before the view reads it again.
    QFile f(b);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // A time five seconds ahead differs from the cached one even where the file system stores
    // times coarsely.
    f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
  }
  view.SetImageFileName(1, b);
  EXPECT_EQ(ThumbnailCacheStats().decodes, 3);
  EXPECT_EQ(view.Thumbnail(1).size(), QSize(70, 70));
}

TEST(ThumbView, AnUnreadableFileGivesAnEmptyCell) {
  lvxtest::TempProgramFolder folder;
  folder.Write("broken.jpg", "not a picture");
  TImageEnMView view;
  view.InsertImage(0);
  view.SetImageFileName(0, folder.File("broken.jpg"));
  EXPECT_TRUE(view.ThumbnailFailed(0));
  EXPECT_TRUE(view.Thumbnail(0).isNull());
}

TEST(ThumbView, ClicksSelectCellsAndADoubleClickReports) {
  TImageEnMView view;
  view.resize(220, 300);
  view.show();
  for (int i = 0; i < 5; ++i) view.InsertImage(i);
  ASSERT_EQ(view.Columns(), 2);  // (viewport - 10) / 90
  int dbl = 0;
  view.OnDblClick = [&] { ++dbl; };
  const QRect r = view.CellRect(3);
  EXPECT_EQ(r.topLeft(), QPoint(100, 90));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(view.SelectedImage(), 3);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(0).center());
  EXPECT_EQ(view.SelectedImage(), 0);
  EXPECT_EQ(dbl, 1);
  // A double click between the cells reports too, the selection kept.
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(95, 5));
  EXPECT_EQ(dbl, 2);
  EXPECT_EQ(view.SelectedImage(), 0);
  view.DeleteImage(0);
  EXPECT_EQ(view.SelectedImage(), -1);
}

TEST(ThumbView, MultiSelectionAddsTakesOutAndSelectsRuns) {
  TImageEnMView view;
  view.resize(220, 400);
  view.show();
  for (int i = 0; i < 6; ++i) view.InsertImage(i);
  auto click = [&](int cell, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, mods, view.CellRect(cell).center());
  };
  using V = std::vector<int>;
  // Without multi-selection a Ctrl+click selects one cell like any click.
  click(1);
  click(4, Qt::ControlModifier);
  EXPECT_EQ(view.SelectedImages(), V{4});
  view.MultiSelect = true;
  const struct {
    int cell;
    Qt::KeyboardModifiers mods;
    V selected;
    int current;
  } steps[] = {
      {1, {}, {1}, 1},
      {4, Qt::ControlModifier, {1, 4}, 4},
      {3, Qt::ControlModifier, {1, 3, 4}, 3},
      {3, Qt::ControlModifier, {1, 4}, 4},  // taken out: the one before is current again
      {1, Qt::ControlModifier, {4}, 4},
      {5, Qt::ShiftModifier, {1, 2, 3, 4, 5}, 5},  // from the last click without Shift on
      {2, Qt::ShiftModifier, {1, 2}, 2},           // from the same start
      {0, {}, {0}, 0},
  };
  for (const auto& s : steps) {
    click(s.cell, s.mods);
    EXPECT_EQ(view.SelectedImages(), s.selected) << "click on " << s.cell;
    EXPECT_EQ(view.SelectedImage(), s.current) << "click on " << s.cell;
  }
  // Inserting and deleting keep the selection on its cells.
  click(2, Qt::ControlModifier);
  click(4, Qt::ControlModifier);
  view.SelectInserted = false;
  view.InsertImage(1);
  EXPECT_EQ(view.SelectedImages(), (V{0, 3, 5}));
  view.DeleteImage(3);
  EXPECT_EQ(view.SelectedImages(), (V{0, 4}));
  EXPECT_EQ(view.SelectedImage(), 4);
  view.SetSelectedImage(2);
  EXPECT_EQ(view.SelectedImages(), V{2});
}

TEST(ThumbView, AStripLaysTheCellsInOneRowScrolledAcross) {
  TImageEnMView view;
  view.SetHorizontalStrip(true);
  view.ThumbWidth = view.ThumbHeight = 100;
  view.resize(350, 160);
  view.show();
  for (int i = 0; i < 6; ++i) view.InsertImage(i);
  EXPECT_EQ(view.Columns(), 6);
  EXPECT_FALSE(view.verticalScrollBar()->isVisible());
  EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
  // The last inserted cell is selected and scrolled into view: the row is
  // 10 + 6 * 110 = 670 wide, so the bar runs to 670 - the viewport's width.
  const int room = view.viewport()->width();
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 670 - room);
  EXPECT_EQ(view.horizontalScrollBar()->value(), 670 - room);
  EXPECT_EQ(view.CellRect(5), QRect(560 - (670 - room), 10, 100, 100));
  view.SetSelectedImage(0);
  EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
  EXPECT_EQ(view.CellRect(2).topLeft(), QPoint(230, 10));
  QTest::keyClick(&view, Qt::Key_Down);  // one row: nothing below
  EXPECT_EQ(view.SelectedImage(), 0);
  QTest::keyClick(&view, Qt::Key_Right);
  EXPECT_EQ(view.SelectedImage(), 1);
}

// The colour at a point of the picker as it is drawn.
QColor Drawn(TImageEnMView& view, QPoint p) { return view.viewport()->grab().toImage().pixelColor(p); }

TEST(ThumbView, ADisabledPickerLooksDisabledAndTakesNoClicks) {
  lvxtest::TempProgramFolder folder;
  WritePicture(folder.File("red.png"), 80, 70, 0xFFFF0000);
  TImageEnMView view;
  view.resize(220, 200);
  view.show();
  for (int i = 0; i < 2; ++i) {
    view.InsertImage(i);
    view.SetImageFileName(i, folder.File("red.png"));
  }
  const QRect r = view.CellRect(1);
  const QPoint inside = r.center(), onFrame(r.left() - 1, r.center().y());
  EXPECT_EQ(Drawn(view, inside), QColor(255, 0, 0));
  EXPECT_EQ(Drawn(view, onFrame), QColor(255, 0, 0));
  view.setEnabled(false);
  // Faded towards the white background, and a grey frame.
  const QColor faded = Drawn(view, inside), frame = Drawn(view, onFrame);
  EXPECT_EQ(faded.red(), 255);
  EXPECT_GT(faded.green(), 140);
  EXPECT_EQ(faded.green(), faded.blue());
  EXPECT_EQ(frame.red(), frame.green());
  EXPECT_EQ(frame.green(), frame.blue());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(0).center());
  EXPECT_EQ(view.SelectedImage(), 1);
  view.setEnabled(true);
  EXPECT_EQ(Drawn(view, inside), QColor(255, 0, 0));
}

TEST(ThumbView, CellsDrawnAsButtonsArePressedInWhenSelected) {
  TImageEnMView view;
  view.CellsAsButtons = true;
  view.resize(220, 200);
  view.show();
  for (int i = 0; i < 2; ++i) view.InsertImage(i);  // the last one selected
  // The button's edge lies 3 pixels outside the picture: light above and
  // dark below when raised, the other way round when pressed in.
  auto top = [&](int i) { return Drawn(view, QPoint(view.CellRect(i).center().x(), view.CellRect(i).top() - 3)); };
  auto bottom = [&](int i) {
    return Drawn(view, QPoint(view.CellRect(i).center().x(), view.CellRect(i).bottom() + 2));
  };
  EXPECT_EQ(top(0), QColor(255, 255, 255));
  EXPECT_EQ(bottom(0), QColor(90, 90, 90));
  EXPECT_EQ(top(1), QColor(90, 90, 90));
  EXPECT_EQ(bottom(1), QColor(255, 255, 255));
  // No red frame around the selected cell.
  EXPECT_NE(Drawn(view, QPoint(view.CellRect(1).left() - 1, view.CellRect(1).center().y())), QColor(255, 0, 0));
}

}  // namespace
