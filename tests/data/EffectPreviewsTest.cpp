// The effects panel's preview folders, written after the data pictures the
// presets read, into a throw-away program folder.
#include <gtest/gtest.h>

#include <QDir>

#include <vector>

#include "data/Generator.h"
#include "platform/imagepack/Codecs.h"
#include "tests/data/WrittenFolders.h"

namespace {

// The folders are written once for the suite and the tests only read them. The data pictures are
// named along with the previews because the presets read them.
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

}  // namespace
