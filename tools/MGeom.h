// The perspective correction window.
#pragma once

#include "platform/vcl/Forms.h"

class TProGeomo : public vcl::TForm {
 public:
  explicit TProGeomo(QWidget* parent = nullptr);
};

extern TProGeomo* ProGeomo;
