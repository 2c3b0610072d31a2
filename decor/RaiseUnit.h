// The relief outline window.
#pragma once

#include "platform/vcl/Forms.h"

class TRaiser : public vcl::TForm {
 public:
  explicit TRaiser(QWidget* parent = nullptr);
};

extern TRaiser* Raiser;
