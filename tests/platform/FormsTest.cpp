// The modal run of a form without the tests' modal hook: the close handler
// runs exactly once however the window closes.
#include <gtest/gtest.h>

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
