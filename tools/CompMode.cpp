#include "tools/CompMode.h"

TCompress* Compress = nullptr;

TCompress::TCompress(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("Compress");
  setWindowTitle(" JPEG kmprese");
}
