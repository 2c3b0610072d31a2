// The new-image dialog window.
#pragma once

#include "platform/vcl/Forms.h"

class TNewImageForm : public vcl::TForm {
 public:
  explicit TNewImageForm(QWidget* parent = nullptr);
};

extern TNewImageForm* NewImageForm;
