/*
 * Sets the object name and title; Album2 is not assigned here.
 */
#include "decor/ALBS2.h"

TAlbum2* Album2 = nullptr;

TAlbum2::TAlbum2(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Album2");
  setWindowTitle("Каталог альбомов");
}
