// The light frames, white margin window.
#pragma once

#include "platform/vcl/Forms.h"

class TLites : public vcl::TForm {
 public:
  explicit TLites(QWidget* parent = nullptr);
};

extern TLites* Lites;
