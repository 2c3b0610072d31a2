/*
 * Rewrites pixels one at a time through MapPixels, which sizes the destination, shares the work
 * among threads and reports one change at the end. The public functions differ just in their
 * lambda, which gets the source pixel and the old destination pixel of the same index, so working
 * in place is possible.
 */
#include "platform/g32/Filters.h"

#include <algorithm>

#include "platform/rtl/Parallel.h"

namespace g32 {

namespace {
template <typename F>
void MapPixels(TBitmap32& dst, const TBitmap32& src, F f) {
  if (&dst != &src && (dst.Width() != src.Width() || dst.Height() != src.Height()))
    dst.SetSize(src.Width(), src.Height());
  const int64_t n = src.PixelCount();
  const TColor32* s = src.Bits();
  TColor32* d = dst.Bits();
  constexpr int64_t kBlock = 4096;
  // Work is split into blocks of 4096 pixels: 10000 pixels give (10000 + 4095) / 4096 = 3 blocks,
  // and std::min cuts the last one to 1808.
  rtl::ParallelFor(static_cast<int>((n + kBlock - 1) / kBlock), n / 4, [&](int first, int last) {
    for (int64_t i = first * kBlock, end = std::min(last * kBlock, n); i < end; ++i) d[i] = f(s[i], d[i]);
  });
  dst.Changed();
}
}  // namespace

void AlphaToGrayscale(TBitmap32& dst, const TBitmap32& src) {
  MapPixels(dst, src, [](TColor32 s, TColor32) { return Gray32(AlphaComponent(s)); });
}

void IntensityToAlpha(TBitmap32& dst, const TBitmap32& src) {
  MapPixels(dst, src, [](TColor32 s, TColor32 d) { return SetAlpha(d, Intensity(s)); });
}

void Invert(TBitmap32& dst, const TBitmap32& src) {
  MapPixels(dst, src, [](TColor32 s, TColor32) { return ~s; });
}

void InvertRGB(TBitmap32& dst, const TBitmap32& src) {
  MapPixels(dst, src, [](TColor32 s, TColor32) { return s ^ 0x00FFFFFFu; });
}

void ColorToGrayscale(TBitmap32& dst, const TBitmap32& src) {
  MapPixels(dst, src, [](TColor32 s, TColor32) { return Gray32(Intensity(s)); });
}

void SetAlphaAll(TBitmap32& bmp, uint8_t a) {
  MapPixels(bmp, bmp, [a](TColor32 s, TColor32) { return SetAlpha(s, a); });
}

}  // namespace g32
