/*
 * Checks how FillGallery loads a folder's pictures into an image picker by way of a file list box.
 * The tests write small pictures into a temporary folder and fill the same picker twice, so that
 * anything wrongly kept from the first fill would show. The last test starts its second fill from
 * within the first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "effects/Gallery.h"
#include "platform/imagepack/Codecs.h"
#include "tests/common/TestSupport.h"

namespace {

// Writes PNG data whatever the extension, so c.jpg.txt can be left out only for its name, not for
// its contents.
void WritePng(const lvxtest::TempProgramFolder& f, const QString& name) {
  g32::TBitmap32 b(8, 6);
  b.Clear(0xFF123456);
  QDir().mkpath(QFileInfo(f.File(name)).path());
  imagepack::SavePng(f.File(name), b);
}

TEST(FillGallery, ListsPictureFilesInNameOrderAndSelectsTheLast) {
  lvxtest::TempProgramFolder folder;
  for (const char* n : {"Prev/b.png", "Prev/A.PNG", "Prev/c.jpg.txt", "Prev/d.gif.bak"}) WritePng(folder, n);
  WritePng(folder, "Prev/c.png");
  imagepack::TImageEnMView picker;
  vcl::TFileListBox lister;
  ASSERT_TRUE(FillGallery(picker, lister, folder.File("Prev")));
  ASSERT_EQ(picker.ImageCount(), 3);
  EXPECT_TRUE(picker.ImageFileName(0).endsWith("/A.PNG"));
  EXPECT_TRUE(picker.ImageFileName(2).endsWith("/c.png"));
  EXPECT_EQ(picker.SelectedImage(), 2);
  // A second fill empties the picker first.
  ASSERT_TRUE(FillGallery(picker, lister, folder.File("Prev")));
  // Without the emptying there would be 6.
  EXPECT_EQ(picker.ImageCount(), 3);
}

TEST(FillGallery, AMissingFolderEmptiesTheGallery) {
  lvxtest::TempProgramFolder folder;
  WritePng(folder, "Prev/a.png");
  imagepack::TImageEnMView picker;
  vcl::TFileListBox lister;
  ASSERT_TRUE(FillGallery(picker, lister, folder.File("Prev")));
  // The picker holds one picture here, so the 0 below is the work of this failing call.
  EXPECT_FALSE(FillGallery(picker, lister, folder.File("Nothing")));
  EXPECT_EQ(picker.ImageCount(), 0);
}

TEST(FillGallery, AFillStartedDuringAFillTakesOver) {
  lvxtest::TempProgramFolder folder;
  for (int i = 0; i < 6; ++i) WritePng(folder, QString("One/%1.png").arg(i));
  for (int i = 0; i < 2; ++i) WritePng(folder, QString("Two/%1.png").arg(i));
  imagepack::TImageEnMView picker;
  vcl::TFileListBox lister;
  bool nested = false;
  // While the first fill lets events run, a second one starts.
  QTimer::singleShot(0, [&] {
    nested = true;
    FillGallery(picker, lister, folder.File("Two"));
  });
  FillGallery(picker, lister, folder.File("One"));
  ASSERT_TRUE(nested);
  // If the outer fill went on after the nested one, pictures of One would join the two and the
  // count would pass 2.
  ASSERT_EQ(picker.ImageCount(), 2);
  EXPECT_TRUE(picker.ImageFileName(0).contains("/Two/"));
  EXPECT_TRUE(picker.ImageFileName(1).contains("/Two/"));
}

}  // namespace
