/*
 * Sets the form's name and title and defines its global pointer as null.
 */
#include "decor/Svech.h"

TSVCH* SVCH = nullptr;

TSVCH::TSVCH(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("SVCH");
  setWindowTitle("Свечение");
}
