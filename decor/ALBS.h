// The ready-made backgrounds window.
#pragma once

#include "platform/vcl/Forms.h"

class TAlbum : public vcl::TForm {
 public:
  explicit TAlbum(QWidget* parent = nullptr);
};

extern TAlbum* Album;
