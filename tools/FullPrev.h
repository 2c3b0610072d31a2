// The full-screen preview window.
#pragma once

#include "platform/vcl/Forms.h"

class TFull : public vcl::TForm {
 public:
  explicit TFull(QWidget* parent = nullptr);
};

extern TFull* Full;
