/*
 * Holds the global form pointer, null at start, and a constructor that sets name and title.
 */
#include "decor/SimBordr.h"

TSbor* Sbor = nullptr;

TSbor::TSbor(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Sbor");
  setWindowTitle("Добавить рамку");
}
