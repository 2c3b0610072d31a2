// TForm: the base of every dialog window. It is created once at start-up
// and kept until exit.
//
// When a window's activate handler runs (OnActivate):
//  - when the window opens;
//  - when the focus comes back to it from another window of this program: a
//    message box of the windows' own (ShowMessageAndReactivate, the question
//    whether to save) or a dialog it opened closes, or, between the main
//    window and a stay-on-top tool window, the user clicks from one to the
//    other.
// Never when one of Qt's own dialogs (file, colour, printer) closes over it,
// never after a box that reports a refused or failed command (ShowMessage),
// never when the user switches to another program and back or restores the
// window after minimising it, and never when the window's own drop-down
// list, menu or tool tip closes.
//
// A window that keeps a copy of the original when it is activated keeps the
// one of its opening while it is open (Reactivated): a later run, with a
// preview still unconfirmed on the picture, must not take the preview for
// the original.
//
// Esc clicks the window's escape button (SetEscapeButton), the class
// library's "Cancel" button, wherever the focus is inside the window; a
// window without one ignores Esc. Closing by the title bar runs the close
// query and the close handler, and no button. A window of a fixed size has
// no maximise or minimise button in its title bar, only the close button.
// Tests answer modal windows through a hook instead of a user.
#pragma once

#include <functional>

#include <QDialog>
#include <QPointer>
#include <QString>

#include "platform/vcl/Dialogs.h"

class QAbstractButton;
class QEventLoop;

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
  // The button Esc clicks while the window has the focus; null: Esc does
  // nothing.
  void SetEscapeButton(QAbstractButton* button);
  QAbstractButton* EscapeButton() const;

  std::function<void()> OnShow;
  std::function<void()> OnActivate;
  // Runs when the window is about to close; set allow = false to keep it.
  std::function<void(bool& allow)> OnCloseQuery;
  // Runs once whenever the window closes, however it is closed.
  std::function<void()> OnClose;

  // Runs the activate handler (what the system does when the window gets
  // the focus back).
  void Activate();
  // Whether the activate handler has run before in this opening of the
  // window (it runs again after a box or a dialog of the program).
  bool Reactivated() const { return activations_ > 1; }
  bool IsShowingModal() const { return modal_; }
  // While the close handler runs: the window is being closed by its
  // title-bar button (or the window manager), not by a button or the code.
  bool ClosingByCloseBox() const { return closingByCloseBox_; }
  // What the title-bar button does (the tests' way to press it).
  void CloseByCloseBox();
  // A modal window opens centred on the main window, unless its opener
  // places it.
  void SetPlacedByOpener(bool placed) { placedByOpener_ = placed; }

 protected:
  void setVisible(bool visible) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void done(int r) override;
  void reject() override;

 private:
  void RunModalLoop();
  void CentreOnMainWindow();
  void FitTitleBarButtons();
  int activations_ = 0;  // runs of the activate handler in this opening
  TModalResult result_ = mrNone;
  bool modal_ = false;
  bool closeHandled_ = false;  // the close handler ran during the modal run
  bool closingByCloseBox_ = false;
  bool pressingCloseBox_ = false;
  bool placedByOpener_ = false;
  QPointer<QAbstractButton> escapeButton_;
  QEventLoop* modalLoop_ = nullptr;
};

// When set, ShowModal does not open a window: the hook gets the form (it can
// set controls and click buttons) and returns the modal result.
using ModalHook = std::function<TModalResult(TForm&)>;
void SetModalHook(ModalHook hook);
ModalHook GetModalHook();

// The main window's activate handler.
void SetMainActivateHandler(std::function<void()> handler);
// The topmost open modal form, if any.
TForm* ActiveModalForm();

// The window system reports that a top-level window of the program became
// the active window (what the program-wide watcher does for each
// activation; the tests call it to stand in for the window system).
void WindowActivated(QWidget* window);

}  // namespace vcl
