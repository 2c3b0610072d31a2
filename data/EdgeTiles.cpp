// "Super" and "SFrames": the edge tiles the artistic frames and the tile
// frames are built from. Each is a square piece of moulding drawn for the
// top edge of a frame: its top row is the frame's outer edge, its bottom
// row faces the picture, and it repeats from left to right without a seam
// (every pattern along it has a whole number of periods in the tile).
#include <cmath>

#include "data/FrameArt.h"
#include "data/Generator.h"
#include "data/Raster.h"
#include "data/Save.h"

namespace datagen {
namespace {

// Describes each moulding by two functions, a height over t (across the tile) and a (along it) and
// a material that colours a SurfacePoint from its position and light. A maker such as Walnut only
// fills in a Moulding; nothing is drawn until a job built by WriteTiles runs and hands the result
// to EdgeTile. The two functions share no data, so where colour follows relief the material
// repeats the height's limits, and the two must be changed together. Noise objects are function
// statics because the material functions still use them after the maker has returned.
constexpr float kPi = 3.14159265f;

// Round bumps in a row: k of them along the tile, between t0 and t1.
float Beads(float t, float a, float t0, float t1, int k, float hgt) {
  // The early return keeps u strictly inside -1..1. With t0 0.72, t1 0.88 and k 6, a bead peaks at
  // t 0.8 and a 1/12, where u and v are both 0 and the result is the full hgt. The height reaches
  // 0 at the cell borders, so neighbours just touch. k must be whole, or the last bead is cut at
  // the tile's end.
  if (t <= t0 || t >= t1) return 0.f;
  const float u = (t - (t0 + t1) / 2) / ((t1 - t0) / 2), v = (Frac(a * k) - 0.5f) * 2.f;
  return hgt * std::sqrt(std::max(0.f, 1 - u * u - v * v));
}

struct TileSpec {
  const char* name;
  // Receives the same size that goes to EdgeTile, so noise and grain repeat over exactly one tile.
  std::function<Moulding(int size)> make;
};

Rgb Gold(const SurfacePoint& p) { return Metal(p, Rgb8(88, 58, 14), Rgb8(192, 150, 58), Rgb8(255, 234, 160)); }
Rgb SilverMetal(const SurfacePoint& p) { return Metal(p, Rgb8(70, 74, 82), Rgb8(170, 174, 182), Rgb8(244, 246, 250)); }

// ---- "Super" --------------------------------------------------------------------

Moulding Walnut(int size) {
  static const Noise n(0x5e01);
  Moulding m;
  m.height = [](float t, float) {
    return 0.05f + Bead(t, 0.08f, 0.1f, 0.1f) + 0.08f * Ramp(t, 0.16f, 0.3f) + Cove(t, 0.3f, 0.74f, 0.05f) +
           Bead(t, 0.82f, 0.08f, 0.09f) - 0.1f * Ramp(t, 0.9f, 1.0f);
  };
  // Captures size by value because the function outlives this call; n needs no capture, being
  // static.
  m.material = [size](const SurfacePoint& p) {
    if (p.t > 0.91f) return Gold(p);
    return WoodGrain(p, n, Rgb8(132, 84, 48), Rgb8(62, 36, 20), 0.55f, float(size));
  };
  return m;
}

Moulding GiltLeaves(int) {
  Moulding m;
  m.height = [](float t, float a) {
    float h = 0.06f + Bead(t, 0.07f, 0.08f, 0.1f);
    // The sine is 0 at both ends of this band, so the ornament rises from the moulding without a
    // step at 0.22 and 0.68. The cosine factor runs from 1 at the ends of each half tile down to
    // 0.1 in its middle: at u 0.5 the added height goes from 0.12 to 0.012.
    if (t > 0.22f && t < 0.68f) {
      const float u = (t - 0.22f) / 0.46f, f = Frac(a * 2);
      h += 0.12f * std::sin(kPi * u) * (0.55f + 0.45f * std::cos(2 * kPi * f)) * (1 - 0.6f * std::fabs(u - 0.5f));
    }
    return h + Beads(t, a, 0.72f, 0.88f, 6, 0.06f) + Bead(t, 0.94f, 0.05f, 0.04f);
  };
  m.shininess = 18.f;
  m.material = Gold;
  return m;
}

Moulding PolishedSilver(int) {
  Moulding m;
  m.height = [](float t, float) {
    return 0.2f * Ramp(t, 0.f, 0.2f) + Cove(t, 0.25f, 0.65f, 0.06f) + Bead(t, 0.76f, 0.1f, 0.07f) -
           0.18f * Ramp(t, 0.86f, 1.f);
  };
  m.shininess = 40.f;
  m.material = SilverMetal;
  return m;
}

Moulding BlackLacquer(int) {
  Moulding m;
  m.height = [](float t, float) { return Bead(t, 0.35f, 0.38f, 0.18f) + Bead(t, 0.86f, 0.08f, 0.05f); };
  m.shininess = 60.f;
  m.material = [](const SurfacePoint& p) {
    // The gilt limits are 0.86 - 0.08 and 0.86 + 0.08, from the numbers of the second Bead above;
    // move them together.
    if (p.t > 0.78f && p.t < 0.94f) return Gold(p);
    return Metal(p, Rgb8(6, 6, 8), Rgb8(24, 24, 28), Rgb8(110, 110, 118));
  };
  return m;
}

Moulding LightOak(int size) {
  static const Noise n(0x5e05);
  Moulding m;
  m.height = [](float t, float) { return 0.12f * Ramp(t, 0.f, 0.12f) + 0.03f * t - Bead(t, 0.86f, 0.06f, -0.05f); };
  m.material = [size](const SurfacePoint& p) {
    // The dark inlay spans 0.86 - 0.06 to 0.86 + 0.06, matching the numbers given to Bead in the
    // height.
    if (p.t > 0.8f && p.t < 0.92f) return WoodGrain(p, n, Rgb8(96, 62, 34), Rgb8(50, 30, 16), 1.2f, float(size));
    return WoodGrain(p, n, Rgb8(214, 176, 122), Rgb8(160, 118, 70), 0.42f, float(size));
  };
  return m;
}

Moulding EggAndDart(int size) {
  static const Noise n(0x5e06);
  Moulding m;
  m.height = [](float t, float a) {
    float h = 0.05f + Bead(t, 0.12f, 0.14f, 0.12f);
    if (t > 0.42f && t < 0.78f) {
      // Eggs with darts between them.
      const float u = (t - 0.6f) / 0.18f, f = Frac(a * 4) - 0.5f;
      // The factor 2.6 ends an egg at |f| = 0.385, short of the cell border at 0.5. The max keeps
      // the root's argument from going negative outside the egg.
      const float egg = std::sqrt(std::max(0.f, 1 - u * u - (f * 2.6f) * (f * 2.6f)));
      // A dart stands on the border between two cells, each cell drawing one half. It is 1/14 of a
      // cell wide on each side, so it begins at |f| = 0.429 and stays clear of the egg, and it
      // tapers to nothing at the band's edges.
      const float dart = std::max(0.f, 1 - std::fabs(std::fabs(f) - 0.5f) * 14.f) * (1 - std::fabs(u));
      h += 0.07f * egg + 0.04f * dart;
    }
    return h - 0.06f * Ramp(t, 0.92f, 1.f);
  };
  m.material = [size](const SurfacePoint& p) {
    if (p.t > 0.4f && p.t < 0.8f) return Gold(p);
    return WoodGrain(p, n, Rgb8(150, 62, 40), Rgb8(70, 22, 14), 0.8f, float(size));
  };
  return m;
}

Moulding Rope(int) {
  Moulding m;
  m.height = [](float t, float a) {
    // Twisted strands: ridges running at a slant, four turns per tile.
    const float u = (t - 0.5f) / 0.42f;
    // Beyond the rope, at t up to 0.08 or from 0.92, the ground is flat. The test also keeps the
    // square root below from getting a negative number.
    if (std::fabs(u) >= 1) return 0.f;
    // The t term slants the strands by 1.6 turns over the full width. The factor on a must stay
    // whole for the tile to repeat. The sine used below is 0 at both ends of a strand, so the jump
    // of Frac from 1 to 0 falls in a groove and does not show.
    const float strand = Frac(a * 4 + t * 1.6f);
    const float round = std::sqrt(1 - u * u);
    return 0.16f * round * (0.6f + 0.4f * std::sin(kPi * strand));
  };
  m.material = [](const SurfacePoint& p) {
    const float u = (p.t - 0.5f) / 0.42f;
    // Has to be the same test as in the height, so that the brown ground begins where the rope
    // ends.
    if (std::fabs(u) >= 1) return Rgb8(52, 34, 24) * (0.6f + 0.4f * p.diffuse);
    return Metal(p, Rgb8(96, 74, 40), Rgb8(200, 170, 112), Rgb8(248, 232, 190));
  };
  return m;
}

// The meander: a key pattern on a 10 x 10 grid, drawn twice along the tile.
bool Meander(float a, float t) {
  // The factor 9.999 instead of 10 keeps t = 0.8 in row 9, as 10 would index past the table. For a
  // 0.33 and t 0.5, gx is 6 and gy is 4, which is a '.' and so not part of the key.
  const int gx = static_cast<int>(Frac(a * 2) * 10), gy = static_cast<int>(Clamp01((t - 0.2f) / 0.6f) * 9.999f);
  static const char* kRows[10] = {"##########", "#........#", "#.######.#", "#.#....#.#", "#.#.##.#.#",
                                  "#.#..#.#.#", "#.####.#.#", "#......#.#", "########.#", "........##"};
  return kRows[gy][gx] == '#';
}

Moulding GreekKey(int) {
  Moulding m;
  m.height = [](float t, float a) {
    float h = Bead(t, 0.08f, 0.08f, 0.06f) + Bead(t, 0.92f, 0.08f, 0.06f);
    if (t > 0.2f && t < 0.8f && Meander(a, t)) h += 0.02f;
    return h;
  };
  m.material = [](const SurfacePoint& p) {
    // Turns the position along the tile into the fraction the height function works with, so
    // Meander picks the same cells for gold as for relief.
    const float a = p.along / p.width;
    if (p.t < 0.16f || p.t > 0.84f || (p.t > 0.2f && p.t < 0.8f && Meander(a, p.t))) return Gold(p);
    return Rgb8(24, 44, 96) * (0.7f + 0.35f * p.diffuse);
  };
  return m;
}

Moulding Bamboo(int) {
  Moulding m;
  m.height = [](float t, float a) {
    // Two stems' worth of nodes across the tile: a ridge every half tile.
    const float node = std::exp(-std::pow((Frac(a * 2) - 0.5f) * 22.f, 2.f));
    // The nodes peak at a 0.25 and 0.75, so they have died away at the tile's ends. The bool
    // counts as 0 or 1 and stops the ridge short of both edges.
    return Bead(t, 0.5f, 0.5f, 0.22f) + 0.025f * node * (t > 0.05f && t < 0.95f);
  };
  m.material = [](const SurfacePoint& p) {
    const float streak = 0.04f * std::sin(p.t * 90.f);
    const Rgb c = MixRgb(Rgb8(150, 160, 60), Rgb8(210, 190, 110), p.t * 0.5f + 0.25f);
    return c * (p.diffuse * (0.95f + streak)) + Rgb{1, 1, 0.9f} * (0.25f * p.specular);
  };
  return m;
}

Moulding ShabbyWhite(int size) {
  static const Noise n(0x5e10);
  Moulding m;
  m.height = [](float t, float) { return Bead(t, 0.2f, 0.22f, 0.12f) + Cove(t, 0.45f, 0.8f, 0.03f) - 0.06f * Ramp(t, 0.9f, 1.f); };
  m.material = [size](const SurfacePoint& p) {
    const Rgb wood = WoodGrain(p, n, Rgb8(150, 110, 70), Rgb8(96, 64, 38), 0.6f, float(size));
    // After the scaling by 0.5 and the shift by 0.5, wear starts where the noise passes 0.24 and
    // is complete at 0.6.
    const float wear = SmoothStep(0.62f, 0.8f, PeriodicFbm(n, p.along, p.depth * 2.f + 40.f, float(size), 0.05f, 4) * 0.5f + 0.5f);
    // Paint rubs off on the raised edges first.
    const float edge = p.t < 0.06f || (p.t > 0.17f && p.t < 0.23f) ? 0.3f : 0.f;
    // The sum can reach 1.3, hence the clamp. An edge without any noise wear shows 0.3 * 0.8 = 24
    // percent wood, and even full wear leaves a fifth of the paint colour.
    return MixRgb(Rgb8(238, 234, 224) * (0.25f + 0.78f * p.diffuse), wood, Clamp01(wear + edge) * 0.8f);
  };
  return m;
}

Moulding HammeredCopper(int) {
  Moulding m;
  m.height = [](float t, float a) {
    // Dimples on a grid of 5 along and 5 across, the rows staggered.
    const float row = std::floor(t * 5);
    const float u = Frac(t * 5) - 0.5f, v = Frac(a * 5 + row * 0.5f) - 0.5f;
    // The factor 5 gives a dimple a radius of about 0.447 of its cell, under the half cell
    // available, so dimples never touch and the jumps of Frac fall on flat metal.
    return 0.1f * Ramp(t, 0.f, 0.08f) - 0.1f * Ramp(t, 0.92f, 1.f) - 0.008f * std::max(0.f, 1 - (u * u + v * v) * 5.f);
  };
  m.shininess = 16.f;
  m.material = [](const SurfacePoint& p) { return Metal(p, Rgb8(80, 34, 16), Rgb8(184, 98, 56), Rgb8(250, 200, 160)); };
  return m;
}

Moulding Marble(int size) {
  static const Noise n(0x5e12);
  Moulding m;
  m.height = [](float t, float) { return 0.14f * Ramp(t, 0.f, 0.14f) + 0.02f * t - 0.14f * Ramp(t, 0.88f, 1.f); };
  m.shininess = 50.f;
  m.material = [size](const SurfacePoint& p) {
    const float v = PeriodicFbm(n, p.along, p.depth + 11.f, float(size), 0.035f, 5);
    // A vein lies where the sine crosses 0, which without noise is every 20 units of depth; the
    // noise bends these lines. The power of 12 makes them thin: at a sine of 0.1 the vein is
    // already down to 0.28. Only the periodic noise varies along the tile, so the veins meet at
    // its ends.
    const float vein = std::pow(1.f - std::fabs(std::sin((p.depth * 0.05f + v * 3.f) * kPi)), 12.f);
    const Rgb c = MixRgb(Rgb8(232, 228, 220), Rgb8(110, 104, 100), vein * 0.8f);
    return c * (0.35f + 0.7f * p.diffuse) + Rgb{1, 1, 1} * (0.4f * p.specular);
  };
  return m;
}

Moulding Laurel(int) {
  Moulding m;
  m.height = [](float t, float a) {
    float h = 0.04f + Bead(t, 0.06f, 0.06f, 0.05f) + Bead(t, 0.94f, 0.06f, 0.05f);
    // Laurel leaves slanting along the tile, three pairs per tile.
    const float f = Frac(a * 3);
    for (int side = -1; side <= 1; side += 2) {
      const float cx = f - 0.5f, cy = (t - 0.5f) - side * 0.14f;
      // Turns the point by an angle with cosine 0.8 and sine 0.6, the other way round for each
      // side, so the pair mirrors about t 0.5.
      const float rx = cx * 0.8f + cy * side * 0.6f, ry = -cx * side * 0.6f + cy * 0.8f;
      // An ellipse with half axes 0.3 and about 0.11. Once turned it reaches about 0.25 along the
      // cell, so it is not cut at the cell border, and t 0.16 to 0.84 across, inside the green
      // range of the material. Where the two leaves overlap their heights add up.
      const float leaf = 1 - (rx * rx) / 0.09f - (ry * ry) / 0.012f;
      if (leaf > 0) h += 0.08f * std::sqrt(leaf);
    }
    return h;
  };
  m.material = [](const SurfacePoint& p) {
    if (p.t > 0.12f && p.t < 0.88f)
      return MixRgb(Rgb8(40, 86, 44), Rgb8(120, 170, 90), Clamp01(p.diffuse - 0.2f)) * (0.4f + 0.7f * p.diffuse);
    return Gold(p);
  };
  return m;
}

Moulding ArtDeco(int) {
  Moulding m;
  m.height = [](float t, float) {
    // Stepped chrome: four flat steps rising towards the picture.
    return 0.04f * std::floor(Clamp01(t) * 4.f) + 0.02f * Ramp(t, 0.f, 0.06f) - 0.16f * Ramp(t, 0.94f, 1.f);
  };
  m.shininess = 70.f;
  m.material = [](const SurfacePoint& p) {
    // Restarts at t 0, 0.25, 0.5 and 0.75, where the height changes step. A line takes 0.09 of a
    // step, about 1.8 pixels in an 80 pixel tile, and the first one lies on the outer edge.
    const float step = Frac(p.t * 4.f);
    if (step < 0.09f) return Rgb8(12, 12, 14);  // black enamel lines between the steps
    return Metal(p, Rgb8(90, 96, 104), Rgb8(190, 196, 204), Rgb8(252, 252, 255));
  };
  return m;
}

Moulding BarnWood(int size) {
  static const Noise n(0x5e15);
  Moulding m;
  m.height = [](float t, float) { return 0.03f * std::sin(t * 9.f) + 0.05f * Ramp(t, 0.f, 0.05f); };
  m.material = [size](const SurfacePoint& p) {
    const Rgb w = WoodGrain(p, n, Rgb8(150, 144, 134), Rgb8(84, 78, 70), 0.9f, float(size));
    // Negative noise gives no crack, and cubing fades weak values: noise of 0.3 darkens by 0.16,
    // while about 0.55 and above comes out black through the clamp.
    const float crack = std::pow(std::max(0.f, PeriodicFbm(n, p.along, p.depth * 4.f, float(size), 0.03f, 3)), 3.f) * 6.f;
    return w * Clamp01(1.f - crack);
  };
  return m;
}

Moulding Pearls(int) {
  Moulding m;
  m.height = [](float t, float a) { return 0.06f * Ramp(t, 0.f, 0.1f) + Beads(t, a, 0.72f, 0.88f, 7, 0.09f); };
  m.shininess = 35.f;
  m.material = [](const SurfacePoint& p) {
    // Repeats the bead layout of the height with a height of 1, so the result says how far inside
    // a pearl the point is. Position and count must match the call above, or the pearl colour
    // slides off the bumps.
    if (Beads(p.t, p.along / p.width, 0.72f, 0.88f, 7, 1.f) > 0.08f) {
      const Rgb c = MixRgb(Rgb8(170, 160, 160), Rgb8(252, 246, 240), Clamp01(p.diffuse));
      return c + Rgb{0.9f, 0.95f, 1.f} * (0.6f * p.specular);
    }
    return Rgb8(70, 20, 60) * (0.55f + 0.5f * p.diffuse);  // plum velvet
  };
  return m;
}

// ---- "SFrames" ------------------------------------------------------------------

Moulding Cherry(int size) {
  static const Noise n(0x5f01);
  Moulding m;
  m.height = [](float t, float) { return Bead(t, 0.3f, 0.3f, 0.14f) + Cove(t, 0.62f, 0.86f, 0.03f) - 0.05f * Ramp(t, 0.9f, 1.f); };
  m.material = [size](const SurfacePoint& p) { return WoodGrain(p, n, Rgb8(176, 88, 56), Rgb8(104, 44, 26), 0.65f, float(size)); };
  return m;
}

Moulding EbonySilver(int size) {
  static const Noise n(0x5f02);
  Moulding m;
  m.height = [](float t, float) { return 0.1f * Ramp(t, 0.f, 0.1f) + Bead(t, 0.8f, 0.07f, 0.05f); };
  m.shininess = 40.f;
  m.material = [size](const SurfacePoint& p) {
    if (p.t > 0.72f && p.t < 0.88f) return SilverMetal(p);
    return WoodGrain(p, n, Rgb8(48, 40, 36), Rgb8(14, 12, 12), 1.1f, float(size));
  };
  return m;
}

Moulding Pine(int size) {
  static const Noise n(0x5f03);
  Moulding m;
  m.height = [](float t, float) { return 0.08f * Ramp(t, 0.f, 0.1f) - 0.08f * Ramp(t, 0.9f, 1.f); };
  m.material = [size](const SurfacePoint& p) { return WoodGrain(p, n, Rgb8(230, 196, 140), Rgb8(190, 140, 84), 0.3f, float(size)); };
  return m;
}

Moulding Stone(int size) {
  static const Noise n(0x5f04);
  Moulding m;
  m.height = [](float t, float a) {
    // Blocks: two per tile, with sunken joints.
    const float joint = std::exp(-std::pow(Frac(a * 2) * 40.f, 2.f)) + std::exp(-std::pow((1 - Frac(a * 2)) * 40.f, 2.f));
    // Each joint is the sum of two falling curves, one from either end of a block. The groove at
    // the tile's end is therefore half on this tile and half on the next.
    return 0.1f * Ramp(t, 0.f, 0.1f) - 0.1f * Ramp(t, 0.9f, 1.f) - 0.03f * joint;
  };
  m.material = [size](const SurfacePoint& p) {
    const float g = PeriodicFbm(n, p.along, p.depth, float(size), 0.08f, 4);
    return Rgb8(150, 144, 132) * ((0.45f + 0.6f * p.diffuse) * (0.92f + 0.16f * g));
  };
  return m;
}

Moulding Braid(int) {
  Moulding m;
  m.height = [](float t, float a) {
    // Three strands crossing over each other, two crossings per tile.
    float h = 0.f;
    for (int k = 0; k < 3; ++k) {
      // The strands run a third of a turn apart, and a * 2 gives each two whole swings per tile,
      // which closes the pattern at the ends.
      const float phase = 2 * kPi * (a * 2 + k / 3.f);
      const float centre = 0.5f + 0.3f * std::sin(phase);
      const float over = 0.5f + 0.5f * std::cos(phase);
      const float u = (t - centre) / 0.14f;
      // The larger height wins, so the upper strand hides the lower. At a = 1/24, strands 0 and 1
      // have phases of 30 and 150 degrees and both centres at 0.65; their crests are about 0.097
      // and 0.053, so strand 0, moving towards the picture, passes over.
      if (std::fabs(u) < 1) h = std::max(h, (0.05f + 0.05f * over) * std::sqrt(1 - u * u));
    }
    return h;
  };
  m.material = [](const SurfacePoint& p) {
    return MixRgb(Rgb8(60, 40, 22), Rgb8(200, 160, 100), Clamp01(p.diffuse * 0.9f)) + Rgb{1, 0.9f, 0.7f} * (0.2f * p.specular);
  };
  return m;
}

Moulding Lace(int) {
  Moulding m;
  // The relief is flat; the lace comes from the colours alone.
  m.height = [](float, float) { return 0.f; };
  m.material = [](const SurfacePoint& p) {
    // White lace on dark blue: scallops towards the picture and little holes.
    const float a = p.along / p.width;
    const float f = Frac(a * 4) - 0.5f;
    // The lace edge swings from t 0.72 between scallops to 0.92 at the middle of each, where the
    // root is 0.5.
    const float scallop = 0.72f + 0.2f * std::sqrt(std::max(0.f, 0.25f - f * f)) * 2.f;
    const float holes = std::sin(a * 8 * 2 * kPi) * std::sin(p.t * 6 * 2 * kPi);
    // Starting at 0.08 leaves a thin blue line between the lace and the rim, which ends at 0.06.
    // Holes open only where the product of the sines reaches 0.55.
    const bool lace = p.t > 0.08f && p.t < scallop && holes < 0.55f;
    const bool rim = p.t < 0.06f;
    if (rim) return Rgb8(210, 206, 196);
    return lace ? Rgb8(244, 240, 232) * (0.92f + 0.08f * holes) : Rgb8(30, 40, 80);
  };
  return m;
}

Moulding Velvet(int size) {
  static const Noise n(0x5f07);
  Moulding m;
  m.height = [](float t, float) { return Bead(t, 0.5f, 0.36f, 0.12f) + Bead(t, 0.07f, 0.06f, 0.05f) + Bead(t, 0.93f, 0.06f, 0.05f); };
  m.material = [size](const SurfacePoint& p) {
    // The gilt edges end at 0.07 + 0.06 and 0.93 - 0.06, the numbers of the two narrow beads.
    if (p.t < 0.13f || p.t > 0.87f) return Gold(p);
    const float nap = PeriodicFbm(n, p.along, p.depth, float(size), 0.2f, 3) * 0.08f;
    return Rgb8(150, 18, 32) * ((0.35f + 0.7f * p.diffuse) * (1 + nap));
  };
  return m;
}

Moulding Turquoise(int size) {
  static const Noise n(0x5f08);
  Moulding m;
  m.height = [](float t, float) { return Bead(t, 0.25f, 0.25f, 0.1f) + Bead(t, 0.7f, 0.2f, 0.08f); };
  m.material = [size](const SurfacePoint& p) {
    const Rgb wood = WoodGrain(p, n, Rgb8(140, 100, 60), Rgb8(90, 60, 30), 0.7f, float(size));
    // Wear begins at noise of -0.1 and is full at 0.4, lower than in ShabbyWhite, so more wood
    // shows through.
    const float wear = SmoothStep(0.45f, 0.7f, PeriodicFbm(n, p.along, p.depth * 3.f, float(size), 0.06f, 4) * 0.5f + 0.5f);
    return MixRgb(Rgb8(40, 170, 170) * (0.3f + 0.75f * p.diffuse), wood, wear * 0.7f);
  };
  return m;
}

void WriteTiles(const QString& folder, int size, const std::vector<TileSpec>& specs) {
  std::vector<PictureJob> jobs;
  // The job copies make and size, so it does not depend on specs when it runs. The moulding is
  // built inside the job, not while the list is filled.
  for (const TileSpec& s : specs) jobs.push_back({s.name, [size, make = s.make] { return EdgeTile(size, make(size)); }});
  SavePictures(folder, jobs);
}

DataFolderRegistration superTiles("edge tiles", [](const QString& root) {
  WriteTiles(MakeFolder(root, "Super"), 80,
             {{"S01.png", Walnut},        {"S02.png", GiltLeaves},   {"S03.png", PolishedSilver},
              {"S04.png", BlackLacquer},  {"S05.jpg", LightOak},     {"S06.png", EggAndDart},
              {"S07.png", Rope},          {"S08.png", GreekKey},     {"S09.jpg", Bamboo},
              {"S10.png", ShabbyWhite},   {"S11.png", HammeredCopper}, {"S12.jpg", Marble},
              {"S13.png", Laurel},        {"S14.png", ArtDeco},      {"S15.bmp", BarnWood},
              {"S16.png", Pearls}});
});

DataFolderRegistration tileFrames("tile frames", [](const QString& root) {
  WriteTiles(MakeFolder(root, "SFrames"), 64,
             {{"T01.png", Cherry}, {"T02.png", EbonySilver}, {"T03.jpg", Pine},   {"T04.png", Stone},
              {"T05.png", Braid},  {"T06.png", Lace},        {"T07.png", Velvet}, {"T08.bmp", Turquoise}});
});

}  // namespace
}  // namespace datagen
