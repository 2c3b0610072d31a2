// The JPEG quality window of Save As. Its setting is kept from one save to
// the next.
#pragma once

#include <QString>

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"
#include "tools/windows/ResizeWindow.h"  // TUpDown

class QLabel;
class QLineEdit;
class QPushButton;

class TCompress : public vcl::TForm {
 public:
  explicit TCompress(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  TUpDown* UpDown1 = nullptr;       // the quality used, 1..100
  QLineEdit* ImageWidth = nullptr;  // its edit field
  g32::TGaugeBar* TrackBar1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Uložit"

  // The file "Uložit" writes (set by Save As).
  QString FileName;

  void BitBtn1Click();
  void TrackBar1Change();
  void UpDown1Click();
  void ImageWidthChange();
};

extern TCompress* Compress;
