// The children's frames window.
#pragma once

#include "platform/vcl/Forms.h"

class TClasa : public vcl::TForm {
 public:
  explicit TClasa(QWidget* parent = nullptr);
};

extern TClasa* Clasa;
