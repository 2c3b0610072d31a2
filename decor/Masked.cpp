/*
 * Gives the form its object name and Russian title; its global pointer starts null.
 */
#include "decor/Masked.h"

TMaski* Maski = nullptr;

TMaski::TMaski(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Maski");
  setWindowTitle("Выбрать маску");
}
