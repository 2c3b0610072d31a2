// "Prev/Effects": the preview pictures of the effects panel's five
// catalogues, one per preset in preset order ("01.png", "02.png", ...),
// each the panel's own preset (effects/Presets.h) applied to the sample
// photograph with the light maps, overlays and masks the other writers
// made. So a preview shows exactly what the preset does.
//
// A preview is 160 x 120. Every preset runs on the sample photograph at
// the size of a camera's photo, 3000 x 2250, so that what works in pixels
// (the swirls' turns, the waves, the displacements, the mosaic's blocks)
// does to it what it does to a user's photo, and the result is shrunk to
// the preview. Most previews show the whole photograph; where the effect is
// a few pixels wide (noise, blur, sharpening, spray, waves, zigzag,
// displacement, mosaic), and so would vanish when 3000 pixels become 160,
// the preview shows a part of the photograph at a closer zoom, as the user
// sees it when looking closer. The lights fall on the portrait in a plain
// room (the wall shows their shape), everything else on the sunny
// landscape.
//
// Noise and spray draw from the program-wide generator: those previews are
// made one after the other, each from the generator's starting seed, so
// the folder is the same at every run.
#include <QDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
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
// Every preset runs on the sample photograph at the size of a photo from a
// camera, so that the presets that work in pixels (the swirls, the waves,
// the displacements, the blurs) do to it what they do to a user's photo.
constexpr int kPhotoW = 3000, kPhotoH = 2250;
// Pixels of the photograph per unit of the scene, which is 1 high and 4/3 wide.
constexpr double kPhotoScale = kPhotoH;

// The part of the photograph a preview shows, shrunk to the preview: the
// whole photograph, or for the presets whose effect is a few pixels wide
// (lost when 3000 pixels become 160) a part kPreviewW * zoom wide, 3/4 as
// high, centred on a point of the scene (in the scene's units).
struct TLook {
  int zoom = 0;  // 0: the whole photograph
  double u = 0, v = 0;
};

constexpr TLook kWhole{};
// An eye with its brow, the skin beside it and the hair: grain, sharpness
// and softness show on the skin, the lashes and the strands of hair.
constexpr TLook Face(int zoom) { return {zoom, 0.275, 0.455}; }
// The shoulder of the striped shirt and the fence behind it: the stripes
// and rails show every shift of the columns.
constexpr TLook Shirt(int zoom) { return {zoom, 0.56, 0.76}; }

TLook LookOf(TCategory c, int n) {
  if (c == presets::kTraditional) {
    if (n == 0) return Face(2);   // spray of 15 pixels
    if (n == 2) return Shirt(3);  // a wave of 10 pixels
    if (n == 3 || n == 4 || (n >= 6 && n <= 8)) return Face(1);  // noise, blurs, sharpening: pixel for pixel
  }
  if (c == presets::kDistortion) {
    if (n == 7) return Face(4);   // mosaic blocks of W / 100
    if (n == 8) return Shirt(3);  // a zigzag of 20 pixels
  }
  if (c == presets::kArtistic) {
    if (n == 0 || n == 1) return Shirt(2);  // displaced by 5 pixels
  }
  return kWhole;
}

g32::TRect ShownPart(const TLook& look) {
  if (!look.zoom) return {0, 0, kPhotoW, kPhotoH};
  const int cw = kPreviewW * look.zoom, ch = kPreviewH * look.zoom;
  const int left = std::clamp(static_cast<int>(std::lround(look.u * kPhotoScale)) - cw / 2, 0, kPhotoW - cw);
  const int top = std::clamp(static_cast<int>(std::lround(look.v * kPhotoScale)) - ch / 2, 0, kPhotoH - ch);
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

TBitmap32 MakePreview(const QString& root, const TBitmap32& photo, TCategory c, int n) {
  TBitmap32 picture;
  picture.Assign(photo);
  const QString file = c == presets::kLight ? presets::LightMapFile(n) : c == presets::kArtistic ? presets::ArtisticFile(n) : QString();
  Apply(c, n, picture, LoadData(root, file));
  TBitmap32 preview(kPreviewW, kPreviewH);
  g32::StretchTransfer(preview, preview.BoundsRect(), preview.BoundsRect(), picture, ShownPart(LookOf(c, n)),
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
  // The lights are shown in the studio, where they fall on a plain wall.
  // The two scenes are drawn side by side.
  TBitmap32 outdoors, studio;
  std::thread drawStudio([&studio] { studio = MakeSampleStudio(kPhotoW, kPhotoH); });
  outdoors = MakeSampleScene(kPhotoW, kPhotoH);
  drawStudio.join();
  // All previews at once, but those that draw from the program-wide
  // generator one after the other in one job, each from the generator's
  // first seed (no other preset draws from it); that job goes first, as it
  // is the longest.
  std::vector<std::function<void()>> jobs(1), drawing;
  for (int c = 0; c < presets::kCategoryCount; ++c) {
    const auto category = static_cast<TCategory>(c);
    const TBitmap32& photo = category == presets::kLight ? studio : outdoors;
    const QString folder = MakeFolder(root, kFolders[c]);
    for (int n = 0; n < presets::kPresetCount[c]; ++n) {
      auto save = [&root, &photo, folder, category, n] {
        SavePicture(folder + PreviewName(n), MakePreview(root, photo, category, n));
      };
      (DrawsRandomNumbers(category, n) ? drawing : jobs).push_back(save);
    }
  }
  jobs.front() = [&drawing] {
    for (const auto& save : drawing) {
      rtl::SetRandSeedForTests(0);
      save();
    }
  };
  RunJobs(jobs);
}

// After the light maps, overlays and masks, which the presets read.
static DataFolderRegistration effectPreviews("effect previews", WritePreviews, 1);

}  // namespace
}  // namespace datagen
