// The glow fill window: a copy of the mask window with the glow's fill
// (one colour or a gradient). Nothing opens it; every glow reads its fill
// choice SK / GK with GradType, GC1 and GC2.
#pragma once

#include "decor/windows/MaskWindowParts.h"

class QComboBox;
class QRadioButton;
namespace decor {
class TColorSwatch;
}

class TLSHAD : public vcl::TForm, public maskdialog::TControls {
 public:
  explicit TLSHAD(QWidget* parent = nullptr);
  vcl::TFileListBox FLB;
  QRadioButton* SK = nullptr;             // "Monotónní", checked
  QRadioButton* GK = nullptr;             // gradient
  QComboBox* GradType = nullptr;          // 0 left to right, 1 "Dolů"
  decor::TColorSwatch* GC1 = nullptr;     // first gradient colour
  decor::TColorSwatch* GC2 = nullptr;     // second gradient colour
  decor::TColorSwatch* SColor = nullptr;  // the colour of this dialog's own glow
  QPushButton *Col = nullptr, *Col1 = nullptr, *Col2 = nullptr;
  void FormActivate();
  void ColClick();
  void Col1Click();
  void Col2Click();
  // The layer from PreviewBackup, the chosen mask as its alpha, then a glow
  // of k = 0.05 filled by SColor or the gradient, and the mask once more as
  // the alpha of the grown bitmap.
  void AppplyMask();
  void Button3Click();
  void Button1Click();
  void Button2Click();
};

extern TLSHAD* LSHAD;
