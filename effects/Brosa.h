// The effects catalogue window.
#pragma once

#include "platform/vcl/Forms.h"

class TBrowser : public vcl::TForm {
 public:
  explicit TBrowser(QWidget* parent = nullptr);
};

extern TBrowser* Browser;
