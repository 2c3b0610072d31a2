// Shapes shared by the mask folders: outlines for QPainter and soft fields.
#pragma once

#include <cstdint>

#include <QPainterPath>
#include <QPolygonF>

#include "data/Raster.h"

namespace datagen {

// A heart standing upright, its widest extent `width` (the height is about
// 0.9 of it), centred on `centre`.
QPainterPath HeartPath(QPointF centre, double width);
// A star of `points` tips on the circle of radius `outer`, the notches on
// radius `inner`, the first tip straight up.
QPolygonF StarPolygon(QPointF centre, double outer, double inner, int points);

// The elliptic radius of a pixel: 0 at the centre of a w x h picture, 1 on
// the midpoints of its edges.
inline float EllipticRadius(int x, int y, int w, int h) {
  const float u = ((x + 0.5f) / w - 0.5f) * 2.f, v = ((y + 0.5f) / h - 0.5f) * 2.f;
  return std::sqrt(u * u + v * v);
}
// 1 inside the elliptic radius `inner`, falling smoothly to 0 at `outer`.
Field SoftOval(int w, int h, float inner, float outer);

// Turns a soft ramp into spray: dots of about `dot` pixels, each on where a
// seeded hash lies below the ramp, so that the dots thin out as the ramp
// falls. Where the ramp is 1 everything is on, where it is 0 nothing.
Field Spray(const Field& ramp, uint64_t seed, int dot);

// 1 - v for every value: the same shape, black on white.
void Negate(Field& f);

}  // namespace datagen
