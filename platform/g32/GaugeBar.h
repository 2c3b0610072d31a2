// TGaugeBar: a horizontal slider with Min, Max and Position. OnChange runs
// whenever the position changes, also when it is set in code; OnMouseUp
// runs when the user lets go of it (after a drag or a click on the groove),
// and after a change by the wheel or the keys, so that a handler that acts
// "on release" always sees the final position.
#pragma once

#include <functional>

#include <QSlider>

namespace g32 {

class TGaugeBar : public QSlider {
 public:
  explicit TGaugeBar(QWidget* parent = nullptr);
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Position() const { return value(); }
  void SetMin(int v) { setMinimum(v); }
  void SetMax(int v) { setMaximum(v); }
  void SetRange(int lo, int hi) { setRange(lo, hi); }
  void SetPosition(int v) { setValue(v); }
  std::function<void()> OnChange;
  std::function<void()> OnMouseUp;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace g32
