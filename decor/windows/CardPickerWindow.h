// "Vybrat pozadí": the ready-made backgrounds (greeting-card pictures of
// "/Cards"). The composition tab opens it to let the user choose a card and
// later lays the chosen card over the picture with Button1Click.
#pragma once

#include "platform/imagepack/ThumbView.h"
#include "platform/vcl/Files.h"
#include "platform/vcl/Forms.h"

class QPushButton;
class QRadioButton;

class TAlbum : public vcl::TForm {
 public:
  explicit TAlbum(QWidget* parent = nullptr);
  imagepack::TImageEnMView* ALView = nullptr;  // the cards, thumbnails of 100
  vcl::TFileListBox FLB;
  QRadioButton* STR = nullptr;     // hidden: stretch the card over the picture (checked)
  QRadioButton* CRP = nullptr;     // hidden: the picture becomes the card
  QPushButton* Button2 = nullptr;  // "Použít": only closes
  QPushButton* Button3 = nullptr;  // hidden "Zavřít": only closes
  // The file of the chosen card, or empty when none is chosen.
  QString ChosenCard() const;
  // Lays the chosen card over the background image (no history of its own);
  // nothing without a chosen card, and nothing, after a message naming the
  // file, when the card cannot be read.
  void Button1Click();
};

extern TAlbum* Album;
