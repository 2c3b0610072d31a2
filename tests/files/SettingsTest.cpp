/*
 * Checks the small settings files by their exact bytes as well as by what is read back from them.
 * Each kind is written or encoded and compared with literal bytes, then malformed input is fed to
 * its reader. The readers report failure by their result and must leave the caller's values alone,
 * so the tests fill those values beforehand and look at them again afterwards. Files live in a
 * temporary program folder made for each test; the window placement is tested in memory only.
 */
#include <gtest/gtest.h>

#include "files/Settings.h"
#include "tests/common/TestSupport.h"

using namespace settings;

TEST(ViewFile, RoundTripsAndReadsTheFirstThirtyCharacters) {
  lvxtest::TempProgramFolder folder;
  const QString p = folder.File("View.lvw");
  struct Case { bool chess; rtl::TColor color; const char* bytes; };
  const Case cases[] = {{true, rtl::clGray, "CHESS"}, {false, rtl::clGray, "clGray"},
                        {false, 0x00123456, "$00123456"}, {false, rtl::clBtnFace, "clBtnFace"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteViewFile(p, c.chess, c.color));
    EXPECT_EQ(folder.Read("View.lvw"), QByteArray(c.bytes));  // no line end
    // Starts as the opposite of what is expected, so a reader that never sets it cannot pass.
    bool chess = !c.chess;
    rtl::TColor color = 0;
    ASSERT_TRUE(ReadViewFile(p, chess, color));
    EXPECT_EQ(chess, c.chess);
    // A chess file holds just the word "CHESS", so the colour passed to the writer is not stored
    // and cannot be compared.
    if (!c.chess) EXPECT_EQ(color, c.color);
  }
}

TEST(ViewFile, MalformedContentKeepsTheDefaults) {
  lvxtest::TempProgramFolder folder;
  struct Case { QByteArray bytes; bool ok; bool chess; rtl::TColor color; };
  // A line end closes the value, and a number may be hexadecimal after "$" or plain decimal. The
  // colour expected in failing rows is the default set before the read.
  const Case cases[] = {
      {"CHESS\r\nignored", true, true, rtl::clGray},
      {"chess", false, false, rtl::clGray},        // the word is exact
      {"CHESS ", false, false, rtl::clGray},       // so is its length
      {"", false, false, rtl::clGray},
      {"$0000FF\r\n", true, false, 0xFF},
      {"255", true, false, 255},
      {"clNotAColour", false, false, rtl::clGray},
      {QByteArray(31, '1'), false, false, rtl::clGray},  // 30 ones overflow 32 bits
  };
  for (const auto& c : cases) {
    folder.Write("View.lvw", c.bytes);
    bool chess = false;
    rtl::TColor color = rtl::clGray;
    EXPECT_EQ(ReadViewFile(folder.File("View.lvw"), chess, color), c.ok) << c.bytes.toStdString();
    EXPECT_EQ(chess, c.chess) << c.bytes.toStdString();
    EXPECT_EQ(color, c.color) << c.bytes.toStdString();
  }
  bool chess = false;
  rtl::TColor color = rtl::clGray;
  EXPECT_FALSE(ReadViewFile(folder.File("missing.lvw"), chess, color));
}

TEST(PlacementFile, IsTwentyFourLittleEndianBytesWithPaddingKept) {
  WindowPlacementRecord r;
  r.WindowState = 2;
  r.Padding[0] = 0xAB;
  r.Padding[2] = 0x01;
  r.Left = -8;
  r.Top = 16;
  r.Width = 1024;
  r.Height = 0x01020304;
  r.SidePanelSide = 1;
  const QByteArray b = EncodePlacement(r);
  // One byte of state, three of padding, then the numbers from offset 4, low byte first: -8 is
  // 0xFFFFFFF8 and gives F8 FF FF FF, 1024 is 0x400 and gives 00 04 00 00. The side panel starts
  // at offset 20.
  const unsigned char want[24] = {2, 0xAB, 0, 1, 0xF8, 0xFF, 0xFF, 0xFF, 16, 0, 0, 0,
                                  0, 4, 0, 0, 4, 3, 2, 1, 1, 0, 0, 0};
  ASSERT_EQ(b.size(), 24);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(static_cast<unsigned char>(b[i]), want[i]) << i;
  WindowPlacementRecord back;
  ASSERT_TRUE(DecodePlacement(b, back));
  // Comparing the encoded bytes again covers all the fields at once, the padding included.
  EXPECT_EQ(EncodePlacement(back), b);
}

TEST(PlacementFile, ShortOrOddFilesAreRejected) {
  WindowPlacementRecord r;
  // A mark that must survive both rejected inputs: decoding may not fill the record halfway and
  // then fail.
  r.Width = 77;
  EXPECT_FALSE(DecodePlacement(QByteArray(23, '\0'), r));
  QByteArray bad(24, '\0');
  bad[0] = 5;  // no such window state
  EXPECT_FALSE(DecodePlacement(bad, r));
  EXPECT_EQ(r.Width, 77);
  QByteArray longer(30, '\0');
  EXPECT_TRUE(DecodePlacement(longer, r));  // the first record counts
}

TEST(RecentFile, LinesEndInCrLfAndAreReadToFive) {
  lvxtest::TempProgramFolder folder;
  const QStringList paths{"/home/a b/x.jpg", "/tmp/ž.png"};
  ASSERT_TRUE(WriteRecentFile(folder.File("Dirs.lst"), paths));
  EXPECT_EQ(folder.Read("Dirs.lst"), QString("/home/a b/x.jpg\r\n/tmp/ž.png\r\n").toUtf8());
  struct Case { QByteArray bytes; bool ok; QStringList lines; };
  // "Clear" as the first line that is not blank ends the list, so the path after it is not
  // returned. When no usable line remains the read fails, even if the file has bytes in it.
  const Case cases[] = {
      {"a\r\nb\r\n", true, {"a", "b"}},
      {"a\nb", true, {"a", "b"}},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n", true, {"1", "2", "3", "4", "5"}},
      {"Clear\r\n/x.jpg\r\n", true, {"Clear"}},
      {"", false, {"untouched"}},
      {QString("Prázdné\r\n").toUtf8(), true, {"Prázdné"}},
      // Blank lines are passed over; they take none of the five places.
      {"\r\n/a.jpg\r\n\r\n  \t\r\n/b.jpg\r\n", true, {"/a.jpg", "/b.jpg"}},
      {"\r\n\r\nClear\r\n/x.jpg\r\n", true, {"Clear"}},
      {"1\r\n\r\n2\r\n\r\n3\r\n\r\n4\r\n\r\n5\r\n6\r\n", true, {"1", "2", "3", "4", "5"}},
      {"\r\n \r\n\n", false, {"untouched"}},
      // A line that cannot be a path is dropped: control characters, or
      // more than 4095 bytes.
      {"/a\x01b.jpg\r\n/c.jpg\r\n", true, {"/c.jpg"}},
      {"/tab\there.jpg\r\n/d.jpg\r\n", true, {"/d.jpg"}},
      {QByteArray("/e.jpg\r\n") + QByteArray("/\xc2\x85.jpg\r\n"), true, {"/e.jpg"}},  // U+0085
      {"/" + QByteArray(4094, 'x') + "\r\n", true, {"/" + QString(4094, 'x')}},
      {"/" + QByteArray(4095, 'x') + "\r\n/f.jpg\r\n", true, {"/f.jpg"}},
      {QByteArray(300000, 'q') + "\r\n/g.jpg", true, {"/g.jpg"}},
      {QByteArray(300000, '\x07'), false, {"untouched"}},
      // A line that is not UTF-8 is dropped too: a name in Latin-1, stray
      // bytes, an overlong or surrogate form; UTF-8 names are kept.
      {"/home/\xe9t\xe9.jpg\r\n/h.jpg\r\n", true, {"/h.jpg"}},
      {"\xff\xfe\x9c\r\n\x80\r\n/i.jpg\r\n", true, {"/i.jpg"}},
      {"/\xc0\xaf.jpg\r\n/\xed\xa0\x80.jpg\r\n/j.jpg", true, {"/j.jpg"}},
      {"/tmp/\xc5\xbe.png\r\n/k\xc5.jpg\r\n", true, {QString("/tmp/ž.png")}},
      {"\xe9\r\n\xfe\xff\r\n", false, {"untouched"}},
  };
  for (const auto& c : cases) {
    folder.Write("Dirs.lst", c.bytes);
    // A failed read must leave this entry in place, and a successful one must replace it, not add
    // to it.
    QStringList lines{"untouched"};
    EXPECT_EQ(ReadRecentFile(folder.File("Dirs.lst"), lines), c.ok) << c.bytes.toStdString();
    EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
  }
}

TEST(SettingsWrite, FailsCleanlyInAFolderThatCannotBeWritten) {
  // Nothing can be created under /proc, not even by root, so the write fails whichever user runs
  // the test.
  EXPECT_FALSE(WriteRecentFile("/proc/lumivex-no/Dirs.lst", {"x"}));
  EXPECT_FALSE(WriteViewFile("/proc/lumivex-no/View.lvw", true, 0));
}
