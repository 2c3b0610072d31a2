/*
 * Defines the window pointer, null at start, and a titled form.
 */
#include "effects/SprayUnit.h"

TSprayWin* SprayWin = nullptr;

TSprayWin::TSprayWin(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("SprayWin");
  setWindowTitle("Распыление");
}
