/*
 * Gives the form its name and title, leaving Backg unset.
 */
#include "decor/Back.h"

TBackg* Backg = nullptr;

TBackg::TBackg(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Backg");
  setWindowTitle("Nastavení pozadí");
}
