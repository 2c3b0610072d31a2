/*
 * Names and titles the window; the constructor leaves Album null.
 */
#include "decor/ALBS.h"

TAlbum* Album = nullptr;

TAlbum::TAlbum(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Album");
  setWindowTitle("Vybrat pozadí");
}
