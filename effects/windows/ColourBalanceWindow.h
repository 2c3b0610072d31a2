// "Vyvážení barev": colour balance of the target with a live preview,
// rebuilt from the dialog's own copy whenever a slider is released.
#pragma once

#include <cstdint>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TGamma : public vcl::TForm {
 public:
  explicit TGamma(QWidget* parent = nullptr);
  QGroupBox* GroupBox1 = nullptr;  // "Vyvážení barev"
  QGroupBox* GroupBox2 = nullptr;  // "Nastavení"
  g32::TGaugeBar* GaugeBar1 = nullptr;  // "Azurová" .. "Červená", -50..50
  g32::TGaugeBar* GaugeBar2 = nullptr;  // "Fialová" .. "Zelená"
  g32::TGaugeBar* GaugeBar3 = nullptr;  // "Žlutá" .. "Modrá"
  QRadioButton* Speed = nullptr;  // "Priorita rychlosti": additive balance
  QRadioButton* Qval = nullptr;   // "Nejlepší kvalita": scaled balance
  QPushButton* Button3 = nullptr;  // "Reset"
  QPushButton* Button1 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // "Zrušit"
  // The target as it was when the dialog became active.
  g32::TBitmap32 BalanceBackup;
  // The values the preview applies: the sliders as last released.
  int32_t BalanceRed = 0, BalanceGreen = 0, BalanceBlue = 0;
  void FormActivate();
  void SetBalance();
  void GaugeBar1MouseUp();
  void GaugeBar2MouseUp();
  void GaugeBar3MouseUp();
  void SpeedClick();
  void QvalClick();
  void Button3Click();
  void Button1Click();
  void FormClose();

 private:
  void ZeroSliders();
  void StoreSliders();
};

extern TGamma* Gamma;
