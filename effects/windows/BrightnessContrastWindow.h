// "Jas / kontrast": brightness and contrast of the target with a live
// preview, rebuilt from the dialog's own copy whenever a slider is released.
#pragma once

#include "platform/g32/Bitmap32.h"
#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QLabel;
class QPushButton;

class TBrid : public vcl::TForm {
 public:
  explicit TBrid(QWidget* parent = nullptr);
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  g32::TGaugeBar* GaugeBar1 = nullptr;  // "Jas", -200..200
  g32::TGaugeBar* GaugeBar2 = nullptr;  // "Kontrast", -200..200
  QPushButton* Button3 = nullptr;       // "Reset"
  QPushButton* Button1 = nullptr;       // "ANO"
  QPushButton* Button2 = nullptr;       // "Zrušit"
  // The target as it was when the dialog became active; freed on close.
  g32::TBitmap32 BrightnessBackup;
  void FormActivate();
  void GaugeBar1MouseUp();
  void GaugeBar2MouseUp();
  void Button3Click();
  void Button1Click();
  void FormClose();
};

extern TBrid* Brid;
