// Pixel-by-pixel comparison of a decoded bitmap with a list, top row first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/g32/Bitmap32.h"

namespace lvxtest {

inline void ExpectPixels(const g32::TBitmap32& b, int w, int h, const std::vector<uint32_t>& topDown) {
  ASSERT_EQ(b.Width(), w);
  ASSERT_EQ(b.Height(), h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      EXPECT_EQ(b.Pixel(x, y), topDown[size_t(y) * w + x]) << "pixel " << x << "," << y;
}

}  // namespace lvxtest
