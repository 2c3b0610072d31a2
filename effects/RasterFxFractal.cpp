// The Mandelbrot picture and its overlay, in extended precision.
#include <cstring>
#include <vector>

#include "effects/RasterFx.h"
#include "effects/RasterFxInternal.h"
#include "platform/rtl/Progress.h"

namespace fx {

int MandelbrotIterations(long double cRe, long double cIm) {
  long double zr = 0, zi = 0;
  int count = 0;
  do {
    const long double nr = zr * zr - zi * zi + cRe;
    const long double ni = 2 * zr * zi + cIm;
    zr = nr;
    zi = ni;
    ++count;
  } while (!(zr * zr + zi * zi >= 4) && count <= 64);
  return count;
}

namespace {

// MandelbrotIterations(cRe, cIm) > factor, found with no more iterations
// than the answer needs: the count is min(first escaping step, 65), so it
// exceeds a factor of 1..64 exactly when none of the first `factor` steps
// escapes.
inline bool CountExceeds(long double cRe, long double cIm, int factor) {
  if (factor < 1) return true;
  if (factor >= 65) return false;
  long double zr = 0, zi = 0;
  for (int n = 0; n < factor; ++n) {
    const long double nr = zr * zr - zi * zi + cRe;
    const long double ni = 2 * zr * zi + cIm;
    zr = nr;
    zi = ni;
    if (zr * zr + zi * zi >= 4) return false;
  }
  return true;
}

// Calls paint(row pointer, x) for every pixel whose count is at most the
// factor (the black ones of the picture), rows in parallel.
template <class Paint>
void ForBlackPixels(vcl::TBitmap& bitmap, int factor, Paint paint) {
  const int w = bitmap.Width(), h = bitmap.Height();
  const long double stepRe = 3.25L / w, stepIm = 2.5L / h;
  std::vector<long double> re(w);
  for (int x = 0; x < w; ++x) re[x] = x * stepRe - 2;
  rtl::TProgressCounter progress(h, static_cast<int64_t>(w) * h);
#pragma omp parallel for schedule(dynamic, 4) if (detail::WorthThreads(bitmap))
  for (int y = 0; y < h; ++y) {
    progress.Add();
    const long double im = y * stepIm - 1.25L;
    uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x)
      if (!CountExceeds(re[x], im, factor)) paint(row, x);
  }
}

}  // namespace

void FxFractalOverlay(vcl::TBitmap& bitmap, int factor) {
  if (bitmap.Empty()) return;
  ForBlackPixels(bitmap, factor, [](uint8_t* row, int x) { std::memset(row + x * 3, 0, 3); });
}

void RenderMandelbrot(vcl::TBitmap& bitmap, int factor) {
  if (bitmap.Empty()) return;
  const size_t bytes = static_cast<size_t>(bitmap.Width()) * 3;
  const int h = bitmap.Height();
#pragma omp parallel for schedule(dynamic, 16) if (detail::WorthThreads(bitmap))
  for (int y = 0; y < h; ++y) std::memset(bitmap.ScanLine(y), 255, bytes);
  FxFractalOverlay(bitmap, factor);
}

}  // namespace fx
