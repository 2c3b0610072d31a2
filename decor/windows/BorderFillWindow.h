// The fill settings of the simple border ("Nastavení pozadí"): a solid
// colour, a gradient or a texture. The dialog keeps its choice in its
// controls for the whole run; the border reads them whenever it is built:
//   SK checked: SColor's colour, opaque;
//   GK checked: GradType 0 "Svislé" is TMainForm::GradientDown from GC1 at
//               the top to GC2 at the bottom, 1 "Vodorovné" fills::GradientRight
//               from GC1 at the left to GC2 at the right;
//   TK checked: TextureIt over the border's fill bitmap.
#pragma once

#include "platform/g32/Bitmap32.h"
#include "platform/imagepack/ThumbView.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Forms.h"
#include "app/MainWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace decor {
class TColorSwatch;
}

class TBackg : public vcl::TForm {
 public:
  explicit TBackg(QWidget* parent = nullptr);
  QRadioButton* SK = nullptr;  // "Pevná barva", checked
  decor::TColorSwatch* SColor = nullptr;
  QPushButton* Col = nullptr;
  QRadioButton* GK = nullptr;  // "Sklon"
  QComboBox* GradType = nullptr;  // "Svislé", "Vodorovné"
  decor::TColorSwatch* GC1 = nullptr;  // white
  decor::TColorSwatch* GC2 = nullptr;  // blue
  QPushButton *Col1 = nullptr, *Col2 = nullptr;
  QRadioButton* TK = nullptr;  // "Textura"
  imagepack::TImageEnMView* DAVIS = nullptr;  // the textures, thumbnails of 43
  QComboBox* RTX = nullptr;  // the tile size
  QLineEdit* TeName = nullptr;  // hidden: the chosen texture file, empty until one is chosen
  vcl::TFileListBox FLBD;  // hidden: the file behind each thumbnail of DAVIS
  TColorDialogState CD;    // the dialog's colour dialog
  QPushButton* Button1 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // "Zrušit"

  // Each colour button only while its own fill is chosen.
  void CheckBut();
  void ColClick();
  void Col1Click();
  void Col2Click();
  // "ANO": takes the chosen texture and rebuilds the border preview when
  // the simple border's panel is showing.
  void Button1Click();
  // Tiles the chosen texture over target at the RTX scale: unscaled, or a
  // tile 10 % of target's width, or 15 %, 20 % or 25 % of the picture's
  // width. Without a chosen texture, or when its file is missing or
  // damaged, it tells the user and draws nothing.
  void TextureIt(g32::TBitmap32& target);
  // The texture tiled over target at the size RTX chooses.
  void TileTexture(const g32::TBitmap32& texture, g32::TBitmap32& target);
};

extern TBackg* Backg;
