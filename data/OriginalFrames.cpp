// "Original": the ready-made picture frames of "Originální rámečky", each
// drawn for one orientation with a window in the middle, and their
// descriptions. A frame without a description has a window of one flat
// colour (the colour of its centre pixel, which the program makes
// transparent; no pixel of the art has it); a frame with a description
// names a grey mask in "Mask" (white is the window) and where the mask's
// top-left corner lies in the frame.
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "data/FrameArt.h"
#include "data/Generator.h"
#include "data/Raster.h"
#include "data/Save.h"
#include "data/Shapes.h"

namespace datagen {
namespace {

constexpr int kLW = 800, kLH = 600;  // landscape frames
constexpr float kPi = 3.14159265f;

const Rgb kWhiteKey{1, 1, 1};


// Every pixel inside the window gets the key colour and no pixel outside
// keeps it, so that the window and nothing else becomes transparent.
g32::TBitmap32 CutWindow(g32::TBitmap32 art, const std::function<bool(int, int)>& inside, g32::TColor32 key) {
  for (int y = 0; y < art.Height(); ++y) {
    g32::TColor32* row = art.ScanLine(y);
    for (int x = 0; x < art.Width(); ++x) {
      if (inside(x, y)) row[x] = key;
      else if ((row[x] | 0xFF000000u) == key) row[x] ^= 0x00010101u;
    }
  }
  return art;
}

bool InRect(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

// Paints with QPainter over a picture.
g32::TBitmap32 PaintOver(g32::TBitmap32 b, const std::function<void(QPainter&)>& paint) {
  QImage img = b.AsQImage();
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
  }
  return b;
}

// ---- 01: walnut, a classic moulding with a gold sight edge ------------------------

g32::TBitmap32 Walnut() {
  const Noise n(0x0f01);
  Moulding m;
  m.height = [](float t, float) {
    return 0.05f + Bead(t, 0.08f, 0.1f, 0.1f) + 0.08f * Ramp(t, 0.16f, 0.3f) + Cove(t, 0.3f, 0.74f, 0.05f) +
           Bead(t, 0.82f, 0.08f, 0.09f) - 0.1f * Ramp(t, 0.9f, 1.0f);
  };
  m.material = [&n](const SurfacePoint& p) {
    if (p.t > 0.91f) return Metal(p, Rgb8(92, 64, 20), Rgb8(196, 152, 62), Rgb8(255, 226, 150));
    return WoodGrain(p, n, Rgb8(132, 84, 48), Rgb8(62, 36, 20), 0.55f);
  };
  const int band = 78;
  g32::TBitmap32 art = RectFrame(kLW, kLH, band, m, [](int, int) { return kWhiteKey; });
  return CutWindow(std::move(art), [=](int x, int y) { return InRect(x, y, band, band, kLW - band, kLH - band); },
                   0xFFFFFFFFu);
}

// ---- 02: gilt, a carved gold frame with leaves and beads (mask) ---------------------

constexpr int kGiltBand = 96;

g32::TBitmap32 Gilt() {
  const Noise n(0x0f02);
  Moulding m;
  m.height = [](float t, float a) {
    float h = 0.06f + Bead(t, 0.07f, 0.08f, 0.1f) + Cove(t, 0.14f, 0.3f, 0.03f);
    // A row of leaves, their tips pointing along the side.
    if (t > 0.3f && t < 0.68f) {
      const float u = (t - 0.3f) / 0.38f;
      const float f = a * 3.2f - std::floor(a * 3.2f);
      const float leaf = std::sin(kPi * u) * (0.55f + 0.45f * std::cos(2 * kPi * f)) * (1 - 0.6f * std::fabs(u - 0.5f));
      const float vein = 0.02f * std::exp(-std::pow((u - 0.5f) * 18.f, 2.f));
      h += 0.11f * leaf + vein;
    }
    // A string of beads.
    if (t > 0.74f && t < 0.86f) {
      const float f = a * 9.f - std::floor(a * 9.f);
      const float u = (t - 0.8f) / 0.06f, v = (f - 0.5f) * 2.f;
      h += 0.05f * std::sqrt(std::max(0.f, 1 - u * u - v * v));
    }
    return h + Bead(t, 0.93f, 0.06f, 0.05f) - 0.08f * Ramp(t, 0.96f, 1.f);
  };
  m.shininess = 18.f;
  m.material = [&n](const SurfacePoint& p) {
    Rgb c = Metal(p, Rgb8(86, 56, 14), Rgb8(186, 142, 52), Rgb8(255, 232, 160));
    // Wear of the gilding: the red bole shows through here and there.
    const float wear = SmoothStep(0.55f, 0.8f, n.Fbm(p.along * 0.03f + p.side * 9.f, p.depth * 0.03f, 4) * 0.5f + 0.5f);
    return MixRgb(c, Rgb8(120, 52, 30) * p.diffuse, wear * 0.35f);
  };
  return RectFrame(kLW, kLH, kGiltBand, m, [](int, int) { return Rgb8(228, 226, 220); });
}

// The window of the gilt frame, drawn for the window's box and a margin.
g32::TBitmap32 GiltMask() {
  const int margin = 8;
  const int w = kLW - 2 * kGiltBand + 2 * margin, h = kLH - 2 * kGiltBand + 2 * margin;
  return ToGrey(MakeField(w, h, [=](int x, int y) {
    const float dx = std::min(x + 0.5f, w - x - 0.5f) - margin, dy = std::min(y + 0.5f, h - y - 0.5f) - margin;
    return SmoothStep(-1.f, 1.f, std::min(dx, dy));
  }));
}

// ---- 03: a wreath of flowers around an oval window -----------------------------------

g32::TBitmap32 Floral() {
  Rng rng(0x0f03);
  g32::TBitmap32 paper = MakePicture(kLW, kLH, [](int x, int y) {
    const float g = Hash01(0x0f31, x / 2, y / 2) * 0.03f;
    const float r = EllipticRadius(x, y, kLW, kLH);
    return MixRgb(Rgb8(244, 240, 226), Rgb8(218, 228, 204), SmoothStep(0.8f, 1.4f, r)) * (0.98f + g);
  });
  const QRectF oval(110, 85, kLW - 220, kLH - 170);
  paper = PaintOver(std::move(paper), [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    // Leaves and flowers along an ellipse a little outside the window.
    const double cx = kLW / 2.0, cy = kLH / 2.0, ax = oval.width() / 2 + 34, ay = oval.height() / 2 + 30;
    for (int i = 0; i < 64; ++i) {
      const double th = 2 * M_PI * i / 64 + rng.Uniform(-0.03, 0.03);
      const QPointF c(cx + ax * std::cos(th), cy + ay * std::sin(th));
      p.save();
      p.translate(c);
      p.rotate(th * 180 / M_PI + 90 + rng.Uniform(-50, 50));
      p.setBrush(QColor::fromRgbF(0.24 + rng.Uniform(0, 0.1), 0.48 + rng.Uniform(0, 0.12), 0.22));
      p.drawEllipse(QRectF(-9, -28, 18, 38));
      p.setBrush(QColor(40, 92, 40));
      p.drawRect(QRectF(-0.8, -24, 1.6, 30));
      p.restore();
    }
    const QColor roses[] = {QColor(214, 70, 96), QColor(240, 150, 160), QColor(246, 196, 90), QColor(190, 60, 120)};
    for (int i = 0; i < 26; ++i) {
      const double th = 2 * M_PI * (i + rng.Uniform(0, 0.4)) / 26;
      const double r = 18 + rng.Uniform(0, 9);
      const QPointF c(cx + (ax + rng.Uniform(-10, 10)) * std::cos(th), cy + (ay + rng.Uniform(-10, 10)) * std::sin(th));
      const QColor base = roses[rng.Below(4)];
      // A rose: rings of petals, darker towards the heart.
      for (int k = 0; k < 5; ++k) {
        const double rr = r * (1 - k * 0.18);
        p.setBrush(base.darker(100 + k * 14));
        for (int j = 0; j < 6; ++j) {
          const double a = 2 * M_PI * j / 6 + k * 0.5;
          p.drawEllipse(QPointF(c.x() + std::cos(a) * rr * 0.35, c.y() + std::sin(a) * rr * 0.35), rr * 0.55, rr * 0.55);
        }
      }
      p.setBrush(base.darker(190));
      p.drawEllipse(c, r * 0.18, r * 0.18);
    }
    // Small blue flowers between the roses.
    for (int i = 0; i < 40; ++i) {
      const double th = 2 * M_PI * (i + 0.5) / 40;
      const QPointF c(cx + (ax + 22 * std::sin(i * 1.7)) * std::cos(th), cy + (ay + 20 * std::cos(i * 1.3)) * std::sin(th));
      p.setBrush(QColor(110, 150, 230));
      for (int j = 0; j < 5; ++j) {
        const double a = 2 * M_PI * j / 5 + i;
        p.drawEllipse(QPointF(c.x() + std::cos(a) * 4.5, c.y() + std::sin(a) * 4.5), 3.6, 3.6);
      }
      p.setBrush(QColor(250, 220, 90));
      p.drawEllipse(c, 2.2, 2.2);
    }
    // A thin gold line around the window.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(196, 160, 80), 3));
    p.drawEllipse(oval.adjusted(-4, -4, 4, 4));
  });
  const double rx = oval.width() / 2, ry = oval.height() / 2, cx = kLW / 2.0, cy = kLH / 2.0;
  return CutWindow(std::move(paper), [=](int x, int y) {
    const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
    return u * u + v * v <= 1.0;
  }, 0xFFFFFFFFu);
}

// ---- 04: modern, thin satin black with a wide white mat (portrait) ------------------

g32::TBitmap32 Modern() {
  const int w = 600, h = 800, band = 22, mat = 92, bevel = 5;
  Moulding m;
  m.height = [](float t, float) { return 0.2f * Ramp(t, 0.f, 0.25f) - 0.2f * Ramp(t, 0.8f, 1.f); };
  m.shininess = 40.f;
  m.material = [](const SurfacePoint& p) { return Metal(p, Rgb8(8, 8, 10), Rgb8(30, 30, 33), Rgb8(96, 96, 100)); };
  const int wx0 = band + mat, wy0 = band + mat, wx1 = w - band - mat, wy1 = h - band - mat - 20;
  g32::TBitmap32 art = RectFrame(w, h, band, m, [=](int x, int y) {
    // The mat casts a faint shadow under the moulding.
    const float shade = 1 - 0.12f * std::exp(-(std::min({x - band, y - band, w - band - x, h - band - y}) + 0.5f) / 4.f);
    return MatPixel(x, y, wx0, wy0, wx1, wy1, bevel, Rgb8(244, 242, 236) * shade, kWhiteKey, 0x0f04);
  });
  return CutWindow(std::move(art), [=](int x, int y) { return InRect(x, y, wx0, wy0, wx1, wy1); }, 0xFFFFFFFFu);
}

// ---- 05: mahogany with a dark green mat and a gold fillet (mask) --------------------

constexpr int kMahoganyBand = 40, kGreenMat = 70;

g32::TBitmap32 Mahogany() {
  const Noise n(0x0f05);
  Moulding m;
  m.height = [](float t, float) { return 0.04f + Bead(t, 0.25f, 0.25f, 0.16f) + Bead(t, 0.78f, 0.14f, 0.06f); };
  m.material = [&n](const SurfacePoint& p) { return WoodGrain(p, n, Rgb8(150, 62, 40), Rgb8(70, 22, 14), 0.8f); };
  const int band = kMahoganyBand, inner = band + kGreenMat;
  const int fillet = 6;
  return RectFrame(kLW, kLH, band, m, [=](int x, int y) {
    const int d = std::min({x, y, kLW - 1 - x, kLH - 1 - y});
    if (d >= inner) return Rgb8(200, 200, 196);
    if (d >= inner - fillet) {
      // The gold fillet: a small round rod.
      const float u = (d - (inner - fillet) + 0.5f) / fillet;
      const float k = 0.55f + 0.6f * std::sin(kPi * u);
      return Rgb8(200, 160, 70) * std::min(1.2f, k);
    }
    const float g = Hash01(0x0f51, x, y) * 0.05f;
    const float shade = 1 - 0.25f * std::exp(-(d - band + 0.5f) / 5.f);
    return Rgb8(34, 70, 52) * (shade * (0.97f + g));
  });
}

g32::TBitmap32 MahoganyMask() {
  const int inner = kMahoganyBand + kGreenMat;
  // The mask covers the fillet too, black there, with the window inside it.
  const int w = kLW - 2 * (inner - 10), h = kLH - 2 * (inner - 10);
  return ToGrey(MakeField(w, h, [=](int x, int y) {
    return InRect(x, y, 10, 10, w - 10, h - 10) ? 1.f : 0.f;
  }));
}

// ---- 06: brushed silver (portrait) ---------------------------------------------------

g32::TBitmap32 Silver() {
  const int w = 600, h = 800, band = 62;
  const Noise n(0x0f06);
  Moulding m;
  m.height = [](float t, float) {
    return 0.18f * Ramp(t, 0.f, 0.18f) + Cove(t, 0.22f, 0.6f, 0.04f) + Bead(t, 0.7f, 0.1f, 0.06f) -
           0.16f * Ramp(t, 0.84f, 1.f);
  };
  m.shininess = 30.f;
  m.material = [&n](const SurfacePoint& p) {
    const float brush = n.Fbm(p.along * 0.004f + p.side * 11.f, p.depth * 1.3f, 3) * 0.06f;
    Rgb c = Metal(p, Rgb8(70, 74, 82), Rgb8(168, 172, 180), Rgb8(240, 242, 248));
    return c * (1 + brush);
  };
  g32::TBitmap32 art = RectFrame(w, h, band, m, [](int, int) { return kWhiteKey; });
  return CutWindow(std::move(art), [=](int x, int y) { return InRect(x, y, band, band, w - band, h - band); },
                   0xFFFFFFFFu);
}

// ---- 07: an album page with a deckle-edged print and photo corners (mask) ------------

constexpr int kAlbumMargin = 70, kDeckle = 16;

float DeckleEdge(float along) {
  return 3.5f * std::sin(along * 0.9f) * std::sin(along * 0.23f + 1.f) + 2.f * std::sin(along * 2.3f);
}

g32::TBitmap32 Album() {
  const Noise n(0x0f07);
  const int x0 = kAlbumMargin, y0 = kAlbumMargin, x1 = kLW - kAlbumMargin, y1 = kLH - kAlbumMargin;
  g32::TBitmap32 art = MakePicture(kLW, kLH, [&](int x, int y) {
    const float fib = n.Fbm(x * 0.05f, y * 0.05f, 4) * 0.04f + Hash01(0x0f71, x, y) * 0.03f;
    Rgb page = Rgb8(26, 26, 28) * (1 + fib);
    // The print with its deckled white edge, casting a soft shadow to the lower right.
    const EdgePoint e = NearestEdge(x - x0, y - y0, x1 - x0, y1 - y0);
    const bool inside = InRect(x, y, x0, y0, x1, y1);
    if (inside && e.depth > -DeckleEdge(e.along + e.side * 91) * 0.5f + 2.f) {
      const float g = Hash01(0x0f72, x, y) * 0.03f;
      return Rgb8(238, 234, 222) * (0.97f + g);
    }
    const float sx = x - 6.f, sy = y - 7.f;
    const bool inShadow = InRect(static_cast<int>(sx), static_cast<int>(sy), x0, y0, x1, y1);
    return inShadow ? page * 0.55f : page;
  });
  // Photo corners: small dark pockets over each corner of the print.
  return PaintOver(std::move(art), [&](QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 96), 1.2));
    p.setBrush(QColor(46, 46, 50));
    const int s = 46;  // short enough to stay off the window
    const QPointF corners[4] = {{double(x0) - 10, double(y0) - 10}, {double(x1) + 10, double(y0) - 10},
                                {double(x1) + 10, double(y1) + 10}, {double(x0) - 10, double(y1) + 10}};
    const int dx[4] = {1, -1, -1, 1}, dy[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
      QPolygonF tri;
      tri << corners[i] << QPointF(corners[i].x() + dx[i] * s, corners[i].y())
          << QPointF(corners[i].x(), corners[i].y() + dy[i] * s);
      p.drawPolygon(tri);
    }
  });
}

g32::TBitmap32 AlbumMask() {
  const int x0 = kAlbumMargin + kDeckle, y0 = kAlbumMargin + kDeckle;
  const int w = kLW - 2 * x0, h = kLH - 2 * y0;
  return ToGrey(MakeField(w, h, [=](int x, int y) {
    const float d = std::min({x + 0.5f, y + 0.5f, w - x - 0.5f, h - y - 0.5f});
    return SmoothStep(0.5f, 3.f, d);
  }));
}

// ---- 08: a strip of film ---------------------------------------------------------------

g32::TBitmap32 Film() {
  const int band = 70, holeW = 26, holeH = 34, pitch = 50;
  g32::TBitmap32 art = MakePicture(kLW, kLH, [](int x, int y) {
    const float g = Hash01(0x0f81, x, y) * 0.03f;
    return Rgb8(22, 18, 16) * (1 + g);
  });
  art = PaintOver(std::move(art), [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 204, 196));
    for (int x = 12; x + holeW < kLW; x += pitch)
      for (int y : {(band - holeH) / 2, kLH - band + (band - holeH) / 2})
        p.drawRoundedRect(QRectF(x, y, holeW, holeH), 4, 4);
    QFont f("DejaVu Sans", 11, QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(232, 140, 40));
    p.drawText(QPointF(40, kLH - 6), "14");
    p.drawText(QPointF(kLW / 2 - 20, kLH - 6), "14A ▸");
    p.drawText(QPointF(kLW - 130, kLH - 6), "SAFETY FILM 400");
    p.drawText(QPointF(kLW - 90, 14), "15");
  });
  const int wx0 = 26, wy0 = band + 8, wx1 = kLW - 26, wy1 = kLH - band - 8;
  return CutWindow(std::move(art), [=](int x, int y) {
    // Slightly rounded corners of the exposed picture.
    const int cx = std::clamp(x, wx0 + 6, wx1 - 7), cy = std::clamp(y, wy0 + 6, wy1 - 7);
    const float dx = x + 0.5f - (cx + 0.5f), dy = y + 0.5f - (cy + 0.5f);
    return InRect(x, y, wx0, wy0, wx1, wy1) && dx * dx + dy * dy <= 36.f;
  }, 0xFFFFFFFFu);
}

// ---- 09: an oval cameo on red velvet (portrait, mask) ----------------------------------

constexpr int kCameoW = 600, kCameoH = 800;
constexpr float kCameoRx = 212, kCameoRy = 300;

g32::TBitmap32 Cameo() {
  const Noise n(0x0f09);
  const float cx = kCameoW / 2.f, cy = kCameoH / 2.f;
  return MakePicture(kCameoW, kCameoH, [&](int x, int y) {
    const float px = x + 0.5f - cx, py = y + 0.5f - cy;
    const float r = std::sqrt((px / kCameoRx) * (px / kCameoRx) + (py / kCameoRy) * (py / kCameoRy));
    // The gold ring: a rounded bead just outside the window, lit from the top left.
    const float ringIn = 1.0f, ringOut = 1.09f;
    if (r >= ringIn - 0.01f && r < ringOut) {
      const float u = (r - ringIn) / (ringOut - ringIn);
      const float ang = std::atan2(py, px);
      const float lit = 0.5f - 0.45f * std::cos(kPi * u) * (std::cos(ang) * 0.6f + std::sin(ang) * 0.8f);
      const float bead = 0.85f + 0.15f * std::cos(ang * 60);
      return Metal(SurfacePoint{u, 0, 0, 0, std::clamp(lit * bead * 1.3f, 0.f, 1.2f), 0},
                   Rgb8(90, 60, 16), Rgb8(196, 154, 62), Rgb8(255, 236, 170));
    }
    const float nap = n.Fbm(x * 0.02f, y * 0.02f, 4) * 0.08f + Hash01(0x0f91, x, y) * 0.05f;
    const float vign = 1 - 0.35f * SmoothStep(0.3f, 1.f, EllipticRadius(x, y, kCameoW, kCameoH) * 0.8f);
    return Rgb8(120, 16, 30) * (vign * (0.95f + nap));
  });
}

g32::TBitmap32 CameoMask() {
  // Drawn for the oval's box; a little larger than the window so the
  // feathered edge lies under the ring.
  const int w = static_cast<int>(2 * kCameoRx) + 8, h = static_cast<int>(2 * kCameoRy) + 8;
  return ToGrey(MakeField(w, h, [=](int x, int y) {
    const float u = (x + 0.5f - w / 2.f) / kCameoRx, v = (y + 0.5f - h / 2.f) / kCameoRy;
    return 1.f - SmoothStep(0.985f, 1.005f, std::sqrt(u * u + v * v));
  }));
}

// ---- 10: an instant print, its window black ---------------------------------------------

g32::TBitmap32 Instant() {
  const int w = 640, h = 780, side = 40, bottom = 150;
  g32::TBitmap32 art = MakePicture(w, h, [=](int x, int y) {
    const float g = Hash01(0x0f10, x, y) * 0.02f + Hash01(0x0f11, x / 4, y / 4) * 0.02f;
    // A faint sheen from the top left.
    const float sheen = 0.97f + 0.03f * (1 - (x + y) / float(w + h));
    return ClampRgb(Rgb8(246, 245, 240) * (sheen + g), 0.02f, 0.985f);
  });
  art = PaintOver(std::move(art), [&](QPainter& p) {
    QFont f("DejaVu Sans", 20);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(70, 80, 150));
    p.drawText(QRectF(side, h - bottom + 30, w - 2 * side, bottom - 60), Qt::AlignCenter, "léto 2024");
  });
  return CutWindow(std::move(art), [=](int x, int y) { return InRect(x, y, side, side, w - side, h - bottom); },
                   0xFF000000u);
}

// ---- 11: a postage stamp (GIF: flat colours only) ---------------------------------------

g32::TBitmap32 Stamp() {
  const QColor album(214, 216, 220), paper(250, 244, 226), blue(34, 62, 128), red(176, 40, 40);
  QImage img(kLW, kLH, QImage::Format_ARGB32);
  img.fill(album);
  {
    QPainter p(&img);  // no smoothing: the picture keeps a few flat colours
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRect(QRect(20, 20, kLW - 40, kLH - 40));
    // Perforations: round bites along every edge.
    p.setBrush(album);
    const int pitch = 28, r = 8;
    for (int x = 20 + pitch / 2; x < kLW - 20; x += pitch) {
      p.drawEllipse(QPoint(x, 20), r, r);
      p.drawEllipse(QPoint(x, kLH - 20), r, r);
    }
    for (int y = 20 + pitch / 2; y < kLH - 20; y += pitch) {
      p.drawEllipse(QPoint(20, y), r, r);
      p.drawEllipse(QPoint(kLW - 20, y), r, r);
    }
    p.setBrush(blue);
    p.drawRect(QRect(48, 48, kLW - 96, kLH - 96));
    p.setBrush(paper);
    p.drawRect(QRect(60, 60, kLW - 120, kLH - 120));
    p.setBrush(blue);
    p.drawRect(QRect(66, 66, kLW - 132, kLH - 132));
    QFont f("DejaVu Sans", 30, QFont::Bold);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(paper);
    p.drawText(QRect(66, 66, 150, 64), Qt::AlignCenter, "50");
    QFont small("DejaVu Sans", 16, QFont::Bold);
    small.setStyleStrategy(QFont::NoAntialias);
    p.setFont(small);
    p.setPen(red);
    p.drawText(QRect(kLW - 66 - 240, kLH - 66 - 40, 230, 36), Qt::AlignRight | Qt::AlignVCenter, "POŠTA LUMIVEX");
  }
  g32::TBitmap32 art;
  art.FromQImage(img);
  return CutWindow(std::move(art), [](int x, int y) { return InRect(x, y, 96, 132, kLW - 96, kLH - 110); },
                   0xFFFFFFFFu);
}

// ---- 12: torn paper, the window's edge of loose fibres (a mask as large as the frame) ---

float TornEdgeDistance(const Noise& n, int x, int y);

g32::TBitmap32 TornPaper() {
  const Noise n(0x0f12);
  return MakePicture(kLW, kLH, [&](int x, int y) {
    const float d = TornEdgeDistance(n, x, y);
    if (d > 0.f) return Rgb8(200, 200, 198);  // the window (the mask decides)
    const float fib = n.Fbm(x * 0.03f, y * 0.03f, 5) * 0.05f + Hash01(0x0f121, x, y) * 0.03f;
    const EdgePoint e = NearestEdge(x, y, kLW, kLH);
    // Old paper darkens a little along its outer edge and along the tear.
    const float age = (1 - 0.18f * std::exp(-e.depth / 18.f)) * (1 - 0.12f * std::exp(d / 4.f));
    return Rgb8(236, 226, 198) * (age * (0.97f + fib));
  });
}

float TornEdgeDistance(const Noise& n, int x, int y) {
  const EdgePoint e = NearestEdge(x, y, kLW, kLH);
  const float rag = n.Fbm(e.along * 0.035f + e.side * 30.f, 0.5f, 5) * 22.f + n.Fbm(e.along * 0.3f, e.side * 7.f, 2) * 5.f;
  return e.depth - (84.f + rag);
}

g32::TBitmap32 TornMask() {
  const Noise n(0x0f12);
  return ToGrey(MakeField(kLW, kLH, [&](int x, int y) {
    const float d = TornEdgeDistance(n, x, y);
    // Loose fibres: a grey band of uneven strands just outside the tear.
    const float fibres = Hash01(0x0f122, x / 2, y / 2) * SmoothStep(-7.f, 0.f, d) * (1 - SmoothStep(0.f, 2.f, d));
    return std::max(SmoothStep(-0.8f, 0.8f, d), fibres * 0.7f);
  }));
}

void WriteIni(const QString& path, const QString& mask, int x0, int y0) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + path.toStdString());
  const QString text = QString("[Frame]\r\nMaskFileName=%1\r\n\r\n[Inviso]\r\nx0=%2\r\ny0=%3\r\n").arg(mask).arg(x0).arg(y0);
  f.write(text.toUtf8());
}

DataFolderRegistration originalFrames("original frames", [](const QString& root) {
  const QString folder = MakeFolder(root, "Original");
  const QString masks = MakeFolder(root, "Original/Mask");
  SavePictures(folder, {{"Frame01.png", Walnut},
                        {"Frame02.jpg", Gilt},
                        {"Frame03.png", Floral},
                        {"Frame04.bmp", Modern},
                        {"Frame05.jpg", Mahogany},
                        {"Frame06.png", Silver},
                        {"Frame07.jpg", Album},
                        {"Frame08.png", Film},
                        {"Frame09.jpg", Cameo},
                        {"Frame10.png", Instant},
                        {"Frame11.gif", Stamp},
                        {"Frame12.jpg", TornPaper}});
  SavePictures(masks, {{"Frame02.png", GiltMask},
                       {"Frame05.png", MahoganyMask},
                       {"Frame07.png", AlbumMask},
                       {"Frame09.png", CameoMask},
                       {"Frame12.png", TornMask}});
  WriteIni(folder + "Frame02.INI", "Frame02.png", kGiltBand - 8, kGiltBand - 8);
  WriteIni(folder + "Frame05.INI", "Frame05.png", kMahoganyBand + kGreenMat - 10, kMahoganyBand + kGreenMat - 10);
  WriteIni(folder + "Frame07.INI", "Frame07.png", kAlbumMargin + kDeckle, kAlbumMargin + kDeckle);
  WriteIni(folder + "Frame09.INI", "Frame09.png", static_cast<int>(kCameoW / 2 - kCameoRx) - 4,
           static_cast<int>(kCameoH / 2 - kCameoRy) - 4);
  WriteIni(folder + "Frame12.INI", "Frame12.png", 0, 0);
});

}  // namespace
}  // namespace datagen
