// The GIF colour window of Save As.
#pragma once

#include <QString>

#include "platform/vcl/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TGifType : public vcl::TForm {
 public:
  explicit TGifType(QWidget* parent = nullptr);
  QLabel* Panel1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // "2"
  QRadioButton* RadioButton3 = nullptr;  // "16"
  QRadioButton* RadioButton2 = nullptr;  // "256"
  QRadioButton* RadioButton4 = nullptr;  // "Automaticky"
  QPushButton* Button1 = nullptr;        // "Uložit"

  // The file "Uložit" writes (set by Save As).
  QString FileName;

  void BitBtn1Click();
  void FormActivate();
  void FormClose();
};

extern TGifType* GifType;
