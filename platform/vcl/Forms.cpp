#include "platform/vcl/Forms.h"

#include <QAbstractButton>
#include <QCloseEvent>

#include <algorithm>
#include <vector>

namespace vcl {

namespace {
ModalHook g_modalHook;
std::function<void()> g_mainActivate;
std::vector<TForm*> g_modalStack;

// After a message box or a dialog closes, the window below gets the focus.
void ReturnFocus() {
  if (!g_modalStack.empty()) g_modalStack.back()->Activate();
  else if (g_mainActivate) g_mainActivate();
}
}  // namespace

void SetModalHook(ModalHook hook) { g_modalHook = std::move(hook); }
ModalHook GetModalHook() { return g_modalHook; }
void SetMainActivateHandler(std::function<void()> handler) {
  g_mainActivate = std::move(handler);
  SetFocusReturnHandler(ReturnFocus);
}
TForm* ActiveModalForm() { return g_modalStack.empty() ? nullptr : g_modalStack.back(); }

TForm::TForm(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  SetFocusReturnHandler(ReturnFocus);
}

TForm::~TForm() {
  g_modalStack.erase(std::remove(g_modalStack.begin(), g_modalStack.end(), this), g_modalStack.end());
}

void TForm::Activate() {
  if (OnActivate) OnActivate();
}

TModalResult TForm::ShowModal() {
  result_ = mrNone;
  modal_ = true;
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
      TModalResult r = g_modalHook(*this);
      if (r != mrNone && result_ == mrNone) result_ = r;
      if (result_ == mrNone) result_ = mrCancel;
      if (OnClose) OnClose();
    } else {
      closeHandled_ = false;
      exec();
      if (result_ == mrNone) result_ = mrCancel;
      // A modal run that ends by a button or a key closes the window too.
      if (!closeHandled_ && OnClose) OnClose();
    }
  }
  ReturnFocus();
  return result_;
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
  if (isVisible()) {
    bool allow = true;
    if (OnCloseQuery) OnCloseQuery(allow);
    if (!allow) {
      result_ = mrNone;
      return;
    }
    if (modal_) QDialog::done(static_cast<int>(r));
    else close();
  }
}

void TForm::BindModalResult(QAbstractButton* button, TModalResult r) {
  connect(button, &QAbstractButton::clicked, this, [this, r] { SetModalResult(r); });
}

void TForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!g_modalHook) {
    if (OnShow) OnShow();
    Activate();
  }
}

void TForm::closeEvent(QCloseEvent* e) {
  bool allow = true;
  if (OnCloseQuery) OnCloseQuery(allow);
  if (!allow) {
    e->ignore();
    return;
  }
  closeHandled_ = true;
  if (OnClose) OnClose();
  QDialog::closeEvent(e);
}

void TForm::done(int r) {
  if (result_ == mrNone) result_ = r == QDialog::Accepted ? mrOk : mrCancel;
  QDialog::done(r);
}

void TForm::reject() {
  // Esc or the title-bar button: a cancel, through the close query.
  bool allow = true;
  if (OnCloseQuery) OnCloseQuery(allow);
  if (!allow) return;
  if (result_ == mrNone) result_ = mrCancel;
  QDialog::reject();
}

}  // namespace vcl
