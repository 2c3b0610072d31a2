#include "data/SampleScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "data/Raster.h"

namespace datagen {
namespace {

// The scene lives in world units: 4/3 wide, 1 high, y growing downwards.
constexpr double kWorldW = 4.0 / 3.0;
// The height where the sky gradient ends and near which the mountain haze is thickest. No edge is
// drawn here; the visible skyline comes from the ridge functions.
constexpr float kHorizon = 0.58f;
// Read only by Sky, for the disc, the glow and the gap in the clouds. The light on the trees, the
// balloons and the face is set by their own numbers, so moving the sun means changing those too.
const QPointF kSun(1.08, 0.17);

inline QPointF P(double u, double v) { return QPointF(u, v); }
inline QColor C(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

// A curve from a to b bent towards the control point.
QPainterPath Curve(QPointF a, QPointF control, QPointF b) {
  QPainterPath path;
  path.moveTo(a);
  path.quadTo(control, b);
  return path;
}

// Draws the outline of a path with a round-ended pen; the painter is left
// without pen or brush.
void Stroke(QPainter& p, const QPainterPath& path, QColor colour, double width) {
  QPen pen(colour);
  // The width is in world units and scales with the painter's transform: 0.005 is 5 pixels when a
  // view of height 1 is drawn 1000 pixels high.
  pen.setWidthF(width);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
}

// The land as functions of world position. Nothing changes after construction, so many threads can
// read one Scene. The fixed second coordinates in the outline functions pick separate rows of the
// same noise, which keeps the ridges from following one another.
struct Scene {
  Noise clouds{0x5c01}, land{0x5c02}, grass{0x5c03};

  // ---- Outlines of the land, in world units ----
  float MountainRidge(float u) const {
    const float n = land.Fbm(u * 3.f, 5.5f, 6, 0.5f);
    // One minus the absolute value peaks sharply where the noise crosses zero, which makes the
    // crests. Cubing narrows them: a value of 1 lifts the ridge by 0.16, a value of 0.5 by only
    // 0.02. Smaller v is higher up.
    const float peaks = 1.f - std::fabs(land.Fbm(u * 1.3f, 2.2f, 2));
    return 0.54f - 0.03f * (0.5f + 0.5f * n) - 0.16f * peaks * peaks * peaks;
  }
  float HillRidge(float u) const { return 0.585f - 0.045f * (0.5f + 0.5f * land.Fbm(u * 1.4f + 3.f, 9.1f, 4)); }
  float MeadowEdge(float u) const { return 0.71f + 0.012f * land.Fbm(u * 3.f, 4.4f, 3); }
  // The path: its middle line and half width at a depth v.
  float PathCentre(float v) const {
    const float t = (v - 0.6f) / 0.4f;  // 0 at the barn, 1 at the bottom edge
    // At v = 0.6 the middle is at 1.02, next to the barn door centred on 1.015, so the barn and
    // this start have to move together.
    return 1.02f - 0.2f * t + 0.06f * std::sin(t * 5.f);
  }
  // Clamping at 0 matters because a negative base with the exponent 1.4 would give NaN. The half
  // width grows from 0.004 at v = 0.6 to 0.104 at the bottom edge.
  float PathHalfWidth(float v) const { return 0.004f + 0.1f * std::pow(std::max(0.f, (v - 0.6f) / 0.4f), 1.4f); }

  // ---- Per-pixel background ----
  Rgb Sky(float u, float v, float pix) const {
    const float t = Clamp01(v / kHorizon);
    Rgb c = t < 0.55f ? MixRgb(Rgb8(36, 88, 168), Rgb8(92, 148, 214), t / 0.55f)
                      : MixRgb(Rgb8(92, 148, 214), Rgb8(198, 218, 236), (t - 0.55f) / 0.45f);
    // Clouds: flattened fractal noise, bright tops and grey-blue bellies.
    const float n = clouds.Fbm(u * 2.6f, v * 6.5f, 6, 0.52f);
    const float d = std::hypot(u - float(kSun.x()), v - float(kSun.y()));
    // Three factors multiply: where the noise is high enough, a fade-out between v = 0.3 and 0.5,
    // and a clearing around the sun that starts to fill at a distance of 0.06.
    const float cover = SmoothStep(0.05f, 0.55f, n) * (1.f - SmoothStep(0.3f, 0.5f, v)) * SmoothStep(0.06f, 0.2f, d);
    const float belly = SmoothStep(0.f, 0.6f, clouds.Fbm(u * 2.6f, v * 6.5f + 0.25f, 4) - n + 0.3f);
    const Rgb cloud = MixRgb(Rgb8(250, 250, 252), Rgb8(165, 176, 198), 0.6f * belly);
    c = MixRgb(c, cloud, 0.92f * cover);
    // The sun, its glow and the haze around it.
    c = c + Rgb8(255, 236, 190) * (0.7f * std::exp(-d * d / 0.005f) + 0.25f * std::exp(-d / 0.22f));
    // pix is the height of one pixel in world units, so the rim blends over two pixels at whatever
    // scale the view has.
    const float disc = 1.f - SmoothStep(0.036f - pix, 0.036f + pix, d);
    return MixRgb(c, Rgb8(255, 252, 240), disc);
  }

  // The outlines at one column of the picture.
  struct Column {
    // These values depend on u alone. Keeping them for a whole column saves running the outline
    // noise again for each pixel below.
    float mountains, mountainSlope, hills, hillSlope, meadow;
  };
  Column At(float u) const {
    // The slopes are plain differences, not divided by the step. The factors 14, 8 and 6 in
    // Mountains and Hills are matched to these steps and have to change with them.
    return {MountainRidge(u), MountainRidge(u - 0.003f) - MountainRidge(u + 0.003f), HillRidge(u),
            HillRidge(u - 0.004f) - HillRidge(u + 0.004f), MeadowEdge(u)};
  }

  Rgb Mountains(float u, float v, float slope) const {
    const float rock = 0.5f + 0.5f * land.Fbm(u * 14.f, v * 9.f, 5);
    Rgb c = MixRgb(Rgb8(96, 112, 146), Rgb8(140, 154, 184), rock);
    // Sunlit slopes face right.
    c = c * Clamp01(0.9f + 14.f * slope) * 1.1f;
    // Snow above the snow line, in streaks down the gullies.
    const float gully = land.Fbm(u * 40.f, v * 6.f, 3);
    // The gully noise varies quickly across and slowly downwards, so the snow line jumps between
    // roughly 0.395 and 0.465 and leaves upright streaks.
    const float snowLine = 0.43f + 0.035f * gully;
    // The edges are passed in falling order, which turns SmoothStep round: 1 above the snow line,
    // 0 below it.
    c = MixRgb(c, Rgb8(238, 242, 250) * Clamp01(0.85f + 8.f * slope), SmoothStep(snowLine, snowLine - 0.008f, v));
    // Haze towards the horizon.
    return MixRgb(c, Rgb8(190, 208, 228), SmoothStep(0.45f, kHorizon + 0.02f, v) * 0.6f);
  }

  Rgb Hills(float u, float v, float ridge, float slope) const {
    // 0 at the ridge and 1 from 0.14 below it, so the grass darkens down the hill wherever the
    // ridge happens to lie.
    const float depth = Clamp01((v - ridge) / 0.14f);
    // Sunlit from the right: lighter slopes to the right of each bump.
    Rgb c = MixRgb(Rgb8(120, 168, 80), Rgb8(74, 124, 52), depth);
    c = c * (1.f + 6.f * slope);
    // Woods: dark clumps of tree tops.
    const float crowns = land.Turbulence(u * 70.f, v * 110.f, 3);
    // The crowns count twice: here they fray the outline of the woods, and below they shade the
    // tree tops. The second factor of trees thins the woods out before the meadow begins near
    // 0.71.
    const float wood = land.Fbm(u * 5.f, v * 12.f, 3) + 0.25f * crowns;
    const float trees = SmoothStep(0.3f, 0.36f, wood) * (1.f - SmoothStep(0.64f, 0.69f, v));
    c = MixRgb(c, MixRgb(Rgb8(26, 58, 30), Rgb8(70, 112, 50), crowns), trees);
    return c;
  }

  Rgb Meadow(float u, float v) const {
    const float depth = Clamp01((v - 0.7f) / 0.3f);
    Rgb c = MixRgb(Rgb8(112, 162, 62), Rgb8(62, 112, 36), depth);
    // Blades too small to draw one by one: streaks that stand upright.
    const float blades = grass.Fbm(u * (160.f + 200.f * (1.f - depth)), v * 22.f, 3);
    c = c * (0.85f + 0.3f * (0.5f + 0.5f * blades));
    return c;
  }

  Rgb Path(float u, float v, Rgb ground, float pix) const {
    const float half = PathHalfWidth(v);
    const float d = std::fabs(u - PathCentre(v));
    const float on = 1.f - SmoothStep(half - pix, half + pix, d);
    // Leaves before the sand noise is computed, as most of a row usually lies off the path.
    if (on <= 0.f) return ground;
    const float sand = 0.5f + 0.5f * grass.Fbm(u * 90.f, v * 120.f, 4);
    Rgb c = MixRgb(Rgb8(176, 150, 108), Rgb8(206, 184, 142), sand);
    // The wheel ruts: two darker lines along the path.
    const float rut = std::fabs(d / std::max(half, 1e-4f) - 0.45f);
    c = c * (1.f - 0.18f * (1.f - SmoothStep(0.f, 0.15f, rut)));
    return MixRgb(ground, c, on);
  }

  // Each layer is worked out only where it shows.
  Rgb Background(float u, float v, float pix, const Column& col) const {
    // Each weight is 0 above its outline and 1 below, with a blend about two pixels wide, or four
    // at the meadow. A layer is skipped once the next one covers it fully; c may then still be
    // black, which does no harm because the next mix has weight 1 and replaces it.
    const float toMountains = SmoothStep(col.mountains - pix, col.mountains + pix, v);
    const float toHills = SmoothStep(col.hills - pix, col.hills + pix, v);
    const float toMeadow = SmoothStep(col.meadow - 2 * pix, col.meadow + 2 * pix, v);
    Rgb c;
    if (toMountains < 1.f) c = Sky(u, v, pix);
    if (toMountains > 0.f && toHills < 1.f) c = MixRgb(c, Mountains(u, v, col.mountainSlope), toMountains);
    if (toHills > 0.f && toMeadow < 1.f) c = MixRgb(c, Hills(u, v, col.hills, col.hillSlope), toHills);
    if (toMeadow > 0.f) c = MixRgb(c, Meadow(u, v), toMeadow);
    // Above v = 0.6 the path's formulas would run past its far end, so it is left out there.
    if (v > 0.6f) c = Path(u, v, c, pix);
    return c;
  }
};

// ---- Things drawn over the land ----

void DrawBarn(QPainter& p) {
  // base is the ground line. Since v grows downwards, heights are subtracted from it.
  const double x = 0.96, base = 0.575, w = 0.11, h = 0.05, roof = 0.04;
  // Its shadow on the grass.
  p.setBrush(C(30, 60, 25, 110));
  p.drawEllipse(QRectF(x - 0.015, base - 0.006, w + 0.05, 0.014));
  // The walls: the sunlit front and the shaded side.
  p.setBrush(C(184, 36, 32));
  p.drawRect(QRectF(x, base - h, w, h));
  p.setBrush(C(128, 24, 24));
  p.drawPolygon(QPolygonF({P(x + w, base - h), P(x + w + 0.035, base - h - 0.008), P(x + w + 0.035, base - 0.006),
                           P(x + w, base)}));
  // Gambrel roof.
  p.setBrush(C(62, 56, 58));
  p.drawPolygon(QPolygonF({P(x - 0.006, base - h), P(x + 0.018, base - h - roof * 0.7), P(x + w / 2, base - h - roof),
                           P(x + w - 0.018, base - h - roof * 0.7), P(x + w + 0.006, base - h)}));
  p.setBrush(C(44, 40, 42));
  p.drawPolygon(QPolygonF({P(x + w - 0.018, base - h - roof * 0.7), P(x + w + 0.035, base - h - roof * 0.7 - 0.008),
                           P(x + w + 0.041, base - h - 0.008), P(x + w + 0.006, base - h)}));
  // White trim, the doors with their crosses and a loft window.
  QPen trim(C(240, 238, 230));
  // This pen stays set for the doors, the window and the outline of the front, and is cleared at
  // the end because later shapes expect none.
  trim.setWidthF(0.0035);
  p.setPen(trim);
  p.setBrush(C(150, 28, 26));
  const QRectF door(x + w / 2 - 0.022, base - 0.036, 0.044, 0.036);
  p.drawRect(door);
  p.drawLine(door.topLeft(), door.bottomRight());
  p.drawLine(door.topRight(), door.bottomLeft());
  p.drawLine(QPointF(door.center().x(), door.top()), QPointF(door.center().x(), door.bottom()));
  p.setBrush(C(40, 30, 28));
  p.drawRect(QRectF(x + w / 2 - 0.009, base - h - 0.022, 0.018, 0.014));
  // The outline comes last and without a brush, so it frames the front without painting over the
  // doors.
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x, base - h, w, h));
  p.setPen(Qt::NoPen);
}

void DrawTree(QPainter& p, double x, double base, double size) {
  p.setBrush(C(74, 52, 34));
  p.drawRect(QRectF(x - size * 0.06, base - size * 0.5, size * 0.12, size * 0.5));
  // Offset across, offset up and radius, in units of the tree's size. For size 0.09 the first puff
  // sits 0.0675 above the base with a radius of 0.0378. Later puffs cover earlier ones.
  const double puffs[][3] = {{0, -0.75, 0.42}, {-0.28, -0.55, 0.3}, {0.28, -0.58, 0.32}, {0.05, -1.05, 0.3}};
  for (const auto& q : puffs) {
    const QPointF c(x + q[0] * size, base + q[1] * size);
    const double r = q[2] * size;
    // The bright centre is moved up and to the right. Points on the far side lie beyond the
    // gradient's radius of 1.3 r and take its last, dark colour.
    QRadialGradient g(c + QPointF(r * 0.35, -r * 0.35), r * 1.3);
    g.setColorAt(0, C(96, 150, 62));
    g.setColorAt(1, C(28, 64, 30));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
  }
}

void DrawFence(QPainter& p) {
  // The right end runs past the world's edge so that the fence leaves the picture. The left end,
  // at 0.5, disappears behind the portrait's shirt, which is painted later.
  const double top = 0.765, bottom = 0.84, left = 0.5, right = kWorldW + 0.02;
  // Rails behind the pickets.
  p.setBrush(C(200, 196, 186));
  p.drawRect(QRectF(left, top + 0.018, right - left, 0.008));
  p.drawRect(QRectF(left, top + 0.05, right - left, 0.008));
  const double pitch = 0.026, width = 0.012;
  for (double x = left; x < right; x += pitch) {
    QPolygonF picket({P(x, bottom), P(x, top + 0.008), P(x + width / 2, top), P(x + width, top + 0.008),
                      P(x + width, bottom)});
    p.setBrush(C(242, 240, 232));
    p.drawPolygon(picket);
    // The shaded edge away from the sun and the shadow on the grass.
    p.setBrush(C(168, 166, 160));
    p.drawRect(QRectF(x, top + 0.008, width * 0.25, bottom - top - 0.008));
    p.setBrush(C(40, 80, 30, 90));
    // The lower edge is moved 0.02 to the left, so the shadow falls away from the sun on the
    // right.
    p.drawPolygon(QPolygonF({P(x, bottom), P(x + width, bottom), P(x + width - 0.02, bottom + 0.02),
                             P(x - 0.02, bottom + 0.02)}));
  }
}

void DrawBalloons(QPainter& p) {
  struct Balloon {
    double x, y, r;
    QColor c;
  };
  const Balloon balloons[] = {{0.83, 0.13, 0.036, C(250, 205, 20)}, {0.70, 0.20, 0.042, C(220, 24, 36)},
                              {0.88, 0.245, 0.04, C(24, 90, 210)},  {0.64, 0.31, 0.035, C(40, 170, 60)},
                              {0.77, 0.30, 0.034, C(210, 40, 170)}};
  // The tenth picket starts at 0.5 + 9 * 0.026 = 0.734 and is centred on 0.74, with its tip at
  // 0.765. Changing the fence's left end or pitch would leave the strings tied to nothing.
  const QPointF knot(0.74, 0.772);  // tied to a picket of the fence
  // The string is drawn before its balloon so that the body and its knot cover the upper end. The
  // brush must be set afterwards, as Stroke clears it.
  for (const Balloon& b : balloons) {
    Stroke(p, Curve(P(b.x, b.y + b.r * 1.2), P((b.x + knot.x()) / 2 + 0.015, (b.y + knot.y()) / 2), knot),
           C(70, 70, 70, 200), 0.0012);
    QRadialGradient g(QPointF(b.x + b.r * 0.35, b.y - b.r * 0.45), b.r * 1.6);
    g.setColorAt(0, b.c.lighter(170));
    g.setColorAt(0.25, b.c);
    g.setColorAt(1, b.c.darker(210));
    p.setBrush(g);
    p.drawEllipse(QRectF(b.x - b.r, b.y - b.r * 1.2, 2 * b.r, 2.4 * b.r));
    p.setBrush(b.c.darker(150));
    p.drawPolygon(QPolygonF({P(b.x, b.y + b.r * 1.15), P(b.x - 0.005, b.y + b.r * 1.3),  // the knot
                             P(b.x + 0.005, b.y + b.r * 1.3)}));
  }
}

void DrawGrassAndFlowers(QPainter& p) {
  Rng rng(0x6a55);
  for (int i = 0; i < 2600; ++i) {
    // The square root crowds the blades towards the viewer: a draw of 0.25 already lands at 0.88,
    // so only a quarter of them grow in the far half. The lower limit of the picture is passed by
    // 0.02, which lets tips rise from below the edge.
    const double v = 0.74 + 0.28 * std::sqrt(rng.Uniform());
    const double u = rng.Uniform(-0.02, kWorldW + 0.02);
    const double depth = (v - 0.74) / 0.28;
    // The length runs from 0.012 far away to at most 0.072 in front, and the stroke width grows
    // with the same depth.
    const double len = 0.012 + 0.05 * depth * rng.Uniform(0.6, 1.2);
    const double lean = rng.Uniform(-0.4, 0.5) * len;
    const int g = 90 + rng.Below(90);
    const QColor colour = C(g / 3 + rng.Below(30), g, 20 + rng.Below(30));
    Stroke(p, Curve(P(u, v), P(u + lean * 0.2, v - len * 0.6), P(u + lean, v - len)), colour,
           0.0008 + 0.0022 * depth);
  }
  const QColor petals[] = {C(226, 30, 44), C(252, 212, 36), C(250, 250, 246), C(150, 60, 200), C(255, 120, 20)};
  for (int i = 0; i < 260; ++i) {
    const double v = 0.73 + 0.27 * std::sqrt(rng.Uniform());
    const double u = rng.Uniform(0.0, kWorldW);
    const double r = 0.002 + 0.009 * (v - 0.73) / 0.27;
    // The bound 5 is the number of colours in petals and has to follow it.
    const QColor c = petals[rng.Below(5)];
    p.setBrush(c);
    for (int k = 0; k < 5; ++k) {
      // Petals stand a fifth of a turn apart, each moved by up to 0.3 radians so that the flowers
      // don't look stamped.
      const double a = k * 2 * M_PI / 5 + rng.Uniform() * 0.3;
      p.drawEllipse(QPointF(u + std::cos(a) * r * 0.7, v + std::sin(a) * r * 0.5), r * 0.55, r * 0.45);
    }
    p.setBrush(C(250, 190, 30));
    p.drawEllipse(QPointF(u, v), r * 0.35, r * 0.3);
  }
}

// Fills a shape with a gradient, then draws `inside` clipped to it.
void FillShape(QPainter& p, const QPainterPath& shape, const QGradient& fill, const std::function<void()>& inside) {
  p.setBrush(fill);
  p.drawPath(shape);
  // Saving before the clip is set lets restore undo both the clip and whatever pen or brush
  // `inside` leaves behind.
  p.save();
  p.setClipPath(shape);
  inside();
  p.restore();
}

// The sheen of brown hair, dark at `from`, lit towards `to`.
QLinearGradient HairSheen(QPointF from, QPointF to) {
  QLinearGradient g(from, to);
  // The brightest stop is at 0.65, so the far edge darkens again. For the hair behind the head,
  // from cx - 0.12 to cx + 0.12, the brightest line is at cx + 0.036.
  g.setColorAt(0, C(40, 26, 17));
  g.setColorAt(0.65, C(98, 65, 39));
  g.setColorAt(1, C(62, 40, 25));
  return g;
}

// The portrait: hair, face, neck and a striped shirt, lit from the right.
void DrawPerson(QPainter& p) {
  // Positions across are measured from cx, while heights are absolute. The close-up is centred on
  // 0.335 by its own number and would not follow a change here. The parts are painted from back to
  // front, beginning with the long hair and ending with the fringe.
  const double cx = 0.33;
  // Long hair behind the head, falling behind the shoulders, with strands.
  {
    QPainterPath hair;
    hair.moveTo(cx - 0.118, 0.76);
    hair.cubicTo(P(cx - 0.14, 0.55), P(cx - 0.13, 0.33), P(cx, 0.325));
    hair.cubicTo(P(cx + 0.13, 0.33), P(cx + 0.14, 0.55), P(cx + 0.118, 0.76));
    // Uneven tips along the bottom.
    for (int i = 1; i <= 8; ++i) {
      // Walks back from the right end to the left in eight steps of 0.0295, and the control point
      // 0.0147 to the right sits midway in each step. The last step ends at cx - 0.118, below the
      // starting point, and the path is closed there.
      const double x = cx + 0.118 - 0.236 * i / 8;
      hair.quadTo(P(x + 0.0147, 0.73 + 0.012 * (i % 3)), P(x, 0.765 - 0.01 * (i % 2)));
    }
    hair.closeSubpath();
    FillShape(p, hair, HairSheen(P(cx - 0.12, 0), P(cx + 0.12, 0)), [&] {
      // A generator of its own keeps the strands independent of how many numbers the grass draws.
      Rng rng(0x4a12);
      for (int i = 0; i < 140; ++i) {
        const double x = cx + rng.Uniform(-0.13, 0.13);
        const QColor colour = rng.Below(2) ? C(130, 92, 58, 90) : C(24, 14, 10, 90);
        const double width = rng.Uniform(0.0008, 0.002);
        QPainterPath s;
        // Strands start at 30 percent of their final distance from the middle, so they fan out
        // from the crown. Those that stray past the outline are cut by the clip.
        s.moveTo(cx + (x - cx) * 0.3, 0.33);
        s.cubicTo(P(cx + (x - cx) * 1.1, 0.4), P(x, 0.55), P(x + rng.Uniform(-0.01, 0.01), 0.78));
        Stroke(p, s, colour, width);
      }
    });
  }
  // Shirt: shoulders to the bottom edge, navy and white stripes.
  QPainterPath torso;
  torso.moveTo(cx - 0.25, 1.02);
  torso.lineTo(cx - 0.238, 0.81);
  torso.cubicTo(P(cx - 0.232, 0.73), P(cx - 0.2, 0.7), P(cx - 0.14, 0.688));
  torso.quadTo(P(cx - 0.07, 0.674), P(cx - 0.042, 0.652));
  // The neckline, which dips to 0.667 in the middle. The collar's hem is stroked along the same
  // three points, so both have to change together.
  torso.quadTo(P(cx, 0.682), P(cx + 0.042, 0.652));
  torso.quadTo(P(cx + 0.07, 0.674), P(cx + 0.14, 0.688));
  torso.cubicTo(P(cx + 0.2, 0.7), P(cx + 0.232, 0.73), P(cx + 0.238, 0.81));
  torso.lineTo(cx + 0.25, 1.02);
  torso.closeSubpath();
  // Neck, with the chin's shadow; drawn before the shirt, which covers its foot.
  {
    QLinearGradient g(P(0, 0.58), P(0, 0.66));
    g.setColorAt(0, C(150, 96, 74));
    g.setColorAt(1, C(206, 150, 118));
    p.setBrush(g);
    // The foot reaches 0.68, below the neckline, and the top starts at 0.55, behind the chin, so
    // no gap opens at either end.
    p.drawPolygon(QPolygonF({P(cx - 0.03, 0.55), P(cx + 0.03, 0.55), P(cx + 0.036, 0.68), P(cx - 0.036, 0.68)}));
  }
  p.save();
  p.setClipPath(torso);
  p.setBrush(C(236, 236, 240));
  p.drawRect(QRectF(cx - 0.3, 0.66, 0.6, 0.38));
  p.setBrush(C(28, 44, 96));
  // Bands of 0.011 repeat after 0.022, which makes the navy and white stripes equally wide. They
  // are plain rectangles wider than the body; the clip gives them the shirt's shape.
  for (double y = 0.658; y < 1.03; y += 0.022) p.drawRect(QRectF(cx - 0.3, y, 0.6, 0.011));
  QLinearGradient shade(P(cx - 0.24, 0), P(cx + 0.24, 0));
  // A dark veil over the finished stripes: strong on the left, clear at 60 percent of the width
  // and faint again at the right.
  shade.setColorAt(0, C(0, 0, 20, 140));
  shade.setColorAt(0.6, C(0, 0, 20, 0));
  shade.setColorAt(1, C(0, 0, 20, 50));
  p.setBrush(shade);
  p.drawRect(QRectF(cx - 0.3, 0.66, 0.6, 0.38));
  p.restore();
  // The collar's hem.
  Stroke(p, Curve(P(cx - 0.042, 0.652), P(cx, 0.682), P(cx + 0.042, 0.652)), C(20, 30, 70), 0.005);
  // Ears.
  p.setBrush(C(206, 146, 116));
  p.drawEllipse(QPointF(cx - 0.083, 0.475), 0.014, 0.026);
  p.setBrush(C(226, 170, 138));
  p.drawEllipse(QPointF(cx + 0.083, 0.475), 0.014, 0.026);
  // The face: an egg shape, light from the upper right.
  QPainterPath face;
  // Runs clockwise from the top of the forehead. The left half repeats the right one with the
  // signs turned, so an edit to one side needs its mirror on the other.
  face.moveTo(cx, 0.36);
  face.cubicTo(P(cx + 0.06, 0.36), P(cx + 0.088, 0.41), P(cx + 0.085, 0.47));
  face.cubicTo(P(cx + 0.082, 0.54), P(cx + 0.04, 0.59), P(cx, 0.592));
  face.cubicTo(P(cx - 0.04, 0.59), P(cx - 0.082, 0.54), P(cx - 0.085, 0.47));
  face.cubicTo(P(cx - 0.088, 0.41), P(cx - 0.06, 0.36), P(cx, 0.36));
  QRadialGradient skin(P(cx + 0.025, 0.45), 0.12);
  skin.setColorAt(0, C(242, 204, 176));
  skin.setColorAt(0.55, C(226, 176, 144));
  skin.setColorAt(1, C(176, 118, 92));
  FillShape(p, face, skin, [&] {
    for (double x : {cx - 0.045, cx + 0.045}) {  // the cheeks
      QRadialGradient g(P(x, 0.515), 0.03);
      g.setColorAt(0, C(226, 120, 112, 90));
      // The same colour with alpha 0, so the blush fades out without shifting in hue.
      g.setColorAt(1, C(226, 120, 112, 0));
      p.setBrush(g);
      p.drawEllipse(P(x, 0.515), 0.03, 0.03);
    }
  });
  // Eyes.
  for (double ex : {cx - 0.036, cx + 0.036}) {
    const double ey = 0.462;
    QPainterPath eye;
    eye.moveTo(ex - 0.018, ey);
    eye.quadTo(P(ex, ey - 0.014), P(ex + 0.018, ey));
    eye.quadTo(P(ex, ey + 0.011), P(ex - 0.018, ey));
    p.setBrush(C(244, 240, 234));
    p.drawPath(eye);
    p.save();
    // The opening reaches only 0.007 above and 0.0055 below ey, as a curve's middle lies halfway
    // to its control point. The iris has a radius of 0.0085, so the clip makes the lids cut it off
    // at top and bottom.
    p.setClipPath(eye);
    QRadialGradient iris(P(ex, ey), 0.0085);
    iris.setColorAt(0, C(120, 150, 80));
    iris.setColorAt(0.8, C(70, 96, 50));
    iris.setColorAt(1, C(40, 50, 30));
    p.setBrush(iris);
    p.drawEllipse(P(ex, ey), 0.0085, 0.0085);
    p.setBrush(C(12, 10, 10));
    p.drawEllipse(P(ex, ey), 0.0035, 0.0035);
    p.setBrush(C(255, 255, 255));
    p.drawEllipse(P(ex + 0.003, ey - 0.003), 0.0016, 0.0016);
    // The clip has to be gone before the lid and the eyebrow, which lie on or outside the eye's
    // outline.
    p.restore();
    // The upper lid and the eyebrow.
    Stroke(p, Curve(P(ex - 0.019, ey + 0.001), P(ex, ey - 0.0155), P(ex + 0.019, ey + 0.001)), C(54, 32, 26), 0.0022);
    Stroke(p, Curve(P(ex - 0.02, ey - 0.019), P(ex, ey - 0.031), P(ex + 0.021, ey - 0.021)), C(70, 44, 30), 0.0052);
  }
  // Nose: a soft shadow along its left side, the nostrils and the lit tip.
  {
    QRadialGradient g(P(cx - 0.01, 0.496), 0.026);
    g.setColorAt(0, C(168, 108, 84, 110));
    g.setColorAt(1, C(168, 108, 84, 0));
    p.setBrush(g);
    p.drawEllipse(P(cx - 0.01, 0.496), 0.008, 0.026);
    p.setBrush(C(120, 70, 56));
    p.drawEllipse(P(cx - 0.008, 0.521), 0.0045, 0.0025);
    p.drawEllipse(P(cx + 0.009, 0.521), 0.0045, 0.0025);
    p.setBrush(C(250, 220, 196, 150));
    p.drawEllipse(P(cx + 0.003, 0.51), 0.006, 0.005);
  }
  // Lips.
  {
    QPainterPath upper;
    upper.moveTo(cx - 0.024, 0.548);
    upper.quadTo(P(cx - 0.01, 0.536), P(cx, 0.541));
    upper.quadTo(P(cx + 0.01, 0.536), P(cx + 0.024, 0.548));
    upper.quadTo(P(cx, 0.551), P(cx - 0.024, 0.548));
    p.setBrush(C(176, 72, 78));
    p.drawPath(upper);
    QPainterPath lower;
    // Shares its corners and upper curve with the lower edge of the upper lip, so no skin shows
    // between them. The thin dark line drawn last covers the seam.
    lower.moveTo(cx - 0.024, 0.548);
    lower.quadTo(P(cx, 0.551), P(cx + 0.024, 0.548));
    lower.quadTo(P(cx, 0.566), P(cx - 0.024, 0.548));
    QLinearGradient g(P(0, 0.548), P(0, 0.565));
    g.setColorAt(0, C(196, 88, 92));
    g.setColorAt(1, C(150, 60, 66));
    p.setBrush(g);
    p.drawPath(lower);
    Stroke(p, Curve(P(cx - 0.024, 0.548), P(cx, 0.552), P(cx + 0.024, 0.548)), C(110, 40, 44), 0.0015);
  }
  // The fringe, swept to the right over the forehead.
  {
    QPainterPath fringe;
    // Ends at 0.092 on either side of cx, just outside the face's widest point of about 0.085, so
    // it also covers the hairline at the temples.
    fringe.moveTo(cx - 0.092, 0.47);
    fringe.cubicTo(P(cx - 0.1, 0.36), P(cx - 0.04, 0.31), P(cx + 0.03, 0.325));
    fringe.cubicTo(P(cx + 0.09, 0.34), P(cx + 0.1, 0.4), P(cx + 0.092, 0.47));
    fringe.cubicTo(P(cx + 0.08, 0.42), P(cx + 0.05, 0.4), P(cx + 0.02, 0.405));
    fringe.cubicTo(P(cx - 0.03, 0.41), P(cx - 0.07, 0.39), P(cx - 0.092, 0.47));
    // A few strands catching the light.
    FillShape(p, fringe, HairSheen(P(cx - 0.1, 0.3), P(cx + 0.1, 0.45)), [&] {
      for (int i = 0; i < 24; ++i) {
        // Dividing by 23.0 takes t from exactly 0 to exactly 1 over the 24 strands, spreading them
        // evenly between two end curves.
        const double t = i / 23.0;
        Stroke(p,
               Curve(P(cx - 0.1 + 0.08 * t, 0.33 + 0.08 * t), P(cx - 0.01 + 0.06 * t, 0.31 + 0.05 * t),
                     P(cx + 0.05 + 0.05 * t, 0.36 + 0.1 * t)),
               C(140, 100, 62, 90), 0.0012);
      }
    });
  }
}

// The plain room of the studio portrait: a wall of even matt plaster down
// to the skirting, a wooden floor below, lit evenly and softly.
Rgb StudioRoom(float u, float v, float pix, const Noise& plaster) {
  constexpr float kFloor = 0.83f;
  const Rgb wall = Rgb8(250, 246, 238);
  if (v < kFloor - pix) return wall * (0.97f + 0.03f * plaster.Fbm(u * 30.f, v * 30.f, 3));
  const float boards = std::fmod(u * 14.f + 0.3f * std::floor(v * 40.f), 1.f);
  const float seam = SmoothStep(0.f, 0.05f, boards) * SmoothStep(1.f, 0.95f, boards);
  const Rgb floor = Rgb8(236, 210, 176) * (0.9f + 0.1f * seam) * (0.95f + 0.05f * plaster.Fbm(u * 4.f, v * 60.f, 2));
  return MixRgb(wall, floor, SmoothStep(kFloor - pix, kFloor + pix, v));
}

// What stands in the picture.
enum class TSetting { Landscape, Studio };

// Draws the scene's world rectangle `view` into a w x h picture.
g32::TBitmap32 Render(int w, int h, QRectF view, TSetting setting = TSetting::Landscape) {
  const Scene scene;
  const bool studio = setting == TSetting::Studio;
  const float pix = float(view.height() / h);
  const float u0 = float(view.left()), v0 = float(view.top());
  const float du = float(view.width() / w), dv = float(view.height() / h);
  std::vector<Scene::Column> columns(studio ? 0 : w);
#pragma omp parallel for schedule(static)
  for (int x = 0; x < int(columns.size()); ++x) columns[x] = scene.At(u0 + (x + 0.5f) * du);
  g32::TBitmap32 b = MakePicture(w, h, [&](int x, int y) {
    const float u = u0 + (x + 0.5f) * du, v = v0 + (y + 0.5f) * dv;
    return studio ? StudioRoom(u, v, pix, scene.land) : scene.Background(u, v, pix, columns[x]);
  });
  {
    QImage img = b.AsQImage();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QTransform t;
    t.scale(w / view.width(), h / view.height());
    t.translate(-view.left(), -view.top());
    p.setTransform(t);
    p.setPen(Qt::NoPen);
    if (!studio) {
      DrawTree(p, 0.9, 0.585, 0.07);
      DrawBarn(p);
      DrawTree(p, 1.16, 0.6, 0.09);
      DrawBalloons(p);
      DrawFence(p);
      DrawGrassAndFlowers(p);
    }
    DrawPerson(p);
  }
  // The camera: outdoors a little vignetting, and everywhere fine grain; in
  // the studio the room's soft light takes three tenths off every tone.
#pragma omp parallel for schedule(static)
  for (int y = 0; y < h; ++y) {
    g32::TColor32* row = b.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const float u = (u0 + (x + 0.5f) * du) / float(kWorldW) - 0.5f, v = v0 + (y + 0.5f) * dv - 0.5f;
      const float dark = studio ? 0.7f : 1.f - 0.15f * std::pow(std::min(1.f, (u * u + v * v) * 2.f), 1.5f);
      const float grain = 1.f + 0.05f * (Hash01(0x9a1, x, y) - 0.5f);
      row[x] = ToColor32(FromColor32(row[x]) * (dark * grain));
    }
  }
  return b;
}

// The largest part of the world of the picture's shape, centred on `focusU`
// across and the middle down.
QRectF CoverView(int w, int h, double focusU) {
  const double aspect = double(w) / h;
  if (aspect >= kWorldW) {
    // A wide picture keeps the full width and loses equal strips at top and bottom: 16:9 gives a
    // height of 0.75, starting at 0.125.
    const double vh = kWorldW / aspect;
    return QRectF(0, (1 - vh) / 2, kWorldW, vh);
  }
  const double vw = aspect;
  // The clamp keeps the view inside the world. A square picture focused on 0.45 would start at
  // -0.05 and is moved to 0.
  const double left = std::clamp(focusU - vw / 2, 0.0, kWorldW - vw);
  return QRectF(left, 0, vw, 1);
}

}  // namespace

g32::TBitmap32 MakeSampleScene(int w, int h) { return Render(w, h, CoverView(w, h, 0.45)); }

g32::TBitmap32 MakeSampleStudio(int w, int h) {
  return Render(w, h, CoverView(w, h, 0.45), TSetting::Studio);
}

g32::TBitmap32 MakeSampleCloseUp(int w, int h) {
  // Takes the height from 0.36 to 0.78, from the top of the face to the shoulders, and derives the
  // width from the picture's shape. The width is not clamped: at 16:9 the view starts near u =
  // -0.04, where the noise simply carries the land on.
  const double vh = 0.42, vw = vh * w / h;
  return Render(w, h, QRectF(0.335 - vw / 2, 0.57 - vh / 2, vw, vh));
}

}  // namespace datagen
