/*
 * Defines the window pointer, null at start, and a titled form.
 */
#include "effects/WaveUnit.h"

TWaves* Waves = nullptr;

TWaves::TWaves(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Waves");
  setWindowTitle("Efekt vlny");
}
