// Driving real windows as a user does: a window opened for real (no modal
// hook), the boxes and Qt's own dialogs it opens answered by keys pressed
// on their focused control.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/vcl/Dialogs.h"

namespace lvxtest {

// While it lives, message boxes open for real instead of going to the
// tests' message hook.
class RealBoxes {
 public:
  RealBoxes() : saved_(vcl::GetMessageHook()) { vcl::SetMessageHook(nullptr); }
  ~RealBoxes() { vcl::SetMessageHook(saved_); }
  RealBoxes(const RealBoxes&) = delete;
  RealBoxes& operator=(const RealBoxes&) = delete;

 private:
  vcl::MessageHook saved_;
};

// Runs `inside` from the event loop once `window()` is on the screen (an
// opener may pump messages before its modal run starts).
inline void WhenShown(std::function<QWidget*()> window, std::function<void()> inside) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, window, inside] {
    if (!window() || !window()->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    inside();
  });
  timer->start();
}

// Once a window of type T (a message box, Qt's colour or file dialog) is
// the active modal window, it becomes the active window and `answer` runs
// with it. Gives up after ten seconds without one.
template <class T>
void WhenOpens(std::function<void(T*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, answer, ticks] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) {
      if (++*ticks > 2000) timer->stop(), timer->deleteLater();
      return;
    }
    timer->stop();
    timer->deleteLater();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    answer(w);
  });
  timer->start();
}

// The key pressed where the focus is, in the active window.
inline void PressOnFocus(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (target) QTest::keyClick(target, key);
  QApplication::processEvents();
}

// Answers the next message box (one opened for real, see RealBoxes) as
// `answer` does. When the box is still open afterwards (the answer did
// nothing), `stayedOpen` is set and the box's button `fallback` (any, when
// empty) is clicked, so that the test goes on.
inline void AnswerNextBox(std::function<void(QMessageBox*)> answer, bool* stayedOpen = nullptr,
                          const QString& fallback = QString()) {
  WhenOpens<QMessageBox>([answer, stayedOpen, fallback](QMessageBox* box) {
    answer(box);
    QApplication::processEvents();
    if (!box->isVisible()) return;
    if (stayedOpen) *stayedOpen = true;
    for (QAbstractButton* b : box->buttons())
      if (fallback.isEmpty() || b->text() == fallback) return b->click();
  });
}

// The same by the key pressed on its focused control.
inline void AnswerBoxByKey(Qt::Key key, bool* stayedOpen = nullptr, const QString& fallback = QString()) {
  AnswerNextBox([key](QMessageBox*) { PressOnFocus(key); }, stayedOpen, fallback);
}

}  // namespace lvxtest
