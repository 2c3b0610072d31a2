// The glow window.
#pragma once

#include "platform/vcl/Forms.h"

// A form that adds only a constructor to its base, shared through one global pointer.
class TSVCH : public vcl::TForm {
 public:
  explicit TSVCH(QWidget* parent = nullptr);
};

extern TSVCH* SVCH;
