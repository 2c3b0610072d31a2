// The brightness and contrast window.
#pragma once

#include "platform/vcl/Forms.h"

class TBrid : public vcl::TForm {
 public:
  explicit TBrid(QWidget* parent = nullptr);
};

extern TBrid* Brid;
