// "Vytvoření rámečku vrstvy-": the preset rectangle frames of "Frames"
// and the shape masks, with a fill picture shown tiled or as it is. Nothing
// opens this window, and its "ANO" does nothing.
#pragma once

#include <QString>

#include "platform/g32/ImgView.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TBorder : public vcl::TForm {
 public:
  explicit TBorder(QWidget* parent = nullptr);
  g32::TImage32* Image1 = nullptr;   // the preset frame or the shape mask
  g32::TImage32* Image2 = nullptr;   // the fill
  QPushButton* Button3 = nullptr;    // "<<"
  QPushButton* Button4 = nullptr;    // ">>"
  QComboBox* ComboBox1 = nullptr;    // the shape
  QCheckBox* CheckBox1 = nullptr;    // "Náplň dlaždice (dlaždice)"
  QCheckBox* CheckBox2 = nullptr;    // "Pro vybrané vrstvy"
  QLineEdit* MyFile = nullptr;       // the fill picture
  QPushButton* Button5 = nullptr;    // chooses the fill picture
  QPushButton* Button1 = nullptr;    // "ANO"
  QPushButton* Button2 = nullptr;    // cancel
  int Preset = 1;                    // 1..8: "Frames/Frame<Preset>.gif"

  void FormActivate();
  void Button3Click();
  void Button4Click();
  void ComboBox1Change();
  // Shows the fill picture, tiled over the selected layer's size or the
  // picture's size when tiling is on.
  void ShowFill();

 private:
  void ShowPreset();
  void ShowPicture(g32::TImage32& image, const QString& dataPath);
};

extern TBorder* Border;
