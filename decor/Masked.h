// The layer mask window.
#pragma once

#include "platform/vcl/Forms.h"

class TMaski : public vcl::TForm {
 public:
  explicit TMaski(QWidget* parent = nullptr);
};

extern TMaski* Maski;
