/*
 * Three sliders and two mode buttons drive a live colour balance of the main window's target.
 * Activation takes a copy of the target; each slider release stores all three positions in the
 * Balance fields, and SetBalance puts the copy back before it applies them. Reset and a close
 * without OK restore the same copy. The main window's N39Click opens the dialog through
 * tonedialog::Open, so Gamma has to be set by then.
 */
#include "effects/windows/ColourBalanceWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"
#include "effects/windows/ToneWindowParts.h"

TGamma* Gamma = nullptr;

TGamma::TGamma(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Gamma");
  setWindowTitle("Vyvážení barev");
  auto* lay = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox("Vyvážení barev", this);
  lay->addWidget(GroupBox1);
  auto* grid = new QGridLayout(GroupBox1);
  // The handler comes in as a member pointer, so one lambda builds all three rows. The release
  // handler captures it by value, because it runs long after the constructor's locals are gone.
  auto slider = [&](int row, const char* name, const QString& left, const QString& right,
                    void (TGamma::*onRelease)()) {
    grid->addWidget(new QLabel(left, GroupBox1), row, 0);
    auto* g = new g32::TGaugeBar(GroupBox1);
    g->setObjectName(name);
    g->SetRange(-50, 50);
    g->SetPosition(0);
    g->OnMouseUp = [this, onRelease] { GuardedCall([this, onRelease] { (this->*onRelease)(); }); };
    grid->addWidget(g, row, 1);
    grid->addWidget(new QLabel(right, GroupBox1), row, 2);
    return g;
  };
  GaugeBar1 = slider(0, "GaugeBar1", "Azurová", "Červená", &TGamma::GaugeBar1MouseUp);
  GaugeBar2 = slider(1, "GaugeBar2", "Fialová", "Zelená", &TGamma::GaugeBar2MouseUp);
  GaugeBar3 = slider(2, "GaugeBar3", "Žlutá", "Modrá", &TGamma::GaugeBar3MouseUp);

  GroupBox2 = new QGroupBox("Nastavení", this);
  lay->addWidget(GroupBox2);
  auto* settings = new QVBoxLayout(GroupBox2);
  Speed = new QRadioButton("Priorita rychlosti", GroupBox2);
  Speed->setObjectName("Speed");
  Speed->setChecked(true);
  // Only the pressed button emits clicked. With toggled, both buttons of the pair would report
  // each switch and the preview would be rebuilt twice.
  connect(Speed, &QRadioButton::clicked, this, [this] { GuardedCall([this] { SpeedClick(); }); });
  settings->addWidget(Speed);
  Qval = new QRadioButton("Nejlepší kvalita", GroupBox2);
  Qval->setObjectName("Qval");
  connect(Qval, &QRadioButton::clicked, this, [this] { GuardedCall([this] { QvalClick(); }); });
  settings->addWidget(Qval);

  effectdialog::AddToneButtons(*this, lay);
}

// Clears the fields along with the sliders: a mode click reads only the fields, so after a Reset
// it would otherwise apply the old values.
void TGamma::ZeroSliders() {
  GaugeBar1->SetPosition(0);
  GaugeBar2->SetPosition(0);
  GaugeBar3->SetPosition(0);
  BalanceRed = BalanceGreen = BalanceBlue = 0;
}

// Every release takes all three positions, so the preview always shows
// exactly what the sliders say.
void TGamma::StoreSliders() {
  BalanceRed = GaugeBar1->Position();
  BalanceGreen = GaugeBar2->Position();
  BalanceBlue = GaugeBar3->Position();
}

// A repeated activation zeroes the sliders but keeps the first copy; a new one would take the
// previewed pixels for the original.
void TGamma::FormActivate() {
  ZeroSliders();
  if (!Reactivated()) tonedialog::TakeCopy(BalanceBackup);
}

// Moving red from 20 to 30 applies 30 to the original pixels, not another 30 on top of the earlier
// 20.
void TGamma::SetBalance() {
  tonedialog::RestoreCopy(BalanceBackup);
  g32::TBitmap32& target = MainForm->TargetBitmap();
  if (Speed->isChecked())
    MainForm->BalanceColorsAdditive(target, BalanceRed, BalanceGreen, BalanceBlue);
  else
    MainForm->BalanceColorsScaled(target, BalanceRed, BalanceGreen, BalanceBlue);
  MainForm->ImgView->Invalidate();
}

void TGamma::GaugeBar1MouseUp() {
  StoreSliders();
  SetBalance();
}

void TGamma::GaugeBar2MouseUp() {
  StoreSliders();
  SetBalance();
}

void TGamma::GaugeBar3MouseUp() {
  StoreSliders();
  SetBalance();
}

void TGamma::SpeedClick() { SetBalance(); }
void TGamma::QvalClick() { SetBalance(); }

void TGamma::Button3Click() {
  ZeroSliders();
  tonedialog::RestoreCopy(BalanceBackup);
}

void TGamma::Button1Click() { tonedialog::Confirm(); }

void TGamma::FormClose() {
  if (ModalResult() != vcl::mrOk) tonedialog::RestoreCopy(BalanceBackup);
}

void TMainForm::N39Click() { tonedialog::Open(*Gamma); }
