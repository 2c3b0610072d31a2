// BMP files and packed DIBs.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const imagepack::TByteSpan bytes(data, size);
  g32::TBitmap32 b;
  lvxfuzz::Try([&] { imagepack::DecodeBmp(bytes, b, imagepack::TBmpAlpha::kOpaqueWhenAllZero); });
  lvxfuzz::Try([&] { imagepack::DecodeDib(bytes, b); });
  // What was read writes and reads back the same.
  if (!b.Empty() && b.PixelCount() <= 4096) {
    g32::TBitmap32 back;
    imagepack::DecodeBmp(imagepack::EncodeBmp(b, 32), back);
    if (!back.SamePixels(b)) std::abort();
  }
  return 0;
}
