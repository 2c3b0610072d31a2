// The empty form without controls window.
#pragma once

#include "platform/vcl/Forms.h"

class TGText : public vcl::TForm {
 public:
  explicit TGText(QWidget* parent = nullptr);
};

extern TGText* GText;
