// The layer mask window: the intensity of a picture of the masks folder
// becomes the selected layer's alpha channel.
#pragma once

#include "decor/windows/MaskWindowParts.h"

class TMaski : public vcl::TForm, public maskdialog::TControls {
 public:
  explicit TMaski(QWidget* parent = nullptr);
  vcl::TFileListBox FLB;  // the gallery's hidden folder lister
  void FormActivate();
  void FormClose();
  // The chosen mask, inverted when Obrat is checked, made the selected
  // layer's alpha; nothing without a chosen mask or a selected layer.
  void AppplyMask();
  void Button3Click();  // "Prohlížení"
  void Button1Click();  // "ANO"
  void Button2Click();  // "Zrušit"
};

extern TMaski* Maski;
