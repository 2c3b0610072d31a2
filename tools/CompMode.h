// The JPEG quality window.
#pragma once

#include "platform/vcl/Forms.h"

class TCompress : public vcl::TForm {
 public:
  explicit TCompress(QWidget* parent = nullptr);
};

extern TCompress* Compress;
