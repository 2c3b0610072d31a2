/*
 * Two sliders and a frequency list feed the main window's "wave" effect. A preview first restores
 * the backup, then applies the effect; activation resets the frequency only.
 */
#include "effects/windows/WavesWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"

TWaves* Waves = nullptr;

TWaves::TWaves(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Waves");
  setWindowTitle("Efekt vlny");
  auto* lay = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox("Nastavení dominový efekt", this);
  lay->addWidget(GroupBox1);
  auto* group = new QVBoxLayout(GroupBox1);
  Value = effectdialog::AddGauge(GroupBox1, group, "Value", "Rozkmit", 1, 100, 10, &Label1);
  Interf = effectdialog::AddGauge(GroupBox1, group, "Interf", "Interference", 1, 15, 15, &Label2);
  Label3 = new QLabel("Četnost", GroupBox1);
  group->addWidget(Label3);
  Nu = new QComboBox(GroupBox1);
  Nu->setObjectName("Nu");
  Nu->addItems({"Nízká", "Střední", "Vysoká"});
  group->addWidget(Nu);
  effectdialog::AddEffectButtons(*this, lay);
  effectdialog::SetGuarded(OnActivate, [this] { FormActivate(); });
}

// Index 0 is "Nízká". The two sliders keep their last positions.
void TWaves::FormActivate() { Nu->setCurrentIndex(0); }

void TWaves::Button2Click() { effectdialog::RestorePreviewBackup(); }

// Waves applied to an already waved picture would distort it further, so the target is restored
// before each preview.
void TWaves::Button3Click() {
  Button2Click();
  MainForm->ApplyEffect("wave");
}
