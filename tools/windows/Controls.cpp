/*
 * Small builders for windows laid out at fixed positions: each creates a child of the given
 * parent, sets it up and returns it, while ShowSwatchColor recolours an existing swatch.
 */
#include "tools/windows/Controls.h"

namespace tools {

QLabel* Caption(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  // Outside a layout nothing else fits the label to its text.
  l->adjustSize();
  return l;
}

QSpinBox* SpinField(QWidget* parent, const char* name, int lo, int hi, int value, const QRect& geometry) {
  auto* f = Place<QSpinBox>(parent, name, geometry);
  // The range goes first: a new spin box holds 0 to 99 and would cut a larger starting value.
  f->setRange(lo, hi);
  f->setValue(value);
  return f;
}

QFrame* Swatch(QWidget* parent, const char* name, const QRect& geometry) {
  auto* f = Place<QFrame>(parent, name, geometry);
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Without this the background colour set by ShowSwatchColor would not be painted.
  f->setAutoFillBackground(true);
  return f;
}

g32::TImgView32* PlainView(QWidget* parent, const char* name, const QRect& geometry) {
  auto* v = Place<g32::TImgView32>(parent, name, geometry);
  v->setFrameShape(QFrame::NoFrame);
  v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return v;
}

void ShowSwatchColor(QFrame* swatch, rtl::TColor color) {
  const rtl::TColor rgb = rtl::ColorToRGB(color);
  QPalette p = swatch->palette();
  // Red is in the lowest byte: 0xFF8040 gives red 0x40, green 0x80, blue 0xFF.
  p.setColor(QPalette::Window, QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  swatch->setPalette(p);
}

}  // namespace tools
