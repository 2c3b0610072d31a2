// The canvas size window.
#pragma once

#include "platform/vcl/Forms.h"

class THolst : public vcl::TForm {
 public:
  explicit THolst(QWidget* parent = nullptr);
};

extern THolst* Holst;
