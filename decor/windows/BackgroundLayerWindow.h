// "Nastavit vrstvu pozadí-": a new background layer of a chosen size filled
// with a colour, a gradient or a tiled texture. Nothing shows this window;
// its gradient and tiling routines serve other code too.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/g32/Bitmap32.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"
#include "platform/vcl/Forms.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
namespace decor {
class TColorSwatch;
}

// A preview that repeats its picture over its whole area.
class TProImage : public QWidget {
 public:
  explicit TProImage(QWidget* parent = nullptr) : QWidget(parent) {}
  g32::TBitmap32 Picture;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class TBackLa : public vcl::TForm {
 public:
  explicit TBackLa(QWidget* parent = nullptr);
  QSpinBox* UpDown1 = nullptr;  // "Šířka" 1..10000, 300
  QSpinBox* UpDown2 = nullptr;  // "Výška" 1..10000, 200
  QRadioButton* RadioButton1 = nullptr;  // "Monotónní"
  decor::TColorSwatch* Panel5 = nullptr;
  QRadioButton* RadioButton2 = nullptr;  // "Skloněný "
  decor::TColorSwatch* Panel6 = nullptr;
  decor::TColorSwatch* Panel7 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // "Zprava doleva", "Dolů"
  QRadioButton* RadioButton3 = nullptr;  // "Textura"
  QLineEdit* Edit3 = nullptr;  // the texture file
  QPushButton *Button4 = nullptr, *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr;  // colours, texture
  TProImage* ProImage1 = nullptr;
  QPushButton* Button3 = nullptr;  // "Náhled"
  QPushButton* Button1 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // cancel

  // The horizontal gradient, c1 at the left (the values of fills::GradientRight).
  static void Gradient(rtl::TColor c1, rtl::TColor c2, vcl::TBitmap& target);
  // The file tiled unscaled over target when it exists.
  static void TilePic(const QString& fileName, g32::TBitmap32& target);

  void FormActivate();
  // Each fill's controls only while its button is chosen.
  void RadioClick();
  // target becomes the chosen fill at the chosen size.
  void MakeFill(g32::TBitmap32& target);
  void Button3Click();
  void Button1Click();
};

extern TBackLa* BackLa;
