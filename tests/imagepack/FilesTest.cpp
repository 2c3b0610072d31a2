// Reading and writing files: regular files only, atomic writes, the picture
// registry, and the two picture classes on top.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/imagepack/Codecs.h"
#include "platform/imagepack/GifImage.h"
#include "platform/imagepack/ImageEnIO.h"
#include "platform/vcl/Picture.h"
#include "tests/common/TestSupport.h"

using namespace imagepack;
using namespace lvxtest;

namespace {

// Sends pictures through real files in a temporary folder made afresh by each test that writes.
// Most tests save a small known bitmap, load it again and compare, so that writer and reader check
// each other, or provoke an error and look at its text. The same files then go through the layers
// above: the registry that chooses by extension, the class that works on an attached bitmap, and
// the GIF class. Failure tests also check what must survive: the old file, the folder's contents
// or the bitmap already loaded.
g32::TBitmap32 Small() {
  // Red reaches 200 and green 180, so neither spills into the next byte, and all 24 pixels differ.
  // That makes a swapped or shifted pixel visible, yet the colours still fit a GIF palette.
  return MakeBitmap32(6, 4, [](int x, int y) { return g32::TColor32(0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 60) << 8 | 7u); });
}

// Gives the error text, or an empty string when nothing was thrown. Other exception types pass
// through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EPictureError& e) {
    return e.what();
  }
  return {};
}

// Hidden files are included so that a leftover temporary file with a leading dot shows up.
// Subfolders are not listed.
QStringList Entries(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System); }

}  // namespace

TEST(PictureFiles, OnlyRegularFilesAreRead) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe.bmp");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  g32::TBitmap32 b;
  // Would block forever if the FIFO were opened for a normal read.
  EXPECT_NE(ErrorOf([&] { LoadPicture(fifo, b); }).find("není to obyčejný soubor"), std::string::npos);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  EXPECT_NE(ErrorOf([&] { LoadPicture(dir.filePath("folder.png"), b); }).find("není to obyčejný soubor"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { LoadPicture(dir.filePath("missing.png"), b); }).find("missing.png"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { LoadPicture("/dev/zero.bmp", b); }).find("nelze otevřít"), std::string::npos);
}

TEST(PictureFiles, WritesReplaceTheTargetWholeAndLeaveNoTemporaryFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.png");
  {
    // The inner scope closes the file, so its content is on disk before the save replaces it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // If the writer reused the file without shortening it, the tail of these bytes would remain.
    f.write(QByteArray(100000, 'x'));  // longer than the new file
  }
  SavePng(path, Small());
  // Compares the whole listing, so any extra file fails it, whatever its name.
  EXPECT_EQ(Entries(dir.path()), QStringList{"out.png"});
  g32::TBitmap32 back;
  LoadPicture(path, back);
  EXPECT_TRUE(back.SamePixels(Small()));
}

TEST(PictureFiles, AFailedWriteLeavesTheTargetAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.gif");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old content");
  }
  // The encoder refuses: nothing is written.
  g32::TBitmap32 wide(70000, 1);
  // 70000 does not fit the 16-bit width field of a GIF.
  EXPECT_NE(ErrorOf([&] { SaveGif(path, wide, TGifColors::k256); }).find("pro soubor GIF příliš velký"), std::string::npos);
  g32::TBitmap32 empty;
  // The writer is chosen by the function and not by the extension, so a JPEG save can aim at the
  // same target.
  EXPECT_NE(ErrorOf([&] { SaveJpeg(path, empty, 90); }).find("prázdný"), std::string::npos);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old content"));
  EXPECT_EQ(Entries(dir.path()), QStringList{"keep.gif"});
  // A folder that does not exist, and a folder in the target's place.
  EXPECT_NE(ErrorOf([&] { SaveBmp(dir.filePath("no/such/x.bmp"), Small()); }).find("nelze uložit"), std::string::npos);
  ASSERT_TRUE(QDir(dir.path()).mkdir("dir.bmp"));
  EXPECT_NE(ErrorOf([&] { SaveBmp(dir.filePath("dir.bmp"), Small()); }).find("není to obyčejný soubor"), std::string::npos);
  // The refused save must not have removed or replaced the folder.
  EXPECT_TRUE(QFileInfo(dir.filePath("dir.bmp")).isDir());
}

TEST(PictureFiles, LoadingKeepsTheBitmapsPropertiesAndFailureKeepsItsPixels) {
  QTemporaryDir dir;
  // 24 bits drop the alpha, which loses nothing here because the source is opaque.
  SaveBmp(dir.filePath("a.bmp"), Small(), 24);
  g32::TBitmap32 b(2, 2);
  b.MasterAlpha = 99;
  b.DrawMode = g32::TDrawMode::dmBlend;
  int changes = 0;
  b.OnChange = [&] { ++changes; };
  LoadPicture(dir.filePath("a.bmp"), b);
  EXPECT_EQ(b.Width(), 6);
  EXPECT_EQ(b.MasterAlpha, 99);
  EXPECT_EQ(b.DrawMode, g32::TDrawMode::dmBlend);
  // At least one call; the exact number of notifications is left open.
  EXPECT_GE(changes, 1);
  // The handler belongs to the bitmap, so a load must not replace it along with the pixels.
  ASSERT_TRUE(b.OnChange);

  QFile bad(dir.filePath("bad.bmp"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // Has the right signature, but its 13 bytes are fewer than the 14-byte file header.
  bad.write("BM not really");
  bad.close();
  EXPECT_FALSE(ErrorOf([&] { LoadPicture(dir.filePath("bad.bmp"), b); }).empty());
  // Still the picture from the first load, not an empty or half-filled one.
  EXPECT_TRUE(b.SamePixels(Small()));
}

TEST(PictureRegistry, ExtensionsMatchWithoutCaseAndUnknownOnesAreRefused) {
  QTemporaryDir dir;
  const g32::TBitmap32 src = Small();
  SaveJpeg(dir.filePath("x.JpG"), src, 95);
  SavePng(dir.filePath("y.PNG"), src);
  SaveBmp(dir.filePath("z.Bmp"), src);
  SaveGif(dir.filePath("w.gIf"), src, TGifColors::kAuto);
  SaveTiff(dir.filePath("t.tif"), src);
  g32::TBitmap32 b;
  for (const char* name : {"x.JpG", "y.PNG", "z.Bmp", "w.gIf"}) {
    SCOPED_TRACE(name);
    // Gets a bare name, not a path, so the answer can only come from the extension.
    EXPECT_TRUE(vcl::IsRegisteredPictureFile(name));
    vcl::LoadPictureFromFile(dir.filePath(name), b);
    // Checks the width and not the pixels, since JPEG does not keep them exactly.
    EXPECT_EQ(b.Width(), 6);
  }
  EXPECT_TRUE(vcl::IsRegisteredPictureFile("a.JPEG"));
  EXPECT_TRUE(vcl::IsRegisteredPictureFile("a.ico"));
  EXPECT_TRUE(vcl::IsRegisteredPictureFile("a.EMF"));
  EXPECT_TRUE(vcl::IsRegisteredPictureFile("a.wmf"));
  // The registry has no TIFF reader, though the image pack has one.
  EXPECT_FALSE(vcl::IsRegisteredPictureFile("t.tif"));
  EXPECT_NE(ErrorOf([&] { vcl::LoadPictureFromFile(dir.filePath("t.tif"), b); }).find("nepodporovaný formát obrázku"),
            std::string::npos);
  // This file was never created, yet the error is about the format: the extension is checked
  // before the file is opened.
  EXPECT_NE(ErrorOf([&] { vcl::LoadPictureFromFile(dir.filePath("x.lvx"), b); }).find("nepodporovaný formát obrázku"),
            std::string::npos);
  EXPECT_EQ(b.Width(), 6);
  LoadPicture(dir.filePath("t.tif"), b);
  EXPECT_TRUE(b.SamePixels(src));
  vcl::TPicture pic;
  pic.LoadFromFile(dir.filePath("z.Bmp"));
  EXPECT_TRUE(pic.Bitmap().SamePixels(src));
}

TEST(PictureRegistry, ContentMustMatchTheExtension) {
  QTemporaryDir dir;
  SavePng(dir.filePath("really-png.jpg"), Small());
  g32::TBitmap32 b;
  // The extension alone picks the reader; a valid PNG under a JPEG name is an error and is not
  // recognised by its content.
  EXPECT_NE(ErrorOf([&] { vcl::LoadPictureFromFile(dir.filePath("really-png.jpg"), b); }).find("není platný obrázek JPEG"),
            std::string::npos);
}

TEST(ImageEnIO, WritesTheAttachedBitmapInEachFormat) {
  QTemporaryDir dir;
  vcl::TBitmap work;
  Small().AssignTo(work);
  TImageEnIO io;
  // No bitmap is attached yet, so there is nothing to save.
  EXPECT_FALSE(ErrorOf([&] { io.SaveToFilePng(dir.filePath("none.png")); }).empty());
  // Attached by address: the saves below read from this object until another one is attached.
  io.SetAttachedBitmap(&work);
  io.Params.JpegQuality = 100;
  io.SaveToFileJpeg(dir.filePath("a.jpg"));
  io.SaveToFilePng(dir.filePath("a.png"));
  io.SaveToFileTiff(dir.filePath("a.tif"));
  g32::TBitmap32 b;
  LoadPicture(dir.filePath("a.png"), b);
  EXPECT_TRUE(b.SamePixels(Small()));
  LoadPicture(dir.filePath("a.tif"), b);
  EXPECT_TRUE(b.SamePixels(Small()));
  // A lower quality makes a smaller file.
  io.Params.JpegQuality = 10;
  // The quality is read at each save, so changing it between two saves is enough.
  io.SaveToFileJpeg(dir.filePath("b.jpg"));
  EXPECT_LT(QFileInfo(dir.filePath("b.jpg")).size(), QFileInfo(dir.filePath("a.jpg")).size());
  vcl::TBitmap read;
  // Loading goes the other way, into the attached bitmap, so a fresh one is attached to leave the
  // original for the comparison.
  io.SetAttachedBitmap(&read);
  io.LoadFromFile(dir.filePath("a.tif"));
  EXPECT_EQ(read, work);
}

TEST(GifImage, DepthFollowsThePixelFormatAndFilesRoundTrip) {
  QTemporaryDir dir;
  vcl::TBitmap bmp;
  Small().AssignTo(bmp);
  TGIFImage gif;
  gif.Assign(bmp, vcl::TPixelFormat::pf1bit);
  EXPECT_EQ(gif.Colors(), TGifColors::k2);
  gif.SaveToFile(dir.filePath("bw.gif"));
  TGIFImage back;
  back.LoadFromFile(dir.filePath("bw.gif"));
  EXPECT_EQ(back.Width(), 6);
  EXPECT_EQ(back.Height(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const uint32_t c = back.Bitmap().Pixel(x, y);
      // Two colours must mean pure black and white, not the two nearest colours of the source.
      EXPECT_TRUE(c == 0xFF000000u || c == 0xFFFFFFFFu);
    }
  gif.Assign(bmp, vcl::TPixelFormat::pf4bit);
  EXPECT_EQ(gif.Colors(), TGifColors::k16);
  gif.Assign(bmp, vcl::TPixelFormat::pf8bit);
  EXPECT_EQ(gif.Colors(), TGifColors::k256);
  // Without a pixel format the number of colours is left to the encoder.
  gif.Assign(bmp);
  EXPECT_EQ(gif.Colors(), TGifColors::kAuto);
  gif.SaveToFile(dir.filePath("auto.gif"));
  back.LoadFromFile(dir.filePath("auto.gif"));
  vcl::TBitmap out;
  back.AssignTo(out);
  EXPECT_EQ(out, bmp);  // 24 colours: kept exactly
  // A broken file leaves the picture as it was.
  QFile f(dir.filePath("broken.gif"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Only the signature, with no screen header behind it.
  f.write("GIF89a");
  f.close();
  EXPECT_FALSE(ErrorOf([&] { back.LoadFromFile(dir.filePath("broken.gif")); }).empty());
  EXPECT_EQ(back.Width(), 6);
}

TEST(PictureFiles, TheFuzzSeedsAreValidPictures) {
  // The fuzzers start from these; each must read.
  QDir corpus(QStringLiteral(LVX_SOURCE_DIR) + "/fuzz/corpus");
  // A missing or empty corpus folder would make the loops do nothing, so the files are counted and
  // the total checked at the end.
  int count = 0;
  for (const QString& target : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (target == "lvx") continue;  // collage projects, not pictures: test_files reads them
    for (const QFileInfo& f : QDir(corpus.filePath(target)).entryInfoList(QDir::Files)) {
      SCOPED_TRACE(f.filePath().toStdString());
      g32::TBitmap32 b;
      // Comparing with the empty text makes a failure print the reader's message.
      EXPECT_EQ(ErrorOf([&] { LoadPicture(f.filePath(), b); }), "");
      EXPECT_FALSE(b.Empty());
      ++count;
    }
  }
  EXPECT_GE(count, 15);
}

TEST(PictureFiles, MessagesAreCzechAndNameTheFile) {
  QTemporaryDir dir;
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.bmp")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("dir.bmp"));
  {
    QFile f(dir.filePath("bad.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
  }
  SaveTiff(dir.filePath("t.tif"), Small());
  struct Case {
    const char* file;
    std::function<void(const QString&)> run;
    const char* message;  // after "Soubor „path“ "
  };
  g32::TBitmap32 b;
  // The rows run in order and share one bitmap. The two unsupported-format rows differ in the
  // ending: the extension is quoted when the name has one and left out when it has none.
  const Case cases[] = {
      {"missing.png", [&](const QString& p) { LoadPicture(p, b); }, "nelze otevřít: soubor nebo složka neexistuje."},
      {"folder.png", [&](const QString& p) { LoadPicture(p, b); }, "nelze otevřít: není to obyčejný soubor."},
      {"pipe.bmp", [&](const QString& p) { LoadPicture(p, b); }, "nelze otevřít: není to obyčejný soubor."},
      {"bad.png", [&](const QString& p) { LoadPicture(p, b); }, "nelze otevřít: soubor není platný obrázek PNG."},
      {"t.tif", [&](const QString& p) { vcl::LoadPictureFromFile(p, b); },
       "nelze otevřít: nepodporovaný formát obrázku („.tif“)."},
      {"t", [&](const QString& p) { vcl::LoadPictureFromFile(p, b); }, "nelze otevřít: nepodporovaný formát obrázku."},
      {"no/such/x.bmp", [](const QString& p) { SaveBmp(p, Small()); }, "nelze uložit: soubor nebo složka neexistuje."},
      {"dir.bmp", [](const QString& p) { SaveBmp(p, Small()); }, "nelze uložit: není to obyčejný soubor."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.filePath(c.file);
    // Compares the complete message, where the other tests look for a part, so a change in
    // wording, quotes or final full stop shows up here.
    EXPECT_EQ(QString::fromStdString(ErrorOf([&] { c.run(path); })),
              "Soubor „" + path + "“ " + QString::fromUtf8(c.message));
  }
}
