/*
 * Gives the form its object name and title, nothing more.
 */
#include "effects/Brosa.h"

TBrowser* Browser = nullptr;

TBrowser::TBrowser(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Browser");
  setWindowTitle("Каталог эффектов");
}
