// The canvas crop tool window.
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
};

extern TCropCanvas* CropCanvas;

// Width-to-height proportion of a CropsP entry (1..5), portrait or not.
double CropProportion(int index, bool portrait);
