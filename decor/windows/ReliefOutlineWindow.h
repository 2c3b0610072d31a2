// "Obrysy reliéfu": raised-to-sunken outline rings drawn into the edge of
// the selected layer (or the picture), optionally after a plain outer
// frame of one colour.
#pragma once

#include "decor/DecorShared.h"
#include "platform/vcl/Forms.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
struct TColorDialogState;
namespace decor {
class TColorSwatch;
}

class TRaiser : public vcl::TForm {
 public:
  explicit TRaiser(QWidget* parent = nullptr);
  ~TRaiser() override;
  QGroupBox* GroupBox1 = nullptr;     // "Možnosti"
  QSpinBox* UpDown1 = nullptr;        // "Tloušťka (v %)", 1..39
  QRadioButton* InBor = nullptr;      // "Vitřní rám"
  QRadioButton* OutBor = nullptr;     // "Vnější rám"
  decor::TColorSwatch* Panel2 = nullptr;  // "Barva rámečku"
  QToolButton* Sb2 = nullptr;
  QSpinBox* Gran = nullptr;           // "Limit (v %)", 0..100
  QPushButton* ButtonYES = nullptr;   // "Prohlížení"
  QPushButton* OK = nullptr;          // "ANO"
  QPushButton* Button2 = nullptr;     // "Zrušit"
  TColorDialogState* BCol = nullptr;

  // The plain outer frame, Round((Gran / 100 + 1) * (main UpDown1 * W) / 100)
  // pixels wide; a layer keeps its location, so it shows smaller.
  void AddBorder();
  void FormActivate();
  void FormClose();
  void RadioClick();
  void Sb2Click();
  void ButtonYESClick();
  void OKIt();
  void Button2Click();

 private:
  decor::TTargetBackup backup_;
};

extern TRaiser* Raiser;
