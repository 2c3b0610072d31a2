#include "tools/PageStart.h"

TTemplates* Templates = nullptr;

TTemplates::TTemplates(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Templates");
  setWindowTitle("Nový projekt");
}
