#include "decor/ClasFrame.h"

TClasa* Clasa = nullptr;

TClasa::TClasa(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Clasa");
  setWindowTitle("Детские рамки");
}
