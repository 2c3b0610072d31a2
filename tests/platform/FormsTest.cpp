// The modal run of a form without the tests' modal hook: the close handler
// runs exactly once however the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <thread>

#include "platform/rtl/Progress.h"
#include "platform/vcl/Forms.h"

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

}  // namespace
