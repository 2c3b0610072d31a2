// A fixture with the whole program: every window created in a throw-away
// program folder, message boxes and modal windows answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "platform/vcl/Forms.h"
#include "tests/common/TestSupport.h"

namespace lvxtest {

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<TempProgramFolder>();
    PrepareFolder(*folder_);
    vcl::SetModalHook([this](vcl::TForm& f) {
      ++modalCount;
      return modalAnswer ? modalAnswer(f) : vcl::mrCancel;
    });
    CreateApplicationForms();
    form = MainForm;
    vcl::SetMainActivateHandler([this] { form->FormActivate(); });
  }
  void TearDown() override {
    vcl::SetMainActivateHandler(nullptr);
    DestroyApplicationForms();
    vcl::SetModalHook(nullptr);
    folder_.reset();
  }
  // Override to put settings or data files in place before the windows exist.
  virtual void PrepareFolder(TempProgramFolder&) {}
  TempProgramFolder& Folder() { return *folder_; }

  TMainForm* form = nullptr;
  std::function<vcl::TModalResult(vcl::TForm&)> modalAnswer;
  int modalCount = 0;

 private:
  std::unique_ptr<TempProgramFolder> folder_;
};

}  // namespace lvxtest
