// The about box.
#pragma once

#include "platform/vcl/Forms.h"

class QLabel;
class QPushButton;

class TAboutLVX : public vcl::TForm {
 public:
  explicit TAboutLVX(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;  // the maker's name, a link
  QPushButton* Button1 = nullptr;
  void Label1Click();
};

extern TAboutLVX* AboutLVX;

// The program's version as the about box shows it.
QString ProgramVersion();
