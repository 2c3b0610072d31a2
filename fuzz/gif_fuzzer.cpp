// GIF reading, and writing back what was read at every colour depth.
#include "fuzz/FuzzSupport.h"

// Writes an accepted picture at each colour setting and decodes it again outside Try, so an error
// there stops the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g32::TBitmap32 b;
  if (!lvxfuzz::Try([&] { imagepack::DecodeGif(imagepack::TByteSpan(data, size), b); })) return 0;
  if (b.PixelCount() > 4096) return 0;
  for (imagepack::TGifColors c : {imagepack::TGifColors::k2, imagepack::TGifColors::k16, imagepack::TGifColors::k256,
                                  imagepack::TGifColors::kAuto}) {
    g32::TBitmap32 back;
    imagepack::DecodeGif(imagepack::EncodeGif(b, c), back);
    // Only the size must survive, because reducing the colours may change pixels.
    if (back.Width() != b.Width() || back.Height() != b.Height()) std::abort();
  }
  return 0;
}
