/*
 * Adjusts the target live while holding a copy of it from activation to close. Each slider release
 * restores that copy and then applies both slider positions, so a result depends on the positions
 * and not on earlier previews. Closing with any result but mrOk restores the copy too.
 */
#include "effects/windows/BrightnessContrastWindow.h"

#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "effects/windows/EffectWindowParts.h"
#include "effects/windows/ToneWindowParts.h"

TBrid* Brid = nullptr;

TBrid::TBrid(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Brid");
  setWindowTitle("Jas / kontrast");
  auto* lay = new QVBoxLayout(this);
  GaugeBar1 = effectdialog::AddGauge(this, lay, "GaugeBar1", "Jas", -200, 200, 0, &Label1);
  GaugeBar1->OnMouseUp = [this] { GuardedCall([this] { GaugeBar1MouseUp(); }); };
  GaugeBar2 = effectdialog::AddGauge(this, lay, "GaugeBar2", "Kontrast", -200, 200, 0, &Label2);
  GaugeBar2->OnMouseUp = [this] { GuardedCall([this] { GaugeBar2MouseUp(); }); };
  effectdialog::AddToneButtons(*this, lay);
}

void TBrid::FormActivate() {
  GaugeBar1->SetPosition(0);
  GaugeBar2->SetPosition(0);
  // A copy taken again on reactivation would hold the adjusted preview, and cancelling could no
  // longer bring back the starting picture.
  if (!Reactivated()) tonedialog::TakeCopy(BrightnessBackup);
}

// The routine of the slider just released runs first.
void TBrid::GaugeBar1MouseUp() {
  // Without this, moving from 50 to 80 would add 80 on top of the 50 already applied.
  tonedialog::RestoreCopy(BrightnessBackup);
  g32::TBitmap32& target = MainForm->TargetBitmap();
  MainForm->AdjustBrightness(target, GaugeBar1->Position());
  MainForm->AdjustContrast(target, GaugeBar2->Position());
}

void TBrid::GaugeBar2MouseUp() {
  tonedialog::RestoreCopy(BrightnessBackup);
  g32::TBitmap32& target = MainForm->TargetBitmap();
  MainForm->AdjustContrast(target, GaugeBar2->Position());
  MainForm->AdjustBrightness(target, GaugeBar1->Position());
}

void TBrid::Button3Click() {
  GaugeBar1->SetPosition(0);
  GaugeBar2->SetPosition(0);
  tonedialog::RestoreCopy(BrightnessBackup);
}

void TBrid::Button1Click() { tonedialog::Confirm(); }

void TBrid::FormClose() {
  // Every way out but "ANO" gives the picture back as it was.
  if (ModalResult() != vcl::mrOk) tonedialog::RestoreCopy(BrightnessBackup);
  // Freed last, since the restore above reads it.
  BrightnessBackup.Delete();
}

void TMainForm::N38Click() { tonedialog::Open(*Brid); }
