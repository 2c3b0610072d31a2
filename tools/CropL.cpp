/*
 * Gives the layer crop window its name and title; CropLa starts null.
 */
#include "tools/CropL.h"

TCropLa* CropLa = nullptr;

TCropLa::TCropLa(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("CropLa");
  setWindowTitle("Визуальная обрезка слоя");
}
