// "Cards": the ready-made backgrounds that the composition lays under a
// composition (stretched over the whole picture), and "Albums": the album
// pictures of the album catalogue (the first three whole spreads, the later
// ones single pages that are shown beside their mirror image).
//
// Cards are 1200 x 900 JPEG, greeting-card backgrounds with their motifs
// towards the edges so that a photo placed in the middle stays clear.
// Album spreads are 1200 x 800, album pages 600 x 800, JPEG.
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "data/Generator.h"
#include "data/Save.h"
#include "data/Shapes.h"
#include "data/Tileable.h"

namespace datagen {
namespace {

// Draws two sets of pictures with QPainter and registers a function for each that saves them as
// JPEG files. Each picture function hands its drawing code to Painted(), which supplies the canvas
// and converts the result. Card motifs are mostly scattered by Edgeward(), while album pages are
// built from fixed rectangles around an empty slot. Random placement comes from an Rng with a
// constant seed per picture, so adding, removing or reordering a draw changes everything drawn
// after it in that picture.
constexpr int kCardW = 1200, kCardH = 900;

// Paints on a w x h picture and returns it opaque.
g32::TBitmap32 Painted(int w, int h, const std::function<void(QPainter&)>& paint) {
  QImage img(w, h, QImage::Format_ARGB32);
  // The white base has full alpha, and normal painting over an opaque pixel keeps it opaque, so
  // translucent brushes still end in a solid picture.
  img.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is read below.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
  }
  g32::TBitmap32 b;
  b.FromQImage(img);
  return b;
}

void VerticalGradient(QPainter& p, int w, int h, QColor top, QColor bottom) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(0, 0, w, h, g);
}

// A point away from the middle of the card: where the motifs go.
QPointF Edgeward(Rng& rng, int w, int h) {
  // Draws points until one falls outside an ellipse around the middle. On a card its half axes are
  // 408 and 270 pixels: (600, 200) gives v = -0.93 and is rejected, (600, 150) gives v = -1.11 and
  // is kept. The ellipse covers about a third of the area, so the loop soon ends. Only the point
  // itself is kept clear of it; a large motif can still reach inside.
  for (;;) {
    const double x = rng.Uniform(0, w), y = rng.Uniform(0, h);
    const double u = (x / w - 0.5) / 0.34, v = (y / h - 0.5) / 0.3;
    if (u * u + v * v > 1.0) return {x, y};
  }
}

// fmod brings a hue of 1.2 back to 0.2, inside the range that fromHsvF accepts. Saturation and
// value run from 0 to 1, but alpha from 0 to 255.
QColor Hsv(double h, double s, double v, int alpha = 255) { return QColor::fromHsvF(std::fmod(h, 1.0), s, v, alpha / 255.0); }

g32::TBitmap32 Balloons() {
  return Painted(kCardW, kCardH, [](QPainter& p) {
    VerticalGradient(p, kCardW, kCardH, QColor(150, 205, 245), QColor(232, 244, 252));
    Rng rng(0xC401);
    // Confetti first, then the balloons on their strings.
    for (int i = 0; i < 260; ++i) {
      const QPointF c = Edgeward(rng, kCardW, kCardH);
      // Moves the origin to the piece so that it turns about its own middle; restore() undoes this
      // before the next one.
      p.save();
      p.translate(c);
      p.rotate(rng.Uniform(0, 180));
      p.fillRect(QRectF(-5, -2.5, 10, 5), Hsv(rng.Uniform(), 0.75, 0.95));
      p.restore();
    }
    // Fixed positions as fractions of the card, so the balloons keep to the edges without
    // Edgeward(): the first lands at (108, 225). Size and colour remain random.
    const double spots[][2] = {{0.09, 0.25}, {0.2, 0.12}, {0.86, 0.2}, {0.93, 0.42}, {0.78, 0.1},
                               {0.07, 0.62}, {0.9, 0.7}, {0.14, 0.86}, {0.32, 0.08}, {0.66, 0.9}};
    for (const auto& s : spots) {
      const double x = s[0] * kCardW, y = s[1] * kCardH, r = rng.Uniform(48, 70);
      const QColor col = Hsv(rng.Uniform(), 0.8, 0.95);
      p.setPen(QPen(QColor(90, 90, 90, 160), 2));
      QPainterPath string;
      // The string starts at 1.2 r, just inside the knot that is drawn later and hides its end.
      string.moveTo(x, y + 1.2 * r);
      string.cubicTo(x + 25, y + 2.0 * r, x - 25, y + 2.6 * r, x + 5, y + 3.4 * r);
      // Without this the open curve would be filled with the brush left over from the previous
      // balloon's knot.
      p.setBrush(Qt::NoBrush);
      p.drawPath(string);
      // The centre of the gradient is shifted up and to the left, which makes the light spot that
      // gives the balloon its roundness.
      QRadialGradient g(QPointF(x - 0.35 * r, y - 0.45 * r), 1.5 * r);
      g.setColorAt(0, col.lighter(170));
      g.setColorAt(0.35, col);
      g.setColorAt(1, col.darker(150));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawEllipse(QPointF(x, y), 0.85 * r, r * 1.05);
      QPolygonF knot;
      // The tip touches the lowest point of the ellipse, which is 1.05 r below its centre.
      knot << QPointF(x, y + 1.05 * r) << QPointF(x - 9, y + 1.25 * r) << QPointF(x + 9, y + 1.25 * r);
      p.setBrush(col.darker(130));
      p.drawPolygon(knot);
    }
  });
}

g32::TBitmap32 Hearts() {
  return Painted(kCardW, kCardH, [](QPainter& p) {
    // The radius is 840 while the corners are 750 from the middle, so the darkest pink is not
    // quite reached on the card.
    QRadialGradient bg(QPointF(kCardW / 2.0, kCardH / 2.0), kCardW * 0.7);
    bg.setColorAt(0, QColor(255, 236, 240));
    bg.setColorAt(1, QColor(236, 120, 150));
    p.fillRect(0, 0, kCardW, kCardH, bg);
    Rng rng(0xC402);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
      const QPointF c = Edgeward(rng, kCardW, kCardH);
      const double size = rng.Uniform(26, 110);
      // Hues from 0.94 to 1.0 run from pink to red. The partly transparent fill lets overlapping
      // hearts show through one another.
      p.setBrush(QColor::fromHsvF(rng.Uniform(0.94, 1.0), rng.Uniform(0.5, 0.9), rng.Uniform(0.75, 1.0),
                                  rng.Uniform(0.55, 0.95)));
      p.save();
      p.translate(c);
      p.rotate(rng.Uniform(-25, 25));
      p.drawPath(HeartPath(QPointF(0, 0), size));
      p.restore();
    }
  });
}

// Draws with whatever pen the caller has set. One arm is drawn upwards and repeated in steps of 60
// degrees. The twigs leave it at 0.45 and 0.7 of its length and end 0.18 further out: for r = 40
// the lower pair runs from 18 to 25.2 along the arm, 10 to each side.
void Snowflake(QPainter& p, QPointF c, double r) {
  for (int arm = 0; arm < 6; ++arm) {
    p.save();
    p.translate(c);
    p.rotate(60 * arm);
    p.drawLine(QPointF(0, 0), QPointF(0, -r));
    for (double t : {0.45, 0.7}) {
      p.drawLine(QPointF(0, -r * t), QPointF(-0.25 * r, -r * (t + 0.18)));
      p.drawLine(QPointF(0, -r * t), QPointF(0.25 * r, -r * (t + 0.18)));
    }
    p.restore();
  }
}

g32::TBitmap32 Winter() {
  return Painted(kCardW, kCardH, [](QPainter& p) {
    VerticalGradient(p, kCardW, kCardH, QColor(14, 36, 86), QColor(60, 110, 170));
    Rng rng(0xC403);
    // Snow drifts along the bottom.
    QPainterPath drift;
    // The outline starts and ends at the bottom corners so that the area below the wave can be
    // filled. The two sines add up to at most 48, which keeps the snow between 42 and 138 pixels
    // high.
    drift.moveTo(0, kCardH);
    for (int x = 0; x <= kCardW; x += 20) drift.lineTo(x, kCardH - 90 - 30 * std::sin(x * 0.011) - 18 * std::sin(x * 0.029 + 1));
    drift.lineTo(kCardW, kCardH);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 244, 252));
    p.drawPath(drift);
    for (int i = 0; i < 70; ++i) {
      const QPointF c = Edgeward(rng, kCardW, kCardH);
      const double r = rng.Uniform(10, 42);
      // The line width grows with the flake, but not below 1.5 pixels: r = 42 gives 3.5, while r =
      // 10 would give 0.83.
      p.setPen(QPen(QColor(255, 255, 255, static_cast<int>(rng.Uniform(150, 255))), std::max(1.5, r / 12),
                    Qt::SolidLine, Qt::RoundCap));
      Snowflake(p, c, r);
    }
    p.setPen(Qt::NoPen);
    // Loose snow falls over the whole card, the middle included, and is painted last so that it
    // also lies on the drift and the large flakes.
    for (int i = 0; i < 400; ++i) {
      p.setBrush(QColor(255, 255, 255, static_cast<int>(rng.Uniform(90, 230))));
      p.drawEllipse(QPointF(rng.Uniform(0, kCardW), rng.Uniform(0, kCardH)), rng.Uniform(1, 3.5), rng.Uniform(1, 3.5));
    }
  });
}

// Each petal is an ellipse centred 0.55 r from c with a half length of 0.55 r, so it reaches from
// c out to 1.1 r. The yellow disc comes last and covers the place where the petals meet. The
// painter is left without a pen, and its brush stays yellow.
void Flower(QPainter& p, QPointF c, double r, QColor petal, int petals) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < petals; ++i) {
    p.save();
    p.translate(c);
    p.rotate(360.0 * i / petals);
    QRadialGradient g(QPointF(0, -0.55 * r), 0.6 * r);
    g.setColorAt(0, petal.lighter(125));
    g.setColorAt(1, petal);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, -0.55 * r), 0.3 * r, 0.55 * r);
    p.restore();
  }
  p.setBrush(QColor(250, 205, 60));
  p.drawEllipse(c, 0.22 * r, 0.22 * r);
}

g32::TBitmap32 FlowerCorners() {
  return Painted(kCardW, kCardH, [](QPainter& p) {
    p.fillRect(0, 0, kCardW, kCardH, QColor(252, 247, 236));
    Rng rng(0xC404);
    const QPointF corners[] = {{0, 0}, {kCardW, 0}, {0, kCardH}, {kCardW, kCardH}};
    for (const QPointF& k : corners) {
      // Leaves, then flowers, clustered in each corner.
      for (int i = 0; i < 16; ++i) {
        // The offset must point into the card: a corner at coordinate 0 adds it, the opposite one
        // subtracts it. For the corner (1200, 0), offsets of 100 and 50 give (1100, 50).
        const QPointF c(k.x() + (k.x() ? -1 : 1) * rng.Uniform(20, 280), k.y() + (k.y() ? -1 : 1) * rng.Uniform(20, 240));
        p.save();
        p.translate(c);
        p.rotate(rng.Uniform(0, 360));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(86, 150, 70, 220));
        // The ellipse is centred 28 above the origin with a half length of 30, so the leaf turns
        // about a point near its lower end.
        p.drawEllipse(QPointF(0, -28), 13, 30);
        p.restore();
      }
      for (int i = 0; i < 9; ++i) {
        const QPointF c(k.x() + (k.x() ? -1 : 1) * rng.Uniform(10, 230), k.y() + (k.y() ? -1 : 1) * rng.Uniform(10, 200));
        // The three colours repeat in turn, and the petal count below alternates between 5 and 6,
        // so neighbouring flowers differ without another random draw.
        const QColor petal = i % 3 == 0 ? QColor(236, 110, 150) : i % 3 == 1 ? QColor(250, 170, 190) : QColor(200, 130, 220);
        Flower(p, c, rng.Uniform(40, 80), petal, 5 + (i % 2));
      }
    }
  });
}

g32::TBitmap32 StarryNight() {
  return Painted(kCardW, kCardH, [](QPainter& p) {
    VerticalGradient(p, kCardW, kCardH, QColor(40, 16, 80), QColor(120, 50, 140));
    Rng rng(0xC405);
    p.setPen(Qt::NoPen);
    // Faint dots cover the whole sky; the large stars that follow are kept away from the middle.
    for (int i = 0; i < 500; ++i) {
      p.setBrush(QColor(255, 255, 240, static_cast<int>(rng.Uniform(60, 220))));
      p.drawEllipse(QPointF(rng.Uniform(0, kCardW), rng.Uniform(0, kCardH)), 1.3, 1.3);
    }
    for (int i = 0; i < 60; ++i) {
      const QPointF c = Edgeward(rng, kCardW, kCardH);
      const double r = rng.Uniform(12, 50);
      QRadialGradient g(c, r);
      g.setColorAt(0, QColor(255, 246, 190));
      g.setColorAt(1, QColor(240, 180, 50));
      p.setBrush(g);
      p.drawPolygon(StarPolygon(c, r, r * 0.42, 5));
    }
  });
}

// The leaf lies along the x axis with its stem end at the origin, which is the point it turns
// about. The second curve returns through the mirrored control points in reverse order, so both
// halves match; each bulges to about a fifth of len.
QPainterPath Leaf(double len) {
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  leaf.cubicTo(len * 0.45, -len * 0.35, len * 0.8, -len * 0.2, len, 0);
  leaf.cubicTo(len * 0.8, len * 0.2, len * 0.45, len * 0.35, 0, 0);
  return leaf;
}

g32::TBitmap32 AutumnLeaves() {
  return Painted(kCardW, kCardH, [](QPainter& p) {
    VerticalGradient(p, kCardW, kCardH, QColor(252, 226, 170), QColor(236, 170, 100));
    Rng rng(0xC406);
    for (int i = 0; i < 80; ++i) {
      const QPointF c = Edgeward(rng, kCardW, kCardH);
      const double len = rng.Uniform(50, 130);
      // Hues up to 0.12 stay between red and orange.
      const QColor col = Hsv(rng.Uniform(0.0, 0.12), rng.Uniform(0.7, 1.0), rng.Uniform(0.6, 0.95));
      p.save();
      p.translate(c);
      p.rotate(rng.Uniform(0, 360));
      p.setPen(Qt::NoPen);
      p.setBrush(col);
      p.drawPath(Leaf(len));
      p.setPen(QPen(col.darker(160), 2));
      // The midrib starts 0.15 len before the blade, which makes the stalk, and stops short of the
      // tip.
      p.drawLine(QPointF(-len * 0.15, 0), QPointF(len * 0.9, 0));
      p.restore();
    }
  });
}

g32::TBitmap32 BabyDots() {
  return Painted(kCardW, kCardH, [](QPainter& p) {
    p.fillRect(0, 0, kCardW, kCardH, QColor(226, 240, 250));
    p.setPen(Qt::NoPen);
    const QColor dots[] = {QColor(255, 255, 255), QColor(250, 214, 226), QColor(210, 236, 214)};
    int k = 0;
    for (int y = 30; y < kCardH; y += 60)
      for (int x = (y / 60) % 2 ? 60 : 30; x < kCardW; x += 60) {
        // k runs on across the rows instead of restarting. Even rows have 20 dots and odd ones 19,
        // shifted by half a step, so the colours do not line up in columns.
        p.setBrush(dots[k++ % 3]);
        p.drawEllipse(QPointF(x, y), 12, 12);
      }
    // A ribbon frame with a bow at the top.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 160, 190), 26));
    p.drawRoundedRect(QRectF(60, 60, kCardW - 120, kCardH - 120), 40, 40);
    // The thin dashed line follows the middle of the 26-pixel ribbon like a seam.
    p.setPen(QPen(QColor(255, 255, 255), 4, Qt::DashLine));
    p.drawRoundedRect(QRectF(60, 60, kCardW - 120, kCardH - 120), 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 130, 170));
    // The two loops meet at the middle of the frame's top edge, and the darker knot is painted
    // over the join.
    p.drawEllipse(QPointF(kCardW / 2.0 - 45, 60), 50, 30);
    p.drawEllipse(QPointF(kCardW / 2.0 + 45, 60), 50, 30);
    p.setBrush(QColor(214, 100, 150));
    p.drawEllipse(QPointF(kCardW / 2.0, 60), 20, 20);
  });
}

g32::TBitmap32 GoldOrnament() {
  return Painted(kCardW, kCardH, [](QPainter& p) {
    // With a radius of 900 the gradient ends beyond the corners, 750 away, so the edge never turns
    // into a flat colour.
    QRadialGradient bg(QPointF(kCardW / 2.0, kCardH / 2.0), kCardW * 0.75);
    bg.setColorAt(0, QColor(255, 252, 242));
    bg.setColorAt(1, QColor(236, 224, 196));
    p.fillRect(0, 0, kCardW, kCardH, bg);
    const QColor gold(190, 150, 60);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 6));
    p.drawRect(QRectF(40, 40, kCardW - 80, kCardH - 80));
    p.setPen(QPen(gold, 2));
    p.drawRect(QRectF(58, 58, kCardW - 116, kCardH - 116));
    // Scrolls in the corners.
    for (int corner = 0; corner < 4; ++corner) {
      p.save();
      // Bit 0 of corner selects the right side and bit 1 the bottom. The origin moves to that
      // corner of the inner frame, and the negative scale mirrors the drawing, so one scroll drawn
      // for the top left fits all four.
      p.translate(corner % 2 ? kCardW - 58 : 58, corner / 2 ? kCardH - 58 : 58);
      p.scale(corner % 2 ? -1 : 1, corner / 2 ? -1 : 1);
      p.setPen(QPen(gold, 4, Qt::SolidLine, Qt::RoundCap));
      QPainterPath s;
      s.moveTo(0, 140);
      s.cubicTo(0, 40, 40, 0, 140, 0);
      s.moveTo(20, 110);
      s.cubicTo(30, 60, 60, 30, 110, 20);
      // Runs for t = 0 and t = 0.5, which adds two rings, at (60, 60) and (90, 50).
      for (double t = 0; t < 1; t += 0.5) {
        s.addEllipse(QPointF(60 + 60 * t, 60 - 20 * t), 10, 10);
      }
      p.drawPath(s);
      p.setBrush(gold);
      p.drawEllipse(QPointF(18, 18), 9, 9);
      p.setBrush(Qt::NoBrush);
      p.restore();
    }
  });
}

// ---- Albums -----------------------------------------------------------------------------

constexpr int kSpreadW = 1200, kPageW = 600, kAlbumH = 800;

// Photo corners at the four corners of a rectangle.
void PhotoCorners(QPainter& p, const QRectF& r, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  const double s = 34;
  const QPointF k[] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
  for (int i = 0; i < 4; ++i) {
    // The signs point into the rectangle, following the order of k. Each triangle has its right
    // angle 4 pixels outside the corner and reaches 34 pixels along both sides: for a top right
    // corner at (500, 100) the points are (504, 96), (466, 96) and (504, 134).
    const double dx = i % 2 ? -1 : 1, dy = i / 2 ? -1 : 1;
    QPolygonF t;
    t << k[i] + QPointF(-4 * dx, -4 * dy) << k[i] + QPointF(s * dx, -4 * dy) << k[i] + QPointF(-4 * dx, s * dy);
    p.drawPolygon(t);
  }
}

// A page of an album: the paper, a slot outline with corners.
void Page(QPainter& p, const QRectF& page, QColor paper, QColor corners, uint64_t seed, bool grain) {
  p.fillRect(page, paper);
  if (grain) {
    Rng rng(seed);
    for (int i = 0; i < 1500; ++i) {
      // An alpha of 4 to 14 out of 255 is barely visible in one stroke; the 1500 short, mostly
      // level strokes together give the paper its fibres.
      p.setPen(QPen(QColor(0, 0, 0, static_cast<int>(rng.Uniform(4, 14))), 1));
      const QPointF a(rng.Uniform(page.left(), page.right()), rng.Uniform(page.top(), page.bottom()));
      p.drawLine(a, a + QPointF(rng.Uniform(-6, 6), rng.Uniform(-2, 2)));
    }
  }
  const QRectF slot = page.adjusted(70, 90, -70, -90);
  PhotoCorners(p, slot, corners);
}

g32::TBitmap32 Spread(QColor cover, QColor paper, QColor corners, uint64_t seed) {
  return Painted(kSpreadW, kAlbumH, [=](QPainter& p) {
    p.fillRect(0, 0, kSpreadW, kAlbumH, cover);
    // The pages span x = 24 to 594 and 606 to 1176, leaving a 12-pixel strip of the cover between
    // them as the spine.
    const QRectF left(24, 24, kSpreadW / 2.0 - 30, kAlbumH - 48), right(kSpreadW / 2.0 + 6, 24, kSpreadW / 2.0 - 30, kAlbumH - 48);
    Page(p, left, paper, corners, seed, true);
    // The different seed keeps the right page from repeating the grain of the left one.
    Page(p, right, paper, corners, seed + 1, true);
    // The spine's shadow.
    QLinearGradient g(kSpreadW / 2.0 - 40, 0, kSpreadW / 2.0 + 40, 0);
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(0.5, QColor(0, 0, 0, 90));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(kSpreadW / 2.0 - 40, 24, 80, kAlbumH - 48), g);
  });
}

g32::TBitmap32 SinglePage(QColor cover, QColor paper, QColor accent, uint64_t seed, int style) {
  return Painted(kPageW, kAlbumH, [=](QPainter& p) {
    p.fillRect(0, 0, kPageW, kAlbumH, cover);
    // The page ends at x = 594, leaving 6 pixels of cover. Beside its mirror image that makes a
    // 12-pixel spine, the same as in Spread.
    const QRectF page(24, 24, kPageW - 30, kAlbumH - 48);  // the spine is at the right edge
    p.fillRect(page, paper);
    const QRectF slot = page.adjusted(60, 80, -60, -80);
    Rng rng(seed);
    if (style == 0) {
      // Washi tape across the slot's corners.
      for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(i % 2 ? slot.right() : slot.left(), i / 2 ? slot.bottom() : slot.top());
        // The top left and bottom right corners need one slant and the other two the opposite one,
        // so that each strip cuts across its corner.
        p.rotate((i == 0 || i == 3) ? -40 : 40);
        p.fillRect(QRectF(-60, -16, 120, 32), QColor(accent.red(), accent.green(), accent.blue(), 170));
        p.restore();
      }
    } else if (style == 1) {
      p.setPen(QPen(Qt::white, 14));
      // A new painter has no brush, so this draws an outline and leaves the paper inside visible.
      p.drawRect(slot);
    } else {
      p.setPen(QPen(accent, 5));
      p.drawRect(page.adjusted(18, 18, -18, -18));
      p.setPen(QPen(accent, 2));
      p.drawRect(page.adjusted(30, 30, -30, -30));
      PhotoCorners(p, slot, accent);
    }
    // The gradient is laid out up to x = 600, but the fill stops at the page edge, 594, so the
    // shadow does not darken the strip of cover.
    QLinearGradient g(kPageW - 70, 0, kPageW, 0);
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, 80));
    p.fillRect(QRectF(kPageW - 70, 24, 64, kAlbumH - 48), g);
  });
}

// The file-level object ties the name "cards" to the function that fills the folder. The table
// holds the painting functions themselves, not finished bitmaps, so building it paints nothing.
DataFolderRegistration cards("cards", [](const QString& root) {
  SavePictures(MakeFolder(root, "Cards"), {{"01.jpg", Balloons},
                                           {"02.jpg", Hearts},
                                           {"03.jpg", Winter},
                                           {"04.jpg", FlowerCorners},
                                           {"05.jpg", StarryNight},
                                           {"06.jpg", AutumnLeaves},
                                           {"07.jpg", BabyDots},
                                           {"08.jpg", GoldOrnament}});
});

// The order matters: 01 to 03 have to stay full spreads, and the later files single pages with the
// spine at their right edge. The lambdas bind the colours, the grain seed and, for single pages,
// the style 0, 1 or 2.
DataFolderRegistration albums("albums", [](const QString& root) {
  SavePictures(MakeFolder(root, "Albums"),
               {{"01.jpg", [] { return Spread(QColor(92, 52, 30), QColor(246, 238, 220), QColor(60, 40, 30), 0xA1); }},
                {"02.jpg", [] { return Spread(QColor(30, 30, 34), QColor(24, 24, 26), QColor(236, 236, 236), 0xA2); }},
                {"03.jpg", [] { return Spread(QColor(40, 70, 60), QColor(214, 190, 150), QColor(120, 80, 50), 0xA3); }},
                {"04.jpg", [] { return SinglePage(QColor(200, 120, 140), QColor(252, 246, 240), QColor(120, 190, 200), 0xA4, 0); }},
                {"05.jpg", [] { return SinglePage(QColor(36, 60, 110), QColor(150, 174, 206), QColor(255, 255, 255), 0xA5, 1); }},
                {"06.jpg", [] { return SinglePage(QColor(60, 20, 30), QColor(248, 240, 226), QColor(186, 148, 66), 0xA6, 2); }}});
});

}  // namespace
}  // namespace datagen
