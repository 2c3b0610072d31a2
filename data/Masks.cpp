// "Masks": grey masks, white where the picture stays and black where it
// goes. The edge-mask gallery and the mask dialogs list the whole folder;
// three of the masks also have a fixed role:
//   M01.png  the rounded corners of the composition (a 4:3 rounded rectangle),
//   M11.jpg  the glow: exactly 255 inside an inset of 8 % of each side,
//            falling smoothly to exactly 0 at the border,
//   M12.png  the vignette of the old photo: white middle, black corners.
// All are 1600 x 1200 (4:3, the shape of most photos; they are stretched to
// the picture) and pure grey (R = G = B).
#include <cmath>
#include <vector>

#include <QPainter>
#include <QPainterPath>

#include "data/Generator.h"
#include "data/Raster.h"
#include "data/Save.h"
#include "data/Shapes.h"

namespace datagen {
namespace {

constexpr int kW = 1600, kH = 1200;

// Pixel centres in pixels.
inline float Px(int x) { return x + 0.5f; }

Field RoundedCorners() {
  return PaintCoverage(kW, kH, [](QPainter& p) { p.drawRoundedRect(QRectF(0, 0, kW, kH), 0.12 * kH, 0.12 * kH); });
}

Field CrispOval() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) {
    p.drawEllipse(QRectF(0.06 * kW, 0.06 * kH, 0.88 * kW, 0.88 * kH));
  });
  Blur(f, 2.f);
  return f;
}

// A rectangle whose edges fade over a band of a tenth of the height.
Field SoftRectangle() {
  return MakeField(kW, kH, [](int x, int y) {
    const float band = 0.1f * kH;
    const float dx = std::min(Px(x), kW - Px(x)), dy = std::min(Px(y), kH - Px(y));
    return SmoothStep(0.02f * kH, 0.02f * kH + band, dx) * SmoothStep(0.02f * kH, 0.02f * kH + band, dy);
  });
}

Field Heart() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) { p.drawPath(HeartPath(QPointF(kW / 2.0, kH * 0.5), kH * 0.98)); });
  Blur(f, 3.f);
  return f;
}

Field Star() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) {
    p.drawPolygon(StarPolygon(QPointF(kW / 2.0, kH * 0.53), kH * 0.48, kH * 0.21, 5));
  });
  Blur(f, 3.f);
  return f;
}

Field Cloud() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) {
    // Puffs along a flat bottom, the biggest in the middle.
    const double puffs[][3] = {{0.27, 0.60, 0.17}, {0.42, 0.44, 0.24}, {0.60, 0.40, 0.22}, {0.75, 0.54, 0.18},
                               {0.50, 0.62, 0.20}, {0.15, 0.68, 0.11}, {0.86, 0.68, 0.11}, {0.33, 0.47, 0.14}};
    for (const auto& c : puffs) {
      const double r = c[2] * kH;
      p.drawEllipse(QPointF(c[0] * kW, c[1] * kH), r, r);
    }
    p.drawRoundedRect(QRectF(0.15 * kW, 0.58 * kH, 0.71 * kW, 0.21 * kH), 0.1 * kH, 0.1 * kH);
  });
  Blur(f, 10.f);
  return f;
}

// Offsets of an edge from a straight line, one per pixel along a side: a
// slow wander plus a fine jagged part.
std::vector<float> EdgeOffsets(const Noise& n, int length, float seed, float base, float slow, float slowFreq,
                               float jag, float jagFreq) {
  std::vector<float> e(length);
  for (int i = 0; i < length; ++i) {
    const float s = Px(i);
    e[i] = base + slow * n.Fbm(s * slowFreq, seed, 3) + jag * n.Fbm(s * jagFreq, seed + 0.5f, 4);
  }
  return e;
}

// The four edges of a rectangle with uneven sides: left, right, top and
// bottom offsets, each indexed along its side.
struct RaggedFrame {
  std::vector<float> left, right, top, bottom;
  RaggedFrame(const Noise& n, float seed, float base, float slow, float slowFreq, float jag, float jagFreq)
      : left(EdgeOffsets(n, kH, seed, base, slow, slowFreq, jag, jagFreq)),
        right(EdgeOffsets(n, kH, seed + 1.3f, base, slow, slowFreq, jag, jagFreq)),
        top(EdgeOffsets(n, kW, seed + 2.6f, base, slow, slowFreq, jag, jagFreq)),
        bottom(EdgeOffsets(n, kW, seed + 3.9f, base, slow, slowFreq, jag, jagFreq)) {}
  // Signed distance (pixels, positive inside) to the nearest edge.
  float Inside(int x, int y) const {
    const float fx = Px(x), fy = Px(y);
    return std::min(std::min(fx - left[y], kW - fx - right[y]), std::min(fy - top[x], kH - fy - bottom[x]));
  }
};

// Torn paper: a jagged rim with a lighter band of loose fibres outside it.
Field TornEdge() {
  const Noise n(0x7041);
  const RaggedFrame paper(n, 0.7f, 0.07f * kH, 0.018f * kH, 0.004f, 0.012f * kH, 0.05f);
  const RaggedFrame fibres(n, 20.7f, 0.058f * kH, 0.018f * kH, 0.004f, 0.016f * kH, 0.09f);
  return MakeField(kW, kH, [&](int x, int y) {
    const float core = SmoothStep(-0.8f, 0.8f, paper.Inside(x, y));
    const float rim = SmoothStep(-0.8f, 0.8f, fibres.Inside(x, y));
    const float grain = 0.4f + 0.35f * Hash01(0x7042, x / 2, y / 2);
    return std::max(core, rim * grain);
  });
}

// Brush strokes across the picture: ragged dry-brush ends left and right,
// streaky top and bottom edges.
Field BrushEdge() {
  const Noise n(0xb805);
  const RaggedFrame frame(n, 3.1f, 0.08f * kH, 0.025f * kH, 0.0015f, 0.004f * kH, 0.03f);
  return MakeField(kW, kH, [&](int x, int y) {
    const float u = Px(x) / kW, v = Px(y) / kH;
    // The bristles: streaks that run along the stroke (sideways), and the
    // hairlines between them.
    const float streak = 0.5f + 0.5f * n.Fbm(u * 1.5f, v * 60.f, 3);
    const float hair = 0.5f + 0.5f * n.Fbm(u * 4.f, v * 260.f, 2);
    float d = frame.Inside(x, y);
    const float fx = Px(x);
    const float side = std::min(fx - frame.left[y], kW - fx - frame.right[y]);
    if (side < 0.1f * kW) d = std::min(d, side - 0.045f * kW * (1.f - streak));  // the strokes end unevenly
    float cover = SmoothStep(-1.5f, 1.5f, d);
    // Where the strokes end and along their edges the paint runs dry.
    const float dry = 1.f - SmoothStep(0.f, 0.06f * kW, d);
    cover *= 1.f - dry * (1.f - SmoothStep(0.3f, 0.55f, hair));
    return cover;
  });
}

// A rectangle whose border dissolves into sprayed dots.
Field SprayEdge() {
  const Field ramp = MakeField(kW, kH, [](int x, int y) {
    const float d = std::min(std::min(Px(x), kW - Px(x)), std::min(Px(y), kH - Px(y)));
    return SmoothStep(0.02f * kH, 0.16f * kH, d);
  });
  Field f = Spray(ramp, 0x5a7a, 3);
  Blur(f, 0.7f);
  return f;
}

// The glow: 255 inside the inset of 8 % of each side, falling smoothly to 0,
// and 0 over the outermost 8 pixels. The inset and the zero band lie on
// 8-pixel boundaries, so the JPEG blocks there are flat and decode exactly.
Field Glow() {
  constexpr float kInsetX = 0.08f * kW, kInsetY = 0.08f * kH;  // 128 and 96
  constexpr float kZero = 8.f;
  return MakeField(kW, kH, [](int x, int y) {
    auto across = [](float p, float size, float inset) {  // 0 inside the inset, 1 at the zero band
      const float d = std::min(p, size - p);
      return Clamp01((inset - d) / (inset - kZero));
    };
    const float tx = across(Px(x), kW, kInsetX), ty = across(Px(y), kH, kInsetY);
    return 1.f - SmoothStep(0.f, 1.f, std::sqrt(tx * tx + ty * ty));
  });
}

// The vignette: white in the middle, darkening softly, black in the corners.
Field Vignette() {
  return MakeField(kW, kH, [](int x, int y) {
    const float t = 1.f - SmoothStep(0.3f, 1.38f, EllipticRadius(x, y, kW, kH));
    return t * t * (2.f - t);  // a gentle shoulder around the white middle
  });
}

// A postage stamp: a rectangle with round bites all along its edges.
Field Stamp() {
  return PaintCoverage(kW, kH, [](QPainter& p) {
    const QRectF r(0.05 * kW, 0.05 * kH, 0.9 * kW, 0.9 * kH);
    p.drawRect(r);
    p.setBrush(Qt::black);
    const double bite = 0.022 * kH, pitch = 2.9 * bite;
    const int across = static_cast<int>(std::lround(r.width() / pitch));
    const int down = static_cast<int>(std::lround(r.height() / pitch));
    for (int i = 0; i <= across; ++i) {
      const double x = r.left() + r.width() * i / across;
      p.drawEllipse(QPointF(x, r.top()), bite, bite);
      p.drawEllipse(QPointF(x, r.bottom()), bite, bite);
    }
    for (int j = 0; j <= down; ++j) {
      const double y = r.top() + r.height() * j / down;
      p.drawEllipse(QPointF(r.left(), y), bite, bite);
      p.drawEllipse(QPointF(r.right(), y), bite, bite);
    }
  });
}

// An arched window: a round top over straight sides.
Field Arch() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) {
    const double left = 0.2 * kW, right = 0.8 * kW, top = 0.06 * kH, bottom = 0.94 * kH;
    const double r = (right - left) / 2;
    QPainterPath path;
    path.moveTo(left, bottom);
    path.lineTo(left, top + r);
    path.arcTo(QRectF(left, top, 2 * r, 2 * r), 180, -180);
    path.lineTo(right, bottom);
    path.closeSubpath();
    p.drawPath(path);
  });
  Blur(f, 4.f);
  return f;
}

Field Diamond() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) {
    p.drawPolygon(QPolygonF({QPointF(kW / 2.0, 0.05 * kH), QPointF(0.95 * kW, kH / 2.0), QPointF(kW / 2.0, 0.95 * kH),
                             QPointF(0.05 * kW, kH / 2.0)}));
  });
  Blur(f, 18.f);
  return f;
}

// A rectangle with softly waving edges.
Field WavyEdge() {
  return MakeField(kW, kH, [](int x, int y) {
    const float fx = Px(x), fy = Px(y);
    const float period = kH / 7.f, amp = 0.022f * kH, base = 0.08f * kH;
    const float wx = base + amp * std::sin(fy / period * 6.2832f);
    const float wy = base + amp * std::sin(fx / period * 6.2832f);
    const float d = std::min(std::min(fx - wx, kW - fx - wx), std::min(fy - wy, kH - fy - wy));
    return SmoothStep(-6.f, 10.f, d);
  });
}

DataFolderRegistration masks("masks", [](const QString& root) {
  SavePictures(MakeFolder(root, "Masks"),
               {{"M01.png", [] { return ToGrey(RoundedCorners()); }},
                {"M02.png", [] { return ToGrey(SoftOval(kW, kH, 0.55f, 0.98f)); }},
                {"M03.png", [] { return ToGrey(CrispOval()); }},
                {"M04.png", [] { return ToGrey(SoftRectangle()); }},
                {"M05.png", [] { return ToGrey(Heart()); }},
                {"M06.png", [] { return ToGrey(Star()); }},
                {"M07.png", [] { return ToGrey(Cloud()); }},
                {"M08.png", [] { return ToGrey(TornEdge()); }},
                {"M09.png", [] { return ToGrey(BrushEdge()); }},
                {"M10.png", [] { return ToGrey(SprayEdge()); }},
                {"M11.jpg", [] { return ToGrey(Glow()); }},
                {"M12.png", [] { return ToGrey(Vignette()); }},
                {"M13.png", [] { return ToGrey(Stamp()); }},
                {"M14.png", [] { return ToGrey(Arch()); }},
                {"M15.png", [] { return ToGrey(Diamond()); }},
                {"M16.png", [] { return ToGrey(WavyEdge()); }}});
});

}  // namespace
}  // namespace datagen
