#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace g32 {

// No bitmap of the program holds more than 2^28 pixels.
constexpr int64_t kMaxBitmapPixels = int64_t(1) << 28;

class EBitmapSizeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws EBitmapSizeError for negative sizes and for more than
// kMaxBitmapPixels pixels; the product is taken in 64 bits.
inline void CheckBitmapSize(int width, int height) {
  if (width < 0 || height < 0)
    throw EBitmapSizeError("Neplatná velikost obrázku " + std::to_string(width) + " x " + std::to_string(height));
  if (static_cast<int64_t>(width) * static_cast<int64_t>(height) > kMaxBitmapPixels)
    throw EBitmapSizeError("Obrázek je příliš velký: " + std::to_string(width) + " x " +
                           std::to_string(height) + " bodů");
}

}  // namespace g32
