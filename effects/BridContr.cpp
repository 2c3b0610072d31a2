/*
 * Sets up a form with just an object name and title.
 */
#include "effects/BridContr.h"

TBrid* Brid = nullptr;

TBrid::TBrid(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Brid");
  setWindowTitle("Jas / kontrast");
}
