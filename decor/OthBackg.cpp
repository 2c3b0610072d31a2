/*
 * Names and titles an otherwise empty form, whose global pointer starts null.
 */
#include "decor/OthBackg.h"

TOtherBack* OtherBack = nullptr;

TOtherBack::TOtherBack(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("OtherBack");
  setWindowTitle("Nastavení pozadí");
}
