// Fixtures and small independent references for the raster effect tests.
#pragma once

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"
#include "tests/common/TestSupport.h"

namespace fxtest {

// The generator written out with plain 64-bit arithmetic:
// seed' = seed * 134775813 + 1 (mod 2^32), draw = high 32 bits of seed' * n.
struct RefGenerator {
  uint64_t seed = 0;
  uint32_t Draw(int32_t n) {
    seed = (seed * 134775813ull + 1ull) & 0xFFFFFFFFull;
    return static_cast<uint32_t>((seed * static_cast<uint32_t>(n)) >> 32);
  }
  void Skip(uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) Draw(0);
  }
};

// Channel c (0 blue, 1 green, 2 red) of pixel (x, y).
inline uint8_t& At(vcl::TBitmap& b, int x, int y, int c) { return b.ScanLine(y)[x * 3 + c]; }
inline uint8_t At(const vcl::TBitmap& b, int x, int y, int c) { return b.ScanLine(y)[x * 3 + c]; }

// A picture whose every channel differs from its neighbours': a hashed
// pattern, reproducible from the salt.
inline vcl::TBitmap Noisy(int w, int h, uint32_t salt = 1) {
  return lvxtest::MakeBitmap24(w, h, [salt](int x, int y) {
    uint32_t v = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    v ^= v >> 12;
    return v & 0xFFFFFFu;
  });
}

// A smooth picture with edges, closer to a photo than hashed noise.
inline vcl::TBitmap Smooth(int w, int h) {
  return lvxtest::MakeBitmap24(w, h, [w, h](int x, int y) {
    const uint32_t r = static_cast<uint32_t>(255 * x / std::max(1, w - 1));
    const uint32_t g = static_cast<uint32_t>(255 * y / std::max(1, h - 1));
    const uint32_t b = ((x / 7 + y / 5) % 2) ? 200u : 40u;
    return (r << 16) | (g << 8) | b;
  });
}

inline vcl::TBitmap Uniform(int w, int h, uint32_t rgb) {
  return lvxtest::MakeBitmap24(w, h, [rgb](int, int) { return rgb; });
}

// Where two pictures first differ, for failure messages ("" when equal).
inline std::string FirstDifference(const vcl::TBitmap& a, const vcl::TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return "sizes " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " and " +
           std::to_string(b.Width()) + "x" + std::to_string(b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      for (int c = 0; c < 3; ++c)
        if (At(a, x, y, c) != At(b, x, y, c))
          return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(c) + ": " +
                 std::to_string(At(a, x, y, c)) + " vs " + std::to_string(At(b, x, y, c));
  return "";
}

#define EXPECT_SAME_PICTURE(a, b) EXPECT_EQ(::fxtest::FirstDifference((a), (b)), "")

// Runs f with the given number of OpenMP threads, then restores the default.
inline void WithThreads(int threads, const std::function<void()>& f) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(threads);
  f();
  omp_set_num_threads(before);
}

inline int ManyThreads() { return std::max(4, omp_get_num_procs()); }

inline float F32(long double v) { return static_cast<float>(v); }

}  // namespace fxtest
