/*
 * Holds the global window pointer, null at start, and the form's constructor.
 */
#include "tools/Povorot.h"

TPovor* Povor = nullptr;

TPovor::TPovor(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Povor");
  setWindowTitle("Поворот");
}
