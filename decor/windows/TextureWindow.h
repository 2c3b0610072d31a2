// The texture dialog: a texture of "Textures" tiled over the picture at a
// chosen tile size. Its only openers are never shown.
#pragma once

#include "platform/imagepack/ThumbView.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Forms.h"

class QComboBox;
class QPushButton;

class TTextur : public vcl::TForm {
 public:
  explicit TTextur(QWidget* parent = nullptr);
  imagepack::TImageEnMView* View = nullptr;  // the textures, thumbnails of 50
  vcl::TFileListBox FLB;
  QComboBox* RTX = nullptr;  // unchanged, 10 %, 15 %, 20 %, 25 % of the picture's width
  QPushButton* Button1 = nullptr;  // "ANO"
  QPushButton* Button2 = nullptr;  // cancel
  // The chosen texture file (the first when none is chosen); empty when the
  // folder has none.
  QString ChosenFile();
  // One "holst" step of the background image, then the texture tiled over it.
  void Button1Click();
};

extern TTextur* Textur;
