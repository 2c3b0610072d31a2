// Icons (and cursors): the largest image of the file, PNG-compressed or a
// DIB with its AND mask.
#include <cstring>

#include "platform/imagepack/CodecSupport.h"
#include "platform/imagepack/Codecs.h"

namespace imagepack {

using namespace detail;

// Picks one directory entry and decodes only that image, chosen by what the directory claims
// rather than by the image's own header. PNG data goes straight to DecodePng; anything else is
// decoded as a DIB into a local picture, which gets its transparency from its alpha or the AND
// mask and reaches dst only at the end.
void DecodeIco(TByteSpan data, g32::TBitmap32& dst) {
  Guarded([&] {
    if (data.size() < 6 || Le16(data.data()) != 0 || (Le16(data.data() + 2) != 1 && Le16(data.data() + 2) != 2))
      FailNotPicture("ICO");
    const int count = Le16(data.data() + 4);
    if (count == 0) Fail("Soubor ICO neobsahuje žádný obrázek.");
    if (data.size() < 6 + 16u * count) FailDamaged("ICO", "seznam obrázků je neúplný");

    // The largest entry by area, then by colour depth; the first of equals.
    int best = -1;
    int64_t bestArea = -1;
    int bestBits = -1;
    for (int i = 0; i < count; ++i) {
      const uint8_t* e = data.data() + 6 + 16 * i;
      // A size byte of 0 stands for 256, so such an entry beats one of 255.
      const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
      const int bits = Le16(e + 6);
      const int64_t area = int64_t(w) * h;
      if (area > bestArea || (area == bestArea && bits > bestBits)) {
        best = i;
        bestArea = area;
        bestBits = bits;
      }
    }
    const uint8_t* e = data.data() + 6 + 16 * best;
    const uint32_t size = Le32(e + 8), offset = Le32(e + 12);
    // The offset is tested first so that the subtraction cannot wrap around.
    if (offset > data.size() || size > data.size() - offset || size < 12)
      FailDamaged("ICO", "obrázek leží mimo soubor");
    TByteSpan entry = data.subspan(offset, size);

    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (entry.size() >= 8 && std::memcmp(entry.data(), kPngSignature, 8) == 0) {
      DecodePng(entry, dst);
      return;
    }

    g32::TBitmap32 picture;
    TDibOptions options;
    options.halfHeight = true;
    options.format = "ICO";
    // All-zero alpha has to survive decoding: the scan below takes it as the sign to use the mask.
    options.opaqueWhenAllZeroAlpha = false;
    const TDibLayout layout = DecodeDibParts(entry, {}, true, options, picture);
    const int w = layout.width, h = layout.height;
    const int64_t xorBytes = DibRowBytes(w, layout.bpp) * h;
    const int64_t maskRow = DibRowBytes(w, 1);
    // The mask follows the colour rows: at 32 x 32 and 4 bits these take 16 * 32 = 512 bytes, the
    // mask 4 * 32 = 128.
    const int64_t maskStart = static_cast<int64_t>(layout.infoSize) + xorBytes;

    bool alphaUsed = false;
    if (layout.bpp == 32) {
      for (int64_t i = 0, n = picture.PixelCount(); i < n && !alphaUsed; ++i) alphaUsed = (picture.Bits()[i] >> 24) != 0;
    }
    if (!alphaUsed) {
      // The AND mask: a set bit is a transparent pixel. An icon without the
      // mask's bytes is taken as opaque.
      const bool hasMask = static_cast<int64_t>(entry.size()) >= maskStart + maskRow * h;
      for (int y = 0; y < h; ++y) {
        g32::TColor32* row = picture.ScanLine(y);
        // Mask rows are stored bottom-up, so y = 0 reads the last one.
        const uint8_t* m = hasMask ? entry.data() + maskStart + (h - 1 - y) * maskRow : nullptr;
        for (int x = 0; x < w; ++x) {
          // The leftmost pixel is the high bit: x = 10 tests bit 5 of byte 1.
          const bool clear = m && ((m[x >> 3] >> (7 - (x & 7))) & 1);
          row[x] = clear ? 0u : (row[x] | 0xFF000000u);
        }
      }
    }
    CommitPicture(dst, std::move(picture));
  });
}

}  // namespace imagepack
