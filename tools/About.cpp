/*
 * Gives the about box its name and title; AboutLVX starts null.
 */
#include "tools/About.h"

TAboutLVX* AboutLVX = nullptr;

TAboutLVX::TAboutLVX(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("AboutLVX");
  setWindowTitle("O programu");
}
