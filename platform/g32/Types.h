// Geometry and colour types of the graphics layer.
#pragma once

#include <cstdint>

namespace g32 {

// 0xAARRGGBB, not premultiplied.
using TColor32 = uint32_t;

constexpr TColor32 clBlack32 = 0xFF000000u, clWhite32 = 0xFFFFFFFFu,
                   clTransparent32 = 0x00000000u, clRed32 = 0xFFFF0000u,
                   clGreen32 = 0xFF00FF00u, clBlue32 = 0xFF0000FFu, clGray32 = 0xFF7F7F7Fu;

// The cast keeps the low 8 bits after the shift, so the components need no mask: for 0x80FF4020
// red is 0x80FF cut to 0xFF.
constexpr uint8_t AlphaComponent(TColor32 c) { return static_cast<uint8_t>(c >> 24); }
constexpr uint8_t RedComponent(TColor32 c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t GreenComponent(TColor32 c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueComponent(TColor32 c) { return static_cast<uint8_t>(c); }
constexpr TColor32 Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return (TColor32(a) << 24) | (TColor32(r) << 16) | (TColor32(g) << 8) | TColor32(b);
}
// Replaces the alpha and does not multiply by the old one; callers that want both must combine
// them first, as RenderText does.
constexpr TColor32 SetAlpha(TColor32 c, uint8_t a) { return (c & 0x00FFFFFFu) | (TColor32(a) << 24); }
// Intensity as the channel filters compute it: (61 R + 174 G + 21 B) >> 8.
constexpr uint8_t Intensity(TColor32 c) {
  // The weights add up to 256, so white stays 255 and a grey keeps its value; pure green gives 255
  // * 174 >> 8 = 173.
  return static_cast<uint8_t>((RedComponent(c) * 61u + GreenComponent(c) * 174u + BlueComponent(c) * 21u) >> 8);
}
constexpr TColor32 Gray32(uint8_t v, uint8_t a = 255) { return Color32(v, v, v, a); }

// Integer rectangle: right and bottom edges exclusive.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  // No + 1, as the right edge is exclusive: Left 2 and Right 5 cover columns 2, 3 and 4. The
  // result is negative when the edges are reversed.
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  // Reversed edges count as empty too, which lets an intersection of separate rectangles be tested
  // with this.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // Compares the edges, so two empty rectangles with different edges are not equal.
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  int X = 0, Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TFloatPoint {
  float X = 0, Y = 0;
  friend constexpr bool operator==(const TFloatPoint&, const TFloatPoint&) = default;
};

// A layer's location: four 32-bit floats.
struct TFloatRect {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr float Width() const { return Right - Left; }
  constexpr float Height() const { return Bottom - Top; }
  friend constexpr bool operator==(const TFloatRect&, const TFloatRect&) = default;
};

// Takes edges, not a size: a 10 x 5 rectangle at (2, 3) is MakeRect(2, 3, 12, 8).
constexpr TRect MakeRect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }
constexpr TFloatRect FloatRect(float l, float t, float r, float b) { return TFloatRect{l, t, r, b}; }

enum class TDrawMode { dmOpaque, dmBlend, dmTransparent };
// Nearest, linear (tent kernel) and spline (cubic) resampling.
enum class TStretchFilter { sfNearest, sfDraft, sfLinear, sfCosine, sfSpline, sfLanczos, sfMitchell };

}  // namespace g32
