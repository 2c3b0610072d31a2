// The textures window.
#pragma once

#include "platform/vcl/Forms.h"

// Declares a form with just a constructor, and the global pointer to it.
class TTextur : public vcl::TForm {
 public:
  explicit TTextur(QWidget* parent = nullptr);
};

extern TTextur* Textur;
