// The column backgrounds window.
#pragma once

#include "platform/vcl/Forms.h"

class TOtherBack : public vcl::TForm {
 public:
  explicit TOtherBack(QWidget* parent = nullptr);
};

extern TOtherBack* OtherBack;
