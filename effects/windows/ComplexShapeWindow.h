// The complex-shape layer window: a picture file, the shape that cuts it
// out and, for the fractal, its detail. The main window's complex-shape
// command reads the controls after the window closes; the shape masks are
// loaded into the hidden view Maskos.
#pragma once

#include <functional>

#include <QString>

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace g32 {
class TImgView32;
}

// The picture open dialog: its filter (in the "text|masks|text|masks" form)
// and the file it holds.
struct TOpenPictureDialog {
  QString Filter;
  QString FileName;
  // Shows the dialog; true when the user chose a file.
  bool Execute(QWidget* parent);
  // When set, the dialog is not shown: the hook answers it (tests).
  static std::function<bool(TOpenPictureDialog&)> Hook;
};

class TComboLay : public vcl::TForm {
 public:
  explicit TComboLay(QWidget* parent = nullptr);
  QGroupBox* GroupBox1 = nullptr;  // "Konfigurace vrstvy"
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QLineEdit* Edit1 = nullptr;         // the picture file, read-only
  QToolButton* SpeedButton1 = nullptr;
  TOpenPictureDialog OpenPictureDialog1;
  QComboBox* ComboBox1 = nullptr;     // the shape
  g32::TGaugeBar* Det = nullptr;      // detail of the fractal, 3..30
  g32::TImgView32* Maskos = nullptr;  // hidden: the shape mask
  QPushButton* Button1 = nullptr;     // "ANO"
  QPushButton* Button2 = nullptr;     // "Zrušit"
  void FormActivate();
  void ComboBox1Change();
  void SpeedButton1Click();
};

// The shapes of ComboBox1, in order.
enum TComboShape { csOval, csOvalGradient, csOvalBlur, csOvalSpray, csHeart, csTwoHearts, csFractal };

extern TComboLay* ComboLay;
