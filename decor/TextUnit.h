// The text layers window.
#pragma once

#include "platform/vcl/Forms.h"

class TTexter : public vcl::TForm {
 public:
  explicit TTexter(QWidget* parent = nullptr);
};

extern TTexter* Texter;
