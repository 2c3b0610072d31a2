/*
 * Adds two callbacks to the Qt slider: valueChanged feeds OnChange, and the input handlers run
 * OnMouseUp after the base class has settled the value.
 */
#include "platform/g32/GaugeBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace g32 {

TGaugeBar::TGaugeBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setRange(0, 100);
  connect(this, &QSlider::valueChanged, this, [this](int) {
    if (OnChange) OnChange();
  });
}

void TGaugeBar::mousePressEvent(QMouseEvent* e) {
  // A click on the groove moves the handle straight to the pointer.
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
  if (e->button() == Qt::LeftButton && !handle.contains(e->position().toPoint())) {
    // With range 0..100, width 210 and a handle 10 wide, span is 200; a click at x = 105 gives pos
    // 100 and value 50.
    const int span = std::max(1, width() - handle.width());
    const int pos = static_cast<int>(e->position().x()) - handle.width() / 2;
    setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), pos, span, opt.upsideDown));
  }
  QSlider::mousePressEvent(e);
}

void TGaugeBar::mouseReleaseEvent(QMouseEvent* e) {
  QSlider::mouseReleaseEvent(e);
  if (OnMouseUp) OnMouseUp();
}

void TGaugeBar::wheelEvent(QWheelEvent* e) {
  const int before = value();
  QSlider::wheelEvent(e);
  // A wheel turn at the end of the range changes nothing and so stays silent.
  if (value() != before && OnMouseUp) OnMouseUp();
}

void TGaugeBar::keyPressEvent(QKeyEvent* e) {
  const int before = value();
  QSlider::keyPressEvent(e);
  if (value() != before && OnMouseUp) OnMouseUp();
}

}  // namespace g32
