/*
 * Starts the main window on settings files laid out in a temporary program folder and checks what
 * it takes from them and what it writes back on closing. A test fills view, placement or dirs and
 * calls Restart, and PrepareFolder turns the filled ones into files during the new set-up.
 * FormClose or N5Click then saves, and the test reads the files from the folder again. The
 * remaining tests deal with the question on closing, the timer, a folder that cannot be written
 * and a maximised start.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "files/Settings.h"
#include "platform/imagepack/Codecs.h"
#include "tests/common/AppFixture.h"

namespace {

class Startup : public lvxtest::AppFixture {
 protected:
  // Raw contents of the three files. A null array means that the file is not written at all, while
  // an empty but non-null one would give an empty file. The fields are still null when the first
  // SetUp runs, before the test's body.
  QByteArray view, placement, dirs;
  void PrepareFolder(lvxtest::TempProgramFolder& f) override {
    if (!view.isNull()) f.Write("View.lvw", view);
    if (!placement.isNull()) f.Write("CForm.lvw", placement);
    if (!dirs.isNull()) f.Write("Dirs.lst", dirs);
  }
  void Restart() {
    // The fields keep their values across this, since the test object stays the same; only the
    // fixture's set-up is repeated.
    TearDown();
    SetUp();
  }
  QStringList RecentCaptions() const {
    QStringList out;
    // An empty recent list still yields one caption, the placeholder entry.
    for (int i = 0; i < form->N14->Count(); ++i) out << form->N14->Items(i)->Caption();
    return out;
  }
};

TEST_F(Startup, MissingSettingsGiveTheFormDefaults) {
  EXPECT_FALSE(form->N103->Checked());
  EXPECT_EQ(form->BufColor.Color, rtl::clGray);
  EXPECT_FALSE(form->SidePanelOnLeft());
  EXPECT_EQ(RecentCaptions(), QStringList{"Prázdné"});
  EXPECT_EQ(form->Lab1->text(), "Prázdné");
  ASSERT_TRUE(form->OpenedImage);
  ASSERT_TRUE(form->PreviewBackup);
  ASSERT_TRUE(form->SavedAlpha);
  EXPECT_EQ(form->UndoRecord.Kind, "none");
  EXPECT_EQ(form->PreviewPending, 0);
  EXPECT_EQ(form->ImgView->PaintStages()[0].Stage, g32::PST_CUSTOM);
}

TEST_F(Startup, ThreeRecentFilesGiveThreeEntriesAndThreeLinks) {
  // The menu entries show the full path, the links on the start page only the file name.
  dirs = "/p/one.jpg\r\n/p/two.png\r\n/q/three.lvx\r\n";
  Restart();
  EXPECT_EQ(RecentCaptions(), (QStringList{"/p/one.jpg", "/p/two.png", "/q/three.lvx"}));
  EXPECT_EQ(form->Lab1->text(), "one.jpg");
  EXPECT_EQ(form->Lab2->text(), "two.png");
  EXPECT_EQ(form->Lab3->text(), "three.lvx");
  EXPECT_EQ(form->Lab4->text(), "Пусто");  // keeps its form caption
}

TEST_F(Startup, BlankAndImpossibleLinesOfTheRecentListGiveNoEntriesAndAreNotWrittenBack) {
  // Besides blank, overlong and control-character lines: a Latin-1 name and
  // short lines of stray bytes, which are not UTF-8.
  dirs = "\r\n/p/one.jpg\r\n\r\n" + QByteArray(300000, '#') + "\r\n   \r\n/p/t\x01wo.png\r\n/p/\xe9t\xe9.jpg\r\n\xfe\x9c\r\n" +
         "\x81\r\n/q/three.lvx\r\n";
  Restart();
  EXPECT_EQ(RecentCaptions(), (QStringList{"/p/one.jpg", "/q/three.lvx"}));
  EXPECT_EQ(form->Lab1->text(), "one.jpg");
  EXPECT_EQ(form->Lab2->text(), "three.lvx");
  EXPECT_EQ(form->Lab3->text(), "Пусто");  // keep their form captions
  EXPECT_EQ(form->Lab4->text(), "Пусто");
  form->FormClose();
  // The file is rewritten from the filtered list, so the rejected lines disappear from the disk as
  // well.
  EXPECT_EQ(Folder().Read("Dirs.lst"), QByteArray("/p/one.jpg\r\n/q/three.lvx\r\n"));
}

TEST_F(Startup, ClearMeansNoRecentFilesAndIsWrittenBackAsThePlaceholder) {
  // This word on a line of its own stands for an empty list, not for a file of that name.
  dirs = "Clear\r\n";
  Restart();
  EXPECT_EQ(RecentCaptions(), QStringList{"Prázdné"});
  EXPECT_EQ(form->Lab1->text(), "Prázdné");
  form->FormClose();
  EXPECT_EQ(Folder().Read("Dirs.lst"), QString("Prázdné\r\n").toUtf8());
}

TEST_F(Startup, SettingsRoundTripThroughCloseAndStart) {
  // This value switches the chess pattern on and leaves the colour at its default grey.
  view = "CHESS";
  WindowPlacementRecord r;
  // A non-zero byte in the padding shows whether the record is kept whole or rebuilt with zeros.
  r.Padding[1] = 0x5A;
  r.Width = 700;
  r.Height = 500;
  r.SidePanelSide = 1;
  placement = settings::EncodePlacement(r);
  dirs = "/a/b.jpg\r\n";
  Restart();
  EXPECT_TRUE(form->N103->Checked());
  EXPECT_EQ(form->BufColor.Color, rtl::clGray);
  EXPECT_TRUE(form->SidePanelOnLeft());
  EXPECT_EQ(form->width(), 700);
  EXPECT_EQ(form->height(), 500);
  form->FormClose();
  EXPECT_EQ(Folder().Read("View.lvw"), QByteArray("CHESS"));
  WindowPlacementRecord back;
  ASSERT_TRUE(settings::DecodePlacement(Folder().Read("CForm.lvw"), back));
  EXPECT_EQ(back.Padding[1], 0x5A);  // padding written back as read
  EXPECT_EQ(back.SidePanelSide, 1);
  EXPECT_EQ(back.Width, 700);
  EXPECT_EQ(back.Height, 500);
  EXPECT_EQ(Folder().Read("Dirs.lst"), QByteArray("/a/b.jpg\r\n"));
}

TEST_F(Startup, AColourOutsideTheBasicOnesComesBackTheSame) {
  view = "$00A1B2C3";
  Restart();
  EXPECT_FALSE(form->N103->Checked());
  // The text after the dollar sign is read as hexadecimal, and closing writes the same eight
  // digits, leading zeros included.
  EXPECT_EQ(form->BufColor.Color, 0x00A1B2C3);
  form->FormClose();
  EXPECT_EQ(Folder().Read("View.lvw"), QByteArray("$00A1B2C3"));
}

TEST_F(Startup, SidePanelSideOtherThanOneIsRightAndIsWrittenAsTwo) {
  // Only 1 means left. A stored 7 or -1 opens on the right and is normalised to 2 on closing.
  for (int side : {0, 2, 7, -1}) {
    WindowPlacementRecord r;
    r.SidePanelSide = side;
    placement = settings::EncodePlacement(r);
    Restart();
    EXPECT_FALSE(form->SidePanelOnLeft()) << side;
    form->FormClose();
    WindowPlacementRecord back;
    ASSERT_TRUE(settings::DecodePlacement(Folder().Read("CForm.lvw"), back));
    EXPECT_EQ(back.SidePanelSide, 2);
  }
}

TEST_F(Startup, AStoredSizeLargerThanTheScreenIsClamped) {
  WindowPlacementRecord r;
  r.Width = 50000;
  r.Height = 40000;
  placement = settings::EncodePlacement(r);
  Restart();
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  // Only the upper bound is checked, because the available area depends on the screen the test
  // runs on.
  EXPECT_LE(form->width(), avail.width());
  EXPECT_LE(form->height(), avail.height());
}

TEST_F(Startup, KonecWritesTheRecentListFirst) {
  dirs = "/x/y.jpg\r\n";
  Restart();
  // Changes the file behind the running program's back, so the old entry can return only if
  // N5Click writes the list held in memory.
  Folder().Write("Dirs.lst", "something else");
  form->N5Click();
  EXPECT_EQ(Folder().Read("Dirs.lst"), QByteArray("/x/y.jpg\r\n"));
}

TEST_F(Startup, ClosingWithAnEmptyPictureAsksNothing) {
  form->ModifiedFlag = ModifiedMark;
  // Starts as the opposite of the expected answer, so the check passes only if the handler sets
  // it.
  bool canClose = false;
  form->FormCloseQuery(canClose);  // the fixture fails on any message box
  EXPECT_TRUE(canClose);
}

TEST_F(Startup, ClosingAModifiedPictureAsksAndZrusitKeepsRunning) {
  form->CreateNewImage(10, 10, 0xFFFFFFFF);
  form->ModifiedFlag = ModifiedMark;
  lvxtest::MessageCatcher catcher;
  catcher.answers = {vcl::mrCancel};
  bool canClose = true;
  form->FormCloseQuery(canClose);
  EXPECT_FALSE(canClose);
  ASSERT_EQ(catcher.Count(), 1);
  EXPECT_EQ(catcher.shown[0].title, "Potvrdit");
  EXPECT_EQ(catcher.shown[0].text, "Save changes to the file?");
  EXPECT_EQ(catcher.shown[0].buttons, (std::vector<QString>{"&Ano", "&Ne", "Zrušit"}));
  // canClose is still false from the cancelled question, so the handler has to set it to true when
  // the changes are declined.
  catcher.answers = {vcl::mrNo};
  form->FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
}

TEST_F(Startup, TheTimerTicksOnce) {
  // The tick may come while the windows are still being made (their
  // galleries let events run), so only what follows it is checked.
  Folder().Write("Decor/a.png", "x");
  // Handles events while waiting and returns as soon as the condition holds; the 10 seconds are
  // only the upper limit.
  EXPECT_TRUE(QTest::qWaitFor([this] { return form->Timer1Done(); }, 10000));
  EXPECT_FALSE(form->Timer1->isActive());
  QTest::qWait(250);  // more than two intervals: no second tick starts it again
  EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(Startup, AFolderThatCannotBeWrittenIsReportedOnce) {
  // On Linux /proc is a virtual file system in which no ordinary folder can be created. Both calls
  // below try to save, yet only one message may appear.
  rtl::SetProgramFolder("/proc/lumivex-not-writable");
  lvxtest::MessageCatcher catcher;
  form->N5Click();
  form->FormClose();
  EXPECT_EQ(catcher.Count(), 1);
  // Puts the temporary folder back before the fixture's tear-down runs.
  rtl::SetProgramFolder(Folder().Path());
}

// Shown maximised, the window gets its full size from the window system
// only after it is shown: the command-line picture, fitted to the smaller
// window at first, ends fitted to the view the user gets, and clean.
TEST_F(Startup, AMaximisedStartFitsTheCommandLinePictureToTheViewItGets) {
  imagepack::SaveBmp(Folder().File("wide.bmp"), lvxtest::MakeBitmap32(3000, 1500, [](int x, int y) {
                       return g32::Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90);
                     }), 24);
  form->CommandLine = {Folder().File("wide.bmp")};
  form->resize(500, 400);
  form->showMaximized();
  // Taken before events are handled, while the window still lacks its maximised size. The later
  // comparison proves that the resize really came after show.
  const QSize shownAt = form->size();
  QApplication::processEvents();
  ASSERT_TRUE(form->isMaximized());
  ASSERT_NE(form->size(), shownAt) << "the window system maximised the window before it was shown";
  // The frame is taken off on both sides, which leaves the area the picture is fitted to.
  const int cw = form->ImgView->width() - 2 * form->ImgView->frameWidth();
  const int ch = form->ImgView->height() - 2 * form->ImgView->frameWidth();
  ASSERT_GT(cw, 300);
  // The wide picture is limited by the view's width: (cw / 3000) / 1.1.
  ASSERT_GE(3000.0 / 1500, static_cast<double>(cw) / ch);
  // The casts follow the order of rounding, because the scale is a float. A view 1100 wide gives
  // 1100 / 3000 = 0.3667, divided by 1.1 = 0.3333, and the zoom box then reads "33%".
  const float expected = static_cast<float>(static_cast<float>(cw / 3000.0L) / 1.1L);
  EXPECT_FLOAT_EQ(form->ImgView->Scale(), expected) << cw << "x" << ch;
  EXPECT_EQ(form->ScaleCombo->currentText(), QString::number(std::lround(expected * 100)) + "%");
  // Fitting the picture again must not count as a change to it.
  EXPECT_EQ(form->ModifiedFlag, CleanMark);
  // Once the user zooms, the window keeps the zoom whatever its size.
  form->N1002Click();
  form->showNormal();
  QApplication::processEvents();
  form->showMaximized();
  QApplication::processEvents();
  // A renewed fit would give a scale well below 1 for this wide picture.
  EXPECT_EQ(form->ImgView->Scale(), 1.0f);
}

}  // namespace
