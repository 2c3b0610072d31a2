// Opening pictures and the recent-file list.
#include <QLabel>

#include "app/MainUnit.h"
#include "platform/vcl/Dialogs.h"

bool TMainForm::OpenDialogFile(const QString&) { return false; }

bool TMainForm::QuerySaveChanges() {
  if (ModifiedFlag != ModifiedMark) return true;
  const vcl::TModalResult r = vcl::ConfirmYesNoCancel("Save changes to the file?");
  if (r == vcl::mrYes) {
    Save1Click();
    return ModifiedFlag != ModifiedMark;
  }
  return r == vcl::mrNo;
}

void TMainForm::mnFileOpenClick() {}
void TMainForm::Save1Click() {}
void TMainForm::N3Click() {}
void TMainForm::BMP1Click(vcl::TMenuItem*) {}
void TMainForm::N14Click() {}

void TMainForm::RecentItemClick(vcl::TMenuItem* item) {
  if (item && item->Caption() != "Prázdné") OpenDialogFile(item->Caption());
}

void TMainForm::N15Click() { RecentItemClick(N15); }

void TMainForm::Lab1Click() {
  if (N14->Count() > 0) RecentItemClick(N14->Items(0));
}
void TMainForm::Lab2Click() {
  if (N14->Count() > 1) RecentItemClick(N14->Items(1));
}
void TMainForm::Lab3Click() {
  if (N14->Count() > 2) RecentItemClick(N14->Items(2));
}
void TMainForm::Lab4Click() {
  if (N14->Count() > 3) RecentItemClick(N14->Items(3));
}
