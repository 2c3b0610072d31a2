// "Svet": the light maps of the lighting presets and the two area masks.
//
// A light map is a pure grey picture: where it is white the preset's
// brightened copy of the photo covers the photo, where it is black the
// photo stays as it was. The maps are stretched to the photo, so they are
// smooth and 4:3. "02.jpg" (light at the top, dark at the bottom) and
// "IrisRound.jpg" (a soft white oval) are also the masks of the panel's
// area choices, which stretch them without smoothing; both are therefore
// large enough to show no steps.
#include <cmath>

#include <QPolygonF>

#include "data/Generator.h"
#include "data/Raster.h"
#include "data/Save.h"

namespace datagen {
namespace {

constexpr int kW = 1600, kH = 1200;
constexpr float kAspect = float(kW) / kH;

// A light from a point: full at the point, falling as a Gaussian with the
// given reach (in picture heights).
float Spot(float px, float py, float cx, float cy, float reach) {
  const float dx = px - cx, dy = py - cy;
  return std::exp(-(dx * dx + dy * dy) / (reach * reach));
}

// A pool of light thrown from a lamp at a point: full near it, fading over
// a soft edge between two distances (in picture heights).
float Pool(float px, float py, float cx, float cy, float inner, float outer) {
  return 1.f - SmoothStep(inner, outer, std::hypot(px - cx, py - cy));
}

// Beams fanning out from a source point: bright rays of varying width,
// fading with the distance from the source; the lower the threshold, the
// more of the fan is lit.
float Rays(const Noise& n, float px, float py, float sx, float sy, float count, float reach, float threshold) {
  const float dx = px - sx, dy = py - sy;
  const float angle = std::atan2(dy, dx);
  const float d = std::sqrt(dx * dx + dy * dy);
  const float beam = SmoothStep(threshold, threshold + 0.25f, n.Fbm(angle * count, 0.5f, 2, 0.35f));
  const float fall = std::exp(-(d * d) / (reach * reach));
  return (0.05f + 0.95f * beam) * fall + 0.3f * std::exp(-(d * d) / (0.09f * reach * reach));
}

// Light through a window of four panes, thrown on the wall at a slant, with
// the room's glow around it.
Field WindowLight() {
  Field f = PaintCoverage(kW, kH, [](QPainter& p) {
    // The window's outline on the wall: a parallelogram leaning to the right.
    const QPointF tl(0.34 * kW, 0.16 * kH), tr(0.78 * kW, 0.22 * kH);
    const QPointF bl(0.46 * kW, 0.90 * kH), br(0.92 * kW, 0.97 * kH);
    auto at = [&](double s, double t) {  // s across, t down, both 0..1
      const QPointF top = tl + (tr - tl) * s, bottom = bl + (br - bl) * s;
      return top + (bottom - top) * t;
    };
    const double bar = 0.035;  // half the width of the cross bars
    const double cuts[3] = {0.0, 0.5, 1.0};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const double s0 = cuts[i] + (i ? bar : 0), s1 = cuts[i + 1] - (i ? 0 : bar);
        const double t0 = cuts[j] + (j ? bar : 0), t1 = cuts[j + 1] - (j ? 0 : bar);
        p.drawPolygon(QPolygonF({at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)}));
      }
  });
  Blur(f, 14.f);
  const Field glow = MakeField(kW, kH, [](int x, int y) {
    return Spot((x + 0.5f) / kH, (y + 0.5f) / kH, 0.85f * kAspect, 0.55f, 0.75f);
  });
  for (size_t i = 0; i < f.v.size(); ++i) f.v[i] = 0.8f * f.v[i] + 0.35f * glow.v[i];
  return f;
}

// The fifteen maps. px, py are in picture heights (px from 0 to kAspect).
Field LightMap(int number) {
  const Noise n(0x5e7 + number);
  auto field = [&](auto f) {
    return MakeField(kW, kH, [&](int x, int y) { return f((x + 0.5f) / kH, (y + 0.5f) / kH); });
  };
  const float a = kAspect;
  Field m;
  switch (number) {
    case 1:  // spot light from the top left corner
      m = field([&](float x, float y) { return Pool(x, y, 0.f, 0.f, 0.3f, 0.95f); });
      break;
    case 2:  // light from above: white at the top row, black at the bottom row
      m = field([&](float, float y) { return 1.f - SmoothStep(0.02f, 0.98f, y); });
      break;
    case 3:  // spot light from the top right corner
      m = field([&](float x, float y) { return Pool(x, y, a, 0.f, 0.3f, 0.95f); });
      break;
    case 4:  // a round spot in the middle
      m = field([&](float x, float y) { return Pool(x, y, a / 2, 0.5f, 0.15f, 0.6f); });
      break;
    case 5:  // side light from the left
      m = field([&](float x, float y) {
        return 1.f - x / a;
      });
      break;
    case 6:  // side light from the right
      m = field([&](float x, float y) {
        return x / a;
      });
      break;
    case 7:  // rays falling from above
      m = field([&](float x, float y) { return Rays(n, x, y, a / 2, -0.35f, 6.f, 2.f, -0.3f); });
      Blur(m, 4.f);
      break;
    case 8:  // window light
      m = WindowLight();
      break;
    case 9:  // spot light from the bottom left corner
      m = field([&](float x, float y) { return Pool(x, y, 0.f, 1.f, 0.3f, 0.95f); });
      break;
    case 10:  // spot light from the bottom right corner
      m = field([&](float x, float y) { return Pool(x, y, a, 1.f, 0.3f, 0.95f); });
      break;
    case 11:  // light from below
      m = field([&](float, float y) { return SmoothStep(0.05f, 1.f, y); });
      break;
    case 12:  // two stage lights: their beams from above and the pools they throw
      m = field([&](float x, float y) {
        float v = 0.f;
        for (float cx : {0.32f * a, 0.68f * a}) {
          const float halfWidth = 0.06f + 0.25f * y;  // the cone widens downwards
          const float beam = 1.f - SmoothStep(0.3f * halfWidth, halfWidth, std::fabs(x - cx));
          const float dx = (x - cx) / 0.3f, dy = (y - 0.8f) / 0.13f;
          const float pool = 1.f - SmoothStep(0.1f, 1.f, std::sqrt(dx * dx + dy * dy));
          const float floor = 1.f - SmoothStep(0.8f, 0.92f, y);  // the beam ends on the floor
          v = std::max(v, beam * floor * (0.4f + 0.6f * y) + 0.8f * pool);
        }
        return v;
      });
      Blur(m, 6.f);
      break;
    case 13:  // a soft band of light across the picture, top left to bottom right
      m = field([&](float x, float y) {
        const float d = (x * 0.6f - y * 0.8f + 0.05f) / 1.f;  // distance to the band's axis
        return std::exp(-(d * d) / (0.24f * 0.24f));
      });
      break;
    case 14:  // sun rays from the top right corner
      m = field([&](float x, float y) { return Rays(n, x, y, a + 0.08f, -0.12f, 9.f, 1.8f, 0.05f); });
      Blur(m, 4.f);
      break;
    case 15:  // dappled light through leaves
      m = field([&](float x, float y) {
        const float leaves = SmoothStep(0.05f, 0.25f, n.Fbm(x * 3.2f, y * 3.2f, 4));
        return leaves * (0.75f + 0.25f * (1.f - y));
      });
      Blur(m, 6.f);
      break;
  }
  Normalize(m);
  return m;
}

// The oval area mask: white in the middle, a long soft edge, black corners.
Field IrisRound() {
  return MakeField(kW, kH, [](int x, int y) {
    const float u = ((x + 0.5f) / kW - 0.5f) * 2.f, v = ((y + 0.5f) / kH - 0.5f) * 2.f;
    return 1.f - SmoothStep(0.5f, 0.97f, std::sqrt(u * u + v * v));
  });
}

DataFolderRegistration lightMaps("light maps", [](const QString& root) {
  std::vector<PictureJob> jobs;
  for (int i = 1; i <= 15; ++i)
    jobs.push_back({QString("%1.jpg").arg(i, 2, 10, QChar('0')), [i] { return ToGrey(LightMap(i)); }});
  jobs.push_back({"IrisRound.jpg", [] { return ToGrey(IrisRound()); }});
  SavePictures(MakeFolder(root, "Svet"), jobs);
});

}  // namespace
}  // namespace datagen
