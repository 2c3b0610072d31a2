// The posterize window.
#pragma once

#include "platform/vcl/Forms.h"

class TPosta : public vcl::TForm {
 public:
  explicit TPosta(QWidget* parent = nullptr);
};

// Starts null; constructing a TPosta does not assign it.
extern TPosta* Posta;
