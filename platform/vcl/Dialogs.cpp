#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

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
}  // namespace

TBusyCursor::TBusyCursor() {
  ++g_busy;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
  QApplication::restoreOverrideCursor();
  --g_busy;
}

bool TBusyCursor::Active() { return g_busy > 0; }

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
