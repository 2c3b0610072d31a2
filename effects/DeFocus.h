// The blur window.
#pragma once

#include "platform/vcl/Forms.h"

class TDeFoc : public vcl::TForm {
 public:
  // Without a parent, the form is a top-level widget.
  explicit TDeFoc(QWidget* parent = nullptr);
};

extern TDeFoc* DeFoc;
