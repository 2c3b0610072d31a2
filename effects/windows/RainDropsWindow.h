// The rain-drops window: scale and period of the drops, with a preview.
#pragma once

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;

class TMarb : public vcl::TForm {
 public:
  explicit TMarb(QWidget* parent = nullptr);
  QGroupBox* GroupBox1 = nullptr;  // "Nastavení efektu"
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  g32::TGaugeBar* Scal = nullptr;  // "Zvětšení", 1..50: the drops' scale
  g32::TGaugeBar* Freq = nullptr;  // "Síla větru", 1..300: their period
  QPushButton* Button3 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  void Button2Click();
  void Button3Click();
};

extern TMarb* Marb;
