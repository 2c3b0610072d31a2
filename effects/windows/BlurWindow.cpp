/*
 * Builds the blur dialog and its two handlers, which share one preview backup: one puts it back,
 * the other does that first and then blurs the target.
 */
#include "effects/windows/BlurWindow.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"

TDeFoc* DeFoc = nullptr;

TDeFoc::TDeFoc(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("DeFoc");
  setWindowTitle("Размытие");
  auto* lay = new QVBoxLayout(this);
  Value = effectdialog::AddGauge(this, lay, "Value", "Настройка размытия", 1, 100, 1, &Label1);
  Ras = new QCheckBox("Расфокусировка", this);
  Ras->setObjectName("Ras");
  lay->addWidget(Ras);
  effectdialog::AddEffectButtons(*this, lay);
}

void TDeFoc::Button2Click() { effectdialog::RestorePreviewBackup(); }

// Restoring first keeps repeated previews from blurring an already blurred picture.
void TDeFoc::Button3Click() {
  Button2Click();
  MainForm->BlurTarget();
}
