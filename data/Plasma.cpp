// "Plasma": the two displacement maps and the nine overlays of the artistic
// presets.
//
// The displacement maps are smooth fields whose blue byte (the byte the
// displacement reads) spans the whole range 0..255: "04.bmp" a grey
// fractal cloud, "05.bmp" a coloured sine plasma. 24-bit BMP.
//
// The overlays are laid over the photo with their own brightness as
// opacity: light on pure black, so black stays transparent. Their colour is
// the colour they add.
#include <cmath>

#include <QPainter>

#include "data/Generator.h"
#include "data/Raster.h"
#include "data/Save.h"

namespace datagen {
namespace {

constexpr int kMapW = 1024, kMapH = 768;
constexpr int kW = 1600, kH = 1200;
constexpr float kPi = 3.14159265f;

// The colour field of f(u, v) with u, v the pixel's centre in picture
// heights (u from 0 to the width / height).
ColorField ColorFieldOf(int w, int h, const std::function<Rgb(float u, float v)>& f) {
  return MakeColorField(w, h, [&](int x, int y) { return f((x + 0.5f) / h, (y + 0.5f) / h); });
}

g32::TBitmap32 CloudMap() {
  const Noise n(0x0404);
  Field f = MakeField(kMapW, kMapH, [&](int x, int y) {
    const float u = (x + 0.5f) / kMapH * 3.f, v = (y + 0.5f) / kMapH * 3.f;
    return n.Fbm(u, v, 7, 0.55f);
  });
  Normalize(f);
  return ToGrey(f);
}

g32::TBitmap32 SinePlasma() {
  // The classic plasma: a sum of waves in different directions, mapped to
  // colours; the field itself goes into blue.
  auto wave = [](float x, float y) {
    const float cx = x - 0.65f, cy = y - 0.4f;
    return std::sin(x * 9.f) + std::sin(y * 7.f + 1.f) + std::sin((x + y) * 6.f + 2.f) +
           std::sin(std::sqrt(cx * cx + cy * cy) * 14.f);
  };
  Field f = MakeField(kMapW, kMapH, [&](int x, int y) { return wave((x + 0.5f) / kMapH, (y + 0.5f) / kMapH); });
  Normalize(f);
  g32::TBitmap32 b(kMapW, kMapH);
#pragma omp parallel for schedule(static)
  for (int y = 0; y < kMapH; ++y)
    for (int x = 0; x < kMapW; ++x) {
      const float v = f.At(x, y);
      const float r = 0.5f + 0.5f * std::sin(v * 2.f * kPi + 0.5f);
      const float g = 0.5f + 0.5f * std::sin(v * 2.f * kPi + 2.6f);
      b.SetPixel(x, y, g32::Color32(ToByte(r), ToByte(g), ToByte(v)));
    }
  return b;
}

// Warm light leaking in from the left edge and the top right corner.
ColorField WarmLeak() {
  ColorField f(kW, kH);
  AddGlow(f, -0.05f * kW, 0.55f * kH, 0.42f * kH, Rgb8(255, 96, 24) * 1.1f);
  AddGlow(f, 0.02f * kW, 0.25f * kH, 0.22f * kH, Rgb8(255, 190, 70) * 0.9f);
  AddGlow(f, 1.02f * kW, -0.04f * kH, 0.4f * kH, Rgb8(255, 60, 40) * 1.0f);
  AddGlow(f, 0.9f * kW, 0.05f * kH, 0.18f * kH, Rgb8(255, 210, 120) * 0.8f);
  AddGlow(f, 0.1f * kW, 1.05f * kH, 0.3f * kH, Rgb8(230, 40, 90) * 0.7f);
  return f;
}

// A cool leak along the right edge, shading through the rainbow's colours.
ColorField RainbowLeak() {
  ColorField f(kW, kH);
  const Rgb colours[] = {Rgb8(255, 40, 120), Rgb8(255, 140, 40), Rgb8(255, 230, 90), Rgb8(80, 230, 160),
                         Rgb8(60, 150, 255), Rgb8(150, 80, 255)};
  for (int i = 0; i < 6; ++i) {
    const float y = (0.05f + 0.18f * i) * kH;
    AddGlow(f, (1.03f + 0.02f * (i % 2)) * kW, y, 0.2f * kH, colours[i] * 0.95f);
  }
  AddGlow(f, 0.99f * kW, 0.5f * kH, 0.08f * kH, Rgb8(255, 255, 255) * 0.3f);
  return f;
}

ColorField Bokeh() {
  ColorField f(kW, kH);
  Rng rng(0x06);
  const Rgb palette[] = {Rgb8(255, 190, 90), Rgb8(255, 120, 60), Rgb8(255, 230, 160), Rgb8(120, 200, 255),
                         Rgb8(255, 110, 170), Rgb8(170, 255, 150)};
  // Large, faint, far out of focus first; then smaller, brighter ones.
  for (int layer = 0; layer < 3; ++layer) {
    const int count = 18 + layer * 14;
    for (int i = 0; i < count; ++i) {
      const float r = (layer == 0 ? rng.Uniform(70, 130) : layer == 1 ? rng.Uniform(35, 75) : rng.Uniform(14, 34));
      const float x = rng.Uniform(-0.05, 1.05) * kW;
      // More lights towards the top, as lights of a street at night.
      const float y = (1.f - std::sqrt(float(rng.Uniform()))) * 1.1f * kH - 0.05f * kH;
      const Rgb c = palette[rng.Below(6)] * (0.25f + 0.2f * layer + 0.15f * float(rng.Uniform()));
      AddDisc(f, x, y, r, c, 0.12f + 0.1f * float(rng.Uniform()), 0.6f);
    }
  }
  Blur(f, 1.5f);
  return f;
}

ColorField Stars() {
  const Noise n(0x03);
  // A faint band of the galaxy across the sky.
  ColorField f = ColorFieldOf(kW, kH, [&](float u, float v) {
    const float d = (u * 0.45f + v * 0.9f - 0.95f);
    const float band = std::exp(-d * d / 0.03f) * (0.5f + 0.5f * n.Fbm(u * 4.f, v * 4.f, 5));
    return Rgb8(170, 180, 220) * (0.9f * Clamp01(band));
  });
  Rng rng(0x03);
  for (int i = 0; i < 2600; ++i) {
    const float x = float(rng.Uniform()) * kW, y = float(rng.Uniform()) * kH;
    const float m = float(rng.Uniform());
    const float bright = 0.25f + 0.9f * m * m * m * m;  // few bright stars, many faint ones
    const float tint = float(rng.Uniform());
    const Rgb c = tint < 0.2f ? Rgb8(255, 220, 180) : tint < 0.4f ? Rgb8(190, 210, 255) : Rgb8(255, 255, 255);
    AddDisc(f, x, y, 1.2f + 2.4f * m * m, c * bright, 0.8f);
    if (m > 0.97f) {  // the brightest have a glow and four spikes, seen even from afar
      AddGlow(f, x, y, 30.f, c * 0.8f);
      const float len = 80.f + 160.f * (m - 0.97f) / 0.03f;
      for (int k = 1; k < int(len); ++k) {
        const float s = 0.9f * (1.f - k / len) * (1.f - k / len);
        for (int w = -2; w <= 2; ++w) {
          const float across = s * (1.f - std::abs(w) / 3.f);
          for (auto [dx, dy] : {std::pair{k, w}, {-k, w}, {w, k}, {w, -k}}) {
            const int px = int(x) + dx, py = int(y) + dy;
            if (px >= 0 && py >= 0 && px < kW && py < kH) f.At(px, py) = f.At(px, py) + c * across;
          }
        }
      }
    }
  }
  return f;
}

ColorField Snow() {
  ColorField f(kW, kH);
  Rng rng(0x01);
  const Rgb white = Rgb8(245, 248, 255);
  for (int i = 0; i < 2200; ++i)  // far, small and sharp
    AddDisc(f, float(rng.Uniform()) * kW, float(rng.Uniform()) * kH, float(rng.Uniform(1.2, 2.4)),
            white * float(rng.Uniform(0.45, 0.8)), 0.6f);
  for (int i = 0; i < 1400; ++i)  // nearer
    AddDisc(f, float(rng.Uniform()) * kW, float(rng.Uniform()) * kH, float(rng.Uniform(4.0, 9.0)),
            white * float(rng.Uniform(0.7, 0.95)), 0.55f);
  Blur(f, 0.8f);
  ColorField near(kW, kH);  // a few big flakes right in front of the lens, out of focus
  for (int i = 0; i < 150; ++i)
    AddDisc(near, float(rng.Uniform()) * kW, float(rng.Uniform()) * kH, float(rng.Uniform(16, 34)),
            white * float(rng.Uniform(0.7, 0.95)), 0.5f);
  Blur(near, 3.f);
  for (size_t i = 0; i < f.v.size(); ++i) f.v[i] = f.v[i] + near.v[i];
  return f;
}

g32::TBitmap32 Rain() {
  return PaintOnBlack(kW, kH, [](QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    Rng rng(0x05);
    const float slant = 0.18f;  // the wind drives the drops a little to the right
    for (int i = 0; i < 3200; ++i) {
      const float x = float(rng.Uniform(-0.1, 1.0)) * kW, y = float(rng.Uniform(-0.05, 1.0)) * kH;
      const float depth = float(rng.Uniform());
      const float len = 60.f + 160.f * depth;
      const int level = 60 + int(130 * depth);
      QPen pen(QColor(level, level, std::min(255, level + 12)));
      pen.setWidthF(1.5 + 2.5 * depth);
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      p.drawLine(QPointF(x, y), QPointF(x + slant * len, y + len));
    }
  });
}

ColorField Fog() {
  const Noise n(0x07);
  return ColorFieldOf(kW, kH, [&](float u, float v) {
    // Banks of fog stretched sideways, thicker near the ground.
    const float banks = 0.5f + 0.5f * n.Fbm(u * 1.6f, v * 4.f, 6, 0.55f);
    const float ground = SmoothStep(0.05f, 1.f, v);
    const float density = Clamp01(0.1f + 0.75f * ground * (0.35f + 0.65f * banks) + 0.15f * banks);
    return Rgb8(225, 230, 236) * density;
  });
}

// A lens flare: the bright source at the top left, its star and streak, and
// the ghosts strung along the line through the middle of the frame.
ColorField Flare() {
  const float sx = 0.22f, sy = 0.2f;  // the source, in picture heights
  constexpr float kWidth = float(kW) / kH;
  // Star rays and the horizontal streak of the lens.
  const Noise n(0x5001);
  ColorField f = ColorFieldOf(kW, kH, [&](float u, float v) {
    const float dx = u - sx * kWidth, dy = v - sy;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float star = SmoothStep(0.35f, 1.f, n.Fbm(std::atan2(dy, dx) * 12.f, 3.3f, 2)) * std::exp(-d / 0.12f);
    const float streak = std::exp(-(dy * dy) / (0.012f * 0.012f)) * std::exp(-std::fabs(dx) / (0.45f * kWidth));
    return Rgb8(255, 230, 200) * (0.6f * star) + Rgb8(150, 190, 255) * (0.55f * streak);
  });
  const float px = sx * kW, py = sy * kH;
  AddGlow(f, px, py, 0.3f * kH, Rgb8(255, 170, 90) * 0.45f);
  AddGlow(f, px, py, 0.07f * kH, Rgb8(255, 240, 210) * 1.2f);
  AddDisc(f, px, py, 0.025f * kH, Rgb8(255, 255, 255), 0.6f);
  struct Ghost {
    float t, r;
    Rgb c;
    float soft, rim;
  };
  const Ghost ghosts[] = {{0.45f, 0.03f, Rgb8(120, 255, 160) * 0.25f, 0.3f, 1.0f},
                          {0.75f, 0.06f, Rgb8(255, 120, 60) * 0.18f, 0.25f, 1.5f},
                          {1.15f, 0.11f, Rgb8(120, 160, 255) * 0.14f, 0.3f, 2.0f},
                          {1.35f, 0.025f, Rgb8(255, 230, 120) * 0.35f, 0.5f, 0.f},
                          {1.6f, 0.16f, Rgb8(255, 90, 200) * 0.1f, 0.2f, 2.5f},
                          {1.9f, 0.05f, Rgb8(90, 230, 255) * 0.22f, 0.4f, 1.f},
                          {2.3f, 0.09f, Rgb8(255, 200, 90) * 0.12f, 0.3f, 2.f}};
  const float cx = 0.5f * kW, cy = 0.5f * kH;
  for (const Ghost& g : ghosts)
    AddDisc(f, px + (cx - px) * g.t, py + (cy - py) * g.t, g.r * kH, g.c, g.soft, g.rim);
  return f;
}

// Warm sun rays from above the top right corner.
ColorField SunRays() {
  const Noise n(0x5002);
  const float sx = 0.93f * kW / kH, sy = -0.08f;  // the sun, in picture heights
  ColorField f = ColorFieldOf(kW, kH, [&](float u, float v) {
    const float dx = u - sx, dy = v - sy;
    const float d2 = dx * dx + dy * dy;
    const float beam = SmoothStep(0.05f, 0.75f, n.Fbm(std::atan2(dy, dx) * 7.f, 0.5f, 2, 0.4f));
    return Rgb8(255, 226, 160) * (0.75f * beam * std::exp(-d2 / (1.1f * 1.1f)));
  });
  Blur(f, 3.f);
  AddGlow(f, sx * kH, sy * kH, 0.35f * kH, Rgb8(255, 235, 190) * 0.9f);
  return f;
}

DataFolderRegistration plasma("plasma", [](const QString& root) {
  SavePictures(MakeFolder(root, "Plasma"),
               {{"04.bmp", CloudMap},
                {"05.bmp", SinePlasma},
                {"002.jpg", [] { return ToPicture(WarmLeak()); }},
                {"06.jpg", [] { return ToPicture(Bokeh()); }},
                {"03.jpg", [] { return ToPicture(Stars()); }},
                {"01.jpg", [] { return ToPicture(Snow()); }},
                {"05.jpg", Rain},
                {"007.jpg", [] { return ToPicture(Fog()); }},
                {"s001.jpg", [] { return ToPicture(Flare()); }},
                {"s002.jpg", [] { return ToPicture(SunRays()); }},
                {"s003.jpg", [] { return ToPicture(RainbowLeak()); }}});
});

}  // namespace
}  // namespace datagen
