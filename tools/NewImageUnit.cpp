#include "tools/NewImageUnit.h"

TNewImageForm* NewImageForm = nullptr;

TNewImageForm::TNewImageForm(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("NewImageForm");
  setWindowTitle("Nový projekt");
}
