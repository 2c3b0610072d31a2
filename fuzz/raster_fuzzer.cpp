// The readers built on libraries (JPEG, PNG, TIFF), chosen by signature,
// including the scaled JPEG decoding and the JPEG's EXIF orientation (also
// read from the bare input as an EXIF block).
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const imagepack::TByteSpan bytes(data, size);
  const int orientation = imagepack::ExifOrientation(bytes);
  if (orientation < 1 || orientation > 8) __builtin_trap();
  g32::TBitmap32 b;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
    if (const int o = imagepack::JpegOrientation(bytes); o < 1 || o > 8) __builtin_trap();
    lvxfuzz::Try([&] { imagepack::DecodeJpeg(bytes, b); });
    lvxfuzz::Try([&] { imagepack::DecodeJpegScaled(bytes, 3, 3, b); });
  } else if (size >= 2 && (data[0] == 'I' || data[0] == 'M')) {
    lvxfuzz::Try([&] { imagepack::DecodeTiff(bytes, b); });
  } else {
    lvxfuzz::Try([&] { imagepack::DecodePng(bytes, b); });
  }
  return 0;
}
