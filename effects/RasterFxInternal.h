// Helpers shared by the units of the raster effects.
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/vcl/Bitmap24.h"

namespace fx::detail {

// Below this many pixels a routine stays on the calling thread: starting
// the team costs more than the work.
constexpr int64_t kParallelPixels = 1 << 15;

inline int64_t PixelCount(const vcl::TBitmap& b) {
  return static_cast<int64_t>(b.Width()) * static_cast<int64_t>(b.Height());
}
inline bool WorthThreads(const vcl::TBitmap& b) { return PixelCount(b) >= kParallelPixels; }

// Round half to even of an extended value that is known to be finite and
// well inside the 64-bit range: one x87 store under the default rounding
// mode (to nearest, ties to even), the same result as rtl::Round.
inline int64_t RoundFinite(long double x) {
  int64_t r;
  __asm__("fistpll %0" : "=m"(r) : "t"(x) : "st");
  return r;
}

// A large scratch buffer, left uninitialised. It asks for huge pages: a
// fresh buffer of tens of megabytes then costs a few dozen page faults
// instead of thousands.
template <class T>
class ScratchBuffer {
 public:
  explicit ScratchBuffer(size_t count) {
    constexpr size_t kHuge = size_t(2) << 20;
    const size_t bytes = (count * sizeof(T) + kHuge - 1) / kHuge * kHuge;
    data_.reset(static_cast<T*>(std::aligned_alloc(kHuge, bytes == 0 ? kHuge : bytes)));
    if (!data_) throw std::bad_alloc();
    madvise(data_.get(), bytes, MADV_HUGEPAGE);  // a hint; failure only costs speed
  }
  T* get() const { return data_.get(); }
  T& operator[](size_t i) const { return data_.get()[i]; }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T, Free> data_;
};

// Copies the pixels of `from` into `to`, giving `to` the size of `from`
// first when it differs (row padding is never read).
void CopyPixels(const vcl::TBitmap& from, vcl::TBitmap& to);

// Gets a destination ready for a routine that reads `source`: same size as
// the source. Returns false (and does nothing) when the source is empty.
bool PrepareDestination(const vcl::TBitmap& source, vcl::TBitmap& destination);

}  // namespace fx::detail
