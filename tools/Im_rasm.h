// The picture size window.
#pragma once

#include "platform/vcl/Forms.h"

class TRasm : public vcl::TForm {
 public:
  explicit TRasm(QWidget* parent = nullptr);
};

extern TRasm* Rasm;
