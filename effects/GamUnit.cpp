/*
 * Names and titles a form; the constructor does not set the global pointer.
 */
#include "effects/GamUnit.h"

TGamma* Gamma = nullptr;

TGamma::TGamma(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Gamma");
  setWindowTitle("Vyvážení barev");
}
