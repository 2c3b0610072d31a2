#include "data/Shapes.h"

#include <cmath>

namespace datagen {

QPainterPath HeartPath(QPointF centre, double width) {
  // The classic heart curve: x = 16 sin^3 t, y = 13 cos t - 5 cos 2t -
  // 2 cos 3t - cos 4t, 32 units wide, from y = -17 (the tip) to about 12.
  const double k = width / 32.0;
  const double midY = (12.0 - 17.0) / 2.0;
  QPainterPath path;
  constexpr int kSteps = 720;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = 2.0 * M_PI * i / kSteps;
    const double s = std::sin(t);
    const double x = 16.0 * s * s * s;
    const double y = 13.0 * std::cos(t) - 5.0 * std::cos(2 * t) - 2.0 * std::cos(3 * t) - std::cos(4 * t);
    const QPointF p(centre.x() + x * k, centre.y() - (y - midY) * k);
    if (i == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

QPolygonF StarPolygon(QPointF centre, double outer, double inner, int points) {
  QPolygonF poly;
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = -M_PI / 2 + M_PI * i / points;
    const double r = (i % 2) ? inner : outer;
    poly << QPointF(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
  }
  return poly;
}

Field SoftOval(int w, int h, float inner, float outer) {
  return MakeField(w, h, [=](int x, int y) { return 1.f - SmoothStep(inner, outer, EllipticRadius(x, y, w, h)); });
}

Field Spray(const Field& ramp, uint64_t seed, int dot) {
  Field f(ramp.w, ramp.h);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < ramp.h; ++y)
    for (int x = 0; x < ramp.w; ++x) {
      const float r = ramp.At(x, y);
      // The dots sit on a jittered grid, so they do not line up in rows.
      const int cx = (x + static_cast<int>(Hash01(seed + 1, x / 16, y / dot) * dot)) / dot;
      const int cy = y / dot;
      const float h = Hash01(seed, cx, cy);
      f.At(x, y) = (r >= 1.f || h < r * r) && r > 0.f ? 1.f : 0.f;
    }
  return f;
}

void Negate(Field& f) {
  for (float& v : f.v) v = 1.f - v;
}

}  // namespace datagen
