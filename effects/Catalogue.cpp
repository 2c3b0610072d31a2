// The effects catalogue's previews and effects (see Catalogue.h).
#include "effects/Catalogue.h"

#include <algorithm>

#include "effects/Engine.h"
#include "effects/RasterFx.h"
#include "platform/g32/Filters.h"
#include "platform/imagepack/Codecs.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"

using g32::TBitmap32;

namespace catalogue {

const TEntry kEntries[kEntryCount] = {
    {"Blur.bmp", "Размытие"},         {"Color Noise.bmp", "Цветной шум"}, {"Contrast.bmp", "Контраст"},
    {"GrayScale.bmp", "Оттенки серого"}, {"Invert.bmp", "Негатив"},       {"Mono Noise.bmp", "Чёрный шум"},
    {"Mosaic.bmp", "Мозаика"},        {"Spray.bmp", "Разбрызгивание"},    {"Wave.bmp", "Волна"}};

namespace {

enum TEntryIndex { kBlur, kColorNoise, kContrast, kGrayScale, kInvert, kMonoNoise, kMosaic, kSpray, kWave };

// The wave's amplitude: small on the 100-pixel previews, larger on the picture.
constexpr int kPreviewWave = 7, kPictureWave = 27;

// The routines that run on a 24-bit copy.
void Run24(int entry, vcl::TBitmap& b, int waveAmplitude) {
  switch (entry) {
    case kBlur: fx::FxQuadAverage(b, 1); break;
    case kColorNoise: fx::FxColorNoise(b, 70); break;
    case kGrayScale: fx::FxGrayscale(b); break;
    case kMonoNoise: fx::FxMonoNoise(b, 70); break;
    case kMosaic: fx::FxBlockMosaic(b, 5); break;
    case kSpray: fx::FxScatter(b, 7); break;
    case kWave: fx::FxWaveShift(b, waveAmplitude, 20, 1); break;
    default: break;
  }
}

// The routines that work on the 32-bit picture itself.
void Run32(int entry, TBitmap32& b) {
  if (entry == kContrast) engine::AdjustContrast(b, 90);
  else if (entry == kInvert) g32::InvertRGB(b, b);
}

bool On32Bits(int entry) { return entry == kContrast || entry == kInvert; }

}  // namespace

int EntryOfFile(const QString& fileName) {
  for (int i = 0; i < kEntryCount; ++i)
    if (fileName.compare(kEntries[i].File, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool PreviewSize(int w, int h, int& pw, int& ph) {
  if (w <= 0 || h <= 0) return false;
  pw = kPreviewWidth;
  // h / w in extended precision, as the rounding of the halves depends on it.
  const long double ratio = static_cast<long double>(h) / w;
  const long double height = ratio * 100;
  // (Compared before rounding: the height of a very tall target does not fit in an int.)
  ph = height >= kMaxPreviewHeight ? kMaxPreviewHeight : std::max(1, rtl::Round(height));
  return true;
}

void WritePreviews(const TBitmap32& target, const QString& folder) {
  int pw, ph;
  if (!PreviewSize(target.Width(), target.Height(), pw, ph)) return;
  // P: the whole target drawn into 100 x height by its own filter and mode.
  TBitmap32 p(pw, ph);
  p.Draw(p.BoundsRect(), target.BoundsRect(), target);
  auto write32 = [&](int entry) {
    TBitmap32 c;
    c.Assign(p);
    Run32(entry, c);
    imagepack::SaveBmp(folder + kEntries[entry].File, c, 32);
  };
  auto write24 = [&](int entry) {
    vcl::TBitmap c;
    engine::CopyTo24(p, c);
    Run24(entry, c, kPreviewWave);
    imagepack::SaveBmp(folder + kEntries[entry].File, c);
  };
  write32(kContrast);
  for (int entry : {kBlur, kSpray, kMosaic, kColorNoise, kMonoNoise, kGrayScale}) write24(entry);
  write32(kInvert);
  write24(kWave);
}

void ApplyEntry(int entry, TBitmap32& target, bool isLayer) {
  if (entry < 0 || entry >= kEntryCount || target.Empty()) return;
  TBitmap32 alpha;
  if (isLayer) g32::AlphaToGrayscale(alpha, target);
  if (On32Bits(entry)) {
    Run32(entry, target);
  } else {
    vcl::TBitmap work;
    engine::CopyTo24(target, work);
    Run24(entry, work, kPictureWave);
    engine::CopyFrom24(work, target);
  }
  if (isLayer) g32::IntensityToAlpha(target, alpha);
  target.Changed();
}

}  // namespace catalogue
