// "Lite" (light frames) and "Children" (children's frames): frames of the
// two never-shown frame windows. Like the picture frames without a
// description, each has a window of one flat colour, its centre pixel's
// colour, which no pixel of the art shares.
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "data/Generator.h"
#include "data/Raster.h"
#include "data/Save.h"
#include "data/Shapes.h"

namespace datagen {
namespace {

// Many insets, radii and margins below are plain pixel numbers that fit this size only.
constexpr int kW = 800, kH = 600;

// Makes opaque pure white the window's key: pixels inside become it, and art pixels that already
// have it drop one step to FEFEFE. This has to be the last step of a frame, since painting
// afterwards could bring white back into the art or colour the window.
g32::TBitmap32 KeyWindow(g32::TBitmap32 art, const std::function<bool(int, int)>& inside) {
  for (int y = 0; y < art.Height(); ++y) {
    g32::TColor32* row = art.ScanLine(y);
    for (int x = 0; x < art.Width(); ++x) {
      if (inside(x, y)) row[x] = 0xFFFFFFFFu;
      else if (row[x] == 0xFFFFFFFFu) row[x] = 0xFFFEFEFEu;
    }
  }
  return art;
}

// Clamps the pixel centre into the rectangle shrunk by r and accepts it within r of that point,
// which only cuts the corners. With x0 = 96, y0 = 86 and r = 40, pixel (96, 86) clamps to (136,
// 126), 39.5 away both ways; 3120 exceeds 1600, so it is outside. Both sides must be at least 2r
// long, or the clamp's bounds cross.
bool InRoundedRect(int x, int y, float x0, float y0, float x1, float y1, float r) {
  const float px = x + 0.5f, py = y + 0.5f;
  if (px < x0 || px >= x1 || py < y0 || py >= y1) return false;
  const float cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

bool InOval(int x, int y, float cx, float cy, float rx, float ry) {
  const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
  return u * u + v * v <= 1.f;
}

// Relies on AsQImage giving a view of b's own pixels: b is what is returned, so painting on a copy
// would be lost. The inner block ends the painter before b is handed back. Callers start with
// antialiasing on and no pen.
g32::TBitmap32 Paint(g32::TBitmap32 b, const std::function<void(QPainter&)>& paint) {
  QImage img = b.AsQImage();
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    paint(p);
  }
  return b;
}

// ---- Light frames ------------------------------------------------------------------

g32::TBitmap32 Sparkle() {
  // The fixed seed repeats the same sparkles at each run. An added or removed draw shifts the ones
  // after it, but not the stars, which have their own generator.
  Rng rng(0x1e01);
  ColorField f(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float r = EllipticRadius(x, y, kW, kH);
      f.At(x, y) = MixRgb(Rgb8(250, 236, 200), Rgb8(236, 196, 150), SmoothStep(0.7f, 1.4f, r));
    }
  for (int i = 0; i < 160; ++i) {
    // Sparkles crowd along the edges.
    const float side = rng.Uniform();
    float x = rng.Uniform(0, kW), y = rng.Uniform(0, kH);
    // Replaces one of the two coordinates, pulling the sparkle into a strip 90 pixels deep at the
    // top or bottom, or 100 at the left or right.
    if (side < 0.5f) y = rng.Uniform() < 0.5 ? rng.Uniform(0, 90) : kH - rng.Uniform(0, 90);
    else x = rng.Uniform() < 0.5 ? rng.Uniform(0, 100) : kW - rng.Uniform(0, 100);
    AddGlow(f, x, y, rng.Uniform(2, 7), Rgb{1.f, 0.95f, 0.8f} * rng.Uniform(0.3f, 0.9f));
  }
  g32::TBitmap32 art = Paint(ToPicture(f), [&](QPainter& p) {
    Rng stars(0x1e02);
    p.setBrush(QColor(255, 252, 236));
    for (int i = 0; i < 30; ++i) {
      const double x = stars.Uniform() < 0.5 ? stars.Uniform(10, 90) : kW - stars.Uniform(10, 90);
      const double y = stars.Uniform(10, kH - 10);
      const double r = stars.Uniform(4, 11);
      // Odd stars stay near the left or right edge. Even ones swap axes, scaled to the picture: x
      // = 40, y = 300 becomes (400, 30), near the top edge.
      p.drawPolygon(StarPolygon(QPointF(i % 2 ? x : y * kW / kH, i % 2 ? y : x * kH / kW), r, r * 0.22, 4));
    }
  });
  return KeyWindow(std::move(art), [](int x, int y) { return InRoundedRect(x, y, 96, 86, kW - 96, kH - 86, 40); });
}

g32::TBitmap32 Bokeh() {
  Rng rng(0x1e03);
  ColorField f(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) f.At(x, y) = MixRgb(Rgb8(16, 20, 48), Rgb8(40, 20, 60), float(x) / kW);
  const Rgb colours[] = {Rgb8(255, 200, 120), Rgb8(120, 200, 255), Rgb8(255, 120, 200), Rgb8(200, 255, 160)};
  for (int i = 0; i < 90; ++i) {
    const float th = rng.Uniform(0, 6.2832f);
    // From 1.0 up, disc centres stay outside the window oval of 300 x 215. A disc of radius 34 at
    // 330 still reaches in to 296, and KeyWindow cuts that part off.
    const float rr = rng.Uniform(1.0f, 1.45f);
    AddDisc(f, kW / 2 + std::cos(th) * 330 * rr, kH / 2 + std::sin(th) * 240 * rr, rng.Uniform(10, 34),
            colours[rng.Below(4)] * rng.Uniform(0.25f, 0.6f), 0.3f, 0.6f);
  }
  return KeyWindow(ToPicture(f), [](int x, int y) { return InOval(x, y, kW / 2.f, kH / 2.f, 300, 215); });
}

g32::TBitmap32 Sunrays() {
  ColorField f(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The rays fan out from (120, 660), below the picture. The sine repeats 28 times per full
      // turn, so a ray comes about every 12.9 degrees.
      const float a = std::atan2(y + 0.5f - kH * 1.1f, x + 0.5f - kW * 0.15f);
      const float ray = 0.5f + 0.5f * std::sin(a * 28.f);
      const float d = std::hypot(x - kW * 0.15f, y - kH * 1.1f) / kW;
      f.At(x, y) = MixRgb(Rgb8(255, 214, 120), Rgb8(240, 130, 70), Clamp01(d * 0.9f)) * (0.82f + 0.16f * ray);
    }
  return KeyWindow(ToPicture(f), [](int x, int y) { return InRoundedRect(x, y, 80, 70, kW - 80, kH - 70, 16); });
}

g32::TBitmap32 Neon() {
  ColorField f(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) f.At(x, y) = Rgb8(14, 12, 20) * (0.9f + 0.2f * Hash01(0x1e05, x / 3, y / 3));
  // Two tubes: pink outside, cyan inside, each a line of glowing points.
  auto tube = [&](float inset, Rgb colour) {
    const float x0 = inset, y0 = inset, x1 = kW - inset, y1 = kH - inset;
    for (float t = 0; t < 1; t += 0.0025f) {
      const float per = 2 * ((x1 - x0) + (y1 - y0));
      // Walks clockwise from the top left corner; each failed test takes that side's length off d.
      // For inset 34 the sides are 732 and 532, so d = 1000 leaves 268 on the right side, the
      // point (766, 302). The order of the tests matters, as each one relies on the subtractions
      // before it.
      float d = t * per, x, y;
      if (d < x1 - x0) x = x0 + d, y = y0;
      else if ((d -= x1 - x0) < y1 - y0) x = x1, y = y0 + d;
      else if ((d -= y1 - y0) < x1 - x0) x = x1 - d, y = y1;
      else d -= x1 - x0, x = x0, y = y1 - d;
      // A wide, faint halo in the tube's colour, then a narrow core mixed 60 % towards white.
      AddGlow(f, x, y, 12, colour * 0.12f);
      AddGlow(f, x, y, 3.f, MixRgb(colour, Rgb{1, 1, 1}, 0.6f) * 0.45f);
    }
  };
  tube(34, Rgb8(255, 60, 170));
  tube(62, Rgb8(60, 220, 255));
  return KeyWindow(ToPicture(f), [](int x, int y) { return InRoundedRect(x, y, 84, 84, kW - 84, kH - 84, 10); });
}

// ---- Children's frames ---------------------------------------------------------------

QColor Crayon(int i) {
  // Wraps round after six colours, so 6 gives the first again; i must not be negative.
  static const QColor c[] = {QColor(230, 50, 50), QColor(250, 160, 30), QColor(240, 210, 40), QColor(60, 170, 70),
                             QColor(50, 120, 220), QColor(150, 70, 190)};
  return c[i % 6];
}

g32::TBitmap32 Crayons() {
  Rng rng(0x1c01);
  g32::TBitmap32 paper = MakePicture(kW, kH, [](int x, int y) {
    return Rgb8(250, 246, 232) * (0.97f + 0.04f * Hash01(0x1c02, x / 2, y / 2));
  });
  const QRectF win(90, 80, kW - 180, kH - 160);
  paper = Paint(std::move(paper), [&](QPainter& p) {
    // Scribbled strokes all round, as a child colours a border.
    for (int i = 0; i < 700; ++i) {
      QColor c = Crayon(rng.Below(6));
      c.setAlpha(170);
      p.setPen(QPen(c, rng.Uniform(3, 6), Qt::SolidLine, Qt::RoundCap));
      double x = rng.Uniform(0, kW), y = rng.Uniform(0, kH);
      // Skips strokes that start in the window or within 14 pixels of it, so only about 260 of the
      // 700 tries draw. Strokes are up to 30 long and may still run into the window; KeyWindow
      // clears those ends.
      if (win.adjusted(-14, -14, 14, 14).contains(x, y)) continue;
      const double a = rng.Uniform(0, 6.28), l = rng.Uniform(10, 30);
      p.drawLine(QPointF(x, y), QPointF(x + l * std::cos(a), y + l * std::sin(a)));
    }
    // A sun in a corner, stars, and a wobbly outline around the picture.
    p.setPen(QPen(QColor(250, 170, 20), 5, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 12; ++k) {
      const double a = 2 * M_PI * k / 12;
      p.drawLine(QPointF(kW - 70 + 30 * std::cos(a), 60 + 30 * std::sin(a)),
                 QPointF(kW - 70 + 46 * std::cos(a), 60 + 46 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 210, 40));
    p.drawEllipse(QPointF(kW - 70, 60), 24, 24);
    for (int i = 0; i < 6; ++i) {
      p.setBrush(Crayon(i + 2));
      p.drawPolygon(StarPolygon(QPointF(40 + i * 140 % kW, i % 2 ? kH - 36 : 40), 18, 8, 5));
    }
    QPainterPath wobble;
    // The fourth root of |cos| and |sin|, with the sign kept, squares the ellipse into a rounded
    // rectangle. The jitter j stays within 5 pixels, so midway along each side the line runs 3 to
    // 13 pixels outside the window.
    for (int i = 0; i <= 400; ++i) {
      const double t = i / 400.0 * 2 * M_PI;
      const double ex = std::cos(t), ey = std::sin(t);
      // A rounded rectangle traced with a shaky hand.
      const double sx = std::copysign(std::pow(std::fabs(ex), 0.25), ex), sy = std::copysign(std::pow(std::fabs(ey), 0.25), ey);
      const double j = 3 * std::sin(i * 0.7) + 2 * std::sin(i * 0.23);
      const QPointF q(kW / 2 + (win.width() / 2 + 8 + j) * sx, kH / 2 + (win.height() / 2 + 8 + j) * sy);
      if (i == 0) wobble.moveTo(q);
      else wobble.lineTo(q);
    }
    // The stars left a brush set, and drawPath would fill the outline with it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 120, 220), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wobble);
  });
  return KeyWindow(std::move(paper), [&](int x, int y) { return win.contains(x + 0.5, y + 0.5); });
}

g32::TBitmap32 Balloons() {
  Rng rng(0x1c03);
  g32::TBitmap32 sky = MakePicture(kW, kH, [](int x, int y) {
    return MixRgb(Rgb8(120, 190, 245), Rgb8(200, 232, 252), float(y) / kH);
  });
  sky = Paint(std::move(sky), [&](QPainter& p) {
    p.setBrush(QColor(252, 252, 250));
    for (int i = 0; i < 14; ++i) {
      const double x = rng.Uniform(0, kW), y = i % 2 ? rng.Uniform(10, 60) : kH - rng.Uniform(20, 70);
      for (int k = 0; k < 4; ++k) p.drawEllipse(QPointF(x + k * 18 - 27, y + (k % 2) * -8), 20, 16);
    }
    const QColor colours[] = {QColor(230, 40, 60), QColor(250, 190, 30), QColor(60, 160, 80), QColor(150, 80, 200),
                              QColor(250, 110, 170), QColor(40, 120, 220)};
    for (int i = 0; i < 12; ++i) {
      // Six balloons on each side, so each side gets every colour once. At most 70 + 20 = 90
      // pixels from the edge, they stay clear of the window at 100.
      const double x = i < 6 ? rng.Uniform(10, 70) : kW - rng.Uniform(10, 70);
      const double y = rng.Uniform(40, kH - 60);
      p.setPen(QPen(QColor(90, 90, 90), 1.2));
      p.drawLine(QPointF(x, y + 26), QPointF(x + rng.Uniform(-10, 10), y + 70));
      // Drops the string's pen, which would otherwise outline the balloon in grey.
      p.setPen(Qt::NoPen);
      QRadialGradient g(QPointF(x - 6, y - 8), 30);
      g.setColorAt(0, colours[i % 6].lighter(150));
      g.setColorAt(1, colours[i % 6]);
      p.setBrush(g);
      p.drawEllipse(QPointF(x, y), 20, 26);
    }
  });
  return KeyWindow(std::move(sky), [](int x, int y) { return InRoundedRect(x, y, 100, 84, kW - 100, kH - 90, 30); });
}

g32::TBitmap32 Blocks() {
  g32::TBitmap32 bg = MakePicture(kW, kH, [](int, int) { return Rgb8(250, 240, 210); });
  const int s = 60;
  bg = Paint(std::move(bg), [&](QPainter& p) {
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    int i = 0;
    // Each call takes the next letter and colour through i, so the order of the loops below sets
    // the lettering: 12 blocks on top give A to L, 7 rows of two give M to Z, and the bottom row
    // starts at A again.
    auto block = [&](int x, int y) {
      const QColor c = Crayon(i);
      p.setPen(Qt::NoPen);
      p.setBrush(c.darker(130));
      p.drawRoundedRect(QRectF(x + 3, y + 3, s - 4, s - 4), 6, 6);
      p.setBrush(c);
      p.drawRoundedRect(QRectF(x, y, s - 4, s - 4), 6, 6);
      QFont f("DejaVu Sans", 26, QFont::Bold);
      p.setFont(f);
      p.setPen(QColor(252, 250, 240));
      p.drawText(QRectF(x, y, s - 4, s - 4), Qt::AlignCenter, QString(QChar(letters[i % 26])));
      ++i;
    };
    for (int x = 4; x + s <= kW; x += s + 2) block(x, 6);
    for (int y = 6 + s + 2; y + 2 * s <= kH; y += s + 2) {
      block(4, y);
      block(kW - s - 4, y);
    }
    for (int x = 4; x + s <= kW; x += s + 2) block(x, kH - s - 4);
  });
  return KeyWindow(std::move(bg), [=](int x, int y) { return x >= s + 20 && x < kW - s - 20 && y >= s + 20 && y < kH - s - 20; });
}

g32::TBitmap32 Meadow() {
  Rng rng(0x1c05);
  g32::TBitmap32 bg = MakePicture(kW, kH, [](int x, int y) {
    return MixRgb(Rgb8(170, 220, 250), Rgb8(150, 210, 110), SmoothStep(0.35f, 0.65f, float(y) / kH));
  });
  bg = Paint(std::move(bg), [&](QPainter& p) {
    p.setPen(QPen(QColor(60, 140, 50), 2));
    for (int i = 0; i < 500; ++i) {
      const double x = rng.Uniform(0, kW), y = kH - rng.Uniform(0, 80);
      p.drawLine(QPointF(x, kH), QPointF(x + rng.Uniform(-8, 8), y));
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 30; ++i) {
      const double x = rng.Uniform(0, kW), y = i % 3 ? kH - rng.Uniform(10, 70) : rng.Uniform(20, kH - 20);
      // Every third flower may land at any height, so it is kept only beside the window. Both
      // numbers are already drawn by then, so a skipped flower does not move the later ones.
      if (i % 3 == 0 && x > 90 && x < kW - 90) continue;
      const QColor petal = i % 2 ? QColor(250, 250, 240) : QColor(250, 140, 180);
      p.setBrush(petal);
      for (int j = 0; j < 6; ++j) {
        const double a = 2 * M_PI * j / 6;
        p.drawEllipse(QPointF(x + 6 * std::cos(a), y + 6 * std::sin(a)), 5, 5);
      }
      p.setBrush(QColor(250, 200, 30));
      p.drawEllipse(QPointF(x, y), 4, 4);
    }
    // Ladybirds.
    for (auto [x, y] : {std::pair{60.0, 120.0}, {kW - 50.0, 200.0}, {120.0, kH - 40.0}, {kW - 160.0, kH - 30.0}}) {
      p.setBrush(QColor(210, 30, 30));
      p.drawEllipse(QPointF(x, y), 14, 11);
      p.setBrush(QColor(30, 30, 30));
      p.drawEllipse(QPointF(x + 13, y), 6, 6);
      p.drawEllipse(QPointF(x - 4, y - 4), 2.5, 2.5);
      p.drawEllipse(QPointF(x - 2, y + 5), 2.5, 2.5);
      p.drawEllipse(QPointF(x + 5, y - 2), 2.5, 2.5);
    }
  });
  // The oval sits 20 pixels above the middle and ends at y = 500, which leaves 100 pixels below
  // for the grass, up to 80 high.
  return KeyWindow(std::move(bg), [](int x, int y) { return InOval(x, y, kW / 2.f, kH / 2.f - 20, 310, 220); });
}

// Constructing this object adds the writer to the registry before main; the pictures are made only
// when WriteAll runs. Each picture function seeds its own generators, so none depends on the order
// of the others. With a registration per folder, an exception while writing this one does not stop
// the next.
DataFolderRegistration lightFrames("light frames", [](const QString& root) {
  SavePictures(MakeFolder(root, "Lite"),
               {{"L01.png", Sparkle}, {"L02.png", Bokeh}, {"L03.png", Sunrays}, {"L04.png", Neon}});
});

DataFolderRegistration childrensFrames("children's frames", [](const QString& root) {
  SavePictures(MakeFolder(root, "Children"),
               {{"C01.png", Crayons}, {"C02.png", Balloons}, {"C03.png", Blocks}, {"C04.png", Meadow}});
});

}  // namespace
}  // namespace datagen
