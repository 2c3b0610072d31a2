// Test entry point: a QApplication on the offscreen platform, and a message
// hook that fails loudly instead of blocking on a box nobody answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "platform/vcl/Dialogs.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vcl::InstallQtTranslation();  // Qt's own texts as the program shows them
  vcl::SetMessageHook([](const vcl::MessageRecord& r) {
    ADD_FAILURE() << "Unexpected message box: " << r.title.toStdString() << ": " << r.text.toStdString();
    return vcl::mrCancel;
  });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
