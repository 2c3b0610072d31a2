// The drop shadow window.
#pragma once

#include "platform/vcl/Forms.h"

class TNadSha : public vcl::TForm {
 public:
  explicit TNadSha(QWidget* parent = nullptr);
};

extern TNadSha* NadSha;
