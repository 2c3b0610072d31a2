// The readers built on libraries (JPEG, PNG, TIFF), chosen by signature,
// including the scaled JPEG decoding.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const imagepack::TByteSpan bytes(data, size);
  g32::TBitmap32 b;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
    lvxfuzz::Try([&] { imagepack::DecodeJpeg(bytes, b); });
    lvxfuzz::Try([&] { imagepack::DecodeJpegScaled(bytes, 3, 3, b); });
  } else if (size >= 2 && (data[0] == 'I' || data[0] == 'M')) {
    lvxfuzz::Try([&] { imagepack::DecodeTiff(bytes, b); });
  } else {
    lvxfuzz::Try([&] { imagepack::DecodePng(bytes, b); });
  }
  return 0;
}
