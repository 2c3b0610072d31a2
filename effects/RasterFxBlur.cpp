// The in-place effects whose result depends on the order of their loops:
// the four-neighbour blur (rows from the top, each pixel reading what the
// pixels before it have already become) and the spray (pixels down the
// columns, each taking a neighbour's colour as the picture stands). Both
// use several threads only in ways that give exactly the result of the
// plain loops.
#include <immintrin.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "effects/RasterFx.h"
#include "effects/RasterFxInternal.h"
#include "platform/rtl/Parallel.h"
#include "platform/rtl/Progress.h"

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

// The bytes a blur step works on: h rows of w pixels of bpp bytes each,
// stride bytes apart (the bitmap itself with 3 bytes, or one channel of a
// grey picture with 1).
struct TPlane {
  uint8_t* base = nullptr;
  size_t stride = 0;
  int w = 0, h = 0, bpp = 3;
  uint8_t* Row(int y) const { return base + stride * static_cast<size_t>(y); }
};

// Byte offsets of the columns that pixel x reads at distance a: x - a, or
// the column itself on the left; x + a, or W - x on the right (the last
// column where that would be outside).
struct TColumns {
  std::vector<int> c1, c2;
  TColumns(int w, int a, int bpp) : c1(w), c2(w) {
    for (int x = 0; x < w; ++x) {
      c1[x] = bpp * ((x - a < 0) ? x : x - a);
      c2[x] = bpp * ((static_cast<int64_t>(x) + a >= w) ? std::min(w - x, w - 1) : x + a);
    }
  }
};

// The interior of a row that reads two other rows: output byte i (byte
// i + reach of its row) is the mean of the bytes `reach` before and after
// it in both rows, the sum shifted right by two.
void InteriorAverageSse2(const uint8_t* __restrict upper, const uint8_t* __restrict lower, uint8_t* __restrict out,
                         int reach, int from, int bytes) {
  const __m128i zero = _mm_setzero_si128();
  int i = from;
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

// The same 32 bytes at a time on processors with AVX2; the unpacking and
// the packing both work inside each 16-byte half, so the bytes come back
// in their places.
__attribute__((target("avx2"))) void InteriorAverageAvx2(const uint8_t* __restrict upper,
                                                         const uint8_t* __restrict lower, uint8_t* __restrict out,
                                                         int reach, int bytes) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i + 2 * reach));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i + 2 * reach));
    const __m256i lo =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero)),
                         _mm256_add_epi16(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(d, zero)));
    const __m256i hi =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero)),
                         _mm256_add_epi16(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(d, zero)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_packus_epi16(_mm256_srli_epi16(lo, 2), _mm256_srli_epi16(hi, 2)));
  }
  InteriorAverageSse2(upper, lower, out, reach, i, bytes);
}

const bool g_avx2 = __builtin_cpu_supports("avx2");

void InteriorAverage(const uint8_t* upper, const uint8_t* lower, uint8_t* out, int reach, int bytes) {
  if (g_avx2)
    InteriorAverageAvx2(upper, lower, out, reach, bytes);
  else
    InteriorAverageSse2(upper, lower, out, reach, 0, bytes);
}

// Row `out` of one blur step at distance a, reading rows pu and pl. Pixel
// (x, y) reads rows u and l at columns c1 and c2: rows above y as they have
// become, rows below as they were, and on row y itself the pixels left of
// x as they have become and the others as they were; working a row in
// place from the left gives all of that by itself.
void StepRow(const TColumns& cols, int w, int a, int bpp, const uint8_t* pu, const uint8_t* pl, uint8_t* out) {
  auto edge = [&](int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t *p1 = pu + cols.c1[x], *p2 = pl + cols.c1[x], *p3 = pu + cols.c2[x], *p4 = pl + cols.c2[x];
      for (int c = 0; c < bpp; ++c)
        out[x * bpp + c] = static_cast<uint8_t>((p1[c] + p2[c] + p3[c] + p4[c]) >> 2);
    }
  };
  if (pu == out || pl == out || 2 * static_cast<int64_t>(a) >= w) {
    edge(0, w);  // the row reads itself: strictly one pixel after the other
    return;
  }
  edge(0, a);
  InteriorAverage(pu, pl, out + bpp * a, bpp * a, bpp * (w - 2 * a));
  edge(w - a, w);
}

// The rows that row y reads: u := y - a, or y itself near the top;
// l := y + a, or H - y near the bottom (the last row where that would be
// outside).
int UpperRow(int y, int a) { return (y - a < 0) ? y : y - a; }
int LowerRow(int y, int a, int h) { return (static_cast<int64_t>(y) + a >= h) ? std::min(h - y, h - 1) : y + a; }

// One blur step at distance a > 0, exactly as the loop from the top row and
// the left pixel does it in place.
//
// Away from the lower edge, row y reads only rows y - a (or itself) and
// y + a, so the rows of one residue y mod a never meet the rows of another:
// the a chains run on separate threads, each from the top. The rows with
// y + a >= H read row H - y as well, which may lie in any chain; they come
// last, in order, as they do in the plain loop.
void QuadAveragePass(const TPlane& p, const TColumns& cols, int a, bool threads) {
  const int w = p.w, h = p.h;
  auto row = [&](int y) { StepRow(cols, w, a, p.bpp, p.Row(UpperRow(y, a)), p.Row(LowerRow(y, a, h)), p.Row(y)); };
  const int chained = static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(h) - a));  // rows 0..chained-1
  const int chains = std::min(a, chained);
#pragma omp parallel for schedule(dynamic, 1) if (chains > 1 && threads)
  for (int k = 0; k < chains; ++k)
    for (int y = k; y < chained; y += a) row(y);
  for (int y = chained; y < h; ++y) row(y);
}

// Many blur steps at distance a, several of them in one sweep and on
// several threads, with exactly the bytes of the steps run one after
// another.
//
// Call (y, p) the work of row y in step p. It reads row y - a of step p and
// row y + a as step p - 1 left it, so it must come after (y - a, p) and
// (y + a, p - 1) and before (y + a, p) and (y - a, p + 1), which overwrite
// what it reads or read what it writes; near the edges it reads row y
// itself (the top rows) or row H - y of step p (the bottom rows).
//
// The rows are cut into bands of `band` rows and the steps into groups of
// `group` steps; a task is one band through the steps of one group. Within
// a group, step i of band j covers the rows [j band - i a, (j + 1) band - i a)
// (the first band from row 0, the last to the bottom): each step's rows lie
// a rows higher than the step before, so that a band's last rows find the
// rows below them, as the step before left them, inside the band itself.
// Inside a task, (y, i) runs at the time y + (a + 1) i, which puts every
// row after all it depends on; the rows of a few steps around the sweep
// stay in the cache. Task (j, G) then depends only on (j - 1, G), which
// gives it the rows above of the same steps, and on (j + 1, G - 1), which
// has finished the rows below for the group before and has not begun on
// them for this one; tasks run in an order that has every task after
// those, each one waiting for them if they are still running elsewhere.
//
// The bottom rows of step p read rows 1..a as step p left them, long
// overwritten by later steps of the first band: each step keeps a copy of
// them in a ring of saved rows, and the first band waits before it reuses
// a place until the last band has read it.
struct TWavefront {
  const TPlane& p;
  const TColumns& cols;
  int a, group, band, bands, groups, ringGroups;
  int64_t steps;
  size_t rowBytes;
  std::vector<uint8_t> ring;
  std::unique_ptr<std::atomic<int>[]> done;

  TWavefront(const TPlane& plane, const TColumns& columns, int distance, int64_t count, int groupSteps, int bandRows)
      : p(plane), cols(columns), a(distance), group(groupSteps), band(bandRows), steps(count) {
    bands = p.h / band;
    groups = static_cast<int>((steps + group - 1) / group);
    ringGroups = std::min(groups, bands / 2 + 2);
    rowBytes = static_cast<size_t>(p.w) * p.bpp;
    ring.resize(static_cast<size_t>(ringGroups) * group * a * rowBytes);
    done.reset(new std::atomic<int>[static_cast<size_t>(bands) * groups]);
    for (size_t i = 0; i < static_cast<size_t>(bands) * groups; ++i) done[i].store(0, std::memory_order_relaxed);
  }

  std::atomic<int>& Done(int j, int g) { return done[static_cast<size_t>(g) * bands + j]; }

  static void Wait(std::atomic<int>& flag) {
    for (int spin = 0; spin < 4096; ++spin) {
      if (flag.load(std::memory_order_acquire)) return;
      _mm_pause();
    }
    while (!flag.load(std::memory_order_acquire)) flag.wait(0, std::memory_order_acquire);
  }

  // The copy of row r (1..a) as step s left it.
  uint8_t* Saved(int64_t s, int r) {
    const int64_t slot = s % (static_cast<int64_t>(ringGroups) * group);
    return ring.data() + (static_cast<size_t>(slot) * a + (r - 1)) * rowBytes;
  }

  void Row(int y, int64_t s) {
    const int h = p.h;
    uint8_t* out = p.Row(y);
    const uint8_t* pl = (static_cast<int64_t>(y) + a < h) ? p.Row(y + a) : Saved(s, h - y);
    StepRow(cols, p.w, a, p.bpp, p.Row(UpperRow(y, a)), pl, out);
    if (y >= 1 && y <= a) std::memcpy(Saved(s, y), out, rowBytes);
  }

  void Task(int j, int g) {
    const int64_t first = static_cast<int64_t>(g) * group;
    const int count = static_cast<int>(std::min<int64_t>(group, steps - first));
    auto lo = [&](int i) { return j == 0 ? 0 : j * band - i * a; };
    auto hi = [&](int i) { return j == bands - 1 ? p.h : (j + 1) * band - i * a; };
    const int lag = a + 1;
    const int tEnd = hi(count - 1) + lag * (count - 1);
    for (int t = lo(0); t < tEnd; ++t)
      for (int i = 0; i < count; ++i) {
        const int y = t - lag * i;
        if (y >= lo(i) && y < hi(i)) Row(y, first + i);
      }
  }

  void Run() {
    // Tasks by the wave s = j + 2 G: everything a task depends on lies on an
    // earlier wave.
    std::vector<std::pair<int, int>> order;
    order.reserve(static_cast<size_t>(bands) * groups);
    for (int s = 0; s <= bands - 1 + 2 * (groups - 1); ++s)
      for (int j = 0; j < bands; ++j)
        if ((s - j) >= 0 && (s - j) % 2 == 0 && (s - j) / 2 < groups) order.emplace_back(j, (s - j) / 2);
    std::atomic<size_t> next{0};
    std::atomic<int64_t> finished{0};
    const int64_t total = static_cast<int64_t>(order.size());
    const std::thread::id caller = std::this_thread::get_id();  // the one that may report progress
    auto worker = [&] {
      const bool reports = std::this_thread::get_id() == caller;
      for (;;) {
        const size_t n = next.fetch_add(1, std::memory_order_relaxed);
        if (n >= order.size()) {
          // The calling thread tells the progress up to the end, also of
          // the tasks that run elsewhere (however few it got itself).
          if (!reports) return;
          for (int64_t seen = finished.load(std::memory_order_acquire); seen < total;
               seen = finished.load(std::memory_order_acquire)) {
            finished.wait(seen, std::memory_order_acquire);
            rtl::ReportProgress(finished.load(std::memory_order_relaxed), total);
          }
          rtl::ReportProgress(total, total);
          return;
        }
        const auto [j, g] = order[n];
        if (j > 0) Wait(Done(j - 1, g));
        if (g > 0 && j < bands - 1) Wait(Done(j + 1, g - 1));
        if (j == 0 && g >= ringGroups) Wait(Done(bands - 1, g - ringGroups));
        Task(j, g);
        Done(j, g).store(1, std::memory_order_release);
        Done(j, g).notify_all();
        const int64_t count = finished.fetch_add(1, std::memory_order_acq_rel) + 1;
        if (reports)
          rtl::ReportProgress(count, total);
        else
          finished.notify_all();
      }
    };
    const int loops = std::max(1, std::min(omp_get_max_threads(), (bands + 1) / 2));
    rtl::ParallelFor(loops, static_cast<int64_t>(p.w) * p.h * steps, [&](int first, int last) {
      for (int i = first; i < last; ++i) worker();
    });
  }
};

// Steps of one group and rows of one band in the sweeps.
constexpr int kGroupSteps = 4;
constexpr int kBandRows = 64;

void QuadAverageSteps(const TPlane& p, int a, int64_t steps, bool threads) {
  const TColumns cols(p.w, a, p.bpp);
  const int group = static_cast<int>(std::min<int64_t>(steps, kGroupSteps));
  // A band holds every step's rows of its group and a's more on each side.
  const int band = std::max(kBandRows, group * a + 2 * a);
  if (steps < 2 || !threads || 2 * static_cast<int64_t>(a) >= p.w || p.h < 2 * band) {
    for (int64_t i = 0; i < steps; ++i) QuadAveragePass(p, cols, a, threads);
    return;
  }
  TWavefront(p, cols, a, steps, group, band).Run();
}

TPlane PlaneOf(vcl::TBitmap& b) {
  return TPlane{b.ScanLine(0), static_cast<size_t>(b.Stride()), b.Width(), b.Height(), 3};
}

// Whether every pixel is grey (blue = green = red): the three channels then
// blur alike and one of them stands for all.
bool IsGrey(const vcl::TBitmap& b) {
  const int w = b.Width(), h = b.Height();
  std::atomic<bool> grey{true};
  rtl::ParallelFor(h, static_cast<int64_t>(w) * h, [&](int first, int last) {
    for (int y = first; y < last && grey.load(std::memory_order_relaxed); ++y) {
      const uint8_t* s = b.ScanLine(y);
      for (int x = 0; x < w; ++x, s += 3)
        if (s[0] != s[1] || s[0] != s[2]) {
          grey.store(false, std::memory_order_relaxed);
          return;
        }
    }
  });
  return grey.load();
}

}  // namespace

void FxQuadAverage(vcl::TBitmap& bitmap, int distance) {
  // A negative distance would read rows and columns outside the picture.
  if (distance <= 0 || bitmap.Empty()) return;
  const TPlane p = PlaneOf(bitmap);
  QuadAveragePass(p, TColumns(p.w, distance, p.bpp), distance, WorthThreads(bitmap));
}

void FxBlurPasses(vcl::TBitmap& bitmap, int count) {
  if (count < 0 || bitmap.Empty()) return;
  const int64_t steps = static_cast<int64_t>(count) + 1;
  if (steps > 1 && IsGrey(bitmap)) {
    // A grey picture (a shadow's silhouette) blurs as one channel.
    const int w = bitmap.Width(), h = bitmap.Height();
    detail::ScratchBuffer<uint8_t> grey(static_cast<size_t>(w) * h);
    rtl::ParallelFor(h, static_cast<int64_t>(w) * h, [&](int first, int last) {
      for (int y = first; y < last; ++y) {
        const uint8_t* s = bitmap.ScanLine(y);
        uint8_t* d = &grey[static_cast<size_t>(w) * y];
        for (int x = 0; x < w; ++x) d[x] = s[3 * x];
      }
    });
    FxBlurPassesGrey(grey.get(), static_cast<size_t>(w), w, h, count);
    rtl::ParallelFor(h, static_cast<int64_t>(w) * h, [&](int first, int last) {
      for (int y = first; y < last; ++y) {
        const uint8_t* s = &grey[static_cast<size_t>(w) * y];
        uint8_t* d = bitmap.ScanLine(y);
        for (int x = 0; x < w; ++x, d += 3) d[0] = d[1] = d[2] = s[x];
      }
    });
    return;
  }
  QuadAverageSteps(PlaneOf(bitmap), 3, steps, WorthThreads(bitmap));
}

void FxBlurPassesGrey(uint8_t* rows, size_t stride, int w, int h, int count) {
  if (count < 0 || w <= 0 || h <= 0) return;
  QuadAverageSteps(TPlane{rows, stride, w, h, 1}, 3, static_cast<int64_t>(count) + 1,
                   static_cast<int64_t>(w) * h >= detail::kParallelPixels);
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
