// The waves window: amplitude, interference and frequency of the wave, with
// a preview. It always opens with the lowest frequency.
#pragma once

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TWaves : public vcl::TForm {
 public:
  explicit TWaves(QWidget* parent = nullptr);
  QGroupBox* GroupBox1 = nullptr;  // "Nastavení dominový efekt"
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  g32::TGaugeBar* Value = nullptr;   // "Rozkmit", 1..100
  g32::TGaugeBar* Interf = nullptr;  // "Interference", 1..15
  QComboBox* Nu = nullptr;           // "Četnost": the wave style 0, 1, 2
  QPushButton* Button3 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  void FormActivate();
  void Button2Click();
  void Button3Click();
};

extern TWaves* Waves;
