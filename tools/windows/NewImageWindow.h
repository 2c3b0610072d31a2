// The new-image window: a size in points with a proportion that ties the
// height to the width, and a background of one colour, a two-colour slope
// or a texture. No command opens it, and nothing reads what it holds.
#pragma once

#include "platform/rtl/Rtl.h"
#include "platform/vcl/Forms.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TNewImageForm : public vcl::TForm {
 public:
  explicit TNewImageForm(QWidget* parent = nullptr);

  // "Rozměry a proporce"
  QSpinBox* ImgWidth = nullptr;      // "Šířka", 1..2000
  QSpinBox* ImgHeight = nullptr;     // "Výška", 1..2000
  QComboBox* Proportions = nullptr;  // "Proporce"
  // "Nastavení pozadí"
  QRadioButton *OneColor = nullptr, *Slope = nullptr, *Texture = nullptr;
  QFrame* ColorPanel1 = nullptr;  // the one colour
  QPushButton* ColorButton1 = nullptr;
  QFrame *SlopePanel1 = nullptr, *SlopePanel2 = nullptr;  // the slope's two colours
  QPushButton *SlopeButton1 = nullptr, *SlopeButton2 = nullptr;
  QComboBox* SlopeDirection = nullptr;  // "Zprava doleva", "Dolů"
  QPushButton* TextureButton = nullptr;  // the texture dialog
  QPushButton* Button1 = nullptr;        // "ANO"
  QPushButton* Button2 = nullptr;        // "Zrušit"
  rtl::TColor PanelColor(const QFrame* panel) const;
  void SetPanelColor(QFrame* panel, rtl::TColor c);
  QString OpenPictureFolder;  // where its picture open dialog starts

  void FormActivate();
  void ImgWidthChange();
  void ImgHeightChange();
  // The background modes: each enables only its own controls.
  void BackgroundModeClick();
  // A colour button: the colour dialog, starting from the one colour.
  void ColorButtonClick(QFrame* panel);
  void TextureButtonClick();
};

extern TNewImageForm* NewImageForm;
