// The modal run of a form without the tests' modal hook: the close handler
// runs exactly once however the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QCursor>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Progress.h"
#include "platform/vcl/Forms.h"
#include "tests/common/TestSupport.h"

namespace {

class FormClose : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = vcl::GetModalHook();
    vcl::SetModalHook(nullptr);
  }
  void TearDown() override { vcl::SetModalHook(saved_); }
  vcl::ModalHook saved_;
};

// A button pressed while the window's activate handler pumps messages
// closes it before its modal run has begun: the run ends all the same.
TEST_F(FormClose, AWindowClosedWhileItOpensEndsItsModalRun) {
  vcl::TForm form;
  auto* cancel = new QPushButton("Zrušit", &form);
  form.BindModalResult(cancel, vcl::mrCancel);
  form.OnActivate = [&] {
    QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
    QApplication::processEvents();
  };
  EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(FormClose, TheCloseHandlerRunsOnceForAButtonAndForTheTitleBar) {
  vcl::TForm form;
  auto* ok = new QPushButton("ANO", &form);
  form.BindModalResult(ok, vcl::mrOk);
  int closes = 0;
  form.OnClose = [&] { ++closes; };
  QTimer::singleShot(0, ok, [ok] { ok->click(); });
  EXPECT_EQ(form.ShowModal(), vcl::mrOk);
  EXPECT_EQ(closes, 1);
  QTimer::singleShot(0, &form, [&form] { form.close(); });
  EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
  EXPECT_EQ(closes, 2);
}

}  // namespace

namespace {

Qt::CursorShape Pointer() {
  const QCursor* c = QApplication::overrideCursor();
  return c ? c->shape() : Qt::BitmapCursor;  // BitmapCursor: no override at all
}

TEST(BusyCursor, StacksAndMessagesAndModalWindowsShowTheNormalPointer) {
  std::vector<Qt::CursorShape> seen;
  vcl::SetMessageHook([&](const vcl::MessageRecord&) {
    seen.push_back(Pointer());
    return vcl::mrOk;
  });
  const vcl::ModalHook savedModal = vcl::GetModalHook();
  vcl::SetModalHook([&](vcl::TForm&) {
    seen.push_back(Pointer());
    return vcl::mrOk;
  });
  EXPECT_EQ(Pointer(), Qt::BitmapCursor);
  vcl::ShowMessage("not busy");  // nothing pushed
  {
    const vcl::TBusyCursor busy;
    EXPECT_EQ(Pointer(), Qt::WaitCursor);
    { const vcl::TBusyCursor nested; }
    EXPECT_EQ(Pointer(), Qt::WaitCursor);
    EXPECT_TRUE(vcl::TBusyCursor::Active());
    vcl::ShowMessage("busy");
    vcl::TForm form;
    form.ShowModal();
    EXPECT_EQ(Pointer(), Qt::WaitCursor);
  }
  EXPECT_EQ(Pointer(), Qt::BitmapCursor);
  EXPECT_FALSE(vcl::TBusyCursor::Active());
  EXPECT_EQ(seen, (std::vector<Qt::CursorShape>{Qt::BitmapCursor, Qt::ArrowCursor, Qt::ArrowCursor}));
  vcl::SetMessageHook(nullptr);
  vcl::SetModalHook(savedModal);
}

TEST(BusyCursor, LongWorkShowsHowFarItHasComeInTheMainWindowsStatusBar) {
  QMainWindow main;
  main.statusBar()->showMessage("ready");
  main.show();
  auto bar = [&] { return main.findChild<QProgressBar*>("BusyProgress"); };
  QApplication::processEvents();
  const int statusHeight = main.statusBar()->height();
  {
    // Within the first half second nothing shows.
    const vcl::TBusyCursor busy;
    rtl::ReportProgress(1, 4);
    EXPECT_TRUE(bar() == nullptr || !bar()->isVisible());
  }
  vcl::TBusyCursor::SetProgressDelayForTests(0);
  {
    const vcl::TBusyCursor busy;
    rtl::ReportProgress(1, 4);
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->value(), 25);
    EXPECT_GT(bar()->width(), 0);  // laid out at once: the event loop does not run meanwhile
    // A worker thread's reports are not its own.
    std::thread([] { rtl::ReportProgress(4, 4); }).join();
    EXPECT_EQ(bar()->value(), 25);
    rtl::ReportProgress(3, 4);
    EXPECT_EQ(bar()->value(), 75);
  }
  EXPECT_FALSE(bar()->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(main.statusBar()->height(), statusHeight);  // the bar takes no room of its own
  rtl::ReportProgress(4, 4);  // no work is running: nothing shows
  EXPECT_FALSE(bar()->isVisible());
  vcl::TBusyCursor::SetProgressDelayForTests(500);
}

// The scope every command runs in: nothing changes for a command whose work
// tells nothing; from the work's first report the busy pointer is up, and
// once the work has run past the delay the bar shows how far it has come,
// the steps of the command included, until the command ends.
TEST(BusyCursor, ACommandIsBusyFromItsWorksFirstReportAndShowsTheBarPastTheDelay) {
  QMainWindow main;
  main.statusBar()->showMessage("ready");
  main.show();
  auto bar = [&] { return main.findChild<QProgressBar*>("BusyProgress"); };
  auto barShows = [&] { return bar() != nullptr && bar()->isVisible(); };
  {
    const vcl::TCommandProgress command;  // work that tells nothing
    EXPECT_EQ(Pointer(), Qt::BitmapCursor);
    EXPECT_FALSE(vcl::TBusyCursor::Active());
  }
  {
    const vcl::TCommandProgress command;
    rtl::ReportProgress(0, 4);
    EXPECT_EQ(Pointer(), Qt::WaitCursor);
    EXPECT_TRUE(vcl::TBusyCursor::Active());
    rtl::ReportProgress(1, 4);
    EXPECT_FALSE(barShows()) << "within the first half second";
  }
  EXPECT_EQ(Pointer(), Qt::BitmapCursor);
  EXPECT_FALSE(vcl::TBusyCursor::Active());
  vcl::TBusyCursor::SetProgressDelayForTests(0);
  {
    const vcl::TCommandProgress command;
    {
      const rtl::TProgressPart first(0, 0.5);
      rtl::ReportProgress(1, 2);
      ASSERT_TRUE(barShows());
      EXPECT_EQ(bar()->value(), 25);
    }
    const rtl::TProgressPart second(0.5, 1);
    rtl::ReportProgress(1, 2);
    EXPECT_EQ(bar()->value(), 75);
    EXPECT_EQ(Pointer(), Qt::WaitCursor);
  }
  EXPECT_FALSE(barShows());
  EXPECT_EQ(Pointer(), Qt::BitmapCursor);
  vcl::TBusyCursor::SetProgressDelayForTests(500);
}

}  // namespace

// ---- When the activate handler runs ---------------------------------------------

namespace {

// The main window and a stay-on-top tool window beside it, each counting
// its activations; the window system's activations come through
// QApplication::setActiveWindow, as they do from a real desktop.
class Activation : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = vcl::GetModalHook();
    vcl::SetModalHook(nullptr);
    vcl::SetMainActivateHandler([this] { ++mainRuns; });
    main.resize(300, 200);
    main.show();
    QApplication::setActiveWindow(&main);
    tool = new vcl::TForm(&main);
    tool->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    tool->OnActivate = [this] { ++toolRuns; };
    combo = new QComboBox(tool);
    combo->addItems({"a", "b", "c"});
    QApplication::processEvents();
    mainRuns = 0;
  }
  void TearDown() override {
    tool->hide();
    main.hide();
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    vcl::SetMainActivateHandler(nullptr);
    vcl::SetModalHook(saved_);
  }
  static void Activate(QWidget* w) {
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
  }
  QMainWindow main;
  vcl::TForm* tool = nullptr;
  QComboBox* combo = nullptr;
  int mainRuns = 0, toolRuns = 0;
  vcl::ModalHook saved_;
};

TEST_F(Activation, ToolWindowRunsItOnlyWhenTheFocusComesFromAnotherWindowOfTheProgram) {
  tool->ShowNonModal();
  Activate(tool);
  EXPECT_EQ(toolRuns, 1) << "once when it opens, not again when the window system confirms it";
  EXPECT_EQ(mainRuns, 0);

  const struct {
    const char* what;
    std::function<void()> act;
    int toolRuns, mainRuns;
  } steps[] = {
      {"another program and back", [] { Activate(nullptr); }, 1, 0},
      {"  ...back", [this] { Activate(tool); }, 1, 0},
      {"its own drop-down opens and closes",
       [this] {
         combo->showPopup();
         QApplication::processEvents();
         combo->hidePopup();
         QApplication::processEvents();
         Activate(tool);
       },
       1, 0},
      {"a click on the main window", [this] { Activate(&main); }, 1, 1},
      {"another program and back to the main window", [this] { Activate(nullptr), Activate(&main); }, 1, 1},
      {"a click back on the tool window", [this] { Activate(tool); }, 2, 1},
      {"the tool window closes", [this] { tool->close(), Activate(&main); }, 2, 2},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(toolRuns, s.toolRuns) << s.what;
    EXPECT_EQ(mainRuns, s.mainRuns) << s.what;
  }
}

// What hands the activation back to the window under it: a box of the
// windows' own, the question whether to save, another dialog of the
// program. A box that reports a failure, the save dialog's question about an
// existing file and Qt's own dialogs never do, in a dialog or in the main
// window.
TEST_F(Activation, OnlyTheWindowsOwnBoxesAndDialogsHandItBack) {
  vcl::TForm dialog, inner;
  int dialogRuns = 0;
  dialog.OnActivate = [&] { ++dialogRuns; };
  lvxtest::MessageCatcher messages;
  const struct {
    const char* what;
    std::function<void()> act;
    int runs;  // of the window under it
  } steps[] = {
      {"a box of the window's own", [] { vcl::ShowMessageAndReactivate("Значения могут лежать..."); }, 1},
      {"a box that reports a failure", [] { vcl::ShowMessage("Operaci nelze dokončit."); }, 0},
      {"the question whether to save", [] { vcl::ConfirmYesNoCancel("Save changes to the file?"); }, 1},
      {"the question about an existing file", [] { vcl::ConfirmYesNo("a.png již existuje."); }, 0},
      {"another dialog of the program", [&] { inner.ShowModal(); }, 1},
      {"Qt's colour dialog", [] { const vcl::TSystemDialogScope colourDialog; }, 0},
  };
  std::vector<std::string> failures;
  auto run = [&](const std::function<int()>& runs) {
    for (const auto& s : steps) {
      const int before = runs();
      s.act();
      if (runs() - before != s.runs) failures.push_back(s.what + std::string(": ") + std::to_string(runs() - before));
    }
  };
  int mainRunsInTheDialog = -1;
  vcl::SetModalHook([&](vcl::TForm& f) {
    if (&f != &dialog) return vcl::mrOk;
    run([&] { return dialogRuns; });
    mainRunsInTheDialog = mainRuns;
    return vcl::mrOk;
  });
  dialog.ShowModal();
  EXPECT_EQ(mainRunsInTheDialog, 0) << "nothing over the dialog runs the main window's";
  EXPECT_EQ(mainRuns, 1) << "when the dialog closes";
  run([&] { return mainRuns; });
  EXPECT_EQ(failures, std::vector<std::string>{});
}

// Minimised and restored, a modal window is still open, as the user left
// it: its run goes on, and it has not opened again.
TEST_F(Activation, AMinimisedWindowStaysOpenAndDoesNotOpenAgain) {
  vcl::TForm form(&main);
  auto* cancel = new QPushButton("Zrušit", &form);
  form.BindModalResult(cancel, vcl::mrCancel);
  int runs = 0;
  form.OnActivate = [&] { ++runs; };
  bool openWhileMinimised = false;
  QTimer::singleShot(0, &form, [&] {
    form.showMinimized();
    QApplication::processEvents();
    openWhileMinimised = form.IsShowingModal() && form.ModalResult() == vcl::mrNone;
    form.showNormal();
    QApplication::processEvents();
    QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
  });
  EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
  EXPECT_TRUE(openWhileMinimised);
  EXPECT_EQ(runs, 1);
}

// ---- Esc and the title-bar button ---------------------------------------------

TEST_F(Activation, EscClicksTheEscapeButtonAndOtherwiseDoesNothing) {
  for (bool withButton : {true, false}) {
    SCOPED_TRACE(withButton ? "with an escape button" : "without one");
    vcl::TForm form(&main);
    auto* cancel = new QPushButton("Zrušit", &form);
    form.BindModalResult(cancel, vcl::mrCancel);
    int clicks = 0, closes = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++clicks; });
    form.OnClose = [&] { ++closes; };
    if (withButton) form.SetEscapeButton(cancel);
    bool stillOpen = false;
    QTimer::singleShot(0, &form, [&] {
      QTest::keyClick(&form, Qt::Key_Escape);
      QApplication::processEvents();
      stillOpen = form.isVisible();
      if (stillOpen) cancel->click();
    });
    EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
    EXPECT_EQ(stillOpen, !withButton);
    EXPECT_EQ(clicks, 1) << "Esc's click, or the test's own after Esc did nothing";
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(Activation, TheTitleBarButtonRunsTheCloseHandlerAndNoButton) {
  vcl::TForm form(&main);
  auto* cancel = new QPushButton("Zrušit", &form);
  form.BindModalResult(cancel, vcl::mrCancel);
  form.SetEscapeButton(cancel);
  int clicks = 0;
  std::vector<bool> byCloseBox;
  QObject::connect(cancel, &QPushButton::clicked, [&] { ++clicks; });
  form.OnClose = [&] { byCloseBox.push_back(form.ClosingByCloseBox()); };
  QTimer::singleShot(0, &form, [&] { form.CloseByCloseBox(); });
  EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
  QTimer::singleShot(0, &form, [&] { cancel->click(); });
  EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
  QTimer::singleShot(0, &form, [&] { form.close(); });  // the program's own close
  EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(byCloseBox, (std::vector<bool>{true, false, false}));
}

}  // namespace

namespace {

// ---- The file dialog --------------------------------------------------------------

TEST(FileDialog, FiltersBecomeQtsFormOnce) {
  struct Case {
    const char* filter;
    QStringList qt;
  };
  const Case cases[] = {
      {"Bitmaps|*.bmp", {"Bitmaps (*.bmp)"}},
      {"JPEG|*.jpg;*.jpeg|PNG obrázky|*.png", {"JPEG (*.jpg *.jpeg)", "PNG obrázky (*.png)"}},
      // A description that already names its masks keeps them once.
      {"GIF obrázky (*.gif)|*.gif", {"GIF obrázky (*.gif)"}},
      {"JPEG (*.jpg)|*.jpg;*.jpeg", {"JPEG (*.jpg) (*.jpg *.jpeg)"}},
      // A trailing ';' leaves no empty mask; a description without masks is dropped.
      {"Grafický soubor|*.gif;*.ico;|Zbytek", {"Grafický soubor (*.gif *.ico)"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(vcl::QtFileFilters(c.filter), c.qt) << c.filter;
}

TEST(FileDialog, TheCallersAnswerComesBeforeTheHookAndBothLeaveTheRequestToThem) {
  int hooked = 0;
  vcl::SetFileDialogHook([&](vcl::FileDialogRequest& r) {
    ++hooked;
    r.FileName = "/hook.png";
    return true;
  });
  vcl::FileDialogRequest own{"Otevřít", "PNG|*.png", 1, "/a.png"};
  own.Answer = [] { return false; };
  EXPECT_FALSE(vcl::ExecuteFileDialog(own, nullptr));
  EXPECT_EQ(hooked, 0);
  EXPECT_EQ(own.FileName, "/a.png");
  vcl::FileDialogRequest plain{"Otevřít", "PNG|*.png", 1, "/a.png"};
  EXPECT_TRUE(vcl::ExecuteFileDialog(plain, nullptr));
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(plain.FileName, "/hook.png");
  vcl::SetFileDialogHook(nullptr);
}

// The real dialog: Qt's own, at least the size asked for, with the filters
// and the type asked for; a save takes the typed name and the chosen type.
TEST(FileDialog, TheRealDialogShowsTheRequestAndReturnsTheNameAndType) {
  lvxtest::TempProgramFolder dir;
  vcl::FileDialogRequest r{"Uložit jako", "Bitmaps|*.bmp|PNG obrázky|*.png|TIFF|*.tif", 2, dir.File("old.png")};
  r.Save = true;
  r.MinimumSize = QSize(820, 470);
  bool extended = false;
  r.Extend = [&](QFileDialog&) { extended = true; };
  QStringList filters;
  QString selected, title;
  QSize size;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    filters = dlg->nameFilters();
    selected = dlg->selectedNameFilter();
    title = dlg->windowTitle();
    size = dlg->size();
    dlg->selectNameFilter("TIFF (*.tif)");
    dlg->selectFile(dir.File("new.tif"));
    QMetaObject::invokeMethod(dlg, "accept");
  });
  ASSERT_TRUE(vcl::ExecuteFileDialog(r, nullptr));
  EXPECT_TRUE(extended);
  EXPECT_EQ(filters, (QStringList{"Bitmaps (*.bmp)", "PNG obrázky (*.png)", "TIFF (*.tif)"}));
  EXPECT_EQ(selected, "PNG obrázky (*.png)");
  EXPECT_EQ(title, "Uložit jako");
  EXPECT_GE(size.width(), 820);
  EXPECT_GE(size.height(), 470);
  EXPECT_EQ(r.FileName, dir.File("new.tif"));
  EXPECT_EQ(r.FilterIndex, 3);
}

}  // namespace
