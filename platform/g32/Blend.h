// The blend rule of the whole program, written down once.
//
// A source pixel s with alpha sa is drawn with a master alpha m onto a
// destination pixel d:
//   a = (sa * m + 127) / 255                       effective coverage 0..255
//   a == 0    : d stays as it is (alpha included)
//   a == 255  : d becomes s (so it is opaque)
//   otherwise : each colour channel = (s * a + d * (255 - a) + 127) / 255,
//               and the alpha becomes 255.
// The destination is treated as an opaque surface: a picture drawn over a
// transparent background takes that background's colour where it is
// partly transparent, and any covered pixel comes out opaque.
#pragma once

#include <cstdint>

#include "platform/g32/Types.h"

namespace g32 {

inline uint32_t Div255(uint32_t v) {  // exact (v + 127) / 255 for v <= 255*255+127
  v += 128;
  return (v + (v >> 8)) >> 8;
}

inline uint32_t EffectiveAlpha(TColor32 s, uint32_t master) {
  return master == 255 ? (s >> 24) : (((s >> 24) * master + 127) / 255);
}

inline TColor32 BlendPixel(TColor32 s, TColor32 d, uint32_t master = 255) {
  uint32_t a = EffectiveAlpha(s, master);
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t na = 255 - a;
  uint32_t r = Div255(((s >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * na);
  uint32_t g = Div255(((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na);
  uint32_t b = Div255((s & 0xFF) * a + (d & 0xFF) * na);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Draws n pixels by a draw mode.
void CombineLine(const TColor32* src, TColor32* dst, int n, TDrawMode mode, uint32_t master,
                 TColor32 transparentKey);
inline void BlendLine(const TColor32* src, TColor32* dst, int n, uint32_t master) {
  CombineLine(src, dst, n, TDrawMode::dmBlend, master, 0);
}

}  // namespace g32
