// Icons: the directory, BMP entries with their masks, PNG entries.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g32::TBitmap32 b;
  lvxfuzz::Try([&] { imagepack::DecodeIco(imagepack::TByteSpan(data, size), b); });
  return 0;
}
