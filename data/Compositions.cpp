// "Captions": one picture per composition layout, "0.png" to "7.png" in
// layout order, each the sample photograph bent by that layout's corners
// (the composition tab's own bend) and laid with a soft shadow on a light
// background, so that the gallery shows what each layout does.
#include "data/Generator.h"
#include "data/SampleScene.h"
#include "data/Save.h"
#include "decor/Composition.h"
#include "decor/LayerEffects.h"

namespace datagen {
namespace {

using g32::TBitmap32;

constexpr int kW = 240, kH = 180;    // the picture
constexpr int kMargin = 12;          // light border around the bent photo

TBitmap32 MakeLayoutPicture(int layout) {
  const int w = kW - 2 * kMargin, h = kH - 2 * kMargin;
  TBitmap32 photo = MakeSampleScene(w, h);
  compo::TCorners corners;
  compo::LayoutCorners(layout, w, h, corners);
  TBitmap32 bent = compo::Bend(photo, corners);
  // A light blue-grey background, a little lighter at the top.
  TBitmap32 out(kW, kH);
  for (int y = 0; y < kH; ++y) {
    const int v = 246 - 14 * y / kH;
    g32::TColor32* row = out.ScanLine(y);
    for (int x = 0; x < kW; ++x)
      row[x] = g32::Color32(static_cast<uint8_t>(v - 6), static_cast<uint8_t>(v - 2), static_cast<uint8_t>(v));
  }
  bent.DrawMode = g32::TDrawMode::dmBlend;  // as the composition's layer, so the shadow falls under it
  layerfx::DropShadow(bent, 5, 6);
  out.Draw(kMargin, kMargin, bent);
  return out;
}

DataFolderRegistration captions("composition layouts", [](const QString& root) {
  std::vector<PictureJob> jobs;
  for (int n = 0; n < compo::kLayoutCount; ++n)
    jobs.push_back({QString::number(n) + ".png", [n] { return MakeLayoutPicture(n); }});
  SavePictures(MakeFolder(root, "Captions"), jobs);
});

}  // namespace
}  // namespace datagen
