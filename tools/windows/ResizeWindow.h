// The picture size window "Velikost": the new width and height, kept in
// the picture's proportion when "Udržet poměr" is checked, and the
// resampling filter. The resize itself is TMainForm::N37Click.
#pragma once

#include <QSpinBox>

#include "platform/vcl/Forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// An edit field with its arrow control: the field shows the control's
// position, a whole number kept within the control's range; its change
// event runs whenever the position changes, also when it is set in code.
class TUpDown : public QSpinBox {
 public:
  TUpDown(QWidget* parent, int lo, int hi);
  int Position() const { return value(); }
  void SetPosition(int v) { setValue(v); }
  QLineEdit* Edit() const { return lineEdit(); }
};

class TRasm : public vcl::TForm {
 public:
  explicit TRasm(QWidget* parent = nullptr);
  QGroupBox* GroupBox1 = nullptr;  // "Nastavení"
  TUpDown* UpDown1 = nullptr;      // width, 1..2^28
  QLineEdit* Edit1 = nullptr;
  TUpDown* UpDown2 = nullptr;  // height, 1..2^28
  QLineEdit* Edit2 = nullptr;
  QCheckBox* Prop = nullptr;        // "Udržet poměr"
  QComboBox* Resample = nullptr;    // "Nejbližší", "Bilinear", "Křivka"
  TUpDown* UpDown3 = nullptr;       // size in kilobytes, 1..32000 (hidden)
  QLineEdit* Edit3 = nullptr;
  QPushButton* Button1 = nullptr;  // "ANO"
  QPushButton* Button3 = nullptr;  // "Zrušit"

  void FormActivate();
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void Button1Click();
  // Whether the two fields give a picture the program can hold.
  bool SizeAllowed() const;

 private:
  // The kilobyte field from the two size fields.
  void ShowKilobytes();
  // Set while the handlers write the fields themselves, so that one
  // change does not set off the others.
  bool updating_ = false;
};

extern TRasm* Rasm;
// The picture's width divided by its height when the window was last
// opened on a picture; 0 before that (the proportion link then rests).
extern double PictureAspect;
