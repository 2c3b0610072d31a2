// The full-screen preview window: the flattened picture, fitted and
// centred on black, over the whole screen. Esc or a click closes it.
#pragma once

#include "platform/g32/ImgView.h"
#include "platform/vcl/Forms.h"

class TFull : public vcl::TForm {
 public:
  explicit TFull(QWidget* parent = nullptr);
  g32::TImage32* Image321 = nullptr;
  // Keys reach the window before its picture (virtual key codes).
  void FormKeyDown(int key, g32::TShiftState shift);
  void Image321Click();
  // Closes the window (ends its modal run).
  void Close();

 public:
  void setVisible(bool visible) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

extern TFull* Full;
