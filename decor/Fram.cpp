/*
 * Builds a plain form, setting only its name and title.
 */
#include "decor/Fram.h"

TFrama* Frama = nullptr;

TFrama::TFrama(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Frama");
  setWindowTitle("Добавить рамку");
}
