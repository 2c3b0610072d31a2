// The transparent-colour tool window: a stay-on-top window that shows the
// colour under the pointer while the view waits for the pick (the view's
// cross cursor), and "Zavřít" to give up.
#pragma once

#include "platform/vcl/Forms.h"

class QLabel;
class QPushButton;
namespace decor {
class TColorSwatch;
}

class TSTC : public vcl::TForm {
 public:
  explicit TSTC(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  decor::TColorSwatch* Panel1 = nullptr;  // the colour under the pointer
  QPushButton* Button1 = nullptr;         // "Zavřít"
  void Button1Click();
};

extern TSTC* STC;
