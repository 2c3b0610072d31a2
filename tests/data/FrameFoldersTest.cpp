// The folders of the frames and borders, written into a throw-away program
// folder: names and counts, frame descriptions that name masks which fit
// their frames, windows of one flat colour that the art never shares, edge
// tiles that repeat along an edge and ornaments that repeat both ways.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "tests/data/WrittenFolders.h"
#include "platform/imagepack/Codecs.h"
#include "platform/vcl/Files.h"

namespace {

class FrameFolders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folders_ = new lvxtest::WrittenFolders(
        {"original frames", "edge tiles", "tile frames", "ornaments", "light frames", "children's frames"});
  }
  static void TearDownTestSuite() {
    delete folders_;
    folders_ = nullptr;
  }
  static QString Root() { return folders_->Root(); }
  static QStringList Pictures(const QString& folder) {
    return vcl::ListFiles(Root() + folder, "*.bmp;*.jpg;*.jpeg;*.gif;*.png");
  }
  static g32::TBitmap32 Load(const QString& relative) {
    g32::TBitmap32 b;
    imagepack::LoadPicture(Root() + relative, b);
    return b;
  }
  static int Distance(g32::TColor32 a, g32::TColor32 b) {
    return std::abs(g32::RedComponent(a) - g32::RedComponent(b)) + std::abs(g32::GreenComponent(a) - g32::GreenComponent(b)) +
           std::abs(g32::BlueComponent(a) - g32::BlueComponent(b));
  }
  // The biggest change from one column to the next inside a picture, and
  // the change across the seam from its last column back to its first (both
  // as the mean over the rows).
  static void ColumnSteps(const g32::TBitmap32& b, double& inside, double& seam) {
    auto step = [&](int x0, int x1) {
      double s = 0;
      for (int y = 0; y < b.Height(); ++y) s += Distance(b.Pixel(x0, y), b.Pixel(x1, y));
      return s / b.Height();
    };
    inside = 0;
    for (int x = 0; x + 1 < b.Width(); ++x) inside = std::max(inside, step(x, x + 1));
    seam = step(b.Width() - 1, 0);
  }
  static g32::TBitmap32 Transposed(const g32::TBitmap32& b) {
    g32::TBitmap32 t(b.Height(), b.Width());
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) t.SetPixel(y, x, b.Pixel(x, y));
    return t;
  }
  static lvxtest::WrittenFolders* folders_;
};

lvxtest::WrittenFolders* FrameFolders::folders_ = nullptr;

TEST_F(FrameFolders, FoldersHoldTheNamesTheProgramAsksFor) {
  QStringList ornaments;
  for (int n = 1; n <= 38; ++n) ornaments << "pat" + QString::number(n) + ".bmp";
  for (const QString& name : ornaments) EXPECT_TRUE(QFile::exists(Root() + "Patterns/" + name)) << name.toStdString();
  EXPECT_EQ(Pictures("Patterns").size(), 38);
  EXPECT_EQ(Pictures("Original").size(), 12);
  EXPECT_EQ(Pictures("Super").size(), 16);
  EXPECT_EQ(Pictures("SFrames").size(), 8);
  EXPECT_EQ(Pictures("Lite").size(), 4);
  EXPECT_EQ(Pictures("Children").size(), 4);
  // Every kind of picture the galleries list is among the frames.
  QStringList kinds;
  for (const QString& f : Pictures("Original")) kinds << QFileInfo(f).suffix().toLower();
  for (const char* k : {"png", "jpg", "bmp", "gif"}) EXPECT_TRUE(kinds.contains(k)) << k;
}

TEST_F(FrameFolders, DescriptionsNameMasksThatLieInsideTheirFrames) {
  int described = 0;
  for (const QString& name : Pictures("Original")) {
    SCOPED_TRACE(name.toStdString());
    const QString ini = Root() + "Original/" + QFileInfo(name).completeBaseName() + ".INI";
    const vcl::TIniFile d(ini);
    // A JPEG window is never one exact colour: those frames need a mask.
    if (name.endsWith(".jpg")) EXPECT_TRUE(d.Loaded());
    if (!d.Loaded()) continue;
    ++described;
    const QString mask = d.ReadString("Frame", "MaskFileName", "");
    ASSERT_FALSE(mask.isEmpty());
    const g32::TBitmap32 frame = Load("Original/" + name), m = Load("Original/Mask/" + mask);
    int x0 = -1, y0 = -1;
    ASSERT_TRUE(rtl::TryStrToInt(d.ReadString("Inviso", "x0", "0").toStdString(), x0));
    ASSERT_TRUE(rtl::TryStrToInt(d.ReadString("Inviso", "y0", "0").toStdString(), y0));
    EXPECT_GE(x0, 0);
    EXPECT_GE(y0, 0);
    EXPECT_LE(x0 + m.Width(), frame.Width());
    EXPECT_LE(y0 + m.Height(), frame.Height());
    // White in the middle (the window), black at the mask's edge (frame).
    EXPECT_EQ(m.Pixel(m.Width() / 2, m.Height() / 2), g32::clWhite32);
    EXPECT_EQ(g32::RedComponent(m.Pixel(0, 0)), 0);
  }
  EXPECT_EQ(described, 5);
}

TEST_F(FrameFolders, AFrameWithoutAMaskHasAWindowOfAColourItsArtNeverHas) {
  QStringList frames;
  for (const QString& f : Pictures("Original"))
    if (!QFile::exists(Root() + "Original/" + QFileInfo(f).completeBaseName() + ".INI")) frames << "Original/" + f;
  for (const char* folder : {"Lite", "Children"})
    for (const QString& f : Pictures(folder)) frames << QString(folder) + "/" + f;
  ASSERT_EQ(frames.size(), 7 + 8);
  for (const QString& f : frames) {
    SCOPED_TRACE(f.toStdString());
    const g32::TBitmap32 b = Load(f);
    const int w = b.Width(), h = b.Height();
    const g32::TColor32 key = b.Pixel(w / 2, h / 2);
    // The window: the pixels of the key colour form one block round the
    // centre; the edges of the frame never have it.
    int inWindow = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool edge = x < w / 50 || y < h / 50 || x >= w - w / 50 || y >= h - h / 50;
        if (b.Pixel(x, y) != key) continue;
        ++inWindow;
        ASSERT_FALSE(edge) << x << "," << y;
      }
    EXPECT_GT(inWindow, w * h / 4);
  }
}

TEST_F(FrameFolders, EdgeTilesAreSquareAndRepeatAlongTheEdge) {
  for (const char* folder : {"Super", "SFrames"})
    for (const QString& name : Pictures(folder)) {
      SCOPED_TRACE(QString(folder).toStdString() + "/" + name.toStdString());
      const g32::TBitmap32 t = Load(QString(folder) + "/" + name);
      ASSERT_EQ(t.Width(), t.Height());
      double inside, seam;
      ColumnSteps(t, inside, seam);
      // Going on from the last column to the first is no bigger a step than
      // the steps inside the tile (a little more allowed for JPEG).
      EXPECT_LE(seam, 1.1 * inside + 8.0);
    }
}

TEST_F(FrameFolders, OrnamentsRepeatBothWays) {
  for (int n = 1; n <= 38; ++n) {
    SCOPED_TRACE(n);
    const g32::TBitmap32 t = Load("Patterns/pat" + QString::number(n) + ".bmp");
    ASSERT_GE(t.Width(), 8);
    ASSERT_GE(t.Height(), 8);
    double inside, seam;
    ColumnSteps(t, inside, seam);
    EXPECT_LE(seam, 1.1 * inside + 8.0);
    ColumnSteps(Transposed(t), inside, seam);
    EXPECT_LE(seam, 1.1 * inside + 8.0);
  }
}

}  // namespace
