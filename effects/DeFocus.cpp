#include "effects/DeFocus.h"

// Starts null; constructing a form does not set it.
TDeFoc* DeFoc = nullptr;

TDeFoc::TDeFoc(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("DeFoc");
  setWindowTitle("Размытие");
}
