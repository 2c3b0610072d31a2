// Per-pixel effects, noise, the block and frame effects and the column
// shifts. Rows (or column strips) run on several threads wherever no pixel
// depends on another one's new value.
#include "effects/RasterFx.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "effects/RasterFxInternal.h"
#include "platform/rtl/Progress.h"

namespace fx {

using detail::WorthThreads;

int ClampByte(int value) { return value > 255 ? 255 : (value < 0 ? 0 : value); }

namespace detail {

void CopyPixels(const vcl::TBitmap& from, vcl::TBitmap& to) {
  if (&from == &to) return;
  if (to.Width() != from.Width() || to.Height() != from.Height()) to.SetSize(from.Width(), from.Height());
  const int h = from.Height();
  const size_t bytes = static_cast<size_t>(from.Width()) * 3;
#pragma omp parallel for schedule(dynamic, 16) if (WorthThreads(from))
  for (int y = 0; y < h; ++y) std::memcpy(to.ScanLine(y), from.ScanLine(y), bytes);
}

bool PrepareDestination(const vcl::TBitmap& source, vcl::TBitmap& destination) {
  if (source.Empty()) return false;
  if (destination.Width() != source.Width() || destination.Height() != source.Height())
    destination.SetSize(source.Width(), source.Height());
  return true;
}

}  // namespace detail

// ---- Noise -------------------------------------------------------------------
namespace {

// The draws of a noise run are the generator's next W * H * perPixel values,
// pixel by pixel along the rows. Each row starts from the seed that all the
// draws before it would leave (jump-ahead), so rows can be worked through
// in any order and the bytes come out as if drawn one by one.
void AddNoise(vcl::TBitmap& bitmap, int amount, bool mono) {
  if (bitmap.Empty()) return;
  const int w = bitmap.Width(), h = bitmap.Height();
  const uint64_t rowDraws = static_cast<uint64_t>(w) * (mono ? 1u : 3u);
  // Amounts 0 and 1 always add Random(n) - (n shr 1) = 0: only the draws count.
  if (amount != 0 && amount != 1) {
    const uint32_t firstSeed = rtl::RandSeed();
    // The sum wraps in 32 bits like the integer arithmetic it stands for;
    // for any amount of at least 0 it is the plain sum.
    const uint32_t half = static_cast<uint32_t>(amount) >> 1;
    rtl::TProgressCounter progress(h, static_cast<int64_t>(bitmap.Width()) * h);
#pragma omp parallel for schedule(dynamic, 16) if (WorthThreads(bitmap))
    for (int y = 0; y < h; ++y) {
      progress.Add();
      uint32_t seed = rtl::RandSeedAfter(firstSeed, static_cast<uint64_t>(y) * rowDraws);
      uint8_t* p = bitmap.ScanLine(y);
      for (int x = 0; x < w; ++x, p += 3) {
        if (mono) {
          seed = rtl::NextRandSeed(seed);
          const uint32_t n = static_cast<uint32_t>(rtl::RandomFromSeed(seed, amount)) - half;
          for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(ClampByte(static_cast<int32_t>(p[c] + n)));
        } else {
          for (int c = 0; c < 3; ++c) {
            seed = rtl::NextRandSeed(seed);
            const uint32_t n = static_cast<uint32_t>(rtl::RandomFromSeed(seed, amount)) - half;
            p[c] = static_cast<uint8_t>(ClampByte(static_cast<int32_t>(p[c] + n)));
          }
        }
      }
    }
  }
  rtl::SkipRandom(static_cast<uint64_t>(h) * rowDraws);
}

}  // namespace

void FxColorNoise(vcl::TBitmap& bitmap, int amount) { AddNoise(bitmap, amount, false); }
void FxMonoNoise(vcl::TBitmap& bitmap, int amount) { AddNoise(bitmap, amount, true); }

// ---- Grey ----------------------------------------------------------------------
void FxGrayscale(vcl::TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  // The extended sum lies within 1e-16 of (30 r + 59 g + 11 b) / 100, so it
  // rounds like that fraction unless the fraction ends in exactly .5; only
  // those ties need the extended sum itself (0.3 r + 0.59 g) + 0.11 b.
  std::array<long double, 256> red{}, green{}, blue{};
  for (int i = 0; i < 256; ++i) {
    red[i] = 0.3L * i;
    green[i] = 0.59L * i;
    blue[i] = 0.11L * i;
  }
  const int w = bitmap.Width(), h = bitmap.Height();
  rtl::TProgressCounter progress(h, static_cast<int64_t>(bitmap.Width()) * h);
#pragma omp parallel for schedule(dynamic, 16) if (WorthThreads(bitmap))
  for (int y = 0; y < h; ++y) {
    progress.Add();
    uint8_t* p = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x, p += 3) {
      const int b = p[0], g = p[1], r = p[2];
      const int hundredths = 30 * r + 59 * g + 11 * b;
      const int whole = hundredths / 100, rest = hundredths - whole * 100;
      int grey;
      if (rest < 50)
        grey = whole;
      else if (rest > 50)
        grey = whole + 1;
      else
        grey = rtl::Round(red[r] + green[g] + blue[b]);
      p[0] = p[1] = p[2] = static_cast<uint8_t>(grey);
    }
  }
}

// ---- Negative and posterize ----------------------------------------------------
void FxNegative(vcl::TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  const int h = bitmap.Height();
  const size_t bytes = static_cast<size_t>(bitmap.Width()) * 3;
  rtl::TProgressCounter progress(h, static_cast<int64_t>(bitmap.Width()) * h);
#pragma omp parallel for schedule(dynamic, 16) if (WorthThreads(bitmap))
  for (int y = 0; y < h; ++y) {
    progress.Add();
    uint8_t* p = bitmap.ScanLine(y);
    for (size_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(255 - p[i]);
  }
}

void FxQuantizeLevels(const vcl::TBitmap& source, vcl::TBitmap& destination, int step) {
  if (&source == &destination) {
    vcl::TBitmap copy = source;
    FxQuantizeLevels(copy, destination, step);
    return;
  }
  if (!detail::PrepareDestination(source, destination)) return;
  if (step == 0) {  // nothing to divide by: the picture stays as it is
    detail::CopyPixels(source, destination);
    return;
  }
  std::array<uint8_t, 256> level{};
  for (int c = 0; c < 256; ++c) {
    const int64_t v = static_cast<int64_t>(step) * rtl::Round(static_cast<long double>(c) / step);
    level[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
  }
  const int h = source.Height();
  const size_t bytes = static_cast<size_t>(source.Width()) * 3;
  rtl::TProgressCounter progress(h, static_cast<int64_t>(source.Width()) * h);
#pragma omp parallel for schedule(dynamic, 16) if (WorthThreads(source))
  for (int y = 0; y < h; ++y) {
    progress.Add();
    const uint8_t* s = source.ScanLine(y);
    uint8_t* d = destination.ScanLine(y);
    for (size_t i = 0; i < bytes; ++i) d[i] = level[s[i]];
  }
}

// ---- Relief --------------------------------------------------------------------
void FxRelief(vcl::TBitmap& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  if (w < 4 || h < 2) return;
  // Row y reads row y + 1 before that row changes. The rows are cut into
  // bands, one per task; the first row of every band but the first is kept
  // aside first, so the band above reads it unchanged while its own band
  // works on it.
  const int rows = h - 1;  // rows 0..h-2 change
  const int bands = WorthThreads(bitmap) ? std::min(rows, omp_get_max_threads() * 4) : 1;
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  std::vector<int> start(bands + 1);
  for (int i = 0; i <= bands; ++i) start[i] = static_cast<int>(static_cast<int64_t>(rows) * i / bands);
  std::vector<uint8_t> kept(rowBytes * bands);
  for (int i = 0; i < bands; ++i) std::memcpy(&kept[rowBytes * i], bitmap.ScanLine(start[i + 1]), rowBytes);
  const int last = w - 4;
  rtl::TProgressCounter progress(rows, static_cast<int64_t>(w) * h);
#pragma omp parallel for schedule(dynamic, 1) if (bands > 1)
  for (int i = 0; i < bands; ++i) {
    for (int y = start[i]; y < start[i + 1]; ++y, progress.Add()) {
      uint8_t* p = bitmap.ScanLine(y);
      const uint8_t* below = (y + 1 == start[i + 1]) ? &kept[rowBytes * i] : bitmap.ScanLine(y + 1);
      below += 9;  // three pixels to the right
      for (int k = 0; k < (last + 1) * 3; ++k) p[k] = static_cast<uint8_t>((p[k] + 255 - below[k]) >> 1);
    }
  }
}

// ---- Mosaic --------------------------------------------------------------------
void FxBlockMosaic(vcl::TBitmap& bitmap, int size) {
  if (size <= 1 || bitmap.Empty()) return;
  const int w = bitmap.Width(), h = bitmap.Height();
  // Every row copies from the top row of its band, where the block's
  // top-left pixels are never written (they keep their own colour anyway),
  // so the rows are independent.
  rtl::TProgressCounter progress(h, static_cast<int64_t>(bitmap.Width()) * h);
#pragma omp parallel for schedule(dynamic, 16) if (WorthThreads(bitmap))
  for (int y = 0; y < h; ++y) {
    progress.Add();
    const int top = y - y % size;
    const uint8_t* corner = bitmap.ScanLine(top);
    uint8_t* p = bitmap.ScanLine(y);
    for (int x0 = 0; x0 < w; x0 += size) {
      const int x1 = static_cast<int>(std::min<int64_t>(w, static_cast<int64_t>(x0) + size));
      const uint8_t b = corner[x0 * 3], g = corner[x0 * 3 + 1], r = corner[x0 * 3 + 2];
      for (int x = (y == top ? x0 + 1 : x0); x < x1; ++x) {
        p[x * 3] = b;
        p[x * 3 + 1] = g;
        p[x * 3 + 2] = r;
      }
    }
  }
}

// ---- Column shifts ---------------------------------------------------------------
namespace {

// Moves every column x down by shift[x] >= 0 rows: the pixel of row y goes
// to row y + shift[x] for each y in yLo..yHi, taken from the bitmap as it was;
// every other pixel keeps its colour. Columns are independent; inside a
// column the rows are taken bottom-up, so a row is read before anything is
// written into it.
void ShiftColumnsDown(vcl::TBitmap& bitmap, const std::vector<int>& shift, int yLo, int yHi) {
  const int w = bitmap.Width(), h = bitmap.Height();
  if (yHi < yLo) return;
  const int maxShift = *std::max_element(shift.begin(), shift.end());
  const int tTop = yLo, tBottom = static_cast<int>(std::min<int64_t>(h - 1, static_cast<int64_t>(yHi) + maxShift));
  const int strips = WorthThreads(bitmap) ? std::max(1, std::min(w / 16, omp_get_max_threads() * 4)) : 1;
  uint8_t* base = bitmap.Data();
  const size_t stride = static_cast<size_t>(bitmap.Stride());
  rtl::TProgressCounter progress(static_cast<int64_t>(strips) * (tBottom - tTop + 1), static_cast<int64_t>(w) * h);
#pragma omp parallel for schedule(dynamic, 1) if (strips > 1)
  for (int s = 0; s < strips; ++s) {
    const int x0 = static_cast<int>(static_cast<int64_t>(w) * s / strips);
    const int x1 = static_cast<int>(static_cast<int64_t>(w) * (s + 1) / strips);
    for (int t = tBottom; t >= tTop; --t, progress.Add()) {
      uint8_t* row = base + stride * t;
      for (int x = x0; x < x1; ++x) {
        const int y = t - shift[x];
        if (y < yLo || y > yHi || y == t) continue;
        const uint8_t* from = base + stride * y + x * 3;
        row[x * 3] = from[0];
        row[x * 3 + 1] = from[1];
        row[x * 3 + 2] = from[2];
      }
    }
  }
}

}  // namespace

void FxSawtoothShift(vcl::TBitmap& bitmap, int amplitude) {
  if (bitmap.Empty()) return;
  const int h = bitmap.Height();
  const int a = std::min(h / 2, amplitude);
  if (a <= 0) return;  // 0 moves nothing; a negative shift would leave the picture
  std::vector<int> shift(bitmap.Width());
  for (int x = 0, k = 0; x < bitmap.Width(); ++x) {
    shift[x] = k;
    if (++k > a) k = 0;
  }
  ShiftColumnsDown(bitmap, shift, 0, h - 1 - a);
}

void FxTriangleShift(vcl::TBitmap& bitmap, int amplitude) {
  if (bitmap.Empty()) return;
  const int h = bitmap.Height();
  const int a = std::min(h / 2, amplitude);
  // With 0 the counter would turn down to -1 and write above the top row.
  if (a <= 0) return;
  std::vector<int> shift(bitmap.Width());
  bool up = true;
  for (int x = 0, k = 0; x < bitmap.Width(); ++x) {
    shift[x] = k;
    if (up) {
      if (++k > a) {
        k = a - 1;
        up = false;
      }
    } else if (k == 0) {
      up = true;
      k = 1;
    } else {
      --k;
    }
  }
  ShiftColumnsDown(bitmap, shift, 0, h - 1 - a);
}

void FxWaveShift(vcl::TBitmap& bitmap, int amount, int interference, int style) {
  if (bitmap.Empty()) return;
  // The wave's period is divided by the amount, and a negative amount would
  // move rows out of the picture.
  if (amount < 1) return;
  const int w = bitmap.Width(), h = bitmap.Height();
  const int64_t a = amount;
  const int64_t yHi = h - 1 - 2 * a;
  if (yHi < a) return;
  constexpr long double kPi = 3.14159265358979323846264338327950288L;
  const double f = static_cast<double>((kPi / 2) / amount);
  // The shift worked out after column x is used at column x + 1: column 0
  // moves by exactly the amount.
  std::vector<int> shift(w, amount);
  for (int x = 0; x + 1 < w; ++x) {
    const long double xf = static_cast<long double>(x) * f;
    double v;
    switch (style) {
      case 0: v = static_cast<double>(sinl(xf)); break;
      case 1: v = static_cast<double>(cosl(xf) * sinl(xf)); break;
      case 2: v = static_cast<double>(sinl((static_cast<long double>(interference) * f) * x) * sinl(xf)); break;
      default: v = 0; break;
    }
    shift[x + 1] = amount + rtl::Round(static_cast<double>(static_cast<long double>(amount) * v));
  }
  ShiftColumnsDown(bitmap, shift, amount, static_cast<int>(yHi));
}

// ---- Bevel and oval frames --------------------------------------------------------
void FxBevelFrame(vcl::TBitmap& bitmap, uint8_t depth, int weight) {
  if (depth == 0 || bitmap.Empty()) return;
  const int w = bitmap.Width(), h = bitmap.Height(), d = depth;
  std::array<uint8_t, 256> light{}, dark{};
  for (int c = 0; c < 256; ++c) {
    light[c] = static_cast<uint8_t>(std::clamp<int64_t>(c + (255 - c) * static_cast<int64_t>(weight) / 255, 0, 255));
    dark[c] = static_cast<uint8_t>(std::clamp<int64_t>(c - c * static_cast<int64_t>(weight) / 255, 0, 255));
  }
  // The bands are worked exactly in their order (a pixel in two bands is
  // changed twice), but a depth beyond the middle of the picture would
  // reach rows and columns outside it: those are left out.
  auto apply = [&](const std::array<uint8_t, 256>& map, int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = bitmap.ScanLine(y) + x * 3;
    p[0] = map[p[0]];
    p[1] = map[p[1]];
    p[2] = map[p[2]];
  };
  auto applyRow = [&](const std::array<uint8_t, 256>& map, int y, int x0, int x1) {
    for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x) apply(map, x, y);
  };
  for (int r = 0; r <= d; ++r) {
    if (r >= h) break;  // this band and the ones after it lie wholly outside
    applyRow(light, r, r, w - 1 - r);
    applyRow(dark, h - 1 - r, r, w - 1 - r);
    for (int c = 0; c <= r; ++c) {
      apply(light, c, r);
      apply(dark, w - 1 - c, r);
      apply(light, c, h - 1 - r);
      apply(dark, w - 1 - c, h - 1 - r);
    }
  }
  for (int y = d + 1; y <= h - d - 2; ++y) {
    applyRow(light, y, 0, d);
    applyRow(dark, y, w - 1 - d, w - 1);
  }
}

void FxOvalFrame(vcl::TBitmap& bitmap, rtl::TColor colour) {
  if (bitmap.Empty()) return;
  const rtl::TColor rgb = rtl::ColorToRGB(colour);
  const uint8_t b = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
                r = static_cast<uint8_t>(rgb);
  const int w = bitmap.Width(), h = bitmap.Height();
  // The mask is drawn one band of rows at a time: a band is the ellipse of
  // the whole picture moved up by the band's first row, drawn on a bitmap
  // of the band's height (the drawing clips to it).
  constexpr int kBand = 32;
  const int bands = (h + kBand - 1) / kBand;
  rtl::TProgressCounter progress(bands, static_cast<int64_t>(w) * h);
#pragma omp parallel if (WorthThreads(bitmap))
  {
    vcl::TBitmap mask(w, std::min(h, kBand));
#pragma omp for schedule(dynamic, 1)
    for (int band = 0; band < bands; ++band) {
      const int y0 = band * kBand, rows = std::min(kBand, h - y0);
      progress.Add();
      mask.Fill(rtl::clBlack);
      mask.Ellipse(0, -y0, w, h - y0, rtl::clRed);
      for (int j = 0; j < rows; ++j) {
        const uint8_t* m = mask.ScanLine(j);
        uint8_t* p = bitmap.ScanLine(y0 + j);
        for (int x = 0; x < w; ++x, p += 3) {
          if (m[x * 3 + 2] != 0) continue;
          p[0] = b;
          p[1] = g;
          p[2] = r;
        }
      }
    }
  }
}

}  // namespace fx
