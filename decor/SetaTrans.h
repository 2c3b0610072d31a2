// The transparent-colour tool window window.
#pragma once

#include "platform/vcl/Forms.h"

class TSTC : public vcl::TForm {
 public:
  explicit TSTC(QWidget* parent = nullptr);
};

extern TSTC* STC;
