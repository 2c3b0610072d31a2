// The shadow settings of the artistic frames: whether a shadow is added,
// its distance and blur and the background colour around it.
#pragma once

#include "platform/vcl/Forms.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QToolButton;
struct TColorDialogState;
namespace decor {
class TColorSwatch;
}

class TShadow : public vcl::TForm {
 public:
  explicit TShadow(QWidget* parent = nullptr);
  ~TShadow() override;
  QCheckBox* CheckBox2 = nullptr;    // use the shadow
  QSpinBox* Shada = nullptr;         // distance, 1..35 (with its edit Edit1)
  QSpinBox* Rasm = nullptr;          // blur, 1..35 (with its edit Edit3)
  decor::TColorSwatch* Panel3 = nullptr;  // the background colour
  QToolButton* SpeedButton4 = nullptr;
  QPushButton* Button4 = nullptr;    // "ANO"
  TColorDialogState* Colas = nullptr;

  void CheckBox2Click();
  void SpeedButton4Click();
  void Button4Click();
};

extern TShadow* Shadow;
