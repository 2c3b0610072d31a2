// Enabling rules of the main menus, run when a menu opens and before a key
// of one of its items acts.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "app/MainWindow.h"

// Both save commands need a background picture.
void TMainForm::mnFileClick() {
  const bool picture = !Background().Empty();
  Save1->SetEnabled(picture);
  N3->SetEnabled(picture);
}

void TMainForm::N16Click() {
  // A record of kind "none" holds no step to undo or redo.
  N17->SetEnabled(UndoRecord.Kind != "none");
  N18->SetEnabled(RedoRecord.Kind != "none");
  const QMimeData* m = QApplication::clipboard()->mimeData();
  // The clipboard may hand back no data object at all, hence the null test.
  N47->SetEnabled(m && m->hasImage());
}

void TMainForm::N8Click() {
  const bool picture = !Background().Empty();
  // Sets the whole menu first; the two colour items are narrowed afterwards.
  for (int i = 0; i < N8->Count(); ++i) N8->Items(i)->SetEnabled(picture);
  if (!picture) return;
  if (Selection) {
    const bool bitmap = SelectedBitmapLayer() != nullptr;
    Item("N38")->SetEnabled(bitmap);
    Item("N39")->SetEnabled(bitmap);
  }
}

namespace {
// Descends into sub-menus, so nested commands follow too.
void EnableAll(vcl::TMenuItem* menu, bool enabled) {
  for (int i = 0; i < menu->Count(); ++i) {
    menu->Items(i)->SetEnabled(enabled);
    EnableAll(menu->Items(i), enabled);
  }
}
}  // namespace

void TMainForm::N40Click() {
  bool enabled = !Background().Empty();
  // A selected layer overrides the background's answer.
  if (Selection) enabled = SelectedBitmapLayer() != nullptr;
  EnableAll(N40, enabled);
}
