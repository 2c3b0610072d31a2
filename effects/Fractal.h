// The fractal overlay window.
#pragma once

#include "platform/vcl/Forms.h"

class TComboLay : public vcl::TForm {
 public:
  explicit TComboLay(QWidget* parent = nullptr);
};

extern TComboLay* ComboLay;
