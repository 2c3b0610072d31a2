/*
 * Runs a folder thumbnail view on real BMP files written to a temporary folder. SetFolder fills
 * the list, and the tests then read names, titles, thumbnails and the selection back by index.
 * Mouse events go to the viewport, where CellRect supplies the positions, while keys go to the
 * view itself.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbBrowser.h"
#include "tests/common/TestSupport.h"

using namespace imagepack;

namespace {

void WriteBmp(const QString& path, int w, int h, g32::TColor32 c) {
  g32::TBitmap32 b(w, h);
  b.Clear(c);
  SaveBmp(path, b, 24);
}

TEST(ThumbBrowser, ListsPicturesInNameOrderWithTheirNamesAsTitles) {
  lvxtest::TempProgramFolder folder;
  WriteBmp(folder.File("b.bmp"), 100, 50, 0xFFFF0000);
  WriteBmp(folder.File("A two.bmp"), 30, 90, 0xFF00FF00);
  folder.Write("c.txt", "not listed");
  TTHumbview view;
  view.resize(300, 300);
  view.SetFolder(folder.Path());
  ASSERT_EQ(view.Count(), 2);
  EXPECT_EQ(view.FileName(0), "A two.bmp");
  EXPECT_EQ(view.FileName(1), "b.bmp");
  EXPECT_EQ(view.Title(0), "A two");
  // Shrunk to fit the square cell, never enlarged.
  EXPECT_EQ(view.Thumbnail(0).size(), QSize(20, 60));
  EXPECT_EQ(view.Thumbnail(1).size(), QSize(60, 30));
  EXPECT_EQ(view.Selected(), -1);
  view.SetTitle(1, "Název");
  EXPECT_EQ(view.Title(1), "Název");
}

TEST(ThumbBrowser, RereadShowsRewrittenFilesAsTheyAreNow) {
  lvxtest::TempProgramFolder folder;
  const QString f = folder.File("p.bmp");
  WriteBmp(f, 40, 40, 0xFFFF0000);
  TTHumbview view;
  view.SetFolder(folder.Path());
  EXPECT_EQ(view.Thumbnail(0).pixel(5, 5), 0xFFFF0000u);
  // The same name and size, other pixels, at once.
  WriteBmp(f, 40, 40, 0xFF0000FF);
  // Neither the name nor the dimensions changed, and the two writes may lie very close in time, so
  // Reread must not trust an older thumbnail on those grounds.
  view.Reread();
  EXPECT_EQ(view.Thumbnail(0).pixel(5, 5), 0xFF0000FFu);
  // A folder that does not exist empties the list instead of keeping the old one.
  view.SetFolder(folder.File("missing"));
  EXPECT_EQ(view.Count(), 0);
}

TEST(ThumbBrowser, ClicksKeysAndTheDoubleClick) {
  lvxtest::TempProgramFolder folder;
  for (const char* n : {"1.bmp", "2.bmp", "3.bmp", "4.bmp"}) WriteBmp(folder.File(n), 8, 8, 0xFF808080);
  TTHumbview view;
  view.resize(200, 300);  // two columns
  view.SetFolder(folder.Path());
  int doubles = 0;
  view.OnDblClick = [&] { ++doubles; };
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(1).center());
  EXPECT_EQ(view.Selected(), 1);
  // With two columns, Down adds 2 to the index: 1 becomes 3.
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.Selected(), 3);
  QTest::keyClick(&view, Qt::Key_Right);
  EXPECT_EQ(view.Selected(), 3);  // the last cell stays
  // Return calls the same handler as a double click.
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(doubles, 1);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(0).center());
  EXPECT_EQ(view.Selected(), 0);
  EXPECT_EQ(doubles, 2);
  // Outside the cells nothing happens.
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(199, 299));
  EXPECT_EQ(doubles, 2);
}

}  // namespace
