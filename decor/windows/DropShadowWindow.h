// The drop shadow window: previews the shadow on the selected layer,
// adds it with "ANO" (one history step), and puts the layer back on cancel.
#pragma once

#include <memory>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QPushButton;

class TNadSha : public vcl::TForm {
 public:
  explicit TNadSha(QWidget* parent = nullptr);
  g32::TGaugeBar* SDAL = nullptr;  // size and distance 1..25, 8
  g32::TGaugeBar* RSM = nullptr;   // blur 0..100, 15
  QPushButton* Button3 = nullptr;  // "Prohlížení"
  QPushButton* Button1 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // cancel
  // The selected layer's bitmap as it was when the dialog opened; gone
  // once it closes.
  std::unique_ptr<g32::TBitmap32> Backup;
  void FormActivate();
  void FormClose();
  void Button3Click();
  void Button1Click();
  void Button2Click();

 private:
  // The layer's bitmap from the backup, then the shadow of the dialog's settings.
  void RestoreAndShade();
};

extern TNadSha* NadSha;
