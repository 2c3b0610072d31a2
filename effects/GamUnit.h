// The colour balance window.
#pragma once

#include "platform/vcl/Forms.h"

class TGamma : public vcl::TForm {
 public:
  explicit TGamma(QWidget* parent = nullptr);
};

extern TGamma* Gamma;
