#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

#include "platform/rtl/Progress.h"

namespace vcl {

namespace {
QString g_title = "Lumivex";
MessageHook g_hook;
std::function<void()> g_focusReturn;

TModalResult Run(const MessageRecord& rec, QMessageBox::Icon icon, const std::vector<TModalResult>& results,
                 TModalResult escape) {
  TModalResult r;
  const TNormalCursor pointer;
  if (g_hook) {
    r = g_hook(rec);
  } else {
    QMessageBox box(icon, rec.title, rec.text, QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<QPushButton*> buttons;
    for (const QString& b : rec.buttons) buttons.push_back(box.addButton(b, QMessageBox::ActionRole));
    if (!buttons.empty()) box.setDefaultButton(buttons.front());
    box.exec();
    r = escape;
    for (size_t i = 0; i < buttons.size(); ++i)
      if (box.clickedButton() == buttons[i]) r = results[i];
  }
  NotifyFocusReturned();
  return r;
}
}  // namespace

namespace {
int g_busy = 0;
int g_progressDelay = 500;  // milliseconds

// The progress bar of the main window's status bar: made on first use,
// hidden while no long work runs.
QProgressBar* StatusProgressBar() {
  static QPointer<QProgressBar> bar;
  if (bar) return bar;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* main = qobject_cast<QMainWindow*>(w);
    if (!main || !main->isVisible()) continue;
    bar = new QProgressBar(main->statusBar());
    bar->setObjectName("BusyProgress");
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    // Within the status bar's own height, so that nothing around it moves.
    bar->setFixedSize(160, std::max(6, main->statusBar()->height() - 8));
    bar->hide();
    main->statusBar()->addPermanentWidget(bar);
    return bar;
  }
  return nullptr;
}
}  // namespace

// Shows the progress that the work reports on this thread once it has run
// longer than the delay. The event loop does not run meanwhile: the bar
// and its status bar are painted at once.
class TBusyProgress {
 public:
  TBusyProgress() : sink_([this](int64_t done, int64_t total) { Report(done, total); }) { clock_.start(); }
  ~TBusyProgress() {
    if (shown_ && shown_->isVisible()) shown_->hide();
  }

 private:
  void Report(int64_t done, int64_t total) {
    if (total <= 0 || clock_.elapsed() < g_progressDelay) return;
    const int value = static_cast<int>(std::clamp<int64_t>(done * 100 / total, 0, 100));
    if (shown_ && shown_->isVisible() && value == shown_->value()) return;
    if (!shown_) shown_ = StatusProgressBar();
    if (!shown_) return;
    shown_->setValue(value);
    if (!shown_->isVisible()) {
      shown_->show();
      if (QWidget* bar = shown_->parentWidget(); bar && bar->layout()) bar->layout()->activate();
    }
    if (QWidget* bar = shown_->parentWidget()) bar->repaint();
  }

  QElapsedTimer clock_;
  QPointer<QProgressBar> shown_;
  rtl::TProgressSink sink_;
};

TBusyCursor::TBusyCursor() : progress_(std::make_unique<TBusyProgress>()) {
  ++g_busy;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
  progress_.reset();
  QApplication::restoreOverrideCursor();
  --g_busy;
}

bool TBusyCursor::Active() { return g_busy > 0; }

void TBusyCursor::SetProgressDelayForTests(int milliseconds) { g_progressDelay = milliseconds; }

TNormalCursor::TNormalCursor() : pushed_(TBusyCursor::Active()) {
  if (pushed_) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

TNormalCursor::~TNormalCursor() {
  if (pushed_) QApplication::restoreOverrideCursor();
}

QString ApplicationTitle() { return g_title; }
void SetApplicationTitle(const QString& title) { g_title = title; }

void ShowMessage(const QString& text) {
  Run({g_title, text, {"ANO"}}, QMessageBox::NoIcon, {mrOk}, mrOk);
}

TModalResult ConfirmYesNoCancel(const QString& text) {
  return Run({"Potvrdit", text, {"&Ano", "&Ne", "Zrušit"}}, QMessageBox::Question, {mrYes, mrNo, mrCancel},
             mrCancel);
}

TModalResult ConfirmYesNo(const QString& text) {
  return Run({"Potvrdit", text, {"&Ano", "&Ne"}}, QMessageBox::Question, {mrYes, mrNo}, mrNo);
}

void SetMessageHook(MessageHook hook) { g_hook = std::move(hook); }
bool HasMessageHook() { return static_cast<bool>(g_hook); }
MessageHook GetMessageHook() { return g_hook; }

namespace {
FileDialogHook g_fileHook;
}  // namespace

void SetFileDialogHook(FileDialogHook hook) { g_fileHook = std::move(hook); }

bool ExecuteOpenDialog(FileDialogRequest& request, QWidget* parent) {
  if (g_fileHook) return g_fileHook(request);
  // "Description|*.a;*.b|..." becomes Qt's "Description (*.a *.b);;...".
  const QStringList parts = request.Filter.split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString masks = parts[i + 1];
    masks.replace(';', ' ');
    filters << parts[i] + " (" + masks + ")";
  }
  QFileDialog dlg(parent, request.Title);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters(filters);
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
    dlg.selectNameFilter(filters[request.FilterIndex - 1]);
  if (!request.FileName.isEmpty()) dlg.selectFile(request.FileName);
  const bool ok = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
  if (ok) {
    request.FileName = dlg.selectedFiles().front();
    request.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
  }
  // A system dialog hands no activation back to the program's windows.
  return ok;
}

void SetFocusReturnHandler(std::function<void()> handler) { g_focusReturn = std::move(handler); }
void NotifyFocusReturned() {
  if (g_focusReturn) g_focusReturn();
}

}  // namespace vcl
