// "Patterns": the 38 ornament tiles of the border dialog, "pat1.bmp" to
// "pat38.bmp". Each is a small square that repeats in both directions
// without a seam: every shape that crosses an edge is drawn again on the
// other side.
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "data/Generator.h"
#include "data/Raster.h"
#include "data/Save.h"
#include "data/Shapes.h"

namespace datagen {
namespace {

// A tile of the background colour with the motif painted nine times, so
// that what leaves on one side comes back on the other.
g32::TBitmap32 Wrapped(int s, QColor bg, const std::function<void(QPainter&, double)>& motif) {
  // Motifs measure in a tile s units wide. With copies shifted by at most one tile each way, a
  // shape must stay between -s and 2s on both axes, or the part beyond that has no copy to bring
  // it back.
  QImage img(s, s, QImage::Format_ARGB32);
  img.fill(bg);
  {
    // The painter lives in its own block so that it has finished with the image before FromQImage
    // reads it.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Filled shapes come out without an outline by default. A motif that wants lines sets its own
    // pen.
    p.setPen(Qt::NoPen);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        // Restoring after each copy undoes the motif's pen, brush and transform as well as the
        // shift, so all nine runs start from the same state. A motif may therefore change the
        // painter without tidying up.
        p.save();
        p.translate(dx * s, dy * s);
        motif(p, s);
        p.restore();
      }
  }
  g32::TBitmap32 b;
  b.FromQImage(img);
  return b;
}

// Flat caps end a line exactly at its last point, so a line that stops on the tile's edge meets
// its continuation without overshooting, and mitred joins keep the corners of zigzags and keys
// sharp.
QPen Pen(QColor c, double w) {
  QPen p(c, w);
  p.setCapStyle(Qt::FlatCap);
  p.setJoinStyle(Qt::MiterJoin);
  return p;
}

g32::TBitmap32 Checker(QColor a, QColor b) {
  return Wrapped(32, a, [b](QPainter& p, double s) {
    p.setBrush(b);
    p.drawRect(QRectF(0, 0, s / 2, s / 2));
    p.drawRect(QRectF(s / 2, s / 2, s / 2, s / 2));
  });
}

// Every band moves one full tile to the right on its way down, giving 45 degree stripes that join
// up at the top and bottom edges. In a tile of 32 the colour b covers the points where x - y,
// taken modulo 32, lies between 0 and 16.
g32::TBitmap32 DiagonalStripes(QColor a, QColor b) {
  return Wrapped(32, a, [b](QPainter& p, double s) {
    p.setBrush(b);
    for (int k = -1; k <= 1; ++k) {
      QPolygonF band;
      band << QPointF(k * s, 0) << QPointF(k * s + s / 2, 0) << QPointF(k * s + s / 2 + s, s) << QPointF(k * s + s, s);
      p.drawPolygon(band);
    }
  });
}

// The radius is in pixels and does not grow with the tile. With s = 24 and r = 4.5 the centres
// fall at 6 and 18, which leaves 1.5 pixels between a dot and the edge; the second dot on the
// diagonal staggers the rows.
g32::TBitmap32 Dots(QColor bg, QColor dot, int s, double r) {
  return Wrapped(s, bg, [=](QPainter& p, double n) {
    p.setBrush(dot);
    p.drawEllipse(QPointF(n / 4, n / 4), r, r);
    p.drawEllipse(QPointF(3 * n / 4, 3 * n / 4), r, r);
  });
}

// The coordinates are fixed for a tile of 40, so the size passed to the motif is ignored; changing
// the 40 means redrawing the key.
g32::TBitmap32 GreekKey(QColor bg, QColor ink) {
  return Wrapped(40, bg, [ink](QPainter& p, double) {
    p.setPen(Pen(ink, 4));
    p.setBrush(Qt::NoBrush);
    QPolygonF key;
    // One stroke runs along the foot, up the right side and then winds inwards to end at (16, 21).
    key << QPointF(0, 36) << QPointF(34, 36) << QPointF(34, 6) << QPointF(8, 6) << QPointF(8, 28) << QPointF(26, 28)
        << QPointF(26, 14) << QPointF(16, 14) << QPointF(16, 21);
    p.drawPolyline(key);
    // Carries the foot line from the key's corner to the right edge, at the same height of 36
    // where the next tile's key begins at x = 0. Without it the border would break into separate
    // keys.
    p.drawLine(QPointF(34, 36), QPointF(40, 36));
  });
}

g32::TBitmap32 Chevron(QColor a, QColor b) {
  return Wrapped(32, a, [b](QPainter& p, double s) {
    p.setPen(Pen(b, 6));
    p.setBrush(Qt::NoBrush);
    // Two zigzags half a tile apart. For s = 32 the first has y = 8 and swings between 0 and 16,
    // the second has y = 24 and swings between 16 and 32.
    for (double y : {s / 4, 3 * s / 4}) {
      QPolygonF z;
      // The zigzag starts and ends half a tile outside, so its turns at x = 0 and x = s are real
      // corners with a mitre instead of two cut ends meeting at the edge.
      z << QPointF(-s / 2, y + s / 4) << QPointF(0, y - s / 4) << QPointF(s / 2, y + s / 4) << QPointF(s, y - s / 4)
        << QPointF(1.5 * s, y + s / 4);
      p.drawPolyline(z);
    }
  });
}

// Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so starting at
// 180 and sweeping 180 more draws the lower half of each circle. The row at s / 2 is moved a
// quarter tile sideways, which puts its cusps under the middles of the arcs above.
g32::TBitmap32 Scallops(QColor bg, QColor ink) {
  return Wrapped(32, bg, [ink](QPainter& p, double s) {
    p.setPen(Pen(ink, 3));
    p.setBrush(Qt::NoBrush);
    for (double y : {0.0, s / 2})
      for (double x : {0.0, s / 2})
        p.drawArc(QRectF(x + (y > 0 ? s / 4 : 0) - s / 4, y - s / 4, s / 2, s / 2), 180 * 16, 180 * 16);
  });
}

g32::TBitmap32 FishScales(QColor bg, QColor fill, QColor rim) {
  return Wrapped(32, bg, [=](QPainter& p, double s) {
    p.setPen(Pen(rim, 1.5));
    // Rows of overlapping half discs, each row shifted by half a scale.
    for (int row = 0; row < 3; ++row)
      for (int col = -1; col <= 2; ++col) {
        // For s = 32 the rows start at y = -16, 0 and 16. The first and last are a whole tile
        // apart and both unshifted, so the half-scale shift still alternates across the top and
        // bottom edges.
        const double x = col * s / 2 + (row % 2 ? s / 4 : 0), y = row * s / 2 - s / 2;
        p.setBrush(fill);
        // The discs are 4 pixels taller than the distance between rows, so each row painted later
        // covers the lower ends of the row above it. Painting from the bottom up would reverse the
        // overlap.
        p.drawEllipse(QRectF(x - s / 4, y, s / 2, s / 2 + 4));
      }
  });
}

g32::TBitmap32 Hearts(QColor bg, QColor ink) {
  return Wrapped(36, bg, [ink](QPainter& p, double s) {
    p.setBrush(ink);
    p.drawPath(HeartPath(QPointF(s / 4, s / 4), s * 0.36));
    p.drawPath(HeartPath(QPointF(3 * s / 4, 3 * s / 4), s * 0.36));
  });
}

// Placing the motifs at one quarter and three quarters of the diagonal staggers large and small
// stars evenly. The two radii shrink nearly in proportion, 0.08 / 0.2 and 0.055 / 0.14, so both
// have almost the same shape.
g32::TBitmap32 Stars(QColor bg, QColor ink) {
  return Wrapped(36, bg, [ink](QPainter& p, double s) {
    p.setBrush(ink);
    p.drawPolygon(StarPolygon(QPointF(s / 4, s / 4), s * 0.2, s * 0.08, 5));
    p.drawPolygon(StarPolygon(QPointF(3 * s / 4, 3 * s / 4), s * 0.14, s * 0.055, 5));
  });
}

// The petals are circles of radius 0.45 r centred 0.55 r from the middle, so the flower reaches
// exactly r. They stop 0.1 r short of the centre, and the heart, 0.3 r wide each way and painted
// last, covers that gap. The current pen is used as it stands, so the caller must have it off if
// no outline is wanted.
void Flower(QPainter& p, QPointF c, double r, QColor petal, QColor heart, int petals) {
  p.setBrush(petal);
  for (int j = 0; j < petals; ++j) {
    const double a = 2 * M_PI * j / petals;
    p.drawEllipse(QPointF(c.x() + std::cos(a) * r * 0.55, c.y() + std::sin(a) * r * 0.55), r * 0.45, r * 0.45);
  }
  p.setBrush(heart);
  p.drawEllipse(c, r * 0.3, r * 0.3);
}

g32::TBitmap32 Flowers(QColor bg, QColor petal, QColor heart) {
  return Wrapped(40, bg, [=](QPainter& p, double s) {
    Flower(p, QPointF(s / 4, s / 4), s * 0.22, petal, heart, 5);
    Flower(p, QPointF(3 * s / 4, 3 * s / 4), s * 0.16, petal.lighter(120), heart, 5);
  });
}

g32::TBitmap32 Vine(QColor bg, QColor stem, QColor leaf) {
  return Wrapped(40, bg, [=](QPainter& p, double s) {
    p.setPen(Pen(stem, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath w;
    w.moveTo(0, s / 2);
    // Doubled control points make one rounded crest, then one trough. The stem leaves at the
    // height it entered, s / 2, and heads up and to the right at both ends, so it runs on into the
    // next tile without a kink.
    w.cubicTo(s / 4, s / 4, s / 4, s / 4, s / 2, s / 2);
    w.cubicTo(3 * s / 4, 3 * s / 4, 3 * s / 4, 3 * s / 4, s, s / 2);
    p.drawPath(w);
    // The leaves are filled shapes, so the stem's pen has to go first or they would get an outline
    // in the stem colour.
    p.setPen(Qt::NoPen);
    p.setBrush(leaf);
    // The second leaf is turned 180 degrees from the first, so one points up from the stem's crest
    // side and the other down from its trough side.
    for (auto [x, y, a] : {std::tuple{s * 0.22, s * 0.3, -40.0}, {s * 0.72, s * 0.7, 140.0}}) {
      p.save();
      p.translate(x, y);
      p.rotate(a);
      // The ellipse reaches 9 units above the origin and 3 below, so the rotation swings the leaf
      // about a point near its foot, not about its middle.
      p.drawEllipse(QRectF(-3, -9, 6, 12));
      p.restore();
    }
  });
}

g32::TBitmap32 Argyle(QColor bg, QColor diamond, QColor line) {
  return Wrapped(40, bg, [=](QPainter& p, double s) {
    p.setBrush(diamond);
    QPolygonF d;
    // The corners touch the middle of each side, so neighbouring diamonds meet point to point and
    // the background left between them forms diamonds of the same size.
    d << QPointF(s / 2, 0) << QPointF(s, s / 2) << QPointF(s / 2, s) << QPointF(0, s / 2);
    p.drawPolygon(d);
    // The pen is set only after the diamond is filled; the thin lines then run through the centres
    // of both the coloured and the background diamonds.
    p.setPen(Pen(line, 1.2));
    p.drawLine(QPointF(0, 0), QPointF(s, s));
    p.drawLine(QPointF(s, 0), QPointF(0, s));
  });
}

g32::TBitmap32 Tartan(QColor bg, QColor a, QColor b) {
  return Wrapped(48, bg, [=](QPainter& p, double s) {
    QColor ta = a, tb = b;
    // Translucent colours let the background and the crossing bands show through, so the tone
    // deepens where two bands cross.
    ta.setAlpha(150);
    tb.setAlpha(170);
    // Position, width and colour, used once for the upright band and once for the level one. The
    // bands end at 16, 34 and 42, inside the tile of 48; one that crossed the edge could overlap
    // its neighbours' bands and be tinted twice.
    for (auto [pos, w, c] : {std::tuple{4.0, 12.0, ta}, {28.0, 6.0, tb}, {40.0, 2.0, tb}}) {
      p.setBrush(c);
      p.drawRect(QRectF(pos, 0, w, s));
      p.drawRect(QRectF(0, pos, s, w));
    }
  });
}

g32::TBitmap32 Bricks(QColor mortar, QColor brick) {
  return Wrapped(32, mortar, [brick](QPainter& p, double s) {
    p.setBrush(brick);
    p.drawRect(QRectF(1, 1, s - 2, s / 2 - 2));
    // The second course is shifted by half a brick. In a tile of 32 its bricks span -15 to 15 and
    // 17 to 47, so together with the 30 wide brick above, every joint is 2 pixels.
    p.drawRect(QRectF(-s / 2 + 1, s / 2 + 1, s - 2, s / 2 - 2));
    p.drawRect(QRectF(s / 2 + 1, s / 2 + 1, s - 2, s / 2 - 2));
  });
}

g32::TBitmap32 BasketWeave(QColor bg, QColor a, QColor b) {
  return Wrapped(32, bg, [=](QPainter& p, double s) {
    const double h = s / 2;
    // Each quarter of the tile holds three strips, level ones in two opposite quarters and upright
    // ones in the other two. The outer strips are darkened and the middle one is not, which makes
    // each bundle look rounded.
    for (int i = 0; i < 3; ++i) {
      p.setBrush(i % 2 ? a : a.darker(115));
      // With h = 16 a strip is 4.33 thick and they start 5.33 apart, so the third ends exactly at
      // 16. The gap to the next quarter comes from that quarter's own offset of 1.
      p.drawRect(QRectF(1, 1 + i * h / 3, h - 2, h / 3 - 1));
      p.drawRect(QRectF(h + 1, h + 1 + i * h / 3, h - 2, h / 3 - 1));
      p.setBrush(i % 2 ? b : b.darker(115));
      p.drawRect(QRectF(h + 1 + i * h / 3, 1, h / 3 - 1, h - 2));
      p.drawRect(QRectF(1 + i * h / 3, h + 1, h / 3 - 1, h - 2));
    }
  });
}

// The first corner lies straight to the right of the centre, so the hexagon is 2 r wide with level
// top and bottom sides and a height of r times the root of 3.
QPolygonF Hexagon(QPointF c, double r) {
  QPolygonF h;
  for (int i = 0; i < 6; ++i) h << QPointF(c.x() + r * std::cos(M_PI / 3 * i), c.y() + r * std::sin(M_PI / 3 * i));
  return h;
}

g32::TBitmap32 Honeycomb(QColor bg, QColor cell) {
  // A rectangle of 3 r by 2 h holds the honeycomb's repeat exactly; the
  // tile is square, so the cells are scaled a little across.
  return Wrapped(42, bg, [cell](QPainter& p, double s) {
    p.setBrush(cell);
    // For a tile of 42 this leaves x unchanged and squeezes y by 42 / 48.5, about 0.87. The 48.5
    // stands for 4 h, which is 48.497 with r = 14, so the tile's height holds two repeats of 2 h.
    // Changing r or the tile size means changing these numbers too.
    p.scale(s / 42.0, s / 48.5);
    const double r = 14, h = r * std::sqrt(3.0) / 2;
    // Cells in a column are 2 h apart and the middle column is offset by h. Those centred on or
    // beyond the edge supply the halves cut by it; the radius is 1.5 short so that the background
    // shows as walls.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {42.0, 0.0}, {21.0, h}, {0.0, 2 * h}, {42.0, 2 * h}, {21.0, -h}, {21.0, 3 * h}})
      p.drawPolygon(Hexagon(QPointF(x, y), r - 1.5));
  });
}

g32::TBitmap32 Rings(QColor bg, QColor ink) {
  return Wrapped(32, bg, [ink](QPainter& p, double s) {
    p.setPen(Pen(ink, 2.5));
    p.setBrush(Qt::NoBrush);
    // The ring at the corner is assembled from four copies, a quarter in each corner of the tile.
    // Centres are 22.6 apart on the diagonal and the radius is 11.52, so neighbouring rings just
    // overlap and look linked.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {s / 2, s / 2}}) p.drawEllipse(QPointF(x, y), s * 0.36, s * 0.36);
  });
}

g32::TBitmap32 Crosses(QColor bg, QColor ink) {
  return Wrapped(32, bg, [ink](QPainter& p, double s) {
    p.setBrush(ink);
    for (auto [x, y] : {std::pair{s / 4, s / 4}, {3 * s / 4, 3 * s / 4}}) {
      p.drawRect(QRectF(x - 2, y - 7, 4, 14));
      p.drawRect(QRectF(x - 7, y - 2, 14, 4));
    }
  });
}

// All offsets are multiples of k around c, and the figure runs from 11 k above it to 11 k below.
// At k = 0.8 that is 8.8 each way, which fits a quarter of a 40 pixel tile. Some outlines are left
// open, because filling closes them.
QPainterPath Lily(QPointF c, double k) {
  QPainterPath path;
  // Three petals: one upright, two curling outwards; a band across the foot.
  path.moveTo(c.x(), c.y() - 11 * k);
  path.cubicTo(c.x() + 5 * k, c.y() - 5 * k, c.x() + 3 * k, c.y() + 2 * k, c.x(), c.y() + 4 * k);
  path.cubicTo(c.x() - 3 * k, c.y() + 2 * k, c.x() - 5 * k, c.y() - 5 * k, c.x(), c.y() - 11 * k);
  // Multiplying the x offsets by side, -1 and then 1, mirrors one petal to the other side.
  for (int side = -1; side <= 1; side += 2) {
    path.moveTo(c.x() + side * 1 * k, c.y() + 2 * k);
    path.cubicTo(c.x() + side * 10 * k, c.y() - 8 * k, c.x() + side * 12 * k, c.y() + 2 * k, c.x() + side * 7 * k,
                 c.y() + 4 * k);
    path.lineTo(c.x() + side * 1 * k, c.y() + 4 * k);
  }
  path.addRect(QRectF(c.x() - 5 * k, c.y() + 4 * k, 10 * k, 2.4 * k));
  path.moveTo(c.x() - 2 * k, c.y() + 6 * k);
  path.lineTo(c.x(), c.y() + 11 * k);
  path.lineTo(c.x() + 2 * k, c.y() + 6 * k);
  return path;
}

g32::TBitmap32 FleurDeLis(QColor bg, QColor ink) {
  return Wrapped(40, bg, [ink](QPainter& p, double s) {
    p.setBrush(ink);
    p.drawPath(Lily(QPointF(s / 4, s / 4), 0.8));
    p.drawPath(Lily(QPointF(3 * s / 4, 3 * s / 4), 0.8));
  });
}

g32::TBitmap32 Quatrefoil(QColor bg, QColor ink) {
  return Wrapped(32, bg, [ink](QPainter& p, double s) {
    p.setPen(Pen(ink, 2));
    p.setBrush(Qt::NoBrush);
    // Each circle is centred its own radius from the middle of the tile, so all four pass through
    // that point and the figure reaches 2 r, about 10.9 pixels of the 16 available.
    const double r = s * 0.17;
    for (auto [x, y] : {std::pair{0.0, -r}, {r, 0.0}, {0.0, r}, {-r, 0.0}}) p.drawEllipse(QPointF(s / 2 + x, s / 2 + y), r, r);
  });
}

g32::TBitmap32 Lattice(QColor bg, QColor ink) {
  return Wrapped(32, bg, [ink](QPainter& p, double s) {
    p.setPen(Pen(ink, 3));
    p.drawLine(QPointF(0, 0), QPointF(s, s));
    p.drawLine(QPointF(s, 0), QPointF(0, s));
  });
}

g32::TBitmap32 Herringbone(QColor bg, QColor a, QColor b) {
  return Wrapped(32, bg, [=](QPainter& p, double s) {
    // Four strips, each 8 pixels high with a 1 pixel gap, slope down to the middle and up again.
    // The count must stay even so that the two colours still alternate across the top and bottom
    // edges; the last strip dips below the tile and its copy fills the top.
    for (int i = 0; i < 4; ++i) {
      p.setBrush(i % 2 ? a : b);
      const double y = i * s / 4;
      QPolygonF l, r;
      l << QPointF(0, y) << QPointF(s / 2, y + s / 4) << QPointF(s / 2, y + s / 2 - 1) << QPointF(0, y + s / 4 - 1);
      r << QPointF(s / 2, y + s / 4) << QPointF(s, y) << QPointF(s, y + s / 4 - 1) << QPointF(s / 2, y + s / 2 - 1);
      p.drawPolygon(l);
      // The right half takes the other colour, so the two arms of each V contrast.
      p.setBrush(i % 2 ? b : a);
      p.drawPolygon(r);
    }
  });
}

g32::TBitmap32 Houndstooth(QColor bg, QColor ink) {
  // A check of dark and light squares whose light squares carry the
  // dark squares' teeth: bands along the anti-diagonals. Both repeat every
  // tile, so the whole repeats too.
  const int s = 24, c = s / 2;
  QImage img(s, s, QImage::Format_ARGB32);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      const bool darkSquare = ((x / c) + (y / c)) % 2 == 0;
      const int diag = (x + y) % c;
      // The two light squares take their teeth from opposite ends of the diagonal count, which
      // puts them against different dark neighbours. Pixel (12, 0) has diag 0 and is inked, while
      // (0, 12) also has diag 0 but stays light; in that square (8, 12), with diag 8, is inked.
      const bool tooth = !darkSquare && (x / c == 1 ? diag < 4 : diag >= c - 4);
      img.setPixelColor(x, y, darkSquare || tooth ? ink : bg);
    }
  g32::TBitmap32 b;
  b.FromQImage(img);
  return b;
}

g32::TBitmap32 Ogee(QColor bg, QColor ink) {
  return Wrapped(32, bg, [ink](QPainter& p, double s) {
    p.setPen(Pen(ink, 2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath o;
    o.moveTo(s / 2, 0);
    // The curve leaves the top edge in the same direction as it reaches the bottom one, so stacked
    // tiles join smoothly. The second curve is its mirror image, and the two cross in the middle
    // of the tile and meet again at its edges.
    o.cubicTo(s, s / 4, 0, 3 * s / 4, s / 2, s);
    o.moveTo(s / 2, 0);
    o.cubicTo(0, s / 4, s, 3 * s / 4, s / 2, s);
    p.drawPath(o);
  });
}

g32::TBitmap32 Snowflakes(QColor bg, QColor ink) {
  return Wrapped(40, bg, [ink](QPainter& p, double s) {
    p.setPen(Pen(ink, 1.6));
    for (auto [x, y, r] : {std::tuple{s / 4, s / 4, 8.0}, {3 * s / 4, 3 * s / 4, 6.0}})
      for (int k = 0; k < 6; ++k) {
        const double a = M_PI / 3 * k;
        const QPointF c(x, y), tip(x + r * std::cos(a), y + r * std::sin(a));
        p.drawLine(c, tip);
        // Barbs branch off at 60 percent of each arm, 0.8 radians to either side. Their length of
        // 3 is fixed, and they reach about 2.1 further along the arm, which keeps them short of
        // the tip for both radii, 8 and 6.
        const QPointF mid(x + r * 0.6 * std::cos(a), y + r * 0.6 * std::sin(a));
        p.drawLine(mid, QPointF(mid.x() + 3 * std::cos(a + 0.8), mid.y() + 3 * std::sin(a + 0.8)));
        p.drawLine(mid, QPointF(mid.x() + 3 * std::cos(a - 0.8), mid.y() + 3 * std::sin(a - 0.8)));
      }
  });
}

// Two stripes per tile, so the pattern repeats every n / 2: with s = 16 and w = 4 they cover 0 to
// 4 and 8 to 12. The width must stay below half the tile, or the background disappears.
g32::TBitmap32 Stripes(QColor a, QColor b, int s, double w) {
  return Wrapped(s, a, [=](QPainter& p, double n) {
    p.setBrush(b);
    p.drawRect(QRectF(0, 0, w, n));
    p.drawRect(QRectF(n / 2, 0, w, n));
  });
}

g32::TBitmap32 Gingham(QColor bg, QColor ink) {
  return Wrapped(24, bg, [ink](QPainter& p, double s) {
    QColor half = ink;
    // Each band covers with 120 / 255, about 47 percent. In the quarter where both lie the ink is
    // laid twice and reaches about 72 percent, which gives gingham its three tones from one
    // colour.
    half.setAlpha(120);
    p.setBrush(half);
    p.drawRect(QRectF(0, 0, s / 2, s));
    p.drawRect(QRectF(0, 0, s, s / 2));
  });
}

g32::TBitmap32 TwistedRope(QColor bg, QColor a, QColor b) {
  return Wrapped(24, bg, [=](QPainter& p, double s) {
    // Two strands winding round each other: bands one tile wide across, so
    // that each comes back to where it started on the next tile.
    for (int k = 0; k < 2; ++k) {
      const double o = k * s / 2;
      QPolygonF strand;
      strand << QPointF(o, 0) << QPointF(o + s / 2, 0) << QPointF(o + 1.5 * s, s) << QPointF(o + s, s);
      // The slanting strand leaves through the right edge; the copy one tile to the left fills the
      // lower left part that it no longer covers.
      for (double dx : {0.0, -s}) {
        p.setBrush(k ? a : b);
        p.drawPolygon(strand.translated(dx, 0));
        p.setPen(Pen((k ? a : b).lighter(140), 1.2));
        p.drawLine(QPointF(o + dx + s / 8, 0), QPointF(o + dx + s / 8 + s, s));
        // The highlight needed a pen. It is switched off again because the next strand in this
        // loop would otherwise be outlined with it.
        p.setPen(Qt::NoPen);
      }
    }
  });
}

g32::TBitmap32 Spirals(QColor bg, QColor ink) {
  return Wrapped(40, bg, [ink](QPainter& p, double s) {
    p.setPen(Pen(ink, 2));
    p.setBrush(Qt::NoBrush);
    for (auto [cx, cy] : {std::pair{s / 4, s / 4}, {3 * s / 4, 3 * s / 4}}) {
      QPainterPath sp;
      for (int i = 0; i <= 60; ++i) {
        // Sixty steps of 0.25 radians make about 2.4 turns, while the radius grows from 0.6 to
        // 10.2. That is roughly 4 pixels per turn, so a pen of 2 leaves an equal gap between the
        // windings.
        const double a = i * 0.25, r = 0.6 + i * 0.16;
        const QPointF q(cx + r * std::cos(a), cy + r * std::sin(a));
        if (i == 0) sp.moveTo(q);
        else sp.lineTo(q);
      }
      p.drawPath(sp);
    }
  });
}

g32::TBitmap32 Triangles(QColor a, QColor b) {
  return Wrapped(32, a, [b](QPainter& p, double s) {
    p.setBrush(b);
    for (double x : {0.0, s / 2}) {
      QPolygonF t;
      t << QPointF(x, s / 2) << QPointF(x + s / 4, 0) << QPointF(x + s / 2, s / 2);
      p.drawPolygon(t);
      // The second row is shifted by half a triangle, so its points stand under the corners where
      // two triangles of the first row meet. The last one crosses the right edge and returns on
      // the left.
      t.translate(s / 4, s / 2);
      p.drawPolygon(t);
    }
  });
}

g32::TBitmap32 MoonsAndStars(QColor bg, QColor ink) {
  return Wrapped(40, bg, [=](QPainter& p, double s) {
    p.setBrush(ink);
    QPainterPath moon;
    moon.addEllipse(QPointF(s / 4, s / 4), 7, 7);
    QPainterPath bite;
    bite.addEllipse(QPointF(s / 4 + 4, s / 4 - 2), 6, 6);
    // The bite is cut out of the path and not painted over, so it needs no background colour. Its
    // centre is about 4.5 from the moon's, and 4.5 + 6 exceeds 7, so it breaks through the rim and
    // leaves a crescent.
    p.drawPath(moon.subtracted(bite));
    p.drawPolygon(StarPolygon(QPointF(3 * s / 4, 3 * s / 4), 5, 2, 5));
    p.drawPolygon(StarPolygon(QPointF(3 * s / 4, s / 5), 2.5, 1, 4));
  });
}

g32::TBitmap32 Cherries(QColor bg) {
  return Wrapped(40, bg, [](QPainter& p, double s) {
    p.setPen(Pen(QColor(70, 110, 40), 1.5));
    p.setBrush(Qt::NoBrush);
    const QPointF top(s * 0.45, s * 0.12);
    p.drawLine(top, QPointF(s * 0.3, s * 0.52));
    p.drawLine(top, QPointF(s * 0.62, s * 0.56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 140, 50));
    p.drawEllipse(QRectF(s * 0.45, s * 0.06, 9, 5));
    p.setBrush(QColor(196, 20, 40));
    // The fruit is painted after the stems and hides their ends: the left stem stops at y = 20.8,
    // while its cherry begins at 18.5. The pale spots come last to sit on top as highlights.
    p.drawEllipse(QPointF(s * 0.3, s * 0.6), 5.5, 5.5);
    p.drawEllipse(QPointF(s * 0.62, s * 0.64), 5.5, 5.5);
    p.setBrush(QColor(255, 180, 180));
    p.drawEllipse(QPointF(s * 0.28, s * 0.57), 1.4, 1.4);
    p.drawEllipse(QPointF(s * 0.6, s * 0.61), 1.4, 1.4);
  });
}

g32::TBitmap32 Plait(QColor bg, QColor a) {
  return Wrapped(32, bg, [a](QPainter& p, double s) {
    // Two bands weaving over and under each other along the diagonals.
    p.setPen(Pen(a.darker(150), 7));
    p.drawLine(QPointF(0, 0), QPointF(s, s));
    p.setPen(Pen(a, 5));
    p.drawLine(QPointF(0, 0), QPointF(s, s));
    p.setPen(Pen(a.darker(150), 7));
    // The second band is interrupted around the centre so that the first appears to pass over it.
    // The dark part stops about 3.6 pixels from the crossing, just clear of the first band's half
    // width of 3.5; the light part stops about 0.9 sooner, so a dark edge remains as a shadow.
    p.drawLine(QPointF(s, 0), QPointF(s * 0.58, s * 0.42));
    p.drawLine(QPointF(s * 0.42, s * 0.58), QPointF(0, s));
    p.setPen(Pen(a, 5));
    p.drawLine(QPointF(s, 0), QPointF(s * 0.6, s * 0.4));
    p.drawLine(QPointF(s * 0.4, s * 0.6), QPointF(0, s));
  });
}

g32::TBitmap32 PearlGrid(QColor bg) {
  return Wrapped(24, bg, [](QPainter& p, double s) {
    // The gradient's centre sits up and to the left of the pearl's, which places the light there.
    // It is given in motif coordinates, so it moves with each shifted copy.
    QRadialGradient g(QPointF(s / 2 - 2.5, s / 2 - 2.5), 8);
    g.setColorAt(0, QColor(255, 255, 250));
    g.setColorAt(0.6, QColor(220, 212, 206));
    g.setColorAt(1, QColor(150, 140, 140));
    p.setBrush(g);
    p.drawEllipse(QPointF(s / 2, s / 2), 7, 7);
  });
}

g32::TBitmap32 Damask(QColor bg, QColor ink) {
  return Wrapped(48, bg, [ink](QPainter& p, double s) {
    p.setBrush(ink);
    // A symmetric leaf spray: mirrored pairs of leaves around a stem, and
    // a small diamond between the sprays.
    for (int side = -1; side <= 1; side += 2)
      for (int k = 0; k < 3; ++k) {
        p.save();
        p.translate(s / 2, s * (0.25 + 0.18 * k));
        // The leaf's foot is at the origin, on the stem. Going down, the angles are 55, 43 and 31
        // degrees and the lengths 11, 9 and 7, so lower leaves are shorter and closer to upright;
        // side mirrors them.
        p.rotate(side * (55 - k * 12));
        p.drawEllipse(QRectF(-2.5, -11 + k * 2, 5, 11 - k * 2));
        p.restore();
      }
    p.drawRect(QRectF(s / 2 - 1, s * 0.2, 2, s * 0.6));
    QPolygonF d;
    // Centred on the tile's corner, so the tile shows a quarter of the diamond in each of its four
    // corners.
    d << QPointF(0, -5) << QPointF(5, 0) << QPointF(0, 5) << QPointF(-5, 0);
    p.drawPolygon(d);
  });
}

g32::TBitmap32 Mosaic() {
  Rng rng(0x9a38);
  const QColor palette[] = {QColor(30, 90, 150), QColor(230, 190, 60), QColor(200, 70, 50), QColor(60, 140, 110),
                            QColor(240, 236, 224)};
  int colours[16];
  // The colours are drawn once, before painting, because the motif runs nine times and must give
  // the same picture each time. The 5 has to match the palette's length, since the results index
  // it directly; the fixed seed keeps the choice repeatable.
  for (int& c : colours) c = rng.Below(5);
  return Wrapped(32, QColor(80, 76, 70), [&](QPainter& p, double) {
    for (int i = 0; i < 16; ++i) {
      p.setBrush(palette[colours[i]]);
      p.drawRect(QRectF((i % 4) * 8 + 1, (i / 4) * 8 + 1, 6, 6));
    }
  });
}

DataFolderRegistration ornaments("ornaments", [](const QString& root) {
  const QColor navy(24, 40, 84), gold(214, 172, 64), cream(244, 236, 214), wine(120, 24, 40), green(44, 100, 60),
      white(250, 250, 246), black(24, 24, 26), sky(150, 196, 230), rose(226, 110, 140), brown(112, 70, 40);
  // The order is significant: an entry's place decides its file name, so inserting or removing one
  // in the middle renumbers all that follow. New tiles belong at the end.
  const std::vector<std::function<g32::TBitmap32()>> makers = {
      [=] { return Checker(wine, cream); },
      [=] { return DiagonalStripes(navy, gold); },
      [=] { return Dots(rose, white, 24, 4.5); },
      [=] { return GreekKey(cream, navy); },
      [=] { return Chevron(sky, white); },
      [=] { return Scallops(white, sky.darker(140)); },
      [=] { return FishScales(navy, QColor(60, 110, 170), gold); },
      [=] { return Hearts(QColor(252, 226, 232), QColor(210, 40, 80)); },
      [=] { return Stars(navy, gold); },
      [=] { return Flowers(QColor(234, 244, 226), rose, gold); },
      [=] { return Vine(cream, green, QColor(90, 160, 80)); },
      [=] { return Argyle(QColor(200, 40, 50), QColor(30, 40, 70), white); },
      [=] { return Tartan(QColor(30, 80, 50), QColor(200, 30, 40), QColor(240, 210, 80)); },
      [=] { return Bricks(QColor(200, 196, 186), QColor(170, 76, 50)); },
      [=] { return BasketWeave(QColor(90, 60, 30), QColor(214, 176, 110), QColor(190, 150, 90)); },
      [=] { return Honeycomb(QColor(120, 80, 10), QColor(240, 184, 40)); },
      [=] { return Rings(white, gold.darker(120)); },
      [=] { return Crosses(QColor(200, 30, 40), white); },
      [=] { return FleurDeLis(navy, gold); },
      [=] { return Quatrefoil(cream, wine); },
      [=] { return Lattice(green, cream); },
      [=] { return Herringbone(brown, QColor(180, 130, 80), QColor(150, 100, 60)); },
      [=] { return Houndstooth(white, black); },
      [=] { return Ogee(QColor(40, 120, 130), cream); },
      [=] { return Snowflakes(QColor(40, 80, 140), white); },
      [=] { return Dots(navy, gold, 16, 2.2); },
      [=] { return Stripes(white, QColor(220, 40, 60), 16, 4); },
      [=] { return Gingham(white, QColor(40, 90, 200)); },
      [=] { return TwistedRope(brown, gold, QColor(170, 120, 50)); },
      [=] { return Flowers(green, white, gold); },
      [=] { return Spirals(cream, brown); },
      [=] { return Triangles(QColor(240, 200, 60), QColor(40, 40, 60)); },
      [=] { return MoonsAndStars(QColor(20, 24, 60), QColor(250, 230, 140)); },
      [=] { return Cherries(white); },
      [=] { return Plait(QColor(60, 40, 30), gold); },
      [=] { return PearlGrid(QColor(60, 20, 50)); },
      [=] { return Damask(wine, QColor(220, 180, 90)); },
      [] { return Mosaic(); },
  };
  std::vector<PictureJob> jobs;
  // File numbers start at 1 while the index starts at 0, so makers[0], the checker, becomes
  // "pat1.bmp". Nothing is drawn here; a job only carries the function that makes its tile.
  for (size_t i = 0; i < makers.size(); ++i) jobs.push_back({"pat" + QString::number(i + 1) + ".bmp", makers[i]});
  SavePictures(MakeFolder(root, "Patterns"), jobs);
});

}  // namespace
}  // namespace datagen
