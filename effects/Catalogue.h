// The effects catalogue without a window: its nine effects, the small
// previews it writes of the picture, and the effect of each preview file
// applied to the picture.
#pragma once

#include <QString>

#include "platform/g32/Bitmap32.h"
#include "platform/g32/Limits.h"

namespace catalogue {

// The nine effects in the browser's order (their files' names sorted).
struct TEntry {
  const char* File;
  const char* Title;
};
constexpr int kEntryCount = 9;
extern const TEntry kEntries[kEntryCount];
// The entry of a preview file's name (compared without regard to case), or -1.
int EntryOfFile(const QString& fileName);

// The preview's size for a target of w x h: 100 wide and Round(h / w *
// 100) high, at least 1 and at most the height of the largest bitmap the
// program makes at that width. False, with nothing set, for an empty target.
constexpr int kPreviewWidth = 100;
constexpr int kMaxPreviewHeight = static_cast<int>(g32::kMaxBitmapPixels / kPreviewWidth);
bool PreviewSize(int w, int h, int& pw, int& ph);

// Writes the nine previews of the target into the folder (ending in '/'),
// in this order, which the noise and spray draws depend on: "Contrast.bmp"
// (32 bits), "Blur.bmp", "Spray.bmp", "Mosaic.bmp", "Color Noise.bmp",
// "Mono Noise.bmp", "GrayScale.bmp" (24 bits), "Invert.bmp" (32 bits),
// "Wave.bmp" (24 bits). Each file is written whole or not at all; the first
// that cannot be written throws imagepack::EPictureError. An empty target
// writes nothing.
void WritePreviews(const g32::TBitmap32& target, const QString& folder);

// The effect of entry `entry` on the target, with the parameters of the
// picture (the wave's amplitude is 27 here, 7 on the previews). A layer
// keeps its alpha channel; the background image comes back opaque from
// the effects that run on a 24-bit copy. Another entry changes nothing.
void ApplyEntry(int entry, g32::TBitmap32& target, bool isLayer);

}  // namespace catalogue
