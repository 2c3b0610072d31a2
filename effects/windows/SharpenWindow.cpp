/*
 * A strength slider whose preview calls SharpenTarget on the main window, not ApplyEffect as the
 * other effect dialogs do.
 */
#include "effects/windows/SharpenWindow.h"

#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"

TEffect* Effect = nullptr;

TEffect::TEffect(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Effect");
  setWindowTitle("Резкость");
  auto* lay = new QVBoxLayout(this);
  Value = effectdialog::AddGauge(this, lay, "Value", "Настройка резкости", 2, 5, 2, &Label1);
  effectdialog::AddEffectButtons(*this, lay);
  effectdialog::SetGuarded(OnClose, [this] { FormClose(); });
}

void TEffect::Button2Click() { effectdialog::RestorePreviewBackup(); }

// Sharpening is cumulative, so the previous preview has to be undone before the next.
void TEffect::Button3Click() {
  Button2Click();
  MainForm->SharpenTarget();
}

void TEffect::FormClose() {}
