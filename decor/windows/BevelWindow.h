// The button bevel: ButtonEffect draws raised rings into the edge of the
// whole picture from the decoration tab's settings (PDM, Glub, RCNT). Its
// dialog, opened only by a hidden menu item, previews on the picture and
// puts the picture back on "Zrušit".
#pragma once

#include "platform/g32/Bitmap32.h"
#include "platform/vcl/Forms.h"

class QPushButton;

class TEButos : public vcl::TForm {
 public:
  explicit TEButos(QWidget* parent = nullptr);
  QPushButton* Button3 = nullptr;  // "Prohlížení"
  QPushButton* Button1 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // "Zrušit"

  // The bevel on the background image.
  void ButtonEffect();
  void FormActivate();
  void FormClose();
  void Button3Click();
  void Button1Click();
  void Button2Click();

 private:
  g32::TBitmap32 copy_;  // the picture as it was when the dialog opened
};

extern TEButos* EButos;
