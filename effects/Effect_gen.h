// The sharpen window.
#pragma once

#include "platform/vcl/Forms.h"

class TEffect : public vcl::TForm {
 public:
  // explicit stops a plain QWidget pointer converting silently into a form.
  explicit TEffect(QWidget* parent = nullptr);
};

extern TEffect* Effect;
