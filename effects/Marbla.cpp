/*
 * Names and titles a form; the constructor does not set the global pointer.
 */
#include "effects/Marbla.h"

TMarb* Marb = nullptr;

TMarb::TMarb(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Marb");
  setWindowTitle("Kapky deště");
}
