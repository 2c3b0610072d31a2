// The layer rotation window: turns the selected picture layer by a whole
// angle from -180 to 180 degrees, with a preview on the layer itself.
#pragma once

#include "platform/g32/Bitmap32.h"
#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPovor : public vcl::TForm {
 public:
  explicit TPovor(QWidget* parent = nullptr);
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  g32::TGaugeBar* Angle = nullptr;  // -180..180
  QLineEdit* Edit1 = nullptr;        // the angle the rotation reads
  QCheckBox* Inter = nullptr;        // linear sampling, else nearest pixel
  QPushButton* Button4 = nullptr;    // "ANO"
  QPushButton* Button3 = nullptr;    // "Náhled"
  QPushButton* Button2 = nullptr;    // "Zrušit"
  QPushButton* Button1 = nullptr;    // hidden: the rotation routine itself

  void FormActivate();
  void Edit1Change();
  void AngleChange();
  void AngleMouseUp() {}
  void Button1Click();  // the rotation routine
  void Button3Click();  // "Náhled"
  void Button4Click();  // "ANO"
  void Button2Click();  // "Zrušit"
  void FormClose();

 private:
  // The selected layer gets its bitmap and location as they were.
  void PutBack();
  // The backup is taken once per opening (not again when the focus comes
  // back from the range message), so "Zrušit" always returns to the layer
  // as it was when the window opened.
  bool prepared_ = false;
};

extern TPovor* Povor;

// The layer as it was when the window opened.
extern g32::TBitmap32 RotationBackup;
extern g32::TFloatRect RotationLocation;
// The size of the bitmap last turned.
extern int RotatedWidth, RotatedHeight;
