// The EMF and WMF players (every input is tried as both).
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lvxfuzz::StartGuiApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const imagepack::TByteSpan bytes(data, size);
  g32::TBitmap32 b;
  lvxfuzz::Try([&] { imagepack::DecodeEmf(bytes, b); });
  lvxfuzz::Try([&] { imagepack::DecodeWmf(bytes, b); });
  return 0;
}
