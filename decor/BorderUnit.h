// The layer frame dialog window.
#pragma once

#include "platform/vcl/Forms.h"

class TBorder : public vcl::TForm {
 public:
  explicit TBorder(QWidget* parent = nullptr);
};

extern TBorder* Border;
