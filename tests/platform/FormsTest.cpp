// The modal run of a form without the tests' modal hook: the close handler
// runs exactly once however the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTimer>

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

}  // namespace
