/*
 * Names and titles a form; the constructor does not set the global pointer.
 */
#include "effects/PostUnit.h"

TPosta* Posta = nullptr;

TPosta::TPosta(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Posta");
  setWindowTitle("Постеризация");
}
