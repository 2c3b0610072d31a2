// The waves window.
#pragma once

#include "platform/vcl/Forms.h"

class TWaves : public vcl::TForm {
 public:
  explicit TWaves(QWidget* parent = nullptr);
};

// Starts as null, so a window must be assigned before use.
extern TWaves* Waves;
