/*
 * Names and titles a form; the constructor does not set the global pointer.
 */
#include "effects/Fractal.h"

TComboLay* ComboLay = nullptr;

TComboLay::TComboLay(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("ComboLay");
  setWindowTitle("Vrstva složitých tvarů");
}
