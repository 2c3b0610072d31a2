/*
 * A two-slider dialog that previews the main window's "textur" effect on the restored target;
 * "ANO" closes it without applying anything itself.
 */
#include "effects/windows/RainDropsWindow.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"

TMarb* Marb = nullptr;

TMarb::TMarb(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Marb");
  setWindowTitle("Kapky deště");
  auto* lay = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox("Nastavení efektu", this);
  lay->addWidget(GroupBox1);
  auto* group = new QVBoxLayout(GroupBox1);
  Scal = effectdialog::AddGauge(GroupBox1, group, "Scal", "Zvětšení", 1, 50, 10, &Label1);
  Freq = effectdialog::AddGauge(GroupBox1, group, "Freq", "Síla větru", 1, 300, 210, &Label2);
  effectdialog::AddEffectButtons(*this, lay);
}

void TMarb::Button2Click() { effectdialog::RestorePreviewBackup(); }

// The backup goes back first, so a second preview with other settings does not build on the first.
void TMarb::Button3Click() {
  Button2Click();
  MainForm->ApplyEffect("textur");
}
