// "Prev/Effects": the preview pictures of the effects panel's five
// catalogues, one per preset in preset order ("01.png", "02.png", ...),
// each the panel's own preset (effects/Presets.h) applied to the sample
// photograph with the light maps, overlays and masks the other writers
// made. So a preview shows exactly what the preset does.
//
// A preview is 160 x 120. Most presets run on the sample photograph at a
// working size and the result is shrunk to the preview; the presets whose
// effect lives in single pixels (noise, mosaic, spray, sharpen) run on the
// close-up and the preview is cut from around its face at (nearly) full
// size, so the grain and the blocks stay visible in the gallery's thumbnail. The
// distortions and the wave that depend on the picture's size in pixels
// run at the size of a small photo, so they look as they will on one.
//
// Noise and spray draw from the program-wide generator: those previews are
// made one after the other, each from the generator's starting seed, so
// the folder is the same at every run.
#include <QDir>

#include <algorithm>
#include <vector>

#include "data/Generator.h"
#include "data/SampleScene.h"
#include "data/Save.h"
#include "effects/Presets.h"
#include "platform/g32/Resample.h"
#include "platform/imagepack/Codecs.h"
#include "platform/rtl/Rtl.h"

namespace datagen {
namespace {

using g32::TBitmap32;
using presets::TCategory;

constexpr int kPreviewW = 160, kPreviewH = 120;

// How a preview is made: the sample picture it starts from and at which
// size, and the part of it that becomes the preview (all of it, or for a
// close look a cut of cutW x 3/4 cutW around the face), shrunk to the
// preview's size.
struct TLook {
  bool closeUp = false;
  int w = kPreviewW, h = kPreviewH;
  int cutW = 0;
};

TLook LookOf(TCategory c, int n) {
  if (c == presets::kTraditional) {
    if (n == 0) return {true, 400, 300, 200};                     // spray
    if (n == 3 || n == 4 || n == 8) return {true, 240, 180, 160};  // noise, sharpen: pixel for pixel
    if (n == 2) return {false, 480, 360};                          // the wave moves by pixels
  }
  if (c == presets::kDistortion) {
    if (n >= 4 && n <= 6) return {false, 480, 360};  // the swirl turns by the radius in pixels
    if (n == 7) return {true, 480, 360, 240};        // mosaic blocks of W / 100
    if (n == 8) return {false, 320, 240};            // a zigzag of 20 pixels
  }
  if (c == presets::kArtistic && (n == 0 || n == 1)) return {false, 320, 240};  // displaced by pixels
  return {};
}

// The part of the picture a look shows: the close look is centred across
// and a little above the middle, where the close-up has the eyes and mouth.
g32::TRect ShownPart(const TLook& look) {
  if (!look.cutW) return {0, 0, look.w, look.h};
  const int cw = look.cutW, ch = look.cutW * 3 / 4;
  const int left = (look.w - cw) / 2, top = std::clamp(look.h * 42 / 100 - ch / 2, 0, look.h - ch);
  return {left, top, left + cw, top + ch};
}

// A data path of the program ("\\Svet\\01.jpg", "Masks\\M12.png") inside root.
QString InRoot(const QString& root, QString dataPath) {
  dataPath.replace('\\', '/');
  while (dataPath.startsWith('/')) dataPath.remove(0, 1);
  return root + dataPath;
}

TBitmap32 LoadData(const QString& root, const QString& dataPath) {
  TBitmap32 b;
  if (!dataPath.isEmpty()) imagepack::LoadPicture(InRoot(root, dataPath), b);
  return b;
}

// The preset applied to its picture, as the panel applies it to the
// background image with no layer selected.
void Apply(TCategory c, int n, TBitmap32& picture, const TBitmap32& data) {
  const auto kind = engine::TTargetKind::Background;
  switch (c) {
    case presets::kColour:
      presets::ColorPreset(picture, kind, presets::kTintColours[n], presets::kPresetBrightness);
      break;
    case presets::kLight:
      presets::LightPreset(picture, data, presets::LightBrightness(presets::kPresetBrightness));
      break;
    case presets::kTraditional: {
      engine::TEffectSettings s;  // the dialogs' values as they are built
      presets::SetTraditionalParameters(n, s);
      presets::TraditionalPreset(n, picture, kind, picture, s);
      break;
    }
    case presets::kDistortion: presets::DistortionPreset(n, picture); break;
    case presets::kArtistic: presets::ArtisticPreset(n, picture, kind, picture, &data); break;
  }
}

// The scene with its light halved, as at dusk.
void AtDusk(TBitmap32& picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    g32::TColor32* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const g32::TColor32 c = row[x];
      row[x] = g32::Color32(g32::RedComponent(c) * 9 / 20, g32::GreenComponent(c) * 9 / 20,
                            g32::BlueComponent(c) * 11 / 20, g32::AlphaComponent(c));
    }
  }
}

TBitmap32 MakePreview(const QString& root, TCategory c, int n) {
  const TLook look = LookOf(c, n);
  TBitmap32 picture = look.closeUp ? MakeSampleCloseUp(look.w, look.h) : MakeSampleScene(look.w, look.h);
  // The lights brighten what they fall on; on the sunny scene they would
  // mostly be lost in its highlights, so they are shown falling on the scene
  // at dusk.
  if (c == presets::kLight) AtDusk(picture);
  const QString file = c == presets::kLight ? presets::LightMapFile(n) : c == presets::kArtistic ? presets::ArtisticFile(n) : QString();
  Apply(c, n, picture, LoadData(root, file));
  if (look.w == kPreviewW && look.h == kPreviewH) return picture;
  TBitmap32 preview(kPreviewW, kPreviewH);
  g32::StretchTransfer(preview, preview.BoundsRect(), preview.BoundsRect(), picture, ShownPart(look),
                       g32::TStretchFilter::sfLinear, g32::TDrawMode::dmOpaque, 255);
  return preview;
}

bool DrawsRandomNumbers(TCategory c, int n) { return c == presets::kTraditional && (n == 0 || n == 3 || n == 4); }

// The folder of each category, as the panel names them.
const char* const kFolders[presets::kCategoryCount] = {"Prev/Effects/Color", "Prev/Effects/Svetos",
                                                       "Prev/Effects/Tradic", "Prev/Effects/Geom",
                                                       "Prev/Effects/Art"};

QString PreviewName(int n) { return QString("%1.png").arg(n + 1, 2, 10, QChar('0')); }

void WritePreviews(const QString& root) {
  for (int c = 0; c < presets::kCategoryCount; ++c) {
    const QString folder = MakeFolder(root, kFolders[c]);
    std::vector<PictureJob> jobs;
    for (int n = 0; n < presets::kPresetCount[c]; ++n) {
      const auto category = static_cast<TCategory>(c);
      if (DrawsRandomNumbers(category, n)) {
        // One after the other, each from the generator's first seed.
        rtl::SetRandSeedForTests(0);
        SavePicture(folder + PreviewName(n), MakePreview(root, category, n));
        continue;
      }
      jobs.push_back({PreviewName(n), [root, category, n] { return MakePreview(root, category, n); }});
    }
    SavePictures(folder, jobs);
  }
}

// After the light maps, overlays and masks, which the presets read.
static DataFolderRegistration effectPreviews("effect previews", WritePreviews, 1);

}  // namespace
}  // namespace datagen
