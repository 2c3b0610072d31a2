// The effects catalogue: the previews it writes into "Browser" (sizes,
// files, BMP headers, the order of the random draws), the titles, and the
// effect chosen by the preview file's name applied to the picture or a layer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <cstring>

#include "effects/windows/CatalogueWindow.h"
#include "effects/Catalogue.h"
#include "effects/RasterFx.h"
#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/ThumbBrowser.h"
#include "tests/effects/EffectsFixture.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

const char* const kFiles[] = {"Blur.bmp",      "Color Noise.bmp", "Contrast.bmp", "GrayScale.bmp", "Invert.bmp",
                              "Mono Noise.bmp", "Mosaic.bmp",     "Spray.bmp",    "Wave.bmp"};
const char* const kTitles[] = {"Размытие",  "Цветной шум", "Контраст",       "Оттенки серого", "Негатив",
                               "Чёрный шум", "Мозаика",     "Разбрызгивание", "Волна"};

TEST(CataloguePreview, HeightIsRoundedInExtendedPrecisionAndKeptInRange) {
  const struct {
    int w, h, height;
  } cases[] = {
      {400, 300, 75},
      {300, 400, 133},  // Round(133.33)
      {8, 1, 12},       // 12.5 exactly: to the even 12
      {200, 3, 2},      // 1.5 exactly: 2
      // h / w is inexact and the product lands just off the half:
      {40, 47, 117},  // 117.5 would give 118
      {40, 81, 203},  // 202.5 would give 202
      {40, 23, 58},
      {40, 49, 122},
      {40, 203, 507},  // 507.5 would give 508
      // tall pictures get tall previews
      {1, 10000, 1000000},
      // the range: at least one row, and no more than a bitmap holds (2^28 / 100 rows)
      {200, 1, 1},  // Round(0.5) = 0
      {10000, 1, 1},
      {1, 3000000, 2684354},
  };
  for (const auto& c : cases) {
    int pw = 0, ph = 0;
    ASSERT_TRUE(catalogue::PreviewSize(c.w, c.h, pw, ph)) << c.w << "x" << c.h;
    EXPECT_EQ(pw, 100);
    EXPECT_EQ(ph, c.height) << c.w << "x" << c.h;
  }
  int pw = -1, ph = -1;
  EXPECT_FALSE(catalogue::PreviewSize(0, 300, pw, ph));
  EXPECT_FALSE(catalogue::PreviewSize(300, 0, pw, ph));
  EXPECT_EQ(pw, -1);
}

// The little-endian fields of a BMP file's two headers.
struct BmpHeader {
  bool ok = false;
  uint32_t fileSize = 0, offset = 0, infoSize = 0;
  int32_t width = 0, height = 0;
  uint16_t planes = 0, bits = 0;
  uint32_t compression = 0;
};
BmpHeader ReadHeader(const QByteArray& f) {
  BmpHeader h;
  if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') return h;
  auto u32 = [&](int at) {
    uint32_t v;
    std::memcpy(&v, f.constData() + at, 4);
    return v;
  };
  auto u16 = [&](int at) {
    uint16_t v;
    std::memcpy(&v, f.constData() + at, 2);
    return v;
  };
  h.ok = true;
  h.fileSize = u32(2);
  h.offset = u32(10);
  h.infoSize = u32(14);
  h.width = static_cast<int32_t>(u32(18));
  h.height = static_cast<int32_t>(u32(22));
  h.planes = u16(26);
  h.bits = u16(28);
  h.compression = u32(30);
  return h;
}

class Catalogue : public lvxtest::EffectsFixture {
 protected:
  void PrepareFolder(lvxtest::TempProgramFolder& f) override { QDir().mkpath(f.File("Browser")); }
  QString File(const QString& name) { return Folder().File("Browser/" + name); }
  TBitmap32 ReadPreview(const QString& name) {
    TBitmap32 b;
    imagepack::LoadPicture(File(name), b);
    return b;
  }
  // Opens the catalogue; `act` runs while it shows (it may pick and confirm).
  void Open(const std::function<void()>& act = nullptr) {
    modalAnswer = [act](vcl::TForm&) {
      if (act) act();
      return vcl::mrCancel;
    };
    form->N72Click();
  }
  int CellOf(const QString& name) const {
    for (int i = 0; i < Browser->FView->Count(); ++i)
      if (Browser->FView->FileName(i) == name) return i;
    return -1;
  }
  // Picks a preview by its file name and presses "ANO".
  void Apply(const QString& name) {
    Open([&] {
      Browser->FView->SetSelected(CellOf(name));
      Browser->Button4->click();
    });
  }
  static vcl::TBitmap To24(const TBitmap32& b) {
    vcl::TBitmap c;
    engine::CopyTo24(b, c);
    return c;
  }
  static TBitmap32 From24(const vcl::TBitmap& b) {
    TBitmap32 c;
    engine::CopyFrom24(b, c);
    return c;
  }
};

TEST_F(Catalogue, NinePreviewsWithTheirHeadersTitlesAndOrder) {
  SetBackground(Pattern(400, 300, 5));
  Open();
  ASSERT_EQ(Browser->FView->Count(), 9);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(kFiles[i]);
    EXPECT_EQ(Browser->FView->FileName(i), kFiles[i]);
    EXPECT_EQ(Browser->FView->Title(i), QString::fromUtf8(kTitles[i]));
    QFile f(File(kFiles[i]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const BmpHeader h = ReadHeader(bytes);
    ASSERT_TRUE(h.ok);
    const bool full = std::strcmp(kFiles[i], "Contrast.bmp") == 0 || std::strcmp(kFiles[i], "Invert.bmp") == 0;
    EXPECT_EQ(h.bits, full ? 32 : 24);
    EXPECT_EQ(h.width, 100);
    EXPECT_EQ(h.height, 75);  // positive: bottom-up rows
    EXPECT_EQ(h.offset, 54u);
    EXPECT_EQ(h.infoSize, 40u);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.fileSize, 54u + (full ? 400u : 300u) * 75u);
    EXPECT_EQ(static_cast<uint32_t>(bytes.size()), h.fileSize);
  }
}

TEST_F(Catalogue, TheWindowShowsAllNinePreviewsWithTheirWholeTitles) {
  SetBackground(Pattern(400, 300, 5));
  Open([] {
    Browser->show();
    QApplication::processEvents();
    imagepack::TTHumbview& view = *Browser->FView;
    const QFontMetrics fm(view.font());
    ASSERT_EQ(view.Count(), 9);
    for (int i = 0; i < view.Count(); ++i) {
      const QString title = view.Title(i);
      SCOPED_TRACE(title.toStdString());
      const QRect room = view.TitleRect(i);
      for (const QString& word : title.split(' '))
        EXPECT_LE(fm.horizontalAdvance(word), room.width()) << word.toStdString();
      const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 1000), Qt::AlignHCenter | Qt::TextWordWrap, title);
      EXPECT_LE(need.height(), room.height());
      EXPECT_TRUE(view.CellRect(i).contains(room));
      // Three rows of three, without scrolling.
      EXPECT_TRUE(view.viewport()->rect().contains(view.CellRect(i))) << i;
    }
    EXPECT_EQ(view.CellRect(2).top(), view.CellRect(0).top());
    Browser->hide();
  });
}

TEST_F(Catalogue, ATallPictureGivesTallPreviews) {
  SetBackground(Pattern(300, 400, 5));
  Open();
  const TBitmap32 p = ReadPreview("Blur.bmp");
  EXPECT_EQ(p.Width(), 100);
  EXPECT_EQ(p.Height(), 133);
}

TEST_F(Catalogue, PreviewsAreWrittenInTheirOrderAndTheWaveIsSmaller) {
  // A picture of the preview's own size is copied into the preview as it is.
  const TBitmap32 picture = Pattern(100, 60, 11);
  SetBackground(picture);
  rtl::SetRandSeedForTests(0);
  Open();
  // The random draws run spray, colour noise, mono noise, in that order.
  rtl::SetRandSeedForTests(0);
  vcl::TBitmap spray = To24(picture), colour = To24(picture), mono = To24(picture), wave = To24(picture);
  fx::FxScatter(spray, 7);
  fx::FxColorNoise(colour, 70);
  fx::FxMonoNoise(mono, 70);
  fx::FxWaveShift(wave, 7, 20, 1);
  EXPECT_TRUE(SameBitmap(ReadPreview("Spray.bmp"), From24(spray)));
  EXPECT_TRUE(SameBitmap(ReadPreview("Color Noise.bmp"), From24(colour)));
  EXPECT_TRUE(SameBitmap(ReadPreview("Mono Noise.bmp"), From24(mono)));
  EXPECT_TRUE(SameBitmap(ReadPreview("Wave.bmp"), From24(wave)));
  // On the picture the wave's amplitude is 27.
  Apply("Wave.bmp");
  vcl::TBitmap applied = To24(picture);
  fx::FxWaveShift(applied, 27, 20, 1);
  EXPECT_TRUE(SameBitmap(form->Background(), From24(applied)));
  EXPECT_EQ(UndoKind(), "effect");
  form->N17Click();
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
}

TEST_F(Catalogue, ALayerKeepsItsSoftAlphaThroughEveryEffect) {
  g32::TBitmapLayer* layer = SelectLayer(100, 100);  // the wave of 27 needs 82 rows
  const TBitmap32 before = Copy(layer->Bitmap());
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    layer->Bitmap().Assign(before);
    Apply(name);
    const TBitmap32& after = layer->Bitmap();
    ASSERT_EQ(after.Width(), before.Width());
    bool coloursChanged = false;
    for (int y = 0; y < before.Height(); ++y)
      for (int x = 0; x < before.Width(); ++x) {
        ASSERT_EQ(AlphaComponent(after.Pixel(x, y)), AlphaComponent(before.Pixel(x, y))) << x << "," << y;
        coloursChanged |= (after.Pixel(x, y) & 0xFFFFFF) != (before.Pixel(x, y) & 0xFFFFFF);
      }
    EXPECT_TRUE(coloursChanged);
    // The step is the layer's.
    form->N17Click();
    EXPECT_TRUE(SameBitmap(layer->Bitmap(), before));
  }
}

TEST_F(Catalogue, TheEffectFollowsTheFileNameWhateverElseTheFolderHolds) {
  const TBitmap32 picture = Pattern(40, 30, 2);
  SetBackground(picture);
  // An extra picture sorts first and moves every preview one place on.
  g32::TBitmap32 extra(4, 4);
  extra.Clear(0xFF00FF00u);
  imagepack::SaveBmp(File("Aaa.bmp"), extra, 24);
  Open();
  ASSERT_EQ(Browser->FView->Count(), 10);
  EXPECT_EQ(Browser->FView->Title(0), "Aaa");
  EXPECT_EQ(Browser->FView->Title(CellOf("Invert.bmp")), QString::fromUtf8("Негатив"));
  Apply("Invert.bmp");
  TBitmap32 inverted = Copy(picture);
  for (int64_t i = 0; i < inverted.PixelCount(); ++i) inverted.Bits()[i] ^= 0x00FFFFFFu;
  EXPECT_TRUE(SameBitmap(form->Background(), inverted));
  // The extra picture applies nothing.
  SetBackground(picture);
  Apply("Aaa.bmp");
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
}

TEST_F(Catalogue, ZrusitLeavesThePictureAndANOWithoutAChoiceAppliesNothing) {
  const TBitmap32 picture = Pattern(40, 30, 2);
  SetBackground(picture);
  Open([] { Browser->Button2->click(); });
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
  EXPECT_EQ(UndoKind(), "none");
  EXPECT_TRUE(QFile::exists(File("Blur.bmp")));
  Open([] {
    Browser->FView->SetSelected(-1);
    Browser->Button4->click();
  });
  EXPECT_TRUE(SameBitmap(form->Background(), picture));
}

TEST_F(Catalogue, AnEmptyPictureWritesAndAppliesNothing) {
  form->Background().Delete();
  Open([] {
    Browser->FView->SetSelected(0);
    Browser->Button4->click();
  });
  EXPECT_EQ(Browser->FView->Count(), 0);
  EXPECT_TRUE(QDir(Folder().File("Browser")).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(UndoKind(), "none");
}

TEST_F(Catalogue, AFolderThatCannotBeWrittenIsReportedOncePerOpening) {
  SetBackground(Pattern(40, 30, 2));
  QDir(Folder().File("Browser")).removeRecursively();
  Folder().Write("Browser", "a file where the folder should be");
  lvxtest::MessageCatcher messages;
  Open();
  // The message hands the activation back to the window; it says it once.
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_TRUE(messages.LastText().contains("Browser"));
  EXPECT_EQ(Browser->FView->Count(), 0);
  Open();
  EXPECT_EQ(messages.Count(), 2);
}

}  // namespace
