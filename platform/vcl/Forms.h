// TForm: the base of every dialog window. It is created once at start-up
// and kept until exit; ShowModal runs the activate handler when it opens
// and hands the activation back to the window below when it closes.
// Tests answer modal windows through a hook instead of a user.
#pragma once

#include <functional>

#include <QDialog>
#include <QString>

#include "platform/vcl/Dialogs.h"

class QAbstractButton;

namespace vcl {

class TForm : public QDialog {
 public:
  explicit TForm(QWidget* parent = nullptr);
  ~TForm() override;

  // Shows the window modally and returns its modal result.
  TModalResult ShowModal();
  // Shows the window without blocking (tool windows).
  void ShowNonModal();
  // Ends a modal run with the result (a button's ModalResult).
  void SetModalResult(TModalResult r);
  TModalResult ModalResult() const { return result_; }
  // The button closes the window with the result when clicked (after its
  // own click handler, if any).
  void BindModalResult(QAbstractButton* button, TModalResult r);

  std::function<void()> OnShow;
  std::function<void()> OnActivate;
  // Runs when the window is about to close; set allow = false to keep it.
  std::function<void(bool& allow)> OnCloseQuery;
  // Runs once whenever the window closes, however it is closed.
  std::function<void()> OnClose;

  // Runs the activate handler (what the system does when the window gets
  // the focus back).
  void Activate();
  bool IsShowingModal() const { return modal_; }

 protected:
  void showEvent(QShowEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void done(int r) override;
  void reject() override;

 private:
  TModalResult result_ = mrNone;
  bool modal_ = false;
  bool closeHandled_ = false;  // the close handler ran during the modal run
};

// When set, ShowModal does not open a window: the hook gets the form (it can
// set controls and click buttons) and returns the modal result.
using ModalHook = std::function<TModalResult(TForm&)>;
void SetModalHook(ModalHook hook);
ModalHook GetModalHook();

// The main window's activate handler, run when no dialog is left open.
void SetMainActivateHandler(std::function<void()> handler);
// The topmost open modal form, if any.
TForm* ActiveModalForm();

}  // namespace vcl
