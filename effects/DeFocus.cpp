#include "effects/DeFocus.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "app/MainUnit.h"
#include "effects/EffectDialog.h"

TDeFoc* DeFoc = nullptr;

TDeFoc::TDeFoc(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("DeFoc");
  setWindowTitle("Размытие");
  auto* lay = new QVBoxLayout(this);
  Value = effectdialog::AddGauge(this, lay, "Value", "Настройка размытия", 1, 100, 1, &Label1);
  Ras = new QCheckBox("Расфокусировка", this);
  Ras->setObjectName("Ras");
  lay->addWidget(Ras);
  const auto b = effectdialog::AddButtons(*this, lay, [this] { Button3Click(); }, [this] { Button2Click(); });
  Button3 = b.Button3;
  Button1 = b.Button1;
  Button2 = b.Button2;
}

void TDeFoc::Button2Click() { effectdialog::RestorePreviewBackup(); }

void TDeFoc::Button3Click() {
  Button2Click();
  MainForm->BlurTarget();
}
