// The ornament border window.
#pragma once

#include "platform/vcl/Forms.h"

class TSbor : public vcl::TForm {
 public:
  explicit TSbor(QWidget* parent = nullptr);
};

extern TSbor* Sbor;
