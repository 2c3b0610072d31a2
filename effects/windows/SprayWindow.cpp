/*
 * A one-slider dialog that previews the main window's "spray" effect, starting at the slider's
 * lowest value, 15.
 */
#include "effects/windows/SprayWindow.h"

#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"

TSprayWin* SprayWin = nullptr;

TSprayWin::TSprayWin(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("SprayWin");
  setWindowTitle("Распыление");
  auto* lay = new QVBoxLayout(this);
  Value = effectdialog::AddGauge(this, lay, "Value", "Настройка эффекта распыления", 15, 100, 15, &Label1);
  effectdialog::AddEffectButtons(*this, lay);
}

void TSprayWin::Button2Click() { effectdialog::RestorePreviewBackup(); }

// Button2Click only restores the pixels; closing is bound to the button itself, so the dialog
// stays open here.
void TSprayWin::Button3Click() {
  Button2Click();
  MainForm->ApplyEffect("spray");
}
