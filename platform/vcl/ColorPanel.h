// A colour swatch: a sunken panel that shows one colour (a TColor,
// 0x00BBGGRR). Windows keep colour settings in such panels and read them
// back when they work.
#pragma once

#include <QFrame>

#include "platform/rtl/Rtl.h"

namespace vcl {

class TColorPanel : public QFrame {
 public:
  explicit TColorPanel(QWidget* parent = nullptr, rtl::TColor color = rtl::clWhite);
  rtl::TColor Color() const { return color_; }
  void SetColor(rtl::TColor c);
  // The colour as an opaque 0xAARRGGBB pixel.
  uint32_t Color32() const { return rtl::Color32(color_); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  rtl::TColor color_;
};

}  // namespace vcl
