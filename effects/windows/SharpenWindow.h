// The sharpen window: the strength of the menu's sharpen, with a preview.
#pragma once

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QLabel;
class QPushButton;

class TEffect : public vcl::TForm {
 public:
  explicit TEffect(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  g32::TGaugeBar* Value = nullptr;  // the strength, 2..5
  QPushButton* Button3 = nullptr;   // "Prohlížení"
  QPushButton* Button1 = nullptr;   // "ANO"
  QPushButton* Button2 = nullptr;   // "Zrušit"
  void Button2Click();
  void Button3Click();
  void FormClose();
};

extern TEffect* Effect;
