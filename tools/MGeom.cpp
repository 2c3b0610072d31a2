/*
 * Names the perspective window and puts the dragging instructions in its title.
 */
#include "tools/MGeom.h"

TProGeomo* ProGeomo = nullptr;

TProGeomo::TProGeomo(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("ProGeomo");
  setWindowTitle("Геометрия: перемещайте углы слоя, удерживая кнопку мыши");
}
