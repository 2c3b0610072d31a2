// The GIF save options window.
#pragma once

#include "platform/vcl/Forms.h"

class TGifType : public vcl::TForm {
 public:
  explicit TGifType(QWidget* parent = nullptr);
};

extern TGifType* GifType;
