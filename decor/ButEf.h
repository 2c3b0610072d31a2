// The button bevel window.
#pragma once

#include "platform/vcl/Forms.h"

class TEButos : public vcl::TForm {
 public:
  explicit TEButos(QWidget* parent = nullptr);
};

extern TEButos* EButos;
