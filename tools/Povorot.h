// The layer rotation window.
#pragma once

#include "platform/vcl/Forms.h"

class TPovor : public vcl::TForm {
 public:
  explicit TPovor(QWidget* parent = nullptr);
};

extern TPovor* Povor;
