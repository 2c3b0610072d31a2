// The glow fill settings window.
#pragma once

#include "platform/vcl/Forms.h"

class TLSHAD : public vcl::TForm {
 public:
  explicit TLSHAD(QWidget* parent = nullptr);
};

extern TLSHAD* LSHAD;
