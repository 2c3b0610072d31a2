// The folders of the backgrounds and fills: texture tiles, cards, albums,
// column strips and the preset layer frames, written into a throw-away
// program folder and read back with the program's reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <set>

#include "data/Generator.h"
#include "platform/imagepack/Codecs.h"

namespace {

const char* const kWriters[] = {"textures", "cards", "albums", "columns", "layer frames"};

class DecorData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    for (const char* name : kWriters) {
      const auto& all = datagen::Writers();
      auto it = std::find_if(all.begin(), all.end(), [&](const datagen::DataFolderWriter& w) { return w.name == name; });
      ASSERT_NE(it, all.end()) << "no writer " << name;
      it->write(Root());
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static QString Root() { return QDir::cleanPath(dir_->path()) + "/"; }
  static QStringList Files(const QString& folder) { return QDir(Root() + folder).entryList(QDir::Files, QDir::Name); }
  static g32::TBitmap32 Load(const QString& relative) {
    g32::TBitmap32 b;
    imagepack::LoadPicture(Root() + relative, b);
    return b;
  }
  static QTemporaryDir* dir_;
};
QTemporaryDir* DecorData::dir_ = nullptr;

int Channels(g32::TColor32 a, g32::TColor32 b) {
  return std::abs(int(g32::RedComponent(a)) - g32::RedComponent(b)) +
         std::abs(int(g32::GreenComponent(a)) - g32::GreenComponent(b)) +
         std::abs(int(g32::BlueComponent(a)) - g32::BlueComponent(b));
}
// Mean difference between columns (down = false) or rows (down = true) i and j.
double Step(const g32::TBitmap32& b, bool down, int i, int j) {
  const int n = down ? b.Width() : b.Height();
  double sum = 0;
  for (int k = 0; k < n; ++k) sum += down ? Channels(b.Pixel(k, i), b.Pixel(k, j)) : Channels(b.Pixel(i, k), b.Pixel(j, k));
  return sum / n;
}
double ColumnStep(const g32::TBitmap32& b, int x, int x2) { return Step(b, false, x, x2); }
double RowStep(const g32::TBitmap32& b, int y, int y2) { return Step(b, true, y, y2); }
// The mean and the largest step between neighbouring columns (rows) inside
// the picture. A seam shows as a step across the wrap larger than any step
// inside (a pattern's own edges, a mortar line or a node, are inside too).
struct Steps {
  double mean = 0, max = 0;
};
Steps NeighbourSteps(const g32::TBitmap32& b, bool down) {
  const int n = down ? b.Height() : b.Width();
  Steps s;
  for (int i = 0; i + 1 < n; ++i) {
    const double d = Step(b, down, i, i + 1);
    s.mean += d / (n - 1);
    s.max = std::max(s.max, d);
  }
  return s;
}
Steps ColumnSteps(const g32::TBitmap32& b) { return NeighbourSteps(b, false); }
Steps RowSteps(const g32::TBitmap32& b) { return NeighbourSteps(b, true); }

TEST_F(DecorData, FoldersHoldTheNamesTheDialogsAskFor) {
  QStringList textures, cards, albums, columns;
  for (int i = 1; i <= 12; ++i) textures << QString("%1.jpg").arg(i, 2, 10, QChar('0'));
  for (int i = 1; i <= 8; ++i) cards << QString("%1.jpg").arg(i, 2, 10, QChar('0'));
  for (int i = 1; i <= 6; ++i) albums << QString("%1.jpg").arg(i, 2, 10, QChar('0'));
  for (int i = 0; i <= 8; ++i) columns << QString("%1.gif").arg(i);
  EXPECT_EQ(Files("Textures"), textures);
  EXPECT_EQ(Files("Cards"), cards);
  EXPECT_EQ(Files("Albums"), albums);
  EXPECT_EQ(Files("Columns"), columns);
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(QFile::exists(Root() + "Frames/Frame" + QString::number(n) + ".gif")) << n;
}

TEST_F(DecorData, TexturesTileWithoutASeam) {
  for (const QString& name : Files("Textures")) {
    SCOPED_TRACE(name.toStdString());
    const g32::TBitmap32 t = Load("Textures/" + name);
    ASSERT_EQ(t.Width(), 256);
    ASSERT_EQ(t.Height(), 256);
    // Across the wrap the picture changes no more than between neighbours inside it.
    const Steps across = ColumnSteps(t), down = RowSteps(t);
    EXPECT_LE(ColumnStep(t, 255, 0), across.max + 2.0);
    EXPECT_LE(RowStep(t, 255, 0), down.max + 2.0);
    // And it is a texture, not a flat colour.
    EXPECT_GT(across.mean + down.mean, 1.0);
  }
}

TEST_F(DecorData, CardsAndAlbumsHaveTheirShapes) {
  for (const QString& name : Files("Cards")) {
    const g32::TBitmap32 c = Load("Cards/" + name);
    EXPECT_EQ(c.Width(), 1200) << name.toStdString();
    EXPECT_EQ(c.Height(), 900) << name.toStdString();
  }
  // The first three albums are whole spreads, the others single pages whose
  // doubled width makes a spread of the same shape.
  for (int i = 0; i < 6; ++i) {
    const g32::TBitmap32 a = Load("Albums/" + Files("Albums")[i]);
    EXPECT_EQ(a.Width(), i < 3 ? 1200 : 600) << i;
    EXPECT_EQ(a.Height(), 800) << i;
  }
}

TEST_F(DecorData, ColumnStripsAreWiderThanHighAndRepeatDownwards) {
  for (const QString& name : Files("Columns")) {
    SCOPED_TRACE(name.toStdString());
    const g32::TBitmap32 s = Load("Columns/" + name);
    EXPECT_GT(s.Width(), s.Height());
    EXPECT_LE(RowStep(s, s.Height() - 1, 0), RowSteps(s).max + 1.0);
    // A GIF of the picture's own colours: read back exactly (at most 256).
    std::set<g32::TColor32> colours;
    for (int64_t i = 0; i < s.PixelCount(); ++i) colours.insert(s.Bits()[i]);
    EXPECT_LE(colours.size(), 256u);
    EXPECT_GT(colours.size(), 1u);
  }
}

TEST_F(DecorData, PresetFramesAreFramesAroundAWhiteMiddle) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const g32::TBitmap32 f = Load("Frames/Frame" + QString::number(n) + ".gif");
    ASSERT_EQ(f.Width(), 400);
    ASSERT_EQ(f.Height(), 300);
    EXPECT_EQ(f.Pixel(200, 150), g32::clWhite32);
    int border = 0;
    for (int x = 0; x < 400; ++x)
      for (int y : {0, 5, 12, 18, 294, 299}) border += f.Pixel(x, y) != g32::clWhite32;
    EXPECT_GT(border, 300);
  }
}

}  // namespace
