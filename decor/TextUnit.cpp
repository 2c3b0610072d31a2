/*
 * Names and titles a plain form; the global pointer to it starts null.
 */
#include "decor/TextUnit.h"

TTexter* Texter = nullptr;

TTexter::TTexter(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Texter");
  setWindowTitle("Přidat text");
}
