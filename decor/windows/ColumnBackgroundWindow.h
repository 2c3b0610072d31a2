// "Nastavení pozadí" of the column backgrounds: a strip of "\Columns\"
// repeated down a preview. Nothing opens this window.
#pragma once

#include "platform/g32/ImgView.h"
#include "platform/vcl/Forms.h"

class QComboBox;
class QPushButton;

class TOtherBack : public vcl::TForm {
 public:
  explicit TOtherBack(QWidget* parent = nullptr);
  g32::TImage32* EIX = nullptr;  // the preview
  QComboBox* CNB = nullptr;      // "1" to "9"
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  // Loads "\Columns\<index>.gif"; a picture wider than high is stretched
  // into a strip of the preview's width and repeated down the preview.
  void CNBChange();
};

extern TOtherBack* OtherBack;
