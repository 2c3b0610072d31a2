#include "tools/Holst_rasm.h"

THolst* Holst = nullptr;

THolst::THolst(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Holst");
  setWindowTitle("Velikost plátna");
}
