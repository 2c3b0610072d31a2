// Photos turned upright: the orientation a camera records (the EXIF tag of
// a JPEG, the Orientation field of a TIFF) and the turn or mirror that
// shows the stored rows the way the photo was taken.
//
// The EXIF block is read byte by byte with every offset checked against
// the segment's length; whatever does not make sense there (a short
// segment, an offset outside it, an unknown value) counts as no
// orientation, and the picture is shown as stored.
#include <algorithm>
#include <cstring>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

using namespace detail;

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// The TIFF structure inside an EXIF block: its byte order, header and
// first directory.
int OrientationInTiffBlock(const uint8_t* t, size_t size) {
  if (size < 8) return 1;
  const bool big = t[0] == 'M' && t[1] == 'M';
  if (!big && !(t[0] == 'I' && t[1] == 'I')) return 1;
  auto u16 = [&](size_t at) { return big ? Be16(t + at) : Le16(t + at); };
  auto u32 = [&](size_t at) { return big ? Be32(t + at) : Le32(t + at); };
  if (u16(2) != 42) return 1;
  const uint32_t ifd = u32(4);
  if (ifd < 8 || ifd > size || size - ifd < 2) return 1;
  const uint32_t entries = u16(ifd);
  for (uint32_t i = 0; i < entries; ++i) {
    const size_t e = size_t(ifd) + 2 + size_t(i) * 12;
    if (e > size || size - e < 12) return 1;
    if (u16(e) != kOrientationTag) continue;
    const uint16_t type = u16(e + 2);
    if (u32(e + 4) != 1) return 1;
    // A value of one short sits in the first two bytes of the field.
    const uint32_t v = type == kTypeShort ? u16(e + 8) : type == kTypeLong ? u32(e + 8) : 0;
    return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
  }
  return 1;
}

}  // namespace

int ExifOrientation(TByteSpan block) { return OrientationInTiffBlock(block.data(), block.size()); }

int JpegOrientation(TByteSpan data) {
  const uint8_t* d = data.data();
  const size_t n = data.size();
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return 1;
  static const uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
  // The markers before the first scan; the camera's block is among them.
  size_t p = 2;
  while (n - p >= 4) {
    if (d[p] != 0xFF) return 1;
    const uint8_t marker = d[p + 1];
    if (marker == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length of their own
      p += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return 1;  // the picture's data begins, or the file ends
    const size_t length = Be16(d + p + 2);
    if (length < 2 || length > n - p - 2) return 1;
    const uint8_t* body = d + p + 4;
    const size_t bodySize = length - 2;
    if (marker == 0xE1 && bodySize >= sizeof kExif && std::memcmp(body, kExif, sizeof kExif) == 0)
      return OrientationInTiffBlock(body + sizeof kExif, bodySize - sizeof kExif);
    p += 2 + length;
  }
  return 1;
}

bool OrientationTransposes(int orientation) { return orientation >= 5 && orientation <= 8; }

namespace detail {

void OrientPicture(g32::TBitmap32& picture, int orientation) {
  if (orientation < 2 || orientation > 8 || picture.Empty()) return;
  const int w = picture.Width(), h = picture.Height();
  const ptrdiff_t W = w, last = ptrdiff_t(h - 1) * W;
  // The upright picture's pixel (x, y) is the stored pixel at
  // origin + y * rowStep + x * colStep.
  struct TWalk {
    ptrdiff_t origin, rowStep, colStep;
  };
  TWalk walk{};
  switch (orientation) {
    case 2: walk = {W - 1, W, -1}; break;              // mirrored left to right
    case 3: walk = {last + W - 1, -W, -1}; break;      // turned half round
    case 4: walk = {last, -W, 1}; break;               // mirrored top to bottom
    case 5: walk = {0, 1, W}; break;                   // mirrored along the diagonal
    case 6: walk = {last, 1, -W}; break;               // to be turned clockwise
    case 7: walk = {last + W - 1, -1, -W}; break;      // mirrored along the other diagonal
    default: walk = {W - 1, -1, W}; break;             // 8: to be turned counter-clockwise
  }
  const bool transposed = OrientationTransposes(orientation);
  const int outW = transposed ? h : w, outH = transposed ? w : h;
  g32::TBitmap32 upright;
  NoteAllocation(picture.PixelCount() * 4);
  upright.SetSize(outW, outH);
  const g32::TColor32* src = picture.Bits();
  // Tiles keep the reads of a column walk within a few cache lines.
  constexpr int kTile = 64;
  const int tileRows = (outH + kTile - 1) / kTile, tileCols = (outW + kTile - 1) / kTile;
#pragma omp parallel for schedule(dynamic) collapse(2) if (picture.PixelCount() > 65536)
  for (int tr = 0; tr < tileRows; ++tr)
    for (int tc = 0; tc < tileCols; ++tc) {
      const int y1 = std::min(outH, (tr + 1) * kTile), x0 = tc * kTile, x1 = std::min(outW, x0 + kTile);
      for (int y = tr * kTile; y < y1; ++y) {
        g32::TColor32* out = upright.ScanLine(y);
        ptrdiff_t at = walk.origin + ptrdiff_t(y) * walk.rowStep + ptrdiff_t(x0) * walk.colStep;
        for (int x = x0; x < x1; ++x, at += walk.colStep) out[x] = src[at];
      }
    }
  picture = std::move(upright);
}

}  // namespace detail

}  // namespace imagepack
