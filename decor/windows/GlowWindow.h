// The glow window: the glow's colour and size. Nothing visible opens it;
// every glow of the program takes its size from SVS.
#pragma once

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QPushButton;
namespace decor {
class TColorSwatch;
}

class TSVCH : public vcl::TForm {
 public:
  explicit TSVCH(QWidget* parent = nullptr);
  decor::TColorSwatch* Panel4 = nullptr;  // the glow colour, white
  QPushButton* Button3 = nullptr;         // chooses Panel4's colour
  g32::TGaugeBar* SVS = nullptr;          // glow size 5..20, 15
  QPushButton* Button1 = nullptr;         // "ANO"
  QPushButton* Button2 = nullptr;         // "Zavřít"
  void Button3Click();
  // Both buttons record the layer's state and add the glow.
  void Button1Click();
};

extern TSVCH* SVCH;
