// The blur window: the number of blur steps, or with "defocus" the
// distance of one step, with a preview.
#pragma once

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TDeFoc : public vcl::TForm {
 public:
  explicit TDeFoc(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  g32::TGaugeBar* Value = nullptr;  // 1..100
  QCheckBox* Ras = nullptr;         // defocus: one step at the distance Value
  QPushButton* Button3 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  void Button2Click();
  void Button3Click();
};

extern TDeFoc* DeFoc;
