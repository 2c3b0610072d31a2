/*
 * A one-slider dialog whose preview restores the backup and then runs the main window's "post"
 * effect.
 */
#include "effects/windows/PosterizeWindow.h"

#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"

TPosta* Posta = nullptr;

TPosta::TPosta(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Posta");
  setWindowTitle("Постеризация");
  auto* lay = new QVBoxLayout(this);
  Value = effectdialog::AddGauge(this, lay, "Value", "Настройка эффекта постеризации", 1, 100, 53, &Label1);
  effectdialog::AddEffectButtons(*this, lay);
}

void TPosta::Button2Click() { effectdialog::RestorePreviewBackup(); }

// Restoring first keeps repeated previews from posterizing an already posterized picture.
void TPosta::Button3Click() {
  Button2Click();
  MainForm->ApplyEffect("post");
}
