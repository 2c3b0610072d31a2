/*
 * Creates a form that carries only its name and title; the shared pointer starts null.
 */
#include "decor/Supa.h"

TSuper* Super = nullptr;

TSuper::TSuper(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Super");
  setWindowTitle("Художественные рамки");
}
