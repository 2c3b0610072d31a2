// The about box window.
#pragma once

#include "platform/vcl/Forms.h"

class TAboutLVX : public vcl::TForm {
 public:
  explicit TAboutLVX(QWidget* parent = nullptr);
};

extern TAboutLVX* AboutLVX;
