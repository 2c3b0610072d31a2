/*
 * Fills a thumbnail view cell by cell and watches the decode and hit counters of a cache that
 * outlives the view's contents. A cell is first inserted empty and then given a file name, which
 * loads its thumbnail or marks it as failed. The remaining test uses cells without files to check
 * layout, clicks and deletion.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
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
  // With two columns, index 3 is the second cell of the second row, so its left edge is 10 + 90 =
  // 100.
  EXPECT_EQ(r.topLeft(), QPoint(100, 90));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(view.SelectedImage(), 3);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(0).center());
  EXPECT_EQ(view.SelectedImage(), 0);
  EXPECT_EQ(dbl, 1);
  // A double click between cells reports nothing.
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(95, 5));
  EXPECT_EQ(dbl, 1);
  // Cell 0 is the selected one; deleting it leaves no selection rather than passing it to a
  // neighbour.
  view.DeleteImage(0);
  EXPECT_EQ(view.SelectedImage(), -1);
}

}  // namespace
