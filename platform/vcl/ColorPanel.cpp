/*
 * Fills the inside of a sunken frame with the stored colour, repainting when it changes.
 */
#include "platform/vcl/ColorPanel.h"

#include <QPainter>

namespace vcl {

TColorPanel::TColorPanel(QWidget* parent, rtl::TColor color) : QFrame(parent), color_(color) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setMinimumSize(24, 18);
}

void TColorPanel::SetColor(rtl::TColor c) {
  color_ = c;
  update();
}

void TColorPanel::paintEvent(QPaintEvent* e) {
  {
    // This block ends the painter before QFrame paints on the same widget.
    QPainter p(this);
    const rtl::TColor rgb = rtl::ColorToRGB(color_);
    p.fillRect(contentsRect(), QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  }
  QFrame::paintEvent(e);
}

}  // namespace vcl
