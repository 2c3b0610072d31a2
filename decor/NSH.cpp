/*
 * Constructs a form with only a name and title, reached through a global pointer that starts null.
 */
#include "decor/NSH.h"

TNadSha* NadSha = nullptr;

TNadSha::TNadSha(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("NadSha");
  setWindowTitle("Добавление тени");
}
