// The album backgrounds window.
#pragma once

#include "platform/vcl/Forms.h"

class TAlbum2 : public vcl::TForm {
 public:
  explicit TAlbum2(QWidget* parent = nullptr);
};

extern TAlbum2* Album2;
