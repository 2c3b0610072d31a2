/*
 * Passes the parent to the form base, then sets name and title; the global pointer starts null.
 */
#include "decor/SetaTrans.h"

TSTC* STC = nullptr;

TSTC::TSTC(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("STC");
  setWindowTitle("Прозрачные цвета");
}
