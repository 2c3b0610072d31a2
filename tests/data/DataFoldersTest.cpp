// The folders of light maps, overlays and masks, written into a throw-away
// program folder and read back with Qt's own readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Generator.h"
#include "platform/imagepack/Codecs.h"

namespace {

// The writers of the folders checked here, by their registered names.
const char* const kWriters[] = {"catalogue folder", "light maps", "plasma", "masks", "frame masks"};

// Runs the writers in the order of kWriters, not in the order they are registered. The function
// returns void because ASSERT_NE needs that; a missing name ends this function, so the writers
// after it do not run.
void RunWriters(const QString& root) {
  for (const char* name : kWriters) {
    const auto& all = datagen::Writers();
    auto it = std::find_if(all.begin(), all.end(), [&](const datagen::DataFolderWriter& w) { return w.name == name; });
    ASSERT_NE(it, all.end()) << "no writer " << name;
    it->write(root);
  }
}

// Hidden and system files are listed too, so a stray one makes a comparison of names fail.
// Subfolders are not listed.
QStringList FilesIn(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  names.sort(Qt::CaseSensitive);
  return names;
}

// Puts expected names in the same case-sensitive order as FilesIn, so the lists above can be
// written in any order.
QStringList Sorted(QStringList l) {
  l.sort(Qt::CaseSensitive);
  return l;
}

class DataFolders : public ::testing::Test {
 protected:
  // The pictures are written once for the whole suite, as the tests only read them.
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    RunWriters(Root());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // The trailing slash lets callers append a relative name directly. It needs dir_, so it works
  // only between suite set-up and tear-down.
  static QString Root() { return QDir::cleanPath(dir_->path()) + "/"; }

  // Reads a picture with Qt's reader, as 32-bit pixels; fails the test when unreadable.
  static QImage Load(const QString& relative) {
    QImage img(Root() + relative);
    EXPECT_FALSE(img.isNull()) << "cannot read " << relative.toStdString();
    // The fixed format lets callers read the rows as QRgb values.
    return img.convertToFormat(QImage::Format_ARGB32);
  }
  // Reads red alone, which stands for the grey level only where the three channels are equal.
  static int Grey(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)); }

  static QTemporaryDir* dir_;
};

QTemporaryDir* DataFolders::dir_ = nullptr;

TEST_F(DataFolders, EveryFolderHoldsExactlyTheNamesTheProgramAsksFor) {
  QStringList svet;
  for (int i = 1; i <= 15; ++i) svet << QString("%1.jpg").arg(i, 2, 10, QChar('0'));
  svet << "IrisRound.jpg";
  QStringList masks;
  // Number 11 is the one JPEG among the masks: M10.png, M11.jpg, M12.png.
  for (int i = 1; i <= 16; ++i) masks << QString("M%1.%2").arg(i, 2, 10, QChar('0')).arg(i == 11 ? "jpg" : "png");
  const struct {
    const char* folder;
    QStringList names;
  } cases[] = {
      {"Svet", svet},
      {"Plasma",
       {"002.jpg", "007.jpg", "01.jpg", "03.jpg", "04.bmp", "05.bmp", "05.jpg", "06.jpg", "s001.jpg", "s002.jpg",
        "s003.jpg"}},
      {"Masks", masks},
      {"Frames", {"mask_blur.gif", "mask_grad.jpg", "mask_heart.gif", "mask_heart2.gif", "mask_spray.gif"}},
      {"Browser", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // A missing folder also lists as empty, so without this check Browser, which must exist but
    // hold no files, would pass when it was never made.
    EXPECT_TRUE(QDir(Root() + c.folder).exists());
    EXPECT_EQ(FilesIn(Root() + c.folder), Sorted(c.names));
  }
}

TEST_F(DataFolders, PicturesHaveTheirSizes) {
  const struct {
    const char* file;
    int w, h;
  } cases[] = {
      {"Svet/01.jpg", 1600, 1200},  {"Svet/02.jpg", 1600, 1200},     {"Svet/15.jpg", 1600, 1200},
      {"Svet/IrisRound.jpg", 1600, 1200}, {"Plasma/04.bmp", 1024, 768}, {"Plasma/05.bmp", 1024, 768},
      {"Plasma/002.jpg", 1600, 1200}, {"Plasma/s003.jpg", 1600, 1200}, {"Masks/M01.png", 1600, 1200},
      {"Masks/M11.jpg", 1600, 1200}, {"Masks/M12.png", 1600, 1200},    {"Masks/M16.png", 1600, 1200},
      {"Frames/mask_grad.jpg", 800, 600}, {"Frames/mask_heart.gif", 800, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QImage img = Load(c.file);
    EXPECT_EQ(img.width(), c.w);
    EXPECT_EQ(img.height(), c.h);
  }
}

TEST_F(DataFolders, TheProgramsReaderReadsEveryPicture) {
  int read = 0;
  for (const char* folder : {"Svet", "Plasma", "Masks", "Frames"})
    for (const QString& name : FilesIn(Root() + folder)) {
      const QString rel = QString(folder) + "/" + name;
      SCOPED_TRACE(rel.toStdString());
      g32::TBitmap32 b;
      ASSERT_NO_THROW(imagepack::LoadPicture(Root() + rel, b));
      const QImage q = Load(rel);
      ASSERT_EQ(b.Width(), q.width());
      ASSERT_EQ(b.Height(), q.height());
      // JPEGs are compared by size only, because two decoders may round the same file differently.
      if (!name.endsWith(".jpg")) {  // lossless: the same pixels, opaque
        bool same = true;
        for (int y = 0; y < q.height() && same; ++y)
          for (int x = 0; x < q.width() && same; ++x) same = b.Pixel(x, y) == q.pixel(x, y);
        EXPECT_TRUE(same);
      }
      ++read;
    }
  // The sum follows the order Svet, Plasma, Masks, Frames. It keeps the test from passing when a
  // folder lists as empty and the loop has nothing to check.
  EXPECT_EQ(read, 16 + 11 + 16 + 5);
}

TEST_F(DataFolders, MasksAndLightMapsArePureGrey) {
  QStringList files;
  for (const char* folder : {"Svet", "Masks", "Frames"})
    for (const QString& name : FilesIn(Root() + folder)) files << QString(folder) + "/" + name;
  ASSERT_EQ(files.size(), 16 + 16 + 5);
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QImage img = Load(f);
    // Counting first gives one failure per picture instead of one per pixel. A pixel that is not
    // fully opaque counts as coloured too.
    int64_t coloured = 0;
    for (int y = 0; y < img.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (qRed(row[x]) != qGreen(row[x]) || qGreen(row[x]) != qBlue(row[x]) || qAlpha(row[x]) != 255) ++coloured;
    }
    EXPECT_EQ(coloured, 0);
  }
}

TEST_F(DataFolders, GlowMaskIsFullInsideTheInsetAndEmptyAtTheBorder) {
  const QImage m = Load("Masks/M11.jpg");
  const int w = m.width(), h = m.height();
  // The inset is 8 percent of each side: at 1600 by 1200 that is 128 columns and 96 rows, so the
  // mask must be full for x from 128 to 1471 and y from 96 to 1103.
  const int ix = w * 8 / 100, iy = h * 8 / 100;
  int notFull = 0, notEmpty = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int v = Grey(m, x, y);
      if (x >= ix && x < w - ix && y >= iy && y < h - iy && v != 255) ++notFull;
      if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && v != 0) ++notEmpty;
    }
  EXPECT_EQ(notFull, 0);
  EXPECT_EQ(notEmpty, 0);
  // Between the two it falls smoothly, from the inset outwards, on every side.
  struct Walk {
    int x, y, dx, dy, steps;
  };
  // Each walk starts on the last full pixel of one side and ends on the border. On the right of a
  // 1600 wide mask it goes from 1471 in 128 steps to 1599.
  const Walk walks[] = {{ix, h / 2, -1, 0, ix}, {w - ix - 1, h / 2, 1, 0, ix}, {w / 2, iy, 0, -1, iy},
                        {w / 2, h - iy - 1, 0, 1, iy}};
  for (const Walk& wk : walks) {
    int previous = 255, biggestStep = 0;
    for (int i = 0; i <= wk.steps; ++i) {
      const int v = Grey(m, wk.x + i * wk.dx, wk.y + i * wk.dy);
      // The value is held against the lowest one so far, not just the last one, so small rises
      // cannot add up along the walk. One level is allowed for JPEG rounding.
      EXPECT_LE(v, previous + 1) << "rises again at step " << i;
      biggestStep = std::max(biggestStep, previous - v);
      previous = std::min(previous, v);
    }
    EXPECT_LE(biggestStep, 12);
    // As the lowest value of the walk, this shows that black was reached.
    EXPECT_EQ(previous, 0);
  }
  // Halfway through the band it is half grey, not a hard edge.
  const int half = Grey(m, ix / 2, h / 2);
  EXPECT_GT(half, 60);
  EXPECT_LT(half, 200);
}

TEST_F(DataFolders, VignetteIsWhiteInTheMiddleAndBlackInTheCorners) {
  const QImage m = Load("Masks/M12.png");
  const int w = m.width(), h = m.height();
  // Samples a grid of 5 by 5 points, up to a tenth of the size from the centre. The steps must not
  // round down to zero or the loops would not end, so the mask has to be at least 20 pixels each
  // way.
  for (int dy = -h / 10; dy <= h / 10; dy += h / 20)
    for (int dx = -w / 10; dx <= w / 10; dx += w / 20) EXPECT_EQ(Grey(m, w / 2 + dx, h / 2 + dy), 255);
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(Grey(m, x, y), 0);
  // Darkening softly all the way along the diagonal.
  int previous = 255, biggestStep = 0;
  for (int i = 0; i <= 100; ++i) {
    // The walk goes from the centre to the last pixel: at 1600 by 1200, i = 100 gives 1599, 1199.
    // A PNG is lossless, so no rise at all is allowed here.
    const int v = Grey(m, w / 2 + (w / 2 - 1) * i / 100, h / 2 + (h / 2 - 1) * i / 100);
    EXPECT_LE(v, previous);
    biggestStep = std::max(biggestStep, previous - v);
    previous = v;
  }
  EXPECT_LE(biggestStep, 12);
}

TEST_F(DataFolders, RoundedCornerMaskCutsOnlyTheCorners) {
  const QImage m = Load("Masks/M01.png");
  const int w = m.width(), h = m.height();
  // The mask is 4:3, as 1600 * 3 = 1200 * 4.
  EXPECT_EQ(w * 3, h * 4);
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(Grey(m, x, y), 0);
  // The middle of each edge must stay white, so the cut may not reach along a whole side.
  for (auto [x, y] : {std::pair{w / 2, 0}, {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2}, {w / 2, h / 2}})
    EXPECT_EQ(Grey(m, x, y), 255);
}

TEST_F(DataFolders, LightFromAboveIsAVerticalGradient) {
  const QImage m = Load("Svet/02.jpg");
  // From this height on, each of the 256 grey levels has four rows or more on average.
  ASSERT_GE(m.height(), 1024);
  // Starts above the lightest grey, so the first row passes whatever its mean is.
  double previousMean = 256;
  for (int y = 0; y < m.height(); ++y) {
    int lo = 255, hi = 0;
    int64_t sum = 0;
    for (int x = 0; x < m.width(); ++x) {
      const int v = Grey(m, x, y);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
    }
    EXPECT_LE(hi - lo, 1) << "row " << y << " is not level";
    const double mean = double(sum) / m.width();
    // The limit comes from the lowest mean so far, so a slow rise over many rows is caught as
    // well.
    EXPECT_LE(mean, previousMean + 1.0) << "row " << y << " is lighter than the row above";
    previousMean = std::min(previousMean, mean);
  }
  EXPECT_GE(Grey(m, 0, 0), 250);
  EXPECT_LE(Grey(m, 0, m.height() - 1), 5);
  EXPECT_NEAR(Grey(m, 0, m.height() / 2), 128, 12);
}

TEST_F(DataFolders, OvalAreaMaskIsAWhiteOvalOnBlack) {
  const QImage m = Load("Svet/IrisRound.jpg");
  const int w = m.width(), h = m.height();
  EXPECT_GE(w, 1200);
  EXPECT_GE(h, 900);
  EXPECT_EQ(Grey(m, w / 2, h / 2), 255);
  EXPECT_GE(Grey(m, w / 2 + w / 5, h / 2), 250);
  // The last two points are the middles of the left and top edges, so the oval must end before it
  // reaches them.
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {0, h / 2}, {w / 2, 0}})
    EXPECT_LE(Grey(m, x, y), 2);
  // Feathered: the edge passes through the greys.
  int greys = 0;
  // Walks the left half of the middle row and adds one for each grey from 21 to 234. At a width of
  // 1600 more than 80 are needed, which a hard edge would not give.
  for (int x = 0; x < w / 2; ++x) greys += Grey(m, x, h / 2) > 20 && Grey(m, x, h / 2) < 235;
  EXPECT_GT(greys, w / 20);
}

TEST_F(DataFolders, DisplacementMapsAreSmooth24BitBmpsSpanningTheBlueRange) {
  for (const char* file : {"Plasma/04.bmp", "Plasma/05.bmp"}) {
    SCOPED_TRACE(file);
    QFile f(Root() + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A BMP starts with a 14-byte file header and a 40-byte information header.
    const QByteArray head = f.read(54);
    ASSERT_EQ(head.size(), 54);
    EXPECT_EQ(head.left(2), QByteArray("BM"));
    // The depth is a little-endian 16-bit number at offset 28. The casts keep a byte above 127
    // from turning negative where char is signed.
    EXPECT_EQ(uint8_t(head[28]) | (uint8_t(head[29]) << 8), 24);  // bits per pixel
    const QImage m = Load(file);
    int lo = 255, hi = 0;
    int64_t jumps = 0;
    for (int y = 0; y < m.height(); ++y)
      for (int x = 0; x < m.width(); ++x) {
        const int b = qBlue(m.pixel(x, y));
        lo = std::min(lo, b);
        hi = std::max(hi, b);
        // Only neighbours in the same row are compared, so a row of 1024 pixels gives 1023 steps,
        // the number the mean below divides by.
        if (x > 0) jumps += std::abs(b - qBlue(m.pixel(x - 1, y)));
      }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 255);
    EXPECT_LT(double(jumps) / (m.width() - 1) / m.height(), 3.0);  // mean step between neighbours
  }
}

TEST_F(DataFolders, OverlaysAreLightOnBlack) {
  const char* const onBlack[] = {"002.jpg", "06.jpg", "03.jpg", "01.jpg", "05.jpg", "s001.jpg", "s002.jpg", "s003.jpg"};
  // The weights add up to 256, so white stays 255 after the shift, while pure green gives 44370 >>
  // 8 = 173.
  auto intensity = [](QRgb c) { return (61 * qRed(c) + 174 * qGreen(c) + 21 * qBlue(c)) >> 8; };
  for (const char* name : onBlack) {
    SCOPED_TRACE(name);
    const QImage m = Load(QString("Plasma/") + name);
    int64_t black = 0;
    int brightest = 0;
    for (int y = 0; y < m.height(); ++y)
      for (int x = 0; x < m.width(); ++x) {
        const int v = intensity(m.pixel(x, y));
        black += v <= 8;
        brightest = std::max(brightest, v);
      }
    EXPECT_GE(brightest, 180);
    // Over 30 percent of the pixels must be nearly black, at level 8 or less: more than 576000 of
    // 1600 by 1200.
    EXPECT_GT(double(black) / (m.width() * m.height()), 0.3);
  }
  // The fog is thin at the top and thick at the bottom.
  const QImage fog = Load("Plasma/007.jpg");
  auto rowMean = [&](int y) {
    int64_t s = 0;
    for (int x = 0; x < fog.width(); ++x) s += intensity(fog.pixel(x, y));
    return double(s) / fog.width();
  };
  EXPECT_LT(rowMean(0), 70);
  EXPECT_GT(rowMean(fog.height() - 1), 120);
}

TEST_F(DataFolders, FrameShapesAreBlackOnWhite) {
  const struct {
    const char* file;
    std::vector<std::pair<double, double>> black;  // points inside the shape, in parts of the size
  } cases[] = {
      {"Frames/mask_grad.jpg", {{0.5, 0.5}}},
      {"Frames/mask_blur.gif", {{0.5, 0.5}, {0.2, 0.5}}},
      {"Frames/mask_spray.gif", {{0.5, 0.5}, {0.25, 0.5}}},
      {"Frames/mask_heart2.gif", {{0.5, 0.5}, {0.35, 0.3}, {0.65, 0.3}}},
      {"Frames/mask_heart.gif", {{0.34, 0.54}, {0.69, 0.46}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QImage m = Load(c.file);
    const int w = m.width(), h = m.height();
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_GE(Grey(m, x, y), 250);
    // The parts are scaled to pixels: 0.5, 0.5 in an 800 by 600 picture is the point 400, 300.
    for (auto [fx, fy] : c.black) EXPECT_LE(Grey(m, int(fx * w), int(fy * h)), 5) << fx << ", " << fy;
  }
  // The two hearts are two: white between their lobes at the top.
  EXPECT_GE(Grey(Load("Frames/mask_heart.gif"), 400, 60), 250);
}

TEST_F(DataFolders, TwoRunsWriteTheSameBytes) {
  QTemporaryDir again;
  const QString root2 = QDir::cleanPath(again.path()) + "/";
  RunWriters(root2);
  int compared = 0;
  QDirIterator it(Root(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Cuts off the first root, leaving a name such as Svet/01.jpg to look up under the second.
    const QString rel = path.mid(Root().size());
    QFile a(path), b(root2 + rel);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << rel.toStdString();
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of both files.
    EXPECT_TRUE(a.readAll() == b.readAll()) << rel.toStdString() << " differs";
    ++compared;
  }
  // Shows that the walk met the full set of files, and that the writers left no others in the
  // first tree.
  EXPECT_EQ(compared, 16 + 11 + 16 + 5);
}

}  // namespace
