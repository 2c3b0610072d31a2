#include "platform/vcl/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace vcl {

namespace {
ModalHook g_modalHook;
std::function<void()> g_mainActivate;
std::vector<TForm*> g_modalStack;

bool IsMainWindow(const QWidget* w) { return qobject_cast<const QMainWindow*>(w) != nullptr; }

// A form on the screen that does not block the others: a tool window.
TForm* ToolWindow(QWidget* w) {
  auto* f = dynamic_cast<TForm*>(w);
  return f && !f->IsShowingModal() && f->isVisible() ? f : nullptr;
}

void ActivateMain() {
  if (g_mainActivate) g_mainActivate();
}

// A window of the program closed and the focus goes back to the one it
// came from: the topmost modal form, else the tool window that opened it,
// else the main window.
void ReturnFocus(QWidget* owner) {
  if (!g_modalStack.empty()) {
    g_modalStack.back()->Activate();
    return;
  }
  if (TForm* tool = ToolWindow(owner)) {
    tool->Activate();
    return;
  }
  ActivateMain();
}

// What the window system last made the active window, and whether the
// focus can move from it to another window by a click (the main window and
// the tool windows); from a modal window or a message box it comes back
// through ReturnFocus instead.
QPointer<QWidget> g_lastActive;
bool g_lastSwitchable = false;
// A tool window whose show event ran its activate handler, until the
// window system activates it.
QPointer<QWidget> g_justShown;

bool IsSwitchable(QWidget* w) { return IsMainWindow(w) || ToolWindow(w); }

// Follows the window system's activations for the whole program.
class TActivationWatcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
      WindowActivated(QApplication::activeWindow());
    return false;
  }
};

void WatchActivations() {
  static TActivationWatcher* watcher = nullptr;
  if (watcher || !qApp) return;
  watcher = new TActivationWatcher(qApp);
  qApp->installEventFilter(watcher);
}
}  // namespace

void WindowActivated(QWidget* window) {
  if (!window) return;
  // Pop-ups (drop-down lists, menus) and tool tips belong to the window
  // under them.
  const Qt::WindowType type = window->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return;
  QWidget* previous = g_lastActive;
  const bool fromSwitchable = g_lastSwitchable;
  g_lastActive = window;
  g_lastSwitchable = IsSwitchable(window);
  const bool shownNow = g_justShown == window;
  g_justShown = nullptr;
  // The same window again: back from another program or from its own pop-up.
  if (window == previous || shownNow) return;
  if (!previous || !fromSwitchable) return;
  if (TForm* tool = ToolWindow(window)) tool->Activate();
  else if (IsMainWindow(window)) ActivateMain();
}

void SetModalHook(ModalHook hook) { g_modalHook = std::move(hook); }
ModalHook GetModalHook() { return g_modalHook; }
void SetMainActivateHandler(std::function<void()> handler) {
  g_mainActivate = std::move(handler);
  SetFocusReturnHandler(ReturnFocus);
  WatchActivations();
}
TForm* ActiveModalForm() { return g_modalStack.empty() ? nullptr : g_modalStack.back(); }

TForm::TForm(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  SetFocusReturnHandler(ReturnFocus);
  WatchActivations();
}

TForm::~TForm() {
  // A form destroyed while still on the stack would leave a dangling pointer for ReturnFocus.
  g_modalStack.erase(std::remove(g_modalStack.begin(), g_modalStack.end(), this), g_modalStack.end());
}

void TForm::Activate() {
  ++activations_;
  if (OnActivate) OnActivate();
}

TModalResult TForm::ShowModal() {
  result_ = mrNone;
  modal_ = true;
  closeHandled_ = false;
  activations_ = 0;
  const QPointer<QWidget> owner = QApplication::activeWindow();
  g_modalStack.push_back(this);
  struct Pop {
    TForm* f;
    ~Pop() {
      f->modal_ = false;
      g_modalStack.erase(std::remove(g_modalStack.begin(), g_modalStack.end(), f), g_modalStack.end());
    }
  };
  {
    Pop pop{this};
    const TNormalCursor pointer;
    if (g_modalHook) {
      if (OnShow) OnShow();
      Activate();
      const TModalResult r = g_modalHook(*this);
      if (r != mrNone && result_ == mrNone) result_ = r;
    } else {
      RunModalLoop();
    }
    if (result_ == mrNone) result_ = mrCancel;
    // A modal run that ends by a button or a key closes the window too.
    if (!closeHandled_ && OnClose) OnClose();
  }
  activations_ = 0;
  ReturnFocus(owner);
  return result_;
}

void TForm::RunModalLoop() {
  // Not QDialog::exec: a window that is closed while it opens (a button
  // pressed while its activate handler pumps messages) would leave exec's
  // loop running with nothing on the screen to end it.
  const Qt::WindowModality modality = windowModality();
  setWindowModality(Qt::ApplicationModal);
  setResult(0);
  if (!placedByOpener_) CentreOnMainWindow();
  show();
  if (isVisible()) {
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
  }
  if (isVisible()) hide();
  setWindowModality(modality);
}

void TForm::CentreOnMainWindow() {
  QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
  if (!main || !main->isVisible()) return;
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  // The frame's size is known once the window has been on the screen.
  QRect frame = frameGeometry();
  frame.moveCenter(main->frameGeometry().center());
  if (const QScreen* screen = main->screen()) {
    const QRect area = screen->availableGeometry();
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
  }
  move(frame.topLeft());
}

void TForm::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (e->spontaneous()) return;  // minimised: still open
  if (!modal_) activations_ = 0;
  if (modalLoop_) modalLoop_->exit();
}

void TForm::setVisible(bool visible) {
  if (visible && !isVisible()) FitTitleBarButtons();
  QDialog::setVisible(visible);
}

void TForm::FitTitleBarButtons() {
  // A layout of a fixed size fixes the window's only when it is activated.
  if (QLayout* l = layout()) l->activate();
  if (minimumSize() != maximumSize() || windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  // Maximising does nothing and minimising only hides the window.
  const Qt::WindowFlags wanted = OnlyTheCloseButton(windowFlags());
  if (wanted != windowFlags()) setWindowFlags(wanted);
}

void TForm::ShowNonModal() {
  show();
  raise();
  activateWindow();
}

void TForm::SetModalResult(TModalResult r) {
  result_ = r;
  if (r == mrNone) return;
  if (modal_ && g_modalHook) return;  // the hook's run ends when it returns
  if (!isVisible()) return;
  if (!modal_) {
    // The close event asks the close query.
    if (!close()) result_ = mrNone;
    return;
  }
  bool allow = true;
  if (OnCloseQuery) OnCloseQuery(allow);
  if (!allow) {
    result_ = mrNone;
    return;
  }
  QDialog::done(static_cast<int>(r));
}

void TForm::BindModalResult(QAbstractButton* button, TModalResult r) {
  // Qt calls slots in the order they were connected, so a click handler connected earlier runs
  // before the window closes.
  connect(button, &QAbstractButton::clicked, this, [this, r] { SetModalResult(r); });
}

void TForm::SetEscapeButton(QAbstractButton* button) { escapeButton_ = button; }
QAbstractButton* TForm::EscapeButton() const { return escapeButton_; }

void TForm::CloseByCloseBox() {
  pressingCloseBox_ = true;
  close();
  pressingCloseBox_ = false;
}

void TForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;  // back from being minimised: not an opening
  if (modal_ && g_modalHook) return;  // the hooked run has done both
  if (!modal_) {
    g_justShown = this;
    activations_ = 0;
  }
  if (OnShow) OnShow();
  Activate();
}

void TForm::closeEvent(QCloseEvent* e) {
  bool allow = true;
  if (OnCloseQuery) OnCloseQuery(allow);
  if (!allow) {
    e->ignore();
    return;
  }
  if (modal_ && result_ == mrNone) result_ = mrCancel;
  closeHandled_ = true;
  closingByCloseBox_ = e->spontaneous() || pressingCloseBox_;
  if (OnClose) OnClose();
  closingByCloseBox_ = false;
  if (modal_) setResult(QDialog::Rejected);
  // Not QDialog's own close handling: that would run reject() as well.
  e->accept();
}

void TForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    reject();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TForm::done(int r) {
  // Translates Qt's own accept or reject only when no button has set a result.
  if (result_ == mrNone) result_ = r == QDialog::Accepted ? mrOk : mrCancel;
  QDialog::done(r);
}

void TForm::reject() {
  // Esc: the escape button's click, or nothing.
  QAbstractButton* b = escapeButton_;
  if (b && b->isEnabled() && !b->isHidden()) b->click();
}

}  // namespace vcl
