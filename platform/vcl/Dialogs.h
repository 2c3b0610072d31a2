// Message boxes of the program and the hooks through which the tests
// answer them (and every other modal window) without a user.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace vcl {

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                    mrYes = 6, mrNo = 7 };

// The application's title, used as the title of the plain message boxes.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The busy pointer over every window of the program while the work of one
// command runs (reading, writing, a preview); nested uses stack. Message
// boxes and modal windows opened meanwhile show the normal pointer.
// Work that still runs after half a second and tells how far it has come
// (rtl::ReportProgress) shows a progress bar in the main window's status
// bar until the busy pointer goes.
class TBusyCursor {
 public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
  // Whether a busy pointer is up.
  static bool Active();
  // How long work runs before its progress shows, for the tests (500 ms).
  static void SetProgressDelayForTests(int milliseconds);

 private:
  std::unique_ptr<class TBusyProgress> progress_;
};

// The scope that every command's handler runs in (the event guard enters
// it): nothing changes until the work reports how far it has come
// (rtl::ReportProgress); from its first report the busy pointer is up, and
// once the work has run past half a second the progress bar shows, until
// the command ends.
class TCommandProgress {
 public:
  TCommandProgress();
  ~TCommandProgress();
  TCommandProgress(const TCommandProgress&) = delete;
  TCommandProgress& operator=(const TCommandProgress&) = delete;

 private:
  std::unique_ptr<class TBusyProgress> progress_;
};

// Shows the normal pointer while it lives if a busy pointer is up.
class TNormalCursor {
 public:
  TNormalCursor();
  ~TNormalCursor();
  TNormalCursor(const TNormalCursor&) = delete;
  TNormalCursor& operator=(const TNormalCursor&) = delete;

 private:
  bool pushed_;
};

// A plain message box titled with the application's title, one button "ANO"
// (also Esc and the title-bar button), for what the program reports itself:
// a command refused or failed. When it closes the focus goes back to the
// window under it and nothing else happens: no activate handler runs, so
// what the user had set there stays.
void ShowMessage(const QString& text);
// The same box as one of the windows' own messages (a value out of range,
// nothing chosen): like after any other window of the program, the window
// under it runs its activate handler when the focus comes back.
void ShowMessageAndReactivate(const QString& text);

// While one lives, ShowMessage keeps its texts back; when it ends they are
// shown, over window, as soon as window is on the screen (a message of a
// window's show handler would otherwise come before the window itself).
class TMessagesWhenShown {
 public:
  explicit TMessagesWhenShown(QWidget* window);
  ~TMessagesWhenShown();
  TMessagesWhenShown(const TMessagesWhenShown&) = delete;
  TMessagesWhenShown& operator=(const TMessagesWhenShown&) = delete;

 private:
  QWidget* window_;
  std::vector<QString> held_;
  std::vector<QString>* outer_;
};

// Loads Qt's Czech catalogue, so that Qt's own windows (the file, colour and
// page set-up dialogs, the standard buttons) speak Czech. False when the
// catalogue is not installed: those windows then stay in English.
bool InstallQtTranslation();

// The confirmation box "Potvrdit" with "&Ano", "&Ne" and "Zrušit";
// returns mrYes, mrNo or mrCancel (Esc and the title-bar button are
// "Zrušit"). The window under it runs its activate handler afterwards.
TModalResult ConfirmYesNoCancel(const QString& text);
// The same with "&Ano" and "&Ne" only, the save dialog's question about an
// existing file: Esc and the title-bar button are "&Ne", which cancels the
// save; no activate handler runs afterwards, as after Qt's own dialogs.
TModalResult ConfirmYesNo(const QString& text);

// Message boxes open above every window of the program, a stay-on-top tool
// window included, and offer only the close button in their title bar.

// The flags of a window of a fixed size: a title bar with the close button
// and neither maximise (it would do nothing) nor minimise.
Qt::WindowFlags OnlyTheCloseButton(Qt::WindowFlags flags);

// What a message box showed, for the tests.
struct MessageRecord {
  QString title;
  QString text;
  std::vector<QString> buttons;
};

// When set, a message box is not shown: the hook gets what it would show
// and returns the button that is pressed.
using MessageHook = std::function<TModalResult(const MessageRecord&)>;
void SetMessageHook(MessageHook hook);
bool HasMessageHook();
MessageHook GetMessageHook();

// Gives a file dialog of Qt's own at least the given size, the places list
// room for its names, and the file list columns that fit their texts with
// the names taking the rest.
void FitFileDialog(QFileDialog& dialog, QSize minimum);

// The program's one file dialog: Qt's own (in Czech), at least
// MinimumSize, with the filter written as pairs of a description and its
// masks, all separated by '|' ("Bitmaps (*.bmp)|*.bmp|PNG obrázky|*.png");
// FilterIndex counts from 1.
struct FileDialogRequest {
  QString Title;
  QString Filter;
  int FilterIndex = 1;
  QString FileName;
  // Save: any name may be typed, and nothing is asked about an existing
  // file (the command asks about the name it writes).
  bool Save = false;
  QSize MinimumSize{760, 460};
  // Adds what the dialog shows beside Qt's own controls (a preview pane).
  std::function<void(QFileDialog&)> Extend;
  // When set, no dialog is shown: it answers in the user's place (the
  // tests' hook of the caller).
  std::function<bool()> Answer;
};
// Qt's filters for the '|'-separated form: "Description (*.a *.b)" each; a
// description that already ends in its own masks is taken as it is.
QStringList QtFileFilters(const QString& filter);
// Shows the dialog; true when the user chose a non-empty name (FileName,
// made absolute, and FilterIndex are then filled in), false on cancel with
// the request left as it was. Without an Answer of its own, the hook set by
// SetFileDialogHook answers when set.
bool ExecuteFileDialog(FileDialogRequest& request, QWidget* parent);
using FileDialogHook = std::function<bool(FileDialogRequest&)>;
void SetFileDialogHook(FileDialogHook hook);

// Called after a message box of the windows' own or a modal window of the
// program closes, so that the window that gets the focus back runs its
// activate handler. The owner is the window that was active when it opened.
using FocusReturnHandler = std::function<void(QWidget* owner)>;
void SetFocusReturnHandler(FocusReturnHandler handler);
void NotifyFocusReturned(QWidget* owner);

// Lives while one of Qt's own dialogs (file, colour, printer) runs: the
// normal pointer shows. When the dialog closes the focus goes back to the
// window that opened it and no activate handler runs, in the main window or
// in a dialog of the program.
class TSystemDialogScope {
 public:
  TSystemDialogScope() = default;
  TSystemDialogScope(const TSystemDialogScope&) = delete;
  TSystemDialogScope& operator=(const TSystemDialogScope&) = delete;

 private:
  TNormalCursor pointer_;
};

}  // namespace vcl
