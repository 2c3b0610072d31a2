// Controls of the "Efekty" tab that the main window declares.
#pragma once

#include <QFrame>

#include "platform/rtl/Rtl.h"

// A framed panel filled with one colour value (the manual tint's swatch).
class TColorPanel : public QFrame {
 public:
  explicit TColorPanel(QWidget* parent, rtl::TColor color = rtl::clWhite);
  rtl::TColor Color() const { return color_; }
  void SetColor(rtl::TColor c);

 private:
  rtl::TColor color_;
};
