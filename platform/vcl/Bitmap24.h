// The 24-bit working bitmap of the effects: rows of blue, green, red bytes,
// top row first, each row padded to a multiple of four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include <QImage>

#include "platform/rtl/Rtl.h"

namespace vcl {

// The byte store of the 24-bit bitmap: memory that is zero when it comes,
// so that making a bitmap writes nothing. Large blocks come straight from
// the system (zero pages, huge pages where offered) and cost almost nothing
// until written; small ones come zeroed from the heap. Elements are not
// initialised again on construction.
template <class T>
struct TZeroAllocator {
  using value_type = T;
  TZeroAllocator() = default;
  template <class U>
  TZeroAllocator(const TZeroAllocator<U>&) noexcept {}
  T* allocate(size_t n);
  void deallocate(T* p, size_t n) noexcept;
  template <class U>
  void construct(U*) noexcept {}  // already zero
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const TZeroAllocator<U>&) const noexcept {
    return true;
  }
};

void* AllocateZeroBytes(size_t bytes);
void FreeZeroBytes(void* p, size_t bytes) noexcept;

template <class T>
T* TZeroAllocator<T>::allocate(size_t n) {
  return static_cast<T*>(AllocateZeroBytes(n * sizeof(T)));
}
template <class T>
void TZeroAllocator<T>::deallocate(T* p, size_t n) noexcept {
  FreeZeroBytes(p, n * sizeof(T));
}

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height) { SetSize(width, height); }
  TBitmap(const TBitmap& o) { *this = o; }
  TBitmap& operator=(const TBitmap& o);
  TBitmap(TBitmap&&) noexcept = default;
  TBitmap& operator=(TBitmap&&) noexcept = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  int Stride() const { return stride_; }

  // New pixels are black (zero); the limit of 2^28 pixels is checked in 64 bits.
  void SetSize(int width, int height);
  // The pixel format is always 24 bits here; setting it keeps the pixels.
  void SetPixelFormat(TPixelFormat) {}
  TPixelFormat PixelFormat() const { return TPixelFormat::pf24bit; }

  uint8_t* ScanLine(int y) { return data_.data() + static_cast<size_t>(y) * stride_; }
  const uint8_t* ScanLine(int y) const { return data_.data() + static_cast<size_t>(y) * stride_; }
  uint8_t* Data() { return data_.data(); }
  const uint8_t* Data() const { return data_.data(); }

  // Canvas pixel access with TColor values (0x00BBGGRR). Reading outside
  // the bitmap gives -1, writing outside is ignored.
  rtl::TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, rtl::TColor c);

  // Canvas drawing. Rectangles are (left, top, right, bottom) with the
  // right and bottom edges exclusive; everything is clipped to the bitmap.
  void FillRect(int left, int top, int right, int bottom, rtl::TColor c);
  void Fill(rtl::TColor c) { FillRect(0, 0, width_, height_, c); }
  // Filled ellipse inscribed in the rectangle, pen and brush of one colour.
  void Ellipse(int left, int top, int right, int bottom, rtl::TColor c);
  // Draws src at (x, y), skipping every pixel of the transparent colour.
  void DrawTransparent(int x, int y, const TBitmap& src, rtl::TColor transparent);
  void Draw(int x, int y, const TBitmap& src);

  // A QImage that shares this bitmap's memory (Format_BGR888).
  QImage AsQImage();
  QImage AsQImage() const;

  bool operator==(const TBitmap& o) const;

 private:
  int width_ = 0, height_ = 0, stride_ = 0;
  std::vector<uint8_t, TZeroAllocator<uint8_t>> data_;
};

}  // namespace vcl
