// TBitmap32: the 32-bit ARGB bitmap that the document, the layers and the
// view are made of. Pixels are 0xAARRGGBB, not premultiplied, top row
// first, with no row padding (the memory layout of QImage::Format_ARGB32).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QImage>

#include "platform/g32/Limits.h"
#include "platform/g32/Types.h"

namespace vcl {
class TBitmap;
}

namespace g32 {

// Test hook: called with the byte count before pixel memory is taken; it
// may throw std::bad_alloc to stand for memory that cannot be had. Null by
// default.
using TPixelAllocationHook = void (*)(size_t bytes);
void SetPixelAllocationHook(TPixelAllocationHook hook);

// The pixel memory of a bitmap: always zero-filled when made. Large blocks
// come straight from the system (already zero, on huge pages where the
// system offers them), so a new 12-megapixel bitmap costs almost nothing
// until it is written.
class TPixelStore {
 public:
  TPixelStore() = default;
  ~TPixelStore() { Release(); }
  TPixelStore(const TPixelStore&) = delete;
  TPixelStore& operator=(const TPixelStore&) = delete;
  TPixelStore(TPixelStore&& o) noexcept { Swap(o); }
  TPixelStore& operator=(TPixelStore&& o) noexcept {
    if (this != &o) {
      Release();
      Swap(o);
    }
    return *this;
  }
  // n zero pixels (the old ones are dropped).
  void Reset(size_t n);
  // n pixels that the caller overwrites, zero or not. When they cannot be
  // had (std::bad_alloc), the store keeps its pixels.
  void Allocate(size_t n, bool zero);
  // A copy of o's pixels.
  void CopyFrom(const TPixelStore& o);
  void Release();
  TColor32* data() { return p_; }
  const TColor32* data() const { return p_; }
  size_t size() const { return n_; }
  TColor32& operator[](size_t i) { return p_[i]; }
  TColor32 operator[](size_t i) const { return p_[i]; }
  bool SameBytes(const TPixelStore& o) const;

 private:
  // n pixels into an empty store.
  void Obtain(size_t n, bool zero);
  void Swap(TPixelStore& o) noexcept {
    std::swap(p_, o.p_);
    std::swap(n_, o.n_);
    std::swap(map_, o.map_);
    std::swap(mapBytes_, o.mapBytes_);
  }
  TColor32* p_ = nullptr;
  size_t n_ = 0;
  void* map_ = nullptr;  // a mapping to give back, or null for the heap
  size_t mapBytes_ = 0;
};

class TBitmap32 {
 public:
  TBitmap32() = default;
  TBitmap32(int width, int height) { SetSize(width, height); }
  // Bitmaps are copied explicitly (Assign); moving is fine.
  TBitmap32(const TBitmap32&) = delete;
  TBitmap32& operator=(const TBitmap32&) = delete;
  TBitmap32(TBitmap32&&) noexcept;
  TBitmap32& operator=(TBitmap32&&) noexcept;
  ~TBitmap32() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TRect BoundsRect() const { return TRect{0, 0, width_, height_}; }
  int64_t PixelCount() const { return static_cast<int64_t>(width_) * height_; }

  // Resizes to width x height; every pixel becomes 0 (transparent black).
  // Throws EBitmapSizeError for a negative size or more than 2^28 pixels.
  void SetSize(int width, int height);
  // Drops the pixels (size 0 x 0); the properties stay.
  void Delete();

  TColor32* Bits() { return data_.data(); }
  const TColor32* Bits() const { return data_.data(); }
  TColor32* ScanLine(int y) { return data_.data() + static_cast<size_t>(y) * width_; }
  const TColor32* ScanLine(int y) const { return data_.data() + static_cast<size_t>(y) * width_; }

  // Unchecked access.
  TColor32 Pixel(int x, int y) const { return data_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, TColor32 c) { data_[static_cast<size_t>(y) * width_ + x] = c; }
  // Safe access: outside the bitmap the read gives OuterColor and the write is ignored.
  TColor32 PixelS(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return OuterColor;
    return Pixel(x, y);
  }
  void SetPixelS(int x, int y, TColor32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    SetPixel(x, y, c);
  }

  // Properties used when this bitmap is drawn onto another.
  uint8_t MasterAlpha = 255;
  TDrawMode DrawMode = TDrawMode::dmOpaque;
  TStretchFilter StretchFilter = TStretchFilter::sfNearest;
  TColor32 OuterColor = 0;

  // Whole-bitmap operations; each reports a change.
  void Clear(TColor32 c = clBlack32);
  // Fills [left, right) x [top, bottom); clipped to the bitmap.
  void FillRectS(int left, int top, int right, int bottom, TColor32 c);
  void FillRectS(const TRect& r, TColor32 c) { FillRectS(r.Left, r.Top, r.Right, r.Bottom, c); }
  // The same, blended by the blend rule.
  void FillRectTS(int left, int top, int right, int bottom, TColor32 c);
  // A one-pixel frame along the inside of the rectangle; clipped.
  void FrameRectS(int left, int top, int right, int bottom, TColor32 c);
  void HorzLineS(int x1, int y, int x2, TColor32 c);  // x1..x2 inclusive
  void VertLineS(int x, int y1, int y2, TColor32 c);  // y1..y2 inclusive

  // Pixels, size and properties of src.
  void Assign(const TBitmap32& src);
  // Pixels and size only; the properties stay.
  void CopyPixels(const TBitmap32& src);
  void Assign(const vcl::TBitmap& src);  // opaque pixels from a 24-bit bitmap
  void AssignTo(vcl::TBitmap& dst) const;  // colour channels into a 24-bit bitmap
  bool SamePixels(const TBitmap32& other) const;

  // Draws src onto this bitmap by src's draw mode, master alpha and outer
  // colour. The plain form puts src's top-left corner at (x, y); the
  // stretched form maps srcRect onto dstRect by src's stretch filter,
  // copying exactly when the two sizes agree. Both are clipped.
  void Draw(int x, int y, const TBitmap32& src);
  void Draw(const TRect& dstRect, const TRect& srcRect, const TBitmap32& src);
  void DrawTo(TBitmap32& dst, int x, int y) const { dst.Draw(x, y, *this); }
  void DrawTo(TBitmap32& dst, const TRect& dstRect) const { dst.Draw(dstRect, BoundsRect(), *this); }

  // Reports a change: OnChange runs unless an update is in progress.
  void Changed();
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate() {
    if (updateCount_ > 0) --updateCount_;
  }
  std::function<void()> OnChange;

  // A QImage sharing this bitmap's memory (Format_ARGB32); valid while the
  // bitmap keeps its size.
  QImage AsQImage();
  QImage AsQImage() const;
  // Copies of the pixels into and out of a QImage of any format.
  QImage ToQImage() const;
  void FromQImage(const QImage& img);

 private:
  int width_ = 0, height_ = 0;
  int updateCount_ = 0;
  TPixelStore data_;
};

}  // namespace g32
