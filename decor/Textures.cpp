#include "decor/Textures.h"

TTextur* Textur = nullptr;

TTextur::TTextur(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Textur");
  setWindowTitle("Выбор текстуры");
}
