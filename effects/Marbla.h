// The rain drops window.
#pragma once

#include "platform/vcl/Forms.h"

class TMarb : public vcl::TForm {
 public:
  explicit TMarb(QWidget* parent = nullptr);
};

extern TMarb* Marb;
