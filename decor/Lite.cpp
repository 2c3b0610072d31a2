/*
 * Sets up a bare titled form; the global pointer to it starts null.
 */
#include "decor/Lite.h"

TLites* Lites = nullptr;

TLites::TLites(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Lites");
  setWindowTitle("Световые рамки");
}
