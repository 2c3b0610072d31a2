/*
 * Holds the global window pointer, null at start, and the form's constructor.
 */
#include "tools/PrintG32.h"

TLVXPrint* LVXPrint = nullptr;

TLVXPrint::TLVXPrint(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("LVXPrint");
  setWindowTitle("Tisk");
}
