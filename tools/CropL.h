// The layer crop window.
#pragma once

#include "platform/vcl/Forms.h"

class TCropLa : public vcl::TForm {
 public:
  explicit TCropLa(QWidget* parent = nullptr);
};

extern TCropLa* CropLa;
