// The background settings window.
#pragma once

#include "platform/vcl/Forms.h"

class TBackg : public vcl::TForm {
 public:
  explicit TBackg(QWidget* parent = nullptr);
};

extern TBackg* Backg;
