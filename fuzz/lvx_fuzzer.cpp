// The collage project reader: any bytes are either read whole or refused
// with its own error, and a project that was read writes and reads back to
// the same pictures and records.
// fuzz-sources: files/ProjectFile.cpp
#include "files/ProjectFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool SameRecord(const project::ProjectLayerRecord& a, const project::ProjectLayerRecord& b) {
  return a.Kind == b.Kind && a.MasterAlpha == b.MasterAlpha && a.Location == b.Location && a.Scaled == b.Scaled &&
         a.Cropped == b.Cropped && a.Interpolated == b.Interpolated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  project::TProject p;
  if (!lvxfuzz::Try([&] { project::ParseProject(imagepack::TByteSpan(data, size), p); })) return 0;
  int64_t pixels = p.Background.PixelCount();
  for (const project::TProjectLayer& l : p.Layers) pixels += l.Bitmap.PixelCount();
  if (pixels > 65536) return 0;
  std::vector<project::TLayerToWrite> layers;
  for (const project::TProjectLayer& l : p.Layers) layers.push_back({l.Record, &l.Bitmap});
  project::TProject back;
  project::ParseProject(project::EncodeProject(p.Background, layers), back);
  if (!back.Background.SamePixels(p.Background) || back.Layers.size() != p.Layers.size()) std::abort();
  for (size_t i = 0; i < p.Layers.size(); ++i)
    if (!back.Layers[i].Bitmap.SamePixels(p.Layers[i].Bitmap) || !SameRecord(back.Layers[i].Record, p.Layers[i].Record))
      std::abort();
  return 0;
}
