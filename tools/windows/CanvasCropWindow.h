// The canvas crop tool window "Vystřihnout": a stay-on-top window beside
// the main window while the crop frame is on the picture. "ANO" crops the
// picture to the selected layer's rectangle (TMainForm::Button1Click),
// "Zrušit" removes the frame.
#pragma once

#include "platform/vcl/Forms.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TCropCanvas : public vcl::TForm {
 public:
  explicit TCropCanvas(QWidget* parent = nullptr);
  QComboBox* CropsP = nullptr;  // "Proporce"
  QCheckBox* Obrat = nullptr;   // "Na výšku"
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  void FormActivate();
  void Button1Click();  // "ANO"
  void Button2Click();  // "Zrušit"

};

extern TCropCanvas* CropCanvas;

// Width-to-height proportion of a CropsP entry (1..5), portrait or not;
// 0 for "Volný" (no proportion).
double CropProportion(int index, bool portrait);
