/*
 * The constructor only names and titles the form; the global pointer starts null.
 */
#include "decor/RaiseUnit.h"

TRaiser* Raiser = nullptr;

TRaiser::TRaiser(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Raiser");
  setWindowTitle("Obrysy reliéfu");
}
