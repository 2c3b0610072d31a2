#include "tools/FullPrev.h"

TFull* Full = nullptr;

TFull::TFull(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Full");
  setWindowTitle("Plný");
}
