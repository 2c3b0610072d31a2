#include "platform/vcl/Dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QWindow>

#include "platform/rtl/Progress.h"

namespace vcl {

namespace {
QString g_title = "Lumivex";
MessageHook g_hook;
FocusReturnHandler g_focusReturn;

// What happens when a box closes: the window under it runs its activate
// handler, as after any window of the program, or the focus just goes back.
enum class TAfterBox { Reactivate, FocusOnly };

// Whether a stay-on-top window of the program (a tool window) is on the
// screen: a box then opens in its layer, above it.
bool StayOnTopWindowShown() {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
  return false;
}

}  // namespace

Qt::WindowFlags OnlyTheCloseButton(Qt::WindowFlags flags) {
  return (flags & ~Qt::WindowMinMaxButtonsHint) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

namespace {
TModalResult Run(const MessageRecord& rec, QMessageBox::Icon icon, const std::vector<TModalResult>& results,
                 TModalResult escape, TAfterBox after, QWidget* parent = nullptr) {
  TModalResult r;
  const TNormalCursor pointer;
  const QPointer<QWidget> owner = parent ? parent : QApplication::activeWindow();
  if (g_hook) {
    r = g_hook(rec);
  } else {
    QMessageBox box(icon, rec.title, rec.text, QMessageBox::NoButton, owner);
    Qt::WindowFlags flags = OnlyTheCloseButton(box.windowFlags());
    if (StayOnTopWindowShown()) flags |= Qt::WindowStaysOnTopHint;
    box.setWindowFlags(flags);
    std::vector<QPushButton*> buttons;
    for (const QString& b : rec.buttons) buttons.push_back(box.addButton(b, QMessageBox::ActionRole));
    if (!buttons.empty()) box.setDefaultButton(buttons.front());
    // Esc and the title-bar button press the button that means what they
    // mean; without one the box would ignore both.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (results[i] == escape) box.setEscapeButton(buttons[i]);
    box.exec();
    r = escape;
    for (size_t i = 0; i < buttons.size(); ++i)
      if (box.clickedButton() == buttons[i]) r = results[i];
  }
  if (after == TAfterBox::Reactivate) NotifyFocusReturned(owner);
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
// and its status bar are painted at once. Started on the first report, it
// also puts up the busy pointer then, and counts the delay from there.
class TBusyProgress {
 public:
  enum class TStart { Now, OnFirstReport };
  explicit TBusyProgress(TStart start)
      : waiting_(start == TStart::OnFirstReport), sink_([this](int64_t done, int64_t total) { Report(done, total); }) {
    clock_.start();
  }
  ~TBusyProgress() {
    if (shown_ && shown_->isVisible()) shown_->hide();
    if (pointer_) {
      QApplication::restoreOverrideCursor();
      --g_busy;
    }
  }

 private:
  void Report(int64_t done, int64_t total) {
    if (waiting_) {
      waiting_ = false;
      pointer_ = true;
      ++g_busy;
      QApplication::setOverrideCursor(Qt::WaitCursor);
      clock_.start();
    }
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

  bool waiting_;          // for the first report
  bool pointer_ = false;  // the busy pointer this put up
  QElapsedTimer clock_;
  QPointer<QProgressBar> shown_;
  rtl::TProgressSink sink_;
};

TBusyCursor::TBusyCursor() : progress_(std::make_unique<TBusyProgress>(TBusyProgress::TStart::Now)) {
  ++g_busy;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
  progress_.reset();
  QApplication::restoreOverrideCursor();
  --g_busy;
}

TCommandProgress::TCommandProgress() : progress_(std::make_unique<TBusyProgress>(TBusyProgress::TStart::OnFirstReport)) {}

TCommandProgress::~TCommandProgress() = default;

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

namespace {
std::vector<QString>* g_held = nullptr;

void ShowMessageOver(QWidget* parent, const QString& text, TAfterBox after = TAfterBox::FocusOnly) {
  Run({g_title, text, {"ANO"}}, QMessageBox::NoIcon, {mrOk}, mrOk, after, parent);
}

// Shows texts over window once its window is exposed; at once (from the
// event loop) when it is exposed already or has no window of its own.
class TShowWhenExposed : public QObject {
 public:
  TShowWhenExposed(QWidget* window, std::vector<QString> texts)
      : QObject(window), window_(window), texts_(std::move(texts)) {
    QWindow* handle = window->windowHandle();
    if (handle && !handle->isExposed()) handle->installEventFilter(this);
    else Post();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      Post();
    }
    return false;
  }

 private:
  void Post() {
    // After the exposure's own painting, so that the window is drawn first.
    QTimer::singleShot(0, this, [this] {
      const std::vector<QString> texts = std::move(texts_);
      QPointer<QWidget> window = window_;
      deleteLater();
      for (const QString& t : texts) ShowMessageOver(window, t);
    });
  }

  QWidget* window_;
  std::vector<QString> texts_;
};
}  // namespace

void ShowMessage(const QString& text) {
  if (g_held) {
    g_held->push_back(text);
    return;
  }
  ShowMessageOver(nullptr, text);
}

void ShowMessageAndReactivate(const QString& text) { ShowMessageOver(nullptr, text, TAfterBox::Reactivate); }

TMessagesWhenShown::TMessagesWhenShown(QWidget* window) : window_(window), outer_(g_held) { g_held = &held_; }

TMessagesWhenShown::~TMessagesWhenShown() {
  g_held = outer_;
  if (held_.empty()) return;
  if (window_) new TShowWhenExposed(window_, std::move(held_));
  else
    for (const QString& t : held_) ShowMessage(t);
}

bool InstallQtTranslation() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), "qt", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

TModalResult ConfirmYesNoCancel(const QString& text) {
  return Run({"Potvrdit", text, {"&Ano", "&Ne", "Zrušit"}}, QMessageBox::Question, {mrYes, mrNo, mrCancel},
             mrCancel, TAfterBox::Reactivate);
}

TModalResult ConfirmYesNo(const QString& text) {
  return Run({"Potvrdit", text, {"&Ano", "&Ne"}}, QMessageBox::Question, {mrYes, mrNo}, mrNo, TAfterBox::FocusOnly);
}

void SetMessageHook(MessageHook hook) { g_hook = std::move(hook); }
bool HasMessageHook() { return static_cast<bool>(g_hook); }
MessageHook GetMessageHook() { return g_hook; }

namespace {
FileDialogHook g_fileHook;
}  // namespace

void SetFileDialogHook(FileDialogHook hook) { g_fileHook = std::move(hook); }

void FitFileDialog(QFileDialog& dialog, QSize minimum) {
  dialog.resize(dialog.sizeHint().expandedTo(minimum));
  // Qt sizes these for its English texts; the Czech ones are longer.
  if (auto* tree = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i < header->count(); ++i) header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
  }
  auto* places = dialog.findChild<QListView*>("sidebar");
  auto* splitter = dialog.findChild<QSplitter*>("splitter");
  if (places && splitter && splitter->count() == 2) {
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 8;
    const QList<int> sizes = splitter->sizes();
    if (sizes[0] < wanted) splitter->setSizes({wanted, std::max(0, sizes[0] + sizes[1] - wanted)});
  }
}

QStringList QtFileFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString masks = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
    const QString& description = parts[i];
    filters << (description.endsWith("(" + masks + ")") ? description : description + " (" + masks + ")");
  }
  return filters;
}

bool ExecuteFileDialog(FileDialogRequest& request, QWidget* parent) {
  const TSystemDialogScope scope;
  if (request.Answer) return request.Answer();
  if (g_fileHook) return g_fileHook(request);
  const QStringList filters = QtFileFilters(request.Filter);
  QFileDialog dlg(parent, request.Title);
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (request.Save) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  dlg.setNameFilters(filters);
  if (!filters.isEmpty())
    dlg.selectNameFilter(filters.value(std::clamp(request.FilterIndex, 1, static_cast<int>(filters.size())) - 1));
  if (!request.FileName.isEmpty()) dlg.selectFile(request.FileName);
  if (request.Extend) request.Extend(dlg);
  FitFileDialog(dlg, request.MinimumSize);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty() || dlg.selectedFiles().front().isEmpty())
    return false;
  request.FileName = dlg.selectedFiles().front();
  request.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
  return true;
}

void SetFocusReturnHandler(FocusReturnHandler handler) { g_focusReturn = std::move(handler); }
void NotifyFocusReturned(QWidget* owner) {
  if (g_focusReturn) g_focusReturn(owner);
}


}  // namespace vcl
