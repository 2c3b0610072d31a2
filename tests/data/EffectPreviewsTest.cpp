// The effects panel's preview folders, written after the data pictures the
// presets read, into a throw-away program folder.
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "data/Generator.h"
#include "data/SampleScene.h"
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
  // The number of previews expected in each folder, numbered from 01 without gaps.
  int count;
} kFolders[] = {{"Color", 9}, {"Svetos", 15}, {"Tradic", 12}, {"Geom", 9}, {"Art", 12}};

TEST(EffectPreviewWriter, RunsAfterTheDataPicturesItReads) {
  auto phase = [](const char* name) {
    for (const auto& w : datagen::Writers())
      if (w.name == name) return w.phase;
    return -1;
  };
  for (const char* before : {"light maps", "plasma", "masks"}) {
    // An unknown writer has phase -1, which would pass the comparison below as being earlier, so
    // it is ruled out first.
    ASSERT_GE(phase(before), 0) << before;
    // The phase must be strictly smaller; sharing one is not enough.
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
    // Starts afresh for each folder, so a preview has to differ only from the others in its own
    // folder.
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
        // Counts intensities from 25 to 231. Of the 19200 pixels in a 160 by 120 preview, more
        // than 6400 must lie there.
        middle += v > 24 && v < 232;
      }
      EXPECT_GT(middle, b.PixelCount() / 3) << file.toStdString();
      for (const g32::TBitmap32& other : pictures) EXPECT_FALSE(b.SamePixels(other)) << file.toStdString();
      // Moved only after the comparisons, since b gives up its pixels here.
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

// A cell with each channel of each pixel the mean of its 3 x 3
// neighbourhood (at the edges, of the neighbours inside the cell): what the
// eye takes in of a thumbnail, without the grain and the single pixels.
struct TBlurredCell {
  int w = 0, h = 0;
  std::vector<double> rgb;  // w * h * 3
};

TBlurredCell BoxBlurred(const g32::TBitmap32& cell) {
  TBlurredCell r{cell.Width(), cell.Height(), {}};
  r.rgb.resize(size_t(r.w) * r.h * 3);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      double sum[3] = {0, 0, 0};
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= r.w || v >= r.h) continue;
          const g32::TColor32 c = cell.Pixel(u, v);
          sum[0] += g32::RedComponent(c);
          sum[1] += g32::GreenComponent(c);
          sum[2] += g32::BlueComponent(c);
          ++n;
        }
      for (int k = 0; k < 3; ++k) r.rgb[(size_t(y) * r.w + x) * 3 + k] = sum[k] / n;
    }
  return r;
}

// The mean absolute difference of red, green and blue between two blurred
// cells, 0..255.
double MeanDifference(const TBlurredCell& a, const TBlurredCell& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / a.rgb.size();
}

// The mean difference of red, green and blue between two cells as they are,
// pixel by pixel, 0..255: grain and single pixels count in full.
double PixelDifference(const g32::TBitmap32& a, const g32::TBitmap32& b) {
  int64_t sum = 0;
  for (int64_t p = 0; p < a.PixelCount(); ++p) {
    const g32::TColor32 x = a.Bits()[p], y = b.Bits()[p];
    sum += std::abs(g32::RedComponent(x) - g32::RedComponent(y)) +
           std::abs(g32::GreenComponent(x) - g32::GreenComponent(y)) +
           std::abs(g32::BlueComponent(x) - g32::BlueComponent(y));
  }
  return static_cast<double>(sum) / (3.0 * a.PixelCount());
}

TEST(GalleryCellDifference, IsTheMeanOfTheBlurredChannels) {
  // A black cell of 4 x 3 with one white pixel at (1, 0), against black.
  // Blurred, the white reaches the pixels whose 3 x 3 neighbourhood holds
  // it, each by 255 over the number of its neighbours inside the cell:
  // (0,0) 1 of 4, (1,0) and (2,0) 1 of 6, (0,1) 1 of 6, (1,1) and (2,1)
  // 1 of 9; the others stay black. In all three channels alike.
  g32::TBitmap32 a(4, 3), b(4, 3);
  a.Clear(g32::clBlack32);
  b.Clear(g32::clBlack32);
  a.SetPixel(1, 0, g32::clWhite32);
  const double want = 255.0 * (1.0 / 4 + 3.0 / 6 + 2.0 / 9) / 12;
  EXPECT_NEAR(MeanDifference(BoxBlurred(a), BoxBlurred(b)), want, 1e-9);
  EXPECT_NEAR(MeanDifference(BoxBlurred(b), BoxBlurred(a)), want, 1e-9);
  EXPECT_EQ(MeanDifference(BoxBlurred(a), BoxBlurred(a)), 0.0);
  EXPECT_NEAR(PixelDifference(a, b), 255.0 / 12, 1e-9);
}

// In the gallery's cells every preview of a category is told apart from
// every other by its shape and colour, blurred as the eye takes in a
// thumbnail: the lights by where they come from (at least 15 levels, where
// lights on a pale wall differed by 7.8), the tints by their colour, snow
// from rain. Noise and sharpening are told apart by the grain itself,
// which the blur takes away, so pixel by pixel every pair also differs by
// at least 4 levels.
TEST_F(EffectPreviews, TwoPreviewsOfACategoryDifferClearlyInTheGallery) {
  const double kLeastBlurred[] = {15.0, 15.0, 2.0, 10.0, 6.0};
  for (size_t c = 0; c < std::size(kFolders); ++c) {
    const auto& f = kFolders[c];
    std::vector<g32::TBitmap32> cells;
    std::vector<TBlurredCell> blurred;
    for (int i = 1; i <= f.count; ++i) {
      cells.push_back(InCell(Preview(f.folder, i)));
      blurred.push_back(BoxBlurred(cells.back()));
    }
    for (int i = 0; i < f.count; ++i)
      for (int j = i + 1; j < f.count; ++j) {
        EXPECT_GE(MeanDifference(blurred[i], blurred[j]), kLeastBlurred[c]) << f.folder << " " << i + 1 << " and " << j + 1;
        EXPECT_GE(PixelDifference(cells[i], cells[j]), 4.0) << f.folder << " " << i + 1 << " and " << j + 1;
      }
  }
}

// Stars, snow and rain are laid over the same sample photograph as the
// other artistic presets, shown whole, and show in the gallery's cell: each
// differs clearly from the photograph without them, and less than a
// different subject would.
TEST_F(EffectPreviews, OverlaysShowOnTheWholeSamplePhotograph) {
  const g32::TBitmap32 photo = datagen::MakeSampleScene(3000, 2250);
  g32::TBitmap32 plain(160, 120);
  g32::StretchTransfer(plain, plain.BoundsRect(), plain.BoundsRect(), photo, photo.BoundsRect(),
                       g32::TStretchFilter::sfLinear, g32::TDrawMode::dmOpaque, 255);
  const TBlurredCell without = BoxBlurred(InCell(plain));
  for (int n : {6, 7, 8}) {
    const double d = MeanDifference(BoxBlurred(InCell(Preview("Art", n))), without);
    EXPECT_GE(d, 5.0) << "Art " << n;
    EXPECT_LE(d, 40.0) << "Art " << n;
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
