// The posterize window: the step between the levels, with a preview.
#pragma once

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QLabel;
class QPushButton;

class TPosta : public vcl::TForm {
 public:
  explicit TPosta(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  g32::TGaugeBar* Value = nullptr;  // 1..100
  QPushButton* Button3 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  void Button2Click();
  void Button3Click();
};

extern TPosta* Posta;
