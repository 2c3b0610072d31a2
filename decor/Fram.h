// The tile frames window.
#pragma once

#include "platform/vcl/Forms.h"

class TFrama : public vcl::TForm {
 public:
  explicit TFrama(QWidget* parent = nullptr);
};

extern TFrama* Frama;
