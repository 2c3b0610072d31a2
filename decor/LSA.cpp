/*
 * Builds a form with just an object name and title.
 */
#include "decor/LSA.h"

TLSHAD* LSHAD = nullptr;

TLSHAD::TLSHAD(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("LSHAD");
  setWindowTitle("Заливка свечения");
}
