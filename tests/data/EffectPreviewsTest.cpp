// The effects panel's preview folders, written after the data pictures the
// presets read, into a throw-away program folder.
#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <vector>

#include "data/Generator.h"
#include "platform/g32/Resample.h"
#include "platform/imagepack/Codecs.h"
#include "tests/data/WrittenFolders.h"

namespace {

class EffectPreviews : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folders_ = new lvxtest::WrittenFolders({"light maps", "plasma", "masks", "effect previews"});
  }
  static void TearDownTestSuite() {
    delete folders_;
    folders_ = nullptr;
  }
  static QString Root() { return folders_->Root(); }
  static g32::TBitmap32 Preview(const char* folder, int number) {
    const QString file = QString("%1Prev/Effects/%2/%3.png").arg(Root(), folder).arg(number, 2, 10, QChar('0'));
    g32::TBitmap32 b;
    imagepack::LoadPicture(file, b);
    return b;
  }
  static lvxtest::WrittenFolders* folders_;
};
lvxtest::WrittenFolders* EffectPreviews::folders_ = nullptr;

const struct {
  const char* folder;
  int count;
} kFolders[] = {{"Color", 9}, {"Svetos", 15}, {"Tradic", 12}, {"Geom", 9}, {"Art", 12}};

TEST(EffectPreviewWriter, RunsAfterTheDataPicturesItReads) {
  auto phase = [](const char* name) {
    for (const auto& w : datagen::Writers())
      if (w.name == name) return w.phase;
    return -1;
  };
  for (const char* before : {"light maps", "plasma", "masks"}) {
    ASSERT_GE(phase(before), 0) << before;
    EXPECT_LT(phase(before), phase("effect previews")) << before;
  }
}

TEST_F(EffectPreviews, OnePreviewPerPresetNamedInPresetOrder) {
  for (const auto& f : kFolders) {
    SCOPED_TRACE(f.folder);
    QStringList want;
    for (int i = 1; i <= f.count; ++i) want << QString("%1.png").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(QDir(Root() + "Prev/Effects/" + f.folder).entryList(QDir::Files, QDir::Name), want);
  }
}

TEST_F(EffectPreviews, EveryPreviewShowsSomethingOfItsOwn) {
  for (const auto& f : kFolders) {
    std::vector<g32::TBitmap32> pictures;
    for (int i = 1; i <= f.count; ++i) {
      const QString file = QString("%1Prev/Effects/%2/%3.png").arg(Root(), f.folder).arg(i, 2, 10, QChar('0'));
      g32::TBitmap32 b;
      ASSERT_NO_THROW(imagepack::LoadPicture(file, b)) << file.toStdString();
      EXPECT_EQ(b.Width(), 160);
      EXPECT_EQ(b.Height(), 120);
      // Neither washed out nor blacked out: a good part of the picture is
      // neither white nor black.
      int64_t middle = 0;
      for (int64_t p = 0; p < b.PixelCount(); ++p) {
        const int v = g32::Intensity(b.Bits()[p]);
        middle += v > 24 && v < 232;
      }
      EXPECT_GT(middle, b.PixelCount() / 3) << file.toStdString();
      for (const g32::TBitmap32& other : pictures) EXPECT_FALSE(b.SamePixels(other)) << file.toStdString();
      pictures.push_back(std::move(b));
    }
  }
}

// A preview as the gallery shows it, in a cell of 80 x 60.
g32::TBitmap32 InCell(const g32::TBitmap32& preview) {
  g32::TBitmap32 cell(80, 60);
  g32::StretchTransfer(cell, cell.BoundsRect(), cell.BoundsRect(), preview, preview.BoundsRect(),
                       g32::TStretchFilter::sfLinear, g32::TDrawMode::dmOpaque, 255);
  return cell;
}

// The mean difference of red, green and blue between two pictures of one size, 0..255.
double MeanDifference(const g32::TBitmap32& a, const g32::TBitmap32& b) {
  int64_t sum = 0;
  for (int64_t p = 0; p < a.PixelCount(); ++p) {
    const g32::TColor32 x = a.Bits()[p], y = b.Bits()[p];
    sum += std::abs(g32::RedComponent(x) - g32::RedComponent(y)) +
           std::abs(g32::GreenComponent(x) - g32::GreenComponent(y)) +
           std::abs(g32::BlueComponent(x) - g32::BlueComponent(y));
  }
  return static_cast<double>(sum) / (3.0 * a.PixelCount());
}

// In the gallery's cells every preview of a category is told apart from
// every other: they differ on average by at least 4 levels in each channel
// (lights falling on a dark scene differed by about 3, small stars, snow
// and rain shrunk with the whole landscape by 3 to 5).
TEST_F(EffectPreviews, TwoPreviewsOfACategoryDifferClearlyInTheGallery) {
  for (const auto& f : kFolders) {
    std::vector<g32::TBitmap32> cells;
    for (int i = 1; i <= f.count; ++i) cells.push_back(InCell(Preview(f.folder, i)));
    for (int i = 0; i < f.count; ++i)
      for (int j = i + 1; j < f.count; ++j)
        EXPECT_GE(MeanDifference(cells[i], cells[j]), 4.0) << f.folder << " " << i + 1 << " and " << j + 1;
  }
}

// The swirls turn a photo by its radius in pixels: on a photo of a camera's
// size they wind the landscape into rings, and along the middle row, from
// the centre to the right edge, sky and grass take turns many times (on a
// small picture the strongest swirl is a gentle twist with two turns).
TEST_F(EffectPreviews, SwirlsWindThePhotoIntoRings) {
  for (int n : {5, 6, 7}) {
    const g32::TBitmap32 b = Preview("Geom", n);
    ASSERT_EQ(b.Width(), 160);
    int turns = 0;
    bool bluer = false;
    for (int x = 80; x < 160; ++x) {
      const g32::TColor32 c = b.Pixel(x, 60);
      const bool now = g32::BlueComponent(c) > g32::GreenComponent(c);
      turns += x > 80 && now != bluer;
      bluer = now;
    }
    EXPECT_GE(turns, 8) << "Geom " << n;
  }
}

}  // namespace
