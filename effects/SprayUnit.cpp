#include "effects/SprayUnit.h"

#include <QVBoxLayout>

#include "app/MainUnit.h"
#include "effects/EffectDialog.h"

TSprayWin* SprayWin = nullptr;

TSprayWin::TSprayWin(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("SprayWin");
  setWindowTitle("Распыление");
  auto* lay = new QVBoxLayout(this);
  Value = effectdialog::AddGauge(this, lay, "Value", "Настройка эффекта распыления", 15, 100, 15, &Label1);
  const auto b = effectdialog::AddButtons(*this, lay, [this] { Button3Click(); }, [this] { Button2Click(); });
  Button3 = b.Button3;
  Button1 = b.Button1;
  Button2 = b.Button2;
}

void TSprayWin::Button2Click() { effectdialog::RestorePreviewBackup(); }

void TSprayWin::Button3Click() {
  Button2Click();
  MainForm->ApplyEffect("spray");
}
