// The new project window.
#pragma once

#include "platform/vcl/Forms.h"

class TTemplates : public vcl::TForm {
 public:
  explicit TTemplates(QWidget* parent = nullptr);
};

extern TTemplates* Templates;
