// "Columns": the strips of the column-background dialog, "\Columns\0.gif"
// to "8.gif", each wider than high and repeating downwards without a seam
// (every pixel column is periodic over the strip's height), so that a strip
// repeated down a picture stands as columns, trunks, stripes or boards.
// GIF with the picture's own colours: each strip uses at most eight
// materials in 32 shades.
//
// "Frames/Frame1.gif" to "Frame8.gif": the preset rectangle frames of the
// layer-frame dialog, 400 x 300, drawn in flat colours (no smoothing) around
// a white middle.
#include <cmath>

#include <QPainter>

#include "data/Generator.h"
#include "data/Save.h"
#include "data/Tileable.h"

namespace datagen {
namespace {

constexpr int kStripW = 640, kStripH = 48;
constexpr float kPi = 3.14159265f;

// A material and how light it is (0..1) at one pixel of a strip.
struct Ink {
  int material;
  float light;
};

g32::TBitmap32 Strip(const std::vector<Rgb>& materials, const std::function<Ink(int x, int y)>& f) {
  g32::TBitmap32 b(kStripW, kStripH);
  for (int y = 0; y < kStripH; ++y)
    for (int x = 0; x < kStripW; ++x) {
      const Ink ink = f(x, y);
      const int level = static_cast<int>(std::lround(Clamp01(ink.light) * 31.f));
      const Rgb& m = materials[static_cast<size_t>(ink.material)];
      b.SetPixel(x, y, ToColor32(m * (0.3f + 0.7f * level / 31.f)));
    }
  return b;
}

// Round shading across a column from left to right edge (u in 0..1).
float Cylinder(float u) { return 0.35f + 0.65f * std::sin(kPi * Clamp01(u)); }

g32::TBitmap32 Fluted() {
  // Stone columns 64 wide with 16 wide gaps; each shaft has eight flutes.
  return Strip({Rgb8(232, 226, 212), Rgb8(90, 84, 78)}, [](int x, int) {
    const int c = x % 80;
    if (c >= 64) return Ink{1, 0.5f};
    const float u = (c + 0.5f) / 64.f;
    const float flute = 0.5f + 0.5f * std::cos(2 * kPi * 8 * u);
    return Ink{0, Cylinder(u) * (0.82f + 0.18f * flute)};
  });
}

g32::TBitmap32 Bamboo() {
  // Stalks of different widths; a node ring at the bottom of the strip.
  const int lefts[] = {0, 70, 120, 210, 250, 340, 400, 470, 530, 600};
  return Strip({Rgb8(150, 186, 80), Rgb8(60, 90, 40), Rgb8(210, 226, 170)}, [&](int x, int y) {
    for (int i = 0; i + 1 < 10; ++i) {
      const int l = lefts[i], r = lefts[i + 1] - 8;
      if (x < l || x >= r) continue;
      const float u = (x - l + 0.5f) / (r - l);
      if (y >= kStripH - 4) return Ink{1, Cylinder(u)};
      if (y >= kStripH - 7) return Ink{2, Cylinder(u)};
      return Ink{0, Cylinder(u)};
    }
    return Ink{1, 0.15f};
  });
}

g32::TBitmap32 Birch() {
  const TileNoise marks(0xB1, 40, 1);
  return Strip({Rgb8(238, 236, 228), Rgb8(40, 36, 32), Rgb8(96, 124, 70)}, [&](int x, int y) {
    const int c = x % 160;
    if (c >= 96) return Ink{2, 0.6f + 0.2f * std::sin(x * 0.2f)};
    const float u = (c + 0.5f) / 96.f;
    // Dark dashes across the bark, periodic over the strip's height.
    const float m = marks.At((x + 0.5f) / kStripW, (y + 0.5f) / kStripH);
    if (m > 0.55f && std::fabs(std::sin(kPi * (y + 0.5f) / kStripH * 2)) > 0.6f) return Ink{1, 0.5f};
    return Ink{0, Cylinder(u) * 0.9f + 0.1f};
  });
}

g32::TBitmap32 RegencyStripes() {
  return Strip({Rgb8(244, 236, 214), Rgb8(150, 40, 60), Rgb8(206, 170, 90)}, [](int x, int) {
    const int c = x % 80;
    if (c < 36) return Ink{0, 0.95f};
    if (c < 40 || c >= 76) return Ink{2, 0.9f};
    return Ink{1, 0.85f};
  });
}

g32::TBitmap32 Pinstripes() {
  return Strip({Rgb8(28, 36, 70), Rgb8(220, 220, 230)}, [](int x, int) {
    return x % 20 == 0 ? Ink{1, 0.9f} : Ink{0, 0.8f + 0.05f * ((x / 20) % 2)};
  });
}

g32::TBitmap32 Rainbow() {
  const Rgb colours[] = {Rgb8(228, 60, 60),  Rgb8(240, 150, 50), Rgb8(240, 220, 70), Rgb8(90, 190, 90),
                         Rgb8(70, 150, 220), Rgb8(110, 90, 200), Rgb8(200, 100, 190)};
  return Strip(std::vector<Rgb>(std::begin(colours), std::end(colours)), [](int x, int) {
    const int band = (x / 40) % 7;
    const float u = (x % 40 + 0.5f) / 40.f;
    return Ink{band, 0.85f + 0.15f * std::sin(kPi * u)};
  });
}

g32::TBitmap32 Curtain() {
  // Velvet folds of changing width.
  return Strip({Rgb8(170, 24, 40)}, [](int x, int) {
    const float t = x + 12.f * std::sin(x * 0.021f);
    const float fold = 0.5f + 0.5f * std::cos(2 * kPi * t / 64.f);
    return Ink{0, 0.25f + 0.75f * std::pow(fold, 1.6f)};
  });
}

g32::TBitmap32 Boards() {
  const TileNoise grain(0xB7, 64, 1);
  return Strip({Rgb8(196, 146, 92), Rgb8(70, 44, 24)}, [&](int x, int y) {
    const int c = x % 80;
    if (c < 3) return Ink{1, 0.4f};
    const float g = grain.Fbm((x + 0.5f) / kStripW, (y + 0.5f) / kStripH, 2);
    const float board = 0.75f + 0.1f * std::sin(static_cast<float>(x / 80) * 2.3f);
    return Ink{0, board + 0.15f * g};
  });
}

g32::TBitmap32 GoldBars() {
  return Strip({Rgb8(230, 190, 80), Rgb8(40, 24, 16)}, [](int x, int) {
    const int c = x % 48;
    if (c >= 30) return Ink{1, 0.4f};
    const float u = (c + 0.5f) / 30.f;
    return Ink{0, std::pow(Cylinder(u), 0.8f)};
  });
}

// ---- The preset rectangle frames -----------------------------------------------------

constexpr int kFrameW = 400, kFrameH = 300;

g32::TBitmap32 FlatFrame(const std::function<void(QPainter&)>& paint) {
  QImage img(kFrameW, kFrameH, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    paint(p);
  }
  g32::TBitmap32 b;
  b.FromQImage(img);
  return b;
}

// A band of the given width along the inside of the rectangle inset from the edges.
void Band(QPainter& p, int inset, int width, QColor c) {
  const int l = inset, t = inset, r = kFrameW - inset, b = kFrameH - inset;
  p.fillRect(QRect(l, t, r - l, width), c);
  p.fillRect(QRect(l, b - width, r - l, width), c);
  p.fillRect(QRect(l, t, width, b - t), c);
  p.fillRect(QRect(r - width, t, width, b - t), c);
}

g32::TBitmap32 ThinLine() {
  return FlatFrame([](QPainter& p) { Band(p, 10, 4, QColor(30, 30, 30)); });
}

g32::TBitmap32 DoubleGold() {
  return FlatFrame([](QPainter& p) {
    Band(p, 8, 10, QColor(196, 156, 64));
    Band(p, 24, 3, QColor(150, 110, 40));
  });
}

g32::TBitmap32 Bevelled() {
  // A wooden moulding: light top and left, dark bottom and right.
  return FlatFrame([](QPainter& p) {
    const int w = 34;
    p.setPen(Qt::NoPen);
    const QColor light(184, 128, 74), mid(150, 98, 52), dark(104, 64, 32);
    QPolygon top, left, bottom, right;
    top << QPoint(0, 0) << QPoint(kFrameW, 0) << QPoint(kFrameW - w, w) << QPoint(w, w);
    left << QPoint(0, 0) << QPoint(w, w) << QPoint(w, kFrameH - w) << QPoint(0, kFrameH);
    bottom << QPoint(0, kFrameH) << QPoint(w, kFrameH - w) << QPoint(kFrameW - w, kFrameH - w) << QPoint(kFrameW, kFrameH);
    right << QPoint(kFrameW, 0) << QPoint(kFrameW, kFrameH) << QPoint(kFrameW - w, kFrameH - w) << QPoint(kFrameW - w, w);
    p.setBrush(light);
    p.drawPolygon(top);
    p.setBrush(mid);
    p.drawPolygon(left);
    p.setBrush(dark);
    p.drawPolygon(bottom);
    p.setBrush(QColor(124, 80, 40));
    p.drawPolygon(right);
    Band(p, w - 4, 4, QColor(230, 200, 120));
  });
}

g32::TBitmap32 Dashed() {
  return FlatFrame([](QPainter& p) {
    QPen pen(QColor(40, 90, 170), 6, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(16, 16, kFrameW - 32, kFrameH - 32));
  });
}

g32::TBitmap32 RoundCorners() {
  return FlatFrame([](QPainter& p) {
    p.fillRect(0, 0, kFrameW, kFrameH, QColor(60, 130, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(22, 22, kFrameW - 44, kFrameH - 44), 30, 30);
  });
}

g32::TBitmap32 FilmStrip() {
  return FlatFrame([](QPainter& p) {
    p.fillRect(0, 0, kFrameW, kFrameH, QColor(20, 20, 20));
    p.fillRect(QRect(14, 44, kFrameW - 28, kFrameH - 88), Qt::white);
    for (int x = 10; x < kFrameW - 10; x += 26) {
      p.fillRect(QRect(x, 12, 14, 18), QColor(236, 236, 236));
      p.fillRect(QRect(x, kFrameH - 30, 14, 18), QColor(236, 236, 236));
    }
  });
}

g32::TBitmap32 Instant() {
  // The white border of an instant photo, wider at the bottom, on grey.
  return FlatFrame([](QPainter& p) {
    p.fillRect(0, 0, kFrameW, kFrameH, QColor(250, 250, 246));
    Band(p, 0, 2, QColor(170, 170, 170));
    p.fillRect(QRect(20, 20, kFrameW - 40, kFrameH - 80), Qt::white);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(20, 20, kFrameW - 41, kFrameH - 81));
  });
}

g32::TBitmap32 Checkered() {
  return FlatFrame([](QPainter& p) {
    const int s = 20;
    for (int y = 0; y < kFrameH; y += s)
      for (int x = 0; x < kFrameW; x += s) {
        const bool edge = x < 2 * s || y < 2 * s || x >= kFrameW - 2 * s || y >= kFrameH - 2 * s;
        if (edge && ((x / s + y / s) % 2 == 0)) p.fillRect(QRect(x, y, s, s), QColor(200, 40, 50));
      }
    Band(p, 2 * s, 3, QColor(200, 40, 50));
  });
}

DataFolderRegistration columns("columns", [](const QString& root) {
  SavePictures(MakeFolder(root, "Columns"),
               {{"0.gif", Fluted}, {"1.gif", Bamboo}, {"2.gif", Birch}, {"3.gif", RegencyStripes}, {"4.gif", Pinstripes},
                {"5.gif", Rainbow}, {"6.gif", Curtain}, {"7.gif", Boards}, {"8.gif", GoldBars}});
});

DataFolderRegistration layerFrames("layer frames", [](const QString& root) {
  SavePictures(MakeFolder(root, "Frames"),
               {{"Frame1.gif", ThinLine}, {"Frame2.gif", DoubleGold}, {"Frame3.gif", Bevelled}, {"Frame4.gif", Dashed},
                {"Frame5.gif", RoundCorners}, {"Frame6.gif", FilmStrip}, {"Frame7.gif", Instant},
                {"Frame8.gif", Checkered}});
});

}  // namespace
}  // namespace datagen
