/*
 * Builds a form without controls, just a name and a title; its global pointer starts null.
 */
#include "decor/Shada.h"

TShadow* Shadow = nullptr;

TShadow::TShadow(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Shadow");
  setWindowTitle("Настройки тени");
}
