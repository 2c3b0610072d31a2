/*
 * Gives a bare form its object name and an empty title.
 */
#include "app/EmptyWindow.h"

TGText* GText = nullptr;

TGText::TGText(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("GText");
  setWindowTitle("");
}
