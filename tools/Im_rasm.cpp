/*
 * Creates the picture size form with its name and title.
 */
#include "tools/Im_rasm.h"

TRasm* Rasm = nullptr;

TRasm::TRasm(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Rasm");
  setWindowTitle("Velikost");
}
