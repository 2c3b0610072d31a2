// The in-place effects whose result depends on the order of their loops:
// the four-neighbour blur (rows from the top, each pixel reading what the
// pixels before it have already become) and the spray (pixels down the
// columns, each taking a neighbour's colour as the picture stands). Both
// use several threads only in ways that give exactly the result of the
// plain loops.
#include <emmintrin.h>
#include <omp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "effects/RasterFx.h"
#include "effects/RasterFxInternal.h"

namespace fx {

using detail::WorthThreads;

namespace {

// A copy of the bitmap's rows in the bitmap's own layout, first touched by
// the copying threads.
detail::ScratchBuffer<uint8_t> CopyRows(const vcl::TBitmap& b) {
  const size_t stride = static_cast<size_t>(b.Stride());
  detail::ScratchBuffer<uint8_t> to(stride * b.Height());
  const int h = b.Height();
#pragma omp parallel for schedule(dynamic, 16) if (WorthThreads(b))
  for (int y = 0; y < h; ++y) std::memcpy(&to[stride * y], b.ScanLine(y), stride);
  return to;
}

// The columns a..W-1-a of a row that reads two other rows: output byte i
// (byte i + reach of its row) is the mean of the bytes `reach` before and
// after it in both rows.
void InteriorAverage(const uint8_t* __restrict upper, const uint8_t* __restrict lower, uint8_t* __restrict out,
                     int reach, int bytes) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 16 <= bytes; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i + 2 * reach));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i + 2 * reach));
    const __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                                     _mm_add_epi16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero)));
    const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)),
                                     _mm_add_epi16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(_mm_srli_epi16(lo, 2), _mm_srli_epi16(hi, 2)));
  }
  for (; i < bytes; ++i)
    out[i] = static_cast<uint8_t>((upper[i] + lower[i] + upper[i + 2 * reach] + lower[i + 2 * reach]) >> 2);
}

// One blur step at distance a > 0, exactly as the loop from the top row and
// the left pixel does it in place.
//
// Pixel (x, y) reads rows u and l at columns c1 and c2: rows above y as they
// have become, rows below as they were, and on row y itself the pixels left
// of x as they have become and the others as they were; working a row in
// place from the left gives all of that by itself.
//
// Away from the lower edge, row y reads only rows y - a (or itself) and
// y + a, so the rows of one residue y mod a never meet the rows of another:
// the a chains run on separate threads, each from the top. The rows with
// y + a >= H read row H - y as well, which may lie in any chain; they come
// last, in order, as they do in the plain loop.
void QuadAveragePass(vcl::TBitmap& bitmap, int a) {
  const int w = bitmap.Width(), h = bitmap.Height();
  // Columns and rows at distance a, or the substitute of the edge: the
  // column itself on the left, W - x on the right (the last column where
  // that would be outside); rows alike.
  std::vector<int> c1(w), c2(w);
  for (int x = 0; x < w; ++x) {
    c1[x] = 3 * ((x - a < 0) ? x : x - a);
    c2[x] = 3 * ((static_cast<int64_t>(x) + a >= w) ? std::min(w - x, w - 1) : x + a);
  }
  auto row = [&](int y) {
    const int u = (y - a < 0) ? y : y - a;
    const int l = (static_cast<int64_t>(y) + a >= h) ? std::min(h - y, h - 1) : y + a;
    const uint8_t* pu = bitmap.ScanLine(u);
    const uint8_t* pl = bitmap.ScanLine(l);
    uint8_t* out = bitmap.ScanLine(y);
    auto edge = [&](int x0, int x1) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t *p1 = pu + c1[x], *p2 = pl + c1[x], *p3 = pu + c2[x], *p4 = pl + c2[x];
        for (int c = 0; c < 3; ++c) out[x * 3 + c] = static_cast<uint8_t>((p1[c] + p2[c] + p3[c] + p4[c]) >> 2);
      }
    };
    if (u == y || l == y || 2 * static_cast<int64_t>(a) >= w) {
      edge(0, w);  // row y reads itself: strictly one pixel after the other
      return;
    }
    edge(0, a);
    InteriorAverage(pu, pl, out + 3 * a, 3 * a, 3 * (w - 2 * a));
    edge(w - a, w);
  };
  const int chained = static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(h) - a));  // rows 0..chained-1
  const int chains = std::min(a, chained);
#pragma omp parallel for schedule(dynamic, 1) if (chains > 1 && WorthThreads(bitmap))
  for (int k = 0; k < chains; ++k)
    for (int y = k; y < chained; y += a) row(y);
  for (int y = chained; y < h; ++y) row(y);
}

}  // namespace

void FxQuadAverage(vcl::TBitmap& bitmap, int distance) {
  // A negative distance would read rows and columns outside the picture.
  if (distance <= 0 || bitmap.Empty()) return;
  QuadAveragePass(bitmap, distance);
}

void FxBlurPasses(vcl::TBitmap& bitmap, int count) {
  if (count < 0 || bitmap.Empty()) return;
  for (int64_t i = 0; i <= count; ++i) QuadAveragePass(bitmap, 3);
}

// ---- Spray -----------------------------------------------------------------------
//
// Pixels are numbered in the order the spray visits them, k = x * H + y.
// Pixel k copies pixel s(k) as it stands at its turn: s(k)'s new colour when
// s(k) < k, its original colour otherwise (a pixel outside the picture
// counts as the pixel itself). So the new colour of k is the original colour
// of the first pixel reached by following s while it goes back in the order.
void FxScatter(vcl::TBitmap& bitmap, int amount) {
  if (bitmap.Empty()) return;
  const int w = bitmap.Width(), h = bitmap.Height();
  const uint64_t draws = 3ull * static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
  // Random(0) and Random(1) are 0: every pixel takes its own colour.
  if (amount == 0 || amount == 1) {
    rtl::SkipRandom(draws);
    return;
  }
  const uint32_t firstSeed = rtl::RandSeed();
  const detail::ScratchBuffer<int32_t> from(static_cast<size_t>(w) * h);  // every entry is written below
  const bool threads = WorthThreads(bitmap);

  // The draws of column x start after the 3 * x * H draws of the columns to
  // its left.
#pragma omp parallel for schedule(dynamic, 16) if (threads)
  for (int x = 0; x < w; ++x) {
    uint32_t seed = rtl::RandSeedAfter(firstSeed, 3ull * static_cast<uint64_t>(x) * h);
    int32_t* column = &from[static_cast<size_t>(x) * h];
    for (int y = 0; y < h; ++y) {
      seed = rtl::NextRandSeed(seed);
      const uint32_t r = static_cast<uint32_t>(rtl::RandomFromSeed(seed, amount));
      const int twice = static_cast<int>(2u * r);
      seed = rtl::NextRandSeed(seed);
      const uint32_t da = static_cast<uint32_t>(rtl::RandomFromSeed(seed, twice));
      seed = rtl::NextRandSeed(seed);
      const uint32_t db = static_cast<uint32_t>(rtl::RandomFromSeed(seed, twice));
      // Integer arithmetic that wraps in 32 bits, as the sums it stands for.
      const int32_t sx = static_cast<int32_t>(static_cast<uint32_t>(x) + r - da);
      const int32_t sy = static_cast<int32_t>(static_cast<uint32_t>(y) + r - db);
      const bool inside = sx >= 0 && sx < w && sy >= 0 && sy < h;
      column[y] = inside ? sx * h + sy : x * h + y;
    }
  }
  rtl::SkipRandom(draws);

  const detail::ScratchBuffer<uint8_t> original = CopyRows(bitmap);
  const size_t stride = static_cast<size_t>(bitmap.Stride());
  const double perColumn = 1.0 / h;
  // Tiles a few columns wide and many rows high: the chains and the
  // column-major numbering stay in cache while the rows are written.
  constexpr int kTileW = 16, kTileH = 256;
  const int tilesX = (w + kTileW - 1) / kTileW, tilesY = (h + kTileH - 1) / kTileH;
#pragma omp parallel for schedule(dynamic, 8) if (threads)
  for (int t = 0; t < tilesX * tilesY; ++t) {
    const int x0 = (t % tilesX) * kTileW, y0 = (t / tilesX) * kTileH;
    const int x1 = std::min(w, x0 + kTileW), y1 = std::min(h, y0 + kTileH);
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) {
        int32_t k = x * h + y, src;
        while ((src = from[k]) < k) k = src;
        // src = column * h + row
        int32_t col = static_cast<int32_t>(src * perColumn);
        if (col * h > src) --col;
        if ((col + 1) * h <= src) ++col;
        const uint8_t* p = &original[stride * (src - col * h) + static_cast<size_t>(col) * 3];
        uint8_t* out = bitmap.ScanLine(y) + x * 3;
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
      }
  }
}

}  // namespace fx
