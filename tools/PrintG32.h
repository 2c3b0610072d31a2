// The printing window.
#pragma once

#include "platform/vcl/Forms.h"

// The form adds no state; its constructor sets name and title.
class TLVXPrint : public vcl::TForm {
 public:
  explicit TLVXPrint(QWidget* parent = nullptr);
};

extern TLVXPrint* LVXPrint;
