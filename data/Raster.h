// Drawing helpers of the data generator: a seeded random generator, smooth
// noise, float fields (grey and colour) with a fast blur, and the
// conversions into TBitmap32. Everything here is deterministic: the same
// seed gives the same numbers, and the pixel loops are parallel only where
// every pixel is computed on its own.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <QPainter>

#include "platform/g32/Bitmap32.h"

namespace datagen {

// A small seeded generator (splitmix64). The generator keeps its own
// sequence; the program-wide generator of the effects is never touched.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Uniform(double a, double b) { return a + (b - a) * Uniform(); }
  int Below(int n) { return static_cast<int>(Uniform() * n); }
  // Roughly normal (sum of four uniforms), mean 0, deviation 1.
  double Normal() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0) * 1.7320508; }

 private:
  uint64_t state_;
};

// A hash of integer coordinates to [0, 1): per-pixel grain without state.
float Hash01(uint64_t seed, int x, int y);

// Gradient noise in about -1..1, and its fractal sums.
class Noise {
 public:
  explicit Noise(uint64_t seed);
  float At(float x, float y) const;
  float At(float x) const { return At(x, 0.37f); }
  // Octaves of halving amplitude and doubling frequency, scaled to about -1..1.
  float Fbm(float x, float y, int octaves, float gain = 0.5f) const;
  float Fbm(float x, int octaves, float gain = 0.5f) const { return Fbm(x, 0.37f, octaves, gain); }
  // The absolute-value sum: ridged, vein-like, in about 0..1.
  float Turbulence(float x, float y, int octaves) const;

 private:
  std::array<uint8_t, 512> perm_{};
};

inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float SmoothStep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline uint8_t ToByte(float v01) { return static_cast<uint8_t>(Clamp01(v01) * 255.f + 0.5f); }

struct Rgb {
  float r = 0, g = 0, b = 0;  // 0..1, more while adding light
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb MixRgb(Rgb a, Rgb b, float t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)}; }
inline Rgb Rgb8(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f}; }
inline g32::TColor32 ToColor32(Rgb c) { return g32::Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b)); }
inline Rgb FromColor32(g32::TColor32 c) {
  return {g32::RedComponent(c) / 255.f, g32::GreenComponent(c) / 255.f, g32::BlueComponent(c) / 255.f};
}

// One float per pixel: a grey picture in the making (0 black, 1 white).
struct Field {
  Field() = default;
  Field(int width, int height, float fill = 0.f) : w(width), h(height), v(size_t(width) * height, fill) {}
  float& At(int x, int y) { return v[size_t(y) * w + x]; }
  float At(int x, int y) const { return v[size_t(y) * w + x]; }
  int w = 0, h = 0;
  std::vector<float> v;
};

// Three floats per pixel: a colour picture in the making, light added up.
struct ColorField {
  ColorField(int width, int height) : w(width), h(height), v(size_t(width) * height) {}
  Rgb& At(int x, int y) { return v[size_t(y) * w + x]; }
  const Rgb& At(int x, int y) const { return v[size_t(y) * w + x]; }
  int w, h;
  std::vector<Rgb> v;
};

// The field of f(x, y) at every pixel (pixel indices), rows in parallel.
Field MakeField(int w, int h, const std::function<float(int x, int y)>& f);
// The colour field of f(x, y) at every pixel, rows in parallel.
ColorField MakeColorField(int w, int h, const std::function<Rgb(int x, int y)>& f);
// The picture of f(x, y), opaque, rows in parallel.
g32::TBitmap32 MakePicture(int w, int h, const std::function<Rgb(int x, int y)>& f);

// A Gaussian-like blur (three box passes) with the given deviation in
// pixels; the edges repeat their outermost pixels.
void Blur(Field& f, float sigma);
void Blur(ColorField& f, float sigma);
// Stretches the values linearly to span exactly 0..1.
void Normalize(Field& f);

// Pure grey pictures: R = G = B = the rounded value, alpha 255.
g32::TBitmap32 ToGrey(const Field& f);
// Opaque colour picture, each channel clamped to 0..1.
g32::TBitmap32 ToPicture(const ColorField& f);
// The red channel of a picture, 0..1.
Field RedChannel(const g32::TBitmap32& b);

// Paints with QPainter (anti-aliased, no pen) on an opaque black canvas.
g32::TBitmap32 PaintOnBlack(int w, int h, const std::function<void(QPainter&)>& paint);
// The same with a white brush, returning the red channel: white shapes on
// black give a field of their coverage.
Field PaintCoverage(int w, int h, const std::function<void(QPainter&)>& paint);

// Adds a soft round spot of light: full colour to radius r * (1 - soft),
// falling smoothly to nothing at r; rim > 0 makes the edge brighter than
// the centre (the ring of an out-of-focus light).
void AddDisc(ColorField& f, float cx, float cy, float r, Rgb colour, float soft, float rim = 0.f);
// Adds a glow whose strength falls as exp(-(d / r)^2).
void AddGlow(ColorField& f, float cx, float cy, float r, Rgb colour);

}  // namespace datagen
