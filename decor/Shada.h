// The frame shadow settings window.
#pragma once

#include "platform/vcl/Forms.h"

class TShadow : public vcl::TForm {
 public:
  explicit TShadow(QWidget* parent = nullptr);
};

extern TShadow* Shadow;
