// The album catalogue: album pictures of "/Albums" laid over the whole
// picture, the fourth and later ones as one page and its mirror image.
// Nothing opens this window.
#pragma once

#include "platform/imagepack/ThumbView.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Forms.h"

class QCheckBox;
class QPushButton;

class TAlbum2 : public vcl::TForm {
 public:
  explicit TAlbum2(QWidget* parent = nullptr);
  imagepack::TImageEnMView* View = nullptr;
  vcl::TFileListBox FLB;
  QCheckBox* SetProp = nullptr;    // fit the canvas proportions to the album's
  QPushButton* Button1 = nullptr;  // "Vybrat"
  QPushButton* Button2 = nullptr;  // close
  void Button1Click();
};

extern TAlbum2* Album2;
