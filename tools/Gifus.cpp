/*
 * Gives the GIF options window its name and title; GifType starts null.
 */
#include "tools/Gifus.h"

TGifType* GifType = nullptr;

TGifType::TGifType(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("GifType");
  setWindowTitle("Uložit jako GIF obrázek");
}
