// The program's boxes and windows as the user meets them on the screen:
// the questions answered by Esc or by their title-bar button, a box over a
// stay-on-top tool window, and the title-bar buttons of the dialogs.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include "platform/imagepack/Codecs.h"
#include "tests/app/ShownProgram.h"
#include "tools/windows/CanvasCropWindow.h"
#include "tools/windows/FullScreenWindow.h"

using namespace g32;
using lvxtest::SameBitmap;

namespace {

class Boxes : public lvxtest::ShownProgram {
 protected:
  void SetUp() override {
    ShownProgram::SetUp();
    vcl::SetFileDialogHook([this](vcl::FileDialogRequest& r) {
      ++fileDialogs;
      if (saveAs.isEmpty()) return false;
      r.FileName = saveAs;
      r.FilterIndex = 4;  // PNG
      return true;
    });
  }
  void TearDown() override {
    vcl::SetFileDialogHook(nullptr);
    ShownProgram::TearDown();
  }
  int fileDialogs = 0;
  QString saveAs;  // the name the save dialog gives, or none: the dialog is cancelled
};

enum class Answer { Esc, TitleBar };

// Answers the next box as the user does: Esc where the focus is, or the
// title-bar button.
void AnswerNextBox(Answer a, bool& stayedOpen, const QString& fallback) {
  lvxtest::AnswerNextBox(
      [a](QMessageBox* box) {
        if (a == Answer::Esc) lvxtest::PressOnFocus(Qt::Key_Escape);
        else box->close();
      },
      &stayedOpen, fallback);
}

// "Save changes to the file?" and the question about an existing file:
// Esc and the title-bar button mean "Zrušit": nothing is opened, closed or
// written, and the document stays as it was, still modified.
TEST_F(Boxes, EscAndTheTitleBarButtonOfAQuestionMeanZrusit) {
  const QString existing = Folder().File("kept.png");
  const struct {
    const char* name;
    const char* fallback;  // the button that ends the box when Esc did not
    std::function<void()> command;
    std::function<bool()> nothingHappened;
  } cases[] = {
      {"the open command's question", "&Ne", [this] { form->mnFileOpenClick(); },
       [this] { return fileDialogs == 0; }},
      {"closing the main window", "&Ne", [this] { form->close(); }, [this] { return form->isVisible(); }},
      {"Save As over an existing file", "&Ne",
       [this, existing] {
         saveAs = existing;
         form->N3Click();
         saveAs.clear();
       },
       [this, existing] {
         QFile f(existing);
         return f.open(QIODevice::ReadOnly) && f.readAll() == "the user's own file";
       }},
  };
  for (const auto& c : cases) {
    for (Answer a : {Answer::Esc, Answer::TitleBar}) {
      SCOPED_TRACE(std::string(c.name) + (a == Answer::Esc ? ", Esc" : ", title bar"));
      SetBackground(Pattern(40, 30, 1));
      form->ModifiedFlag = ModifiedMark;
      Folder().Write("kept.png", "the user's own file");
      fileDialogs = 0;
      const TBitmap32 before = Copy(form->Background());
      bool stayedOpen = false;
      {
        const lvxtest::RealBoxes real;
        AnswerNextBox(a, stayedOpen, c.fallback);
        c.command();
      }
      EXPECT_FALSE(stayedOpen) << "the box closes";
      EXPECT_TRUE(c.nothingHappened());
      EXPECT_TRUE(SameBitmap(form->Background(), before));
      EXPECT_EQ(form->ModifiedFlag, ModifiedMark);
      if (!form->isVisible()) form->show();
    }
  }
}

// The title bar of a window: the close button, and neither maximise nor
// minimise; without CustomizeWindowHint the window manager offers every
// button.
::testing::AssertionResult CloseButtonOnly(Qt::WindowFlags f) {
  if (f.testFlag(Qt::WindowCloseButtonHint) && f.testFlag(Qt::WindowTitleHint) && f.testFlag(Qt::CustomizeWindowHint) &&
      !f.testFlag(Qt::WindowMaximizeButtonHint) && !f.testFlag(Qt::WindowMinimizeButtonHint))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "flags 0x" << std::hex << f.toInt();
}

// The cut's message while the stay-on-top crop window is open opens in the
// same layer above it, so that its text is not hidden.
TEST_F(Boxes, AMessageOpensAboveAStayOnTopToolWindow) {
  form->CreateNewImage(400, 300, clWhite32);
  AddLayer(Pattern(40, 30, 2), FloatRect(10, 10, 50, 40));
  form->N114Click();  // the crop frame, selected, and its tool window
  ASSERT_TRUE(CropCanvas->isVisible());
  ASSERT_TRUE(CropCanvas->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QApplication::setActiveWindow(form);
  QApplication::processEvents();
  bool onTop = false;
  Qt::WindowFlags flags;
  QString text;
  {
    const lvxtest::RealBoxes real;
    lvxtest::WhenOpens<QMessageBox>([&](QMessageBox* box) {
      flags = box->windowFlags();
      onTop = flags.testFlag(Qt::WindowStaysOnTopHint);
      text = box->text();
      lvxtest::PressOnFocus(Qt::Key_Return);
    });
    form->N20Click();  // "Vyjmout"
  }
  EXPECT_TRUE(text.startsWith("Вы можете вырезать фрагмент"));
  EXPECT_TRUE(onTop);
  EXPECT_TRUE(CloseButtonOnly(flags)) << "a box has a fixed size too";
  CropCanvas->Button2->click();
}

// Every dialog has a fixed size: on the screen its title bar offers the
// close button and neither maximise nor minimise.
TEST_F(Boxes, AWindowOfAFixedSizeOffersOnlyTheCloseButton) {
  lvxtest::MessageCatcher messages;  // what the windows may say with an empty document
  int checked = 0;
  for (QObject* o : form->children()) {
    auto* w = dynamic_cast<vcl::TForm*>(o);
    if (!w || w == Full) continue;
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a window of a fixed size";
    EXPECT_TRUE(CloseButtonOnly(w->windowFlags()));
    w->hide();
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
