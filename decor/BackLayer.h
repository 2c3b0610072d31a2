// The background layer window.
#pragma once

#include "platform/vcl/Forms.h"

class TBackLa : public vcl::TForm {
 public:
  explicit TBackLa(QWidget* parent = nullptr);
};

extern TBackLa* BackLa;
