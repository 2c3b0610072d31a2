/*
 * Stores 24-bit pixels in one zeroed block and draws on them in plain memory. SetSize is the one
 * place here that sets the dimensions, stride and block, and the drawing methods reach their rows
 * through ScanLine using those values. Colours pass through ColorToRGB before they are written, so
 * system colours work too. Drawing clips before it touches memory, because ScanLine itself checks
 * nothing.
 */
#include "platform/vcl/Bitmap24.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/g32/Limits.h"

namespace vcl {

namespace {
// Allocation and release both choose their route by this size, so they must compare against it in
// the same way.
constexpr size_t kMapThreshold = size_t(1) << 20;  // bytes
}

void* AllocateZeroBytes(size_t bytes) {
  if (bytes >= kMapThreshold) {
    void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(m, bytes, MADV_HUGEPAGE);  // a hint; failure only costs speed
#endif
    return m;
  }
  // calloc may return null for zero bytes, which would look like a failure, so at least one byte
  // is requested.
  void* p = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (!p) throw std::bad_alloc();
  return p;
}

// bytes must equal the size given to AllocateZeroBytes, since it decides between munmap and free.
void FreeZeroBytes(void* p, size_t bytes) noexcept {
  if (!p) return;
  if (bytes >= kMapThreshold)
    munmap(p, bytes);
  else
    std::free(p);
}

void TBitmap::SetSize(int width, int height) {
  g32::CheckBitmapSize(width, height);
  if (width == 0 || height == 0) {
    width_ = height_ = stride_ = 0;
    // Swapping with an empty temporary releases the memory, where clear() would keep the capacity.
    decltype(data_)().swap(data_);
    return;
  }
  // A fresh block, zero as it comes (the old pixels go).
  decltype(data_) fresh;
  // Rounds the row up to a multiple of four: width 5 needs 15 bytes and gets 16.
  const int stride = ((width * 3) + 3) & ~3;
  // The allocator's construct writes nothing, so the zeros come from the new block; resizing the
  // old one could leave old pixels behind. If this throws, the bitmap is still unchanged.
  fresh.resize(static_cast<size_t>(stride) * static_cast<size_t>(height));
  data_.swap(fresh);
  width_ = width;
  height_ = height;
  stride_ = stride;
}

TBitmap& TBitmap::operator=(const TBitmap& o) {
  // SetSize below discards the pixels, which on self-assignment would be the source.
  if (this == &o) return *this;
  SetSize(o.width_, o.height_);
  // Equal dimensions give equal strides, so one copy covers every row with its padding.
  if (!data_.empty()) std::memcpy(data_.data(), o.data_.data(), data_.size());
  return *this;
}

rtl::TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  const uint8_t* p = ScanLine(y) + x * 3;
  return static_cast<rtl::TColor>(p[2] | (p[1] << 8) | (p[0] << 16));
}

void TBitmap::SetPixel(int x, int y, rtl::TColor c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  rtl::TColor rgb = rtl::ColorToRGB(c);
  uint8_t* p = ScanLine(y) + x * 3;
  // Blue is stored first: clRed becomes the bytes 0, 0, 255.
  p[0] = static_cast<uint8_t>(rgb >> 16);
  p[1] = static_cast<uint8_t>(rgb >> 8);
  p[2] = static_cast<uint8_t>(rgb);
}

void TBitmap::FillRect(int left, int top, int right, int bottom, rtl::TColor c) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  // Also catches inverted rectangles and those wholly outside the bitmap.
  if (left >= right || top >= bottom) return;
  rtl::TColor rgb = rtl::ColorToRGB(c);
  uint8_t b = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
          r = static_cast<uint8_t>(rgb);
  for (int y = top; y < bottom; ++y) {
    uint8_t* p = ScanLine(y) + left * 3;
    for (int x = left; x < right; ++x, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
}

void TBitmap::Ellipse(int left, int top, int right, int bottom, rtl::TColor c) {
  // An empty rectangle would give a zero radius and a division by zero below.
  if (right <= left || bottom <= top) return;
  // A pixel belongs to the ellipse when its centre lies inside the ellipse
  // inscribed in the rectangle.
  const long double cx = (left + right) / 2.0L, cy = (top + bottom) / 2.0L;
  const long double rx = (right - left) / 2.0L, ry = (bottom - top) / 2.0L;
  rtl::TColor rgb = rtl::ColorToRGB(c);
  uint8_t b = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
          r = static_cast<uint8_t>(rgb);
  int y0 = std::max(top, 0), y1 = std::min(bottom, height_);
  for (int y = y0; y < y1; ++y) {
    long double dy = (y + 0.5L - cy) / ry;
    long double t = 1.0L - dy * dy;
    if (t < 0) continue;
    // For the rectangle (0, 0, 4, 4), row 0 has dy = -0.75 and half about 1.32, which fills
    // columns 1 to 2; row 1 has half about 1.94 and fills 0 to 3.
    long double half = rx * std::sqrt(t);
    // x + 0.5 within [cx - half, cx + half]
    int xa = static_cast<int>(std::ceil(cx - half - 0.5L));
    int xb = static_cast<int>(std::floor(cx + half - 0.5L));
    xa = std::max({xa, left, 0});
    xb = std::min({xb, right - 1, width_ - 1});
    uint8_t* p = ScanLine(y) + xa * 3;
    for (int x = xa; x <= xb; ++x, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
}

void TBitmap::DrawTransparent(int x, int y, const TBitmap& src, rtl::TColor transparent) {
  // The key is resolved to RGB first, because the source bytes hold plain colours and could not
  // match a system colour number.
  rtl::TColor key = rtl::ColorToRGB(transparent);
  uint8_t kb = static_cast<uint8_t>(key >> 16), kg = static_cast<uint8_t>(key >> 8),
          kr = static_cast<uint8_t>(key);
  for (int sy = 0; sy < src.Height(); ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= height_) continue;
    const uint8_t* s = src.ScanLine(sy);
    uint8_t* d = ScanLine(dy);
    for (int sx = 0; sx < src.Width(); ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= width_) continue;
      const uint8_t* sp = s + sx * 3;
      if (sp[0] == kb && sp[1] == kg && sp[2] == kr) continue;
      std::memcpy(d + dx * 3, sp, 3);
    }
  }
}

void TBitmap::Draw(int x, int y, const TBitmap& src) {
  // With x = -3, a source 10 wide and a target 5 wide, source columns 3 to 7 land on 0 to 4.
  int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
  int sx1 = std::min(src.Width(), width_ - x), sy1 = std::min(src.Height(), height_ - y);
  // A negative width would turn into a huge size_t in the copy.
  if (sx0 >= sx1) return;
  for (int sy = sy0; sy < sy1; ++sy)
    std::memcpy(ScanLine(y + sy) + (x + sx0) * 3, src.ScanLine(sy) + sx0 * 3,
                static_cast<size_t>(sx1 - sx0) * 3);
}

// The image does not own the pixels: the bitmap must outlive it and must not be resized or
// reassigned meanwhile.
QImage TBitmap::AsQImage() {
  if (Empty()) return QImage();
  return QImage(data_.data(), width_, height_, stride_, QImage::Format_BGR888);
}

// The const data pointer makes the image read-only, so Qt copies the pixels before any change to
// it.
QImage TBitmap::AsQImage() const {
  if (Empty()) return QImage();
  return QImage(data_.data(), width_, height_, stride_, QImage::Format_BGR888);
}

bool TBitmap::operator==(const TBitmap& o) const {
  if (width_ != o.width_ || height_ != o.height_) return false;
  // Compares pixel bytes only, leaving out the row padding, which ScanLine users may have written.
  for (int y = 0; y < height_; ++y)
    if (std::memcmp(ScanLine(y), o.ScanLine(y), static_cast<size_t>(width_) * 3) != 0) return false;
  return true;
}

}  // namespace vcl
