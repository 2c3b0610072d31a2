#include "platform/g32/Bitmap32.h"

#include <algorithm>
#include <cstring>

#include "platform/g32/Blend.h"
#include "platform/g32/Resample.h"
#include "platform/vcl/Bitmap24.h"

namespace g32 {

TBitmap32::TBitmap32(TBitmap32&& o) noexcept
    : MasterAlpha(o.MasterAlpha),
      DrawMode(o.DrawMode),
      StretchFilter(o.StretchFilter),
      OuterColor(o.OuterColor),
      width_(o.width_),
      height_(o.height_),
      data_(std::move(o.data_)) {
  o.width_ = o.height_ = 0;
}

TBitmap32& TBitmap32::operator=(TBitmap32&& o) noexcept {
  if (this != &o) {
    MasterAlpha = o.MasterAlpha;
    DrawMode = o.DrawMode;
    StretchFilter = o.StretchFilter;
    OuterColor = o.OuterColor;
    width_ = o.width_;
    height_ = o.height_;
    data_ = std::move(o.data_);
    o.width_ = o.height_ = 0;
  }
  return *this;
}

void TBitmap32::SetSize(int width, int height) {
  CheckBitmapSize(width, height);
  if (width == 0 || height == 0) width = height = 0;
  if (width == width_ && height == height_) {
    std::fill(data_.begin(), data_.end(), 0u);
  } else {
    std::vector<TColor32> fresh(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    data_.swap(fresh);
    width_ = width;
    height_ = height;
  }
  Changed();
}

void TBitmap32::Delete() {
  data_.clear();
  data_.shrink_to_fit();
  width_ = height_ = 0;
  Changed();
}

void TBitmap32::Clear(TColor32 c) {
  std::fill(data_.begin(), data_.end(), c);
  Changed();
}

void TBitmap32::FillRectS(int left, int top, int right, int bottom, TColor32 c) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left < right && top < bottom)
    for (int y = top; y < bottom; ++y) std::fill(ScanLine(y) + left, ScanLine(y) + right, c);
  Changed();
}

void TBitmap32::FillRectTS(int left, int top, int right, int bottom, TColor32 c) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left < right && top < bottom)
    for (int y = top; y < bottom; ++y) {
      TColor32* p = ScanLine(y);
      for (int x = left; x < right; ++x) p[x] = BlendPixel(c, p[x]);
    }
  Changed();
}

void TBitmap32::HorzLineS(int x1, int y, int x2, TColor32 c) {
  if (y < 0 || y >= height_) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_ - 1);
  if (x1 <= x2) std::fill(ScanLine(y) + x1, ScanLine(y) + x2 + 1, c);
}

void TBitmap32::VertLineS(int x, int y1, int y2, TColor32 c) {
  if (x < 0 || x >= width_) return;
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, height_ - 1);
  for (int y = y1; y <= y2; ++y) SetPixel(x, y, c);
}

void TBitmap32::FrameRectS(int left, int top, int right, int bottom, TColor32 c) {
  if (right <= left || bottom <= top) return;
  HorzLineS(left, top, right - 1, c);
  HorzLineS(left, bottom - 1, right - 1, c);
  VertLineS(left, top, bottom - 1, c);
  VertLineS(right - 1, top, bottom - 1, c);
  Changed();
}

void TBitmap32::Assign(const TBitmap32& src) {
  if (&src == this) return;
  MasterAlpha = src.MasterAlpha;
  DrawMode = src.DrawMode;
  StretchFilter = src.StretchFilter;
  OuterColor = src.OuterColor;
  CopyPixels(src);
}

void TBitmap32::CopyPixels(const TBitmap32& src) {
  if (&src == this) return;
  data_ = src.data_;
  width_ = src.width_;
  height_ = src.height_;
  Changed();
}

void TBitmap32::Assign(const vcl::TBitmap& src) {
  CheckBitmapSize(src.Width(), src.Height());
  int w = src.Width(), h = src.Height();
  if (w == 0 || h == 0) w = h = 0;
  data_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
  width_ = w;
  height_ = h;
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src.ScanLine(y);
    TColor32* d = ScanLine(y);
    for (int x = 0; x < w; ++x, s += 3)
      d[x] = 0xFF000000u | (TColor32(s[2]) << 16) | (TColor32(s[1]) << 8) | s[0];
  }
  Changed();
}

void TBitmap32::AssignTo(vcl::TBitmap& dst) const {
  dst.SetSize(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const TColor32* s = ScanLine(y);
    uint8_t* d = dst.ScanLine(y);
    for (int x = 0; x < width_; ++x, d += 3) {
      TColor32 c = s[x];
      d[0] = static_cast<uint8_t>(c);
      d[1] = static_cast<uint8_t>(c >> 8);
      d[2] = static_cast<uint8_t>(c >> 16);
    }
  }
}

bool TBitmap32::SamePixels(const TBitmap32& o) const {
  return width_ == o.width_ && height_ == o.height_ && data_ == o.data_;
}

void TBitmap32::Draw(int x, int y, const TBitmap32& src) {
  BlockTransfer(*this, x, y, src, src.BoundsRect(), src.DrawMode, src.MasterAlpha, src.OuterColor);
  Changed();
}

void TBitmap32::Draw(const TRect& dstRect, const TRect& srcRect, const TBitmap32& src) {
  StretchTransfer(*this, dstRect, BoundsRect(), src, srcRect, src.StretchFilter, src.DrawMode,
                  src.MasterAlpha, src.OuterColor);
  Changed();
}

void TBitmap32::Changed() {
  if (updateCount_ == 0 && OnChange) OnChange();
}

QImage TBitmap32::AsQImage() {
  if (Empty()) return QImage();
  return QImage(reinterpret_cast<uchar*>(data_.data()), width_, height_, width_ * 4,
                QImage::Format_ARGB32);
}

QImage TBitmap32::AsQImage() const {
  if (Empty()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(data_.data()), width_, height_, width_ * 4,
                QImage::Format_ARGB32);
}

QImage TBitmap32::ToQImage() const { return AsQImage().copy(); }

void TBitmap32::FromQImage(const QImage& img) {
  QImage c = img.convertToFormat(QImage::Format_ARGB32);
  CheckBitmapSize(c.width(), c.height());
  int w = c.width(), h = c.height();
  if (w == 0 || h == 0) w = h = 0;
  data_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
  width_ = w;
  height_ = h;
  for (int y = 0; y < h; ++y)
    std::memcpy(ScanLine(y), c.constScanLine(y), static_cast<size_t>(w) * 4);
  Changed();
}

}  // namespace g32
