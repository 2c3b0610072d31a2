/*
 * The constructor sets name and title but never fills Border.
 */
#include "decor/BorderUnit.h"

TBorder* Border = nullptr;

TBorder::TBorder(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Border");
  setWindowTitle("Vytvoření rámečku vrstvy-");
}
