// The spray window.
#pragma once

#include "platform/vcl/Forms.h"

class TSprayWin : public vcl::TForm {
 public:
  explicit TSprayWin(QWidget* parent = nullptr);
};

// Starts null; the constructor leaves it unset, so its creator must.
extern TSprayWin* SprayWin;
