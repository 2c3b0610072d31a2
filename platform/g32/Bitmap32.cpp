/*
 * Provides the pixel memory of the 32-bit bitmap and its filling, copying, converting and drawing.
 * TPixelStore takes small blocks from the heap and large ones from a cache shared by the whole
 * process, or from a new mapping when none fits; Release hands mapped blocks back to that cache.
 * Resizing obtains the new memory before the old is dropped and sets width and height afterwards,
 * so a failed allocation leaves pixels and size in step. Large fills and copies are cut into
 * separate pixel ranges for the worker threads. Drawing goes to the transfer functions with the
 * source's own settings, and changes are reported through Changed.
 */
#include "platform/g32/Bitmap32.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>

#include "platform/g32/Blend.h"
#include "platform/g32/Resample.h"
#include "platform/rtl/Parallel.h"
#include "platform/vcl/Bitmap24.h"

namespace g32 {

namespace {
// 1 MiB is 262144 pixels, for example 512 x 512; smaller blocks go to the heap.
constexpr size_t kMapThreshold = size_t(1) << 20;  // bytes
constexpr size_t kHugePage = size_t(2) << 20;

// Large blocks given back are kept a while for the next bitmaps of about
// their size. A fresh block from the system costs a page fault and the
// zeroing of every page on first touch, and giving it back flushes the
// address translations of every thread; the steps of a preview make and
// drop several picture-sized bitmaps one after another.
class TBlockCache {
 public:
  // Both addresses are needed: munmap takes the whole mapping, while the pixels start at p. The
  // bytes between map and p are unused.
  struct TBlock {
    void* map = nullptr;
    size_t mapBytes = 0;
    TColor32* p = nullptr;  // the huge-page aligned start inside the mapping
    size_t bytes = 0;       // usable from p
  };

  static TBlockCache& Instance() {
    // The cache is not destroyed at exit, so a bitmap with static lifetime can still release its
    // block then.
    static TBlockCache* cache = new TBlockCache;  // kept to the end, like the blocks
    return *cache;
  }

  // The smallest kept block of at least `bytes` that wastes at most a
  // quarter of them.
  bool Take(size_t bytes, TBlock& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    int best = -1;
    for (int i = 0; i < static_cast<int>(blocks_.size()); ++i) {
      const TBlock& b = blocks_[i];
      // The size test comes first because the subtraction is unsigned. A request for 8 MiB accepts
      // blocks up to 10 MiB, which is also the most that a block first mapped for 8 MiB can offer
      // with its alignment room.
      if (b.bytes >= bytes && b.bytes - bytes <= bytes / 4 && (best < 0 || b.bytes < blocks_[best].bytes)) best = i;
    }
    if (best < 0) return false;
    out = blocks_[best];
    total_ -= out.mapBytes;
    blocks_.erase(blocks_.begin() + best);
    return true;
  }

  // Keeps the block, giving back the oldest ones beyond the limits.
  void Give(const TBlock& b) {
    // Blocks to unmap are gathered here and given back after the lock ends, so other threads do
    // not wait for the system calls.
    std::vector<TBlock> drop;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A block above the total limit goes straight back; keeping it would push out all the others
      // first.
      if (b.mapBytes > kMaxBytes) {
        drop.push_back(b);
      } else {
        blocks_.push_back(b);
        total_ += b.mapBytes;
        // Ends before it reaches the block just added, which is last in the list and fits the
        // limits by itself.
        while (blocks_.size() > kMaxBlocks || total_ > kMaxBytes) {
          drop.push_back(blocks_.front());
          total_ -= blocks_.front().mapBytes;
          blocks_.erase(blocks_.begin());
        }
      }
    }
    for (const TBlock& d : drop) munmap(d.map, d.mapBytes);
  }

 private:
  static constexpr size_t kMaxBlocks = 6;
  // Counted in mapped bytes, with the alignment room included.
  static constexpr size_t kMaxBytes = size_t(512) << 20;
  // Guards blocks_ and total_, which have to change together.
  std::mutex mutex_;
  std::vector<TBlock> blocks_;  // oldest first
  size_t total_ = 0;
};

// Zeroes n pixels on the worker threads.
void ZeroPixels(TColor32* p, size_t n) {
  constexpr int64_t kChunk = 1 << 16;
  const int64_t count = static_cast<int64_t>(n);
  // The chunk count is rounded up and the last chunk cut short: 100000 pixels make two chunks,
  // 65536 and 34464.
  rtl::ParallelFor(static_cast<int>((count + kChunk - 1) / kChunk), count / 4, [&](int first, int last) {
    const int64_t start = first * kChunk, len = std::min(last * kChunk, count) - start;
    std::memset(p + start, 0, static_cast<size_t>(len) * sizeof(TColor32));
  });
}
// Atomic because bitmaps may be allocated on one thread while another sets the hook.
std::atomic<TPixelAllocationHook> pixelAllocationHook{nullptr};
}  // namespace

void SetPixelAllocationHook(TPixelAllocationHook hook) { pixelAllocationHook.store(hook); }

// A null map_ means heap memory. An empty store also takes that path, where free(nullptr) does
// nothing, so releasing twice is harmless.
void TPixelStore::Release() {
  if (map_) {
    // The gap skipped for alignment. If the mapping began 0.5 MiB past a 2 MiB boundary, the lead
    // is 1.5 MiB and the rest counts as usable, even when the last bitmap used less of it.
    const size_t lead = reinterpret_cast<uintptr_t>(p_) - reinterpret_cast<uintptr_t>(map_);
    TBlockCache::Instance().Give({map_, mapBytes_, p_, mapBytes_ - lead});
  } else {
    std::free(p_);
  }
  p_ = nullptr;
  map_ = nullptr;
  n_ = mapBytes_ = 0;
}

void TPixelStore::Reset(size_t n) { Allocate(n, true); }

// Old and new blocks exist together for a moment, so the old one is not in the cache yet when the
// new one is looked for.
void TPixelStore::Allocate(size_t n, bool zero) {
  // The new block first: when it cannot be had, the old pixels stay.
  TPixelStore fresh;
  fresh.Obtain(n, zero);
  *this = std::move(fresh);
}

// Overwrites the members without releasing them, which is why the store must be empty. The hook
// runs before any member is set, so a throw there leaves the store empty.
void TPixelStore::Obtain(size_t n, bool zero) {
  if (n == 0) return;
  const size_t bytes = n * sizeof(TColor32);
  if (const TPixelAllocationHook hook = pixelAllocationHook.load()) hook(bytes);
  if (bytes >= kMapThreshold) {
    TBlockCache::TBlock kept;
    if (TBlockCache::Instance().Take(bytes, kept)) {
      map_ = kept.map;
      mapBytes_ = kept.mapBytes;
      p_ = kept.p;
      n_ = n;
      // A kept block still holds the pixels of its last bitmap. A new mapping needs no such step,
      // because the system hands it out zeroed.
      if (zero) ZeroPixels(p_, n_);
      return;
    }
    // Room to align the block to a huge page.
    const size_t total = bytes + kHugePage;
    void* m = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m != MAP_FAILED) {
      auto addr = reinterpret_cast<uintptr_t>(m);
      // Rounds up to the next multiple of 2 MiB, which works because that is a power of two. The
      // start moves by less than 2 MiB, so the extra room in total still covers all the bytes.
      const uintptr_t aligned = (addr + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
#ifdef MADV_HUGEPAGE
      madvise(reinterpret_cast<void*>(aligned), (bytes + kHugePage - 1) & ~(kHugePage - 1), MADV_HUGEPAGE);
#endif
      map_ = m;
      mapBytes_ = total;
      p_ = reinterpret_cast<TColor32*>(aligned);
      n_ = n;
      return;
    }
  }
  // Reached by small blocks and when the mapping fails. map_ stays null, which tells Release to
  // use free; the memory is zeroed whatever the zero argument says.
  p_ = static_cast<TColor32*>(std::calloc(n, sizeof(TColor32)));
  if (!p_) throw std::bad_alloc();
  n_ = n;
}

void TPixelStore::CopyFrom(const TPixelStore& o) {
  if (&o == this) return;
  // With equal pixel counts the block is reused and nothing can throw, even between a 4 x 6 and a
  // 6 x 4 bitmap.
  if (n_ != o.n_) Allocate(o.n_, false);  // every pixel is overwritten below
  if (o.n_ == 0) return;
  const int64_t n = static_cast<int64_t>(o.n_);
  constexpr int64_t kChunk = 1 << 16;
  const int64_t chunks = (n + kChunk - 1) / kChunk;
  rtl::ParallelFor(static_cast<int>(chunks), n / 4, [&](int first, int last) {
    const int64_t start = first * kChunk, len = std::min(last * kChunk, n) - start;
    std::memcpy(p_ + start, o.p_ + start, static_cast<size_t>(len) * sizeof(TColor32));
  });
}

bool TPixelStore::SameBytes(const TPixelStore& o) const {
  // The count test keeps the null pointers of empty stores away from memcmp.
  return n_ == o.n_ && (n_ == 0 || std::memcmp(p_, o.p_, n_ * sizeof(TColor32)) == 0);
}

// OnChange and the update count are not taken over: they belong to the object, not to its pixels.
TBitmap32::TBitmap32(TBitmap32&& o) noexcept
    : MasterAlpha(o.MasterAlpha),
      DrawMode(o.DrawMode),
      StretchFilter(o.StretchFilter),
      OuterColor(o.OuterColor),
      width_(o.width_),
      height_(o.height_),
      data_(std::move(o.data_)) {
  // The moved-from store is empty, so its size must become 0 x 0 to match.
  o.width_ = o.height_ = 0;
}

TBitmap32& TBitmap32::operator=(TBitmap32&& o) noexcept {
  // Without this test a self-move would set the bitmap's own size to 0 x 0 while it still held
  // pixels.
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
  // One zero side makes both zero, so 0 x 7 is stored as 0 x 0 and empty bitmaps have a single
  // form.
  if (width == 0 || height == 0) width = height = 0;
  TPixelStore fresh;
  fresh.Reset(static_cast<size_t>(width) * static_cast<size_t>(height));
  data_ = std::move(fresh);
  width_ = width;
  height_ = height;
  Changed();
}

void TBitmap32::Delete() {
  data_.Release();
  width_ = height_ = 0;
  Changed();
}

void TBitmap32::Clear(TColor32 c) {
  const int64_t n = static_cast<int64_t>(data_.size());
  TColor32* p = data_.data();
  constexpr int64_t kBlock = 1 << 14;
  // Blocks of 16384 pixels run across row ends, which is possible because rows have no padding.
  rtl::ParallelFor(static_cast<int>((n + kBlock - 1) / kBlock), n / 4, [&](int first, int last) {
    std::fill(p + first * kBlock, p + std::min(last * kBlock, n), c);
  });
  Changed();
}

void TBitmap32::FillRectS(int left, int top, int right, int bottom, TColor32 c) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left < right && top < bottom)
    for (int y = top; y < bottom; ++y) std::fill(ScanLine(y) + left, ScanLine(y) + right, c);
  // Reported even when clipping left nothing to fill.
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
      // Each pixel is read and replaced in place, so overlapping calls build up, unlike in
      // FillRectS.
      for (int x = left; x < right; ++x) p[x] = BlendPixel(c, p[x]);
    }
  Changed();
}

// The ends may come in either order. Changed is not called here or in VertLineS, so that
// FrameRectS can report its four lines once; other callers report for themselves.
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
  // right and bottom are exclusive, hence the minus one: the frame (0, 0, 4, 3) covers rows 0 and
  // 2 and columns 0 and 3. Corners are written twice with the same colour.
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
  // Must come before the size is set: if it throws, the old size still matches the old pixels.
  data_.CopyFrom(src.data_);
  width_ = src.width_;
  height_ = src.height_;
  Changed();
}

void TBitmap32::Assign(const vcl::TBitmap& src) {
  CheckBitmapSize(src.Width(), src.Height());
  int w = src.Width(), h = src.Height();
  if (w == 0 || h == 0) w = h = 0;
  data_.Reset(static_cast<size_t>(w) * static_cast<size_t>(h));
  width_ = w;
  height_ = h;
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src.ScanLine(y);
    TColor32* d = ScanLine(y);
    // The 24-bit rows hold blue, green, red, and each pixel gets alpha 255.
    for (int x = 0; x < w; ++x, s += 3)
      d[x] = 0xFF000000u | (TColor32(s[2]) << 16) | (TColor32(s[1]) << 8) | s[0];
  }
  Changed();
}

// Alpha is dropped, not blended: a fully transparent pixel still passes on its colour channels.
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
  // The sides are compared as well, since 2 x 6 and 3 x 4 bitmaps hold equally many pixels. The
  // drawing properties do not count.
  return width_ == o.width_ && height_ == o.height_ && data_.SameBytes(o.data_);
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
  // EndUpdate does not report by itself, so changes made during an update reach OnChange only
  // through a later call of Changed.
  if (updateCount_ == 0 && OnChange) OnChange();
}

// Writing through the image changes this bitmap without a call of Changed.
QImage TBitmap32::AsQImage() {
  if (Empty()) return QImage();
  return QImage(reinterpret_cast<uchar*>(data_.data()), width_, height_, width_ * 4,
                QImage::Format_ARGB32);
}

QImage TBitmap32::AsQImage() const {
  if (Empty()) return QImage();
  // The const pointer makes Qt treat the memory as read-only, so changing the image copies the
  // pixels first.
  return QImage(reinterpret_cast<const uchar*>(data_.data()), width_, height_, width_ * 4,
                QImage::Format_ARGB32);
}

QImage TBitmap32::ToQImage() const { return AsQImage().copy(); }

void TBitmap32::FromQImage(const QImage& img) {
  // Converts first, so the rows below can be copied byte for byte; premultiplied input is turned
  // into plain ARGB here. A null image gives 0 x 0.
  QImage c = img.convertToFormat(QImage::Format_ARGB32);
  CheckBitmapSize(c.width(), c.height());
  int w = c.width(), h = c.height();
  if (w == 0 || h == 0) w = h = 0;
  data_.Reset(static_cast<size_t>(w) * static_cast<size_t>(h));
  width_ = w;
  height_ = h;
  for (int y = 0; y < h; ++y)
    std::memcpy(ScanLine(y), c.constScanLine(y), static_cast<size_t>(w) * 4);
  Changed();
}

}  // namespace g32
