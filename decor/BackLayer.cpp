/*
 * Only names and titles the form; BackLa starts out null.
 */
#include "decor/BackLayer.h"

TBackLa* BackLa = nullptr;

TBackLa::TBackLa(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("BackLa");
  setWindowTitle("Nastavit vrstvu pozadí-");
}
