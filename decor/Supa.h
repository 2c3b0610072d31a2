// The artistic frames window.
#pragma once

#include "platform/vcl/Forms.h"

class TSuper : public vcl::TForm {
 public:
  explicit TSuper(QWidget* parent = nullptr);
};

extern TSuper* Super;
