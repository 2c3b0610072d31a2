#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vcl {

namespace {
QString g_title = "Lumivex";
MessageHook g_hook;
std::function<void()> g_focusReturn;

TModalResult Run(const MessageRecord& rec, QMessageBox::Icon icon, const std::vector<TModalResult>& results,
                 TModalResult escape) {
  TModalResult r;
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

void SetFocusReturnHandler(std::function<void()> handler) { g_focusReturn = std::move(handler); }
void NotifyFocusReturned() {
  if (g_focusReturn) g_focusReturn();
}

}  // namespace vcl
