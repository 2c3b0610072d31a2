// "Textures": the tiles of the fill settings dialog and of the texture
// dialog (one folder, "\Textures" and "Textures" resolve to it). Each is
// 256 x 256, JPEG, and tiles without a seam: every pattern here is periodic
// over the tile (periodic noise, whole numbers of rings, threads, bricks).
#include <cmath>

#include "data/Generator.h"
#include "data/Save.h"
#include "data/Tileable.h"

namespace datagen {
namespace {

// Patterns that count in pixels rely on this size: it gives Canvas 4 pixels per thread and Brick
// 64 x 32 pixels per brick, and Denim's ribs meet at the seam because 4 divides it.
constexpr int kSize = 256;
constexpr float kTau = 6.2831853f;

// Floor rather than truncation keeps negative input in step: -0.25 gives 0.75. Wood needs this,
// since its sine term can pull the ring position below zero near v = 0.
float Fract(float v) { return v - std::floor(v); }

g32::TBitmap32 Wood() {
  // Rings across the board, stretched along it, warped by noise; fine grain.
  const TileNoise warp(0x301, 2, 3), grain(0x302, 32, 2);
  const Rgb dark = Rgb8(120, 72, 36), light = Rgb8(196, 140, 84);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const float rings = Fract(5.f * v + 0.35f * warp.Fbm(u, v, 3) + 0.08f * std::sin(kTau * u));
    // Rises over the first 0.55 of a ring, holds, then falls back to 0 from 0.75 on. Being 0 at
    // both ends, it hides the jump of Fract from 1 to 0.
    const float band = SmoothStep(0.f, 0.55f, rings) * (1.f - SmoothStep(0.75f, 1.f, rings));
    const float g = 0.5f + 0.5f * grain.Fbm(u, v, 3);
    return MixRgb(dark, light, 0.25f + 0.6f * band) * (0.86f + 0.2f * g);
  });
}

g32::TBitmap32 Marble() {
  // Sinuous veins running diagonally, fine side veins, soft grey clouds.
  const TileNoise warp(0x311, 3, 3), fine(0x313, 6, 6), cloud(0x312, 3, 3);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const float w = warp.Fbm(u, v, 5, 0.55f);
    // The absolute sine touches 0 twice per wave, and those zero lines are the veins. The warp
    // only bends them; the whole factors of u and v, here and in the side veins, keep the edges
    // matching.
    const float vein = std::fabs(std::sin(kTau * (u + v) + 2.6f * w));
    const float side = std::fabs(std::sin(kTau * (2.f * u - v) + 3.f * fine.Fbm(u, v, 4)));
    const float dark = 1.f - SmoothStep(0.f, 0.1f, vein);
    const float halo = 1.f - SmoothStep(0.f, 0.5f, vein);
    const float thin = 1.f - SmoothStep(0.f, 0.05f, side);
    const Rgb base = MixRgb(Rgb8(244, 242, 238), Rgb8(214, 212, 210), 0.5f + 0.5f * cloud.Fbm(u, v, 4));
    const Rgb shaded = MixRgb(MixRgb(base, Rgb8(196, 196, 198), 0.4f * halo), Rgb8(150, 152, 158), 0.45f * thin);
    return MixRgb(shaded, Rgb8(92, 96, 104), 0.75f * dark);
  });
}

g32::TBitmap32 Paper() {
  const TileNoise cloud(0x321, 4, 4), fibres(0x322, 24, 6);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const float c = cloud.Fbm(u, v, 4), f = fibres.Turbulence(u, v, 2);
    // Scaling back to the pixel index gives one hash per pixel. Such grain has no pattern that
    // could break at the seam, so it needs no periodic noise.
    const float grain = Hash01(0x323, static_cast<int>(u * kSize), static_cast<int>(v * kSize)) - 0.5f;
    const float k = 1.f + 0.035f * c - 0.05f * f + 0.03f * grain;
    return Rgb8(246, 239, 222) * k;
  });
}

g32::TBitmap32 Canvas() {
  // 64 threads each way over the tile; each thread a little lighter or darker.
  constexpr int n = 64;
  const TileNoise slub(0x331, 8, 8);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const int tx = static_cast<int>(u * n), ty = static_cast<int>(v * n);
    const float across = 0.5f + 0.5f * std::cos(kTau * u * n), down = 0.5f + 0.5f * std::cos(kTau * v * n);
    // A checkerboard of crossings. The seam needs an even n: thread 63 is odd and thread 0 even,
    // so the alternation carries on into the next tile.
    const bool over = ((tx + ty) & 1) == 0;
    const float shade = over ? across : down;
    // Hashed by the index that stays constant along the thread on top, ty or tx, so a thread keeps
    // its tone over its full length; separate seeds keep the two directions unrelated.
    const float thread = Hash01(over ? 0x332 : 0x333, over ? ty : tx, 0) - 0.5f;
    const float k = 0.78f + 0.22f * shade + 0.06f * thread + 0.04f * slub.Fbm(u, v, 2);
    return Rgb8(222, 206, 170) * k;
  });
}

g32::TBitmap32 Brick() {
  // 8 courses of 4 bricks, every other course shifted by half a brick.
  constexpr int courses = 8, perRow = 4;
  const TileNoise surface(0x341, 16, 16);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const int row = static_cast<int>(v * courses);
    const float shift = (row & 1) ? 0.5f / perRow : 0.f;
    // Wrapping before scaling keeps a brick cut by the tile edge in one piece: in a shifted row u
    // = 0.9 gives 0.1 and u = 0 gives 0.5, both column 0 with the same tone.
    const float bu = Fract(u + shift) * perRow;
    const int col = static_cast<int>(bu) % perRow;
    const float fx = Fract(bu), fy = Fract(v * courses);
    const float mortarX = 3.f / (kSize / perRow), mortarY = 3.f / (kSize / courses);
    // Each brick carries a joint 3 pixels wide on its low u and low v sides only; its neighbours
    // close the other two.
    const bool mortar = fx < mortarX || fy < mortarY;
    const float s = surface.Fbm(u, v, 3);
    if (mortar) return Rgb8(188, 182, 170) * (0.92f + 0.08f * s);
    const float tone = Hash01(0x342, col, row);
    const Rgb brick = MixRgb(Rgb8(150, 58, 38), Rgb8(182, 88, 56), tone);
    // A soft shadow under the upper mortar line.
    const float edge = SmoothStep(mortarY, mortarY + 0.12f, fy);
    return brick * ((0.8f + 0.2f * edge) * (0.9f + 0.12f * s));
  });
}

g32::TBitmap32 Granite() {
  const TileNoise a(0x351, 12, 12), b(0x352, 24, 24);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const float na = a.Fbm(u, v, 3), nb = b.At(u, v);
    const float speck = Hash01(0x353, static_cast<int>(u * kSize), static_cast<int>(v * kSize));
    Rgb c = MixRgb(Rgb8(150, 146, 142), Rgb8(196, 176, 170), 0.5f + 0.5f * na);
    if (nb > 0.45f) c = MixRgb(c, Rgb8(40, 38, 40), 0.8f);
    if (nb < -0.5f) c = MixRgb(c, Rgb8(228, 214, 208), 0.7f);
    return c * (0.92f + 0.16f * speck);
  });
}

g32::TBitmap32 Denim() {
  // A twill: diagonal ribs, four pixels apart, blue warp over white weft.
  const TileNoise fade(0x361, 4, 4), slub(0x362, 64, 4);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const int x = static_cast<int>(u * kSize), y = static_cast<int>(v * kSize);
    // Going to x + 1 and y - 1 leaves the sum unchanged, which makes the diagonal; three pixels in
    // four show the blue.
    const bool warp = ((x + y) & 3) != 0;
    const float f = 0.5f + 0.5f * fade.Fbm(u, v, 3);
    const Rgb blue = MixRgb(Rgb8(28, 48, 92), Rgb8(70, 98, 150), f * 0.7f + 0.15f * slub.At(u, v));
    return warp ? blue : MixRgb(blue, Rgb8(210, 214, 222), 0.55f);
  });
}

g32::TBitmap32 Leather() {
  const TileNoise tone(0x371, 4, 4);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const CellDistances c = Cells(0x372, 20, u, v);
    // Where the two distances are equal this is 0 and its brightness factor below drops to 0.62;
    // from a difference of 0.18 on the crease is gone.
    const float crease = SmoothStep(0.f, 0.18f, c.f2 - c.f1);
    const float cell = Hash01(0x373, c.cell, 0);
    const Rgb base = MixRgb(Rgb8(96, 54, 28), Rgb8(132, 78, 40), 0.5f + 0.5f * tone.Fbm(u, v, 3));
    return base * ((0.62f + 0.38f * crease) * (0.94f + 0.1f * cell) * (1.05f - 0.25f * c.f1));
  });
}

g32::TBitmap32 Sand() {
  const TileNoise warp(0x381, 3, 3), dunes(0x382, 6, 6);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const float ripple = 0.5f + 0.5f * std::sin(kTau * (3.f * u + 7.f * v) + 2.5f * warp.Fbm(u, v, 3));
    const float grain = Hash01(0x383, static_cast<int>(u * kSize), static_cast<int>(v * kSize));
    const float k = 0.86f + 0.1f * ripple + 0.05f * dunes.Fbm(u, v, 2) + 0.1f * (grain - 0.5f);
    return Rgb8(222, 196, 150) * k;
  });
}

g32::TBitmap32 Water() {
  const TileNoise caustic(0x391, 4, 4), depth(0x392, 2, 2);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const float t = caustic.Turbulence(u, v, 4);
    // The sixth power leaves only the lowest turbulence bright: 0 gives 1, 0.1 about 0.53 and 0.3
    // about 0.12, which draws thin lines.
    const float net = std::pow(1.f - t, 6.f);
    const Rgb deep = MixRgb(Rgb8(18, 86, 140), Rgb8(30, 120, 170), 0.5f + 0.5f * depth.Fbm(u, v, 2));
    return MixRgb(deep, Rgb8(190, 236, 250), 0.85f * net);
  });
}

g32::TBitmap32 Grass() {
  // Blades: noise stretched upright, dark between them, lighter tips.
  const TileNoise blades(0x3a1, 48, 6), patches(0x3a2, 3, 3);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const float b = 0.5f + 0.5f * blades.Fbm(u, v, 3, 0.6f);
    const float p = 0.5f + 0.5f * patches.Fbm(u, v, 2);
    const Rgb base = MixRgb(Rgb8(44, 96, 30), Rgb8(96, 150, 48), p);
    // The blade colour is complete at b = 0.75, but the last factor goes on growing with b, which
    // lightens the tips.
    return MixRgb(Rgb8(20, 52, 16), base, SmoothStep(0.2f, 0.75f, b)) * (0.9f + 0.2f * b);
  });
}

g32::TBitmap32 Cork() {
  const TileNoise base(0x3b1, 8, 8), pores(0x3b2, 32, 32);
  return TilePicture(kSize, kSize, [&](float u, float v) {
    const float b = 0.5f + 0.5f * base.Fbm(u, v, 4);
    const float p = pores.At(u, v);
    const float speck = Hash01(0x3b3, static_cast<int>(u * kSize), static_cast<int>(v * kSize));
    Rgb c = MixRgb(Rgb8(150, 102, 58), Rgb8(206, 160, 104), b);
    // Applied before the speck, so pores get the same grain as the cork around them.
    if (p > 0.5f) c = c * 0.55f;
    return c * (0.9f + 0.2f * speck);
  });
}

// The jobs run in parallel, which works because each painter builds its own noise and shares only
// constants. The .jpg suffix selects the JPEG writer.
DataFolderRegistration textures("textures", [](const QString& root) {
  SavePictures(MakeFolder(root, "Textures"), {{"01.jpg", Wood},
                                              {"02.jpg", Marble},
                                              {"03.jpg", Paper},
                                              {"04.jpg", Canvas},
                                              {"05.jpg", Brick},
                                              {"06.jpg", Granite},
                                              {"07.jpg", Denim},
                                              {"08.jpg", Leather},
                                              {"09.jpg", Sand},
                                              {"10.jpg", Water},
                                              {"11.jpg", Grass},
                                              {"12.jpg", Cork}});
});

}  // namespace
}  // namespace datagen
