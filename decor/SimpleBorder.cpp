// "Jednoduché ohraničení": the picture on a larger canvas filled with the
// fill chosen in the fill settings dialog, with optional outlines.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <optional>

#include "app/MainWindow.h"
#include "decor/windows/BorderFillWindow.h"
#include "decor/DecorChecks.h"
#include "decor/DecorEngine.h"
#include "decor/DecorShared.h"
#include "decor/Fills.h"
#include "decor/Controls.h"
#include "effects/DataPicture.h"
#include "platform/rtl/Progress.h"

using namespace g32;

namespace {

// The canvas takes the fill of the fill settings dialog: one colour, a
// vertical or horizontal gradient, or the chosen texture.
void FillBorderCanvas(TBitmap32& canvas, const TBitmap32* texture) {
  if (Backg->SK->isChecked()) {
    canvas.Clear(rtl::Color32(Backg->SColor->Color()));
  } else if (Backg->GK->isChecked()) {
    vcl::TBitmap gradient(canvas.Width(), canvas.Height());
    if (Backg->GradType->currentIndex() == 0)
      TMainForm::GradientDown(Backg->GC1->Color(), Backg->GC2->Color(), gradient);
    else
      fills::GradientRight(Backg->GC1->Color(), Backg->GC2->Color(), gradient);
    canvas.Assign(gradient);
  } else if (Backg->TK->isChecked()) {
    if (texture) Backg->TileTexture(*texture, canvas);
    else Backg->TextureIt(canvas);  // none chosen: the dialog's own message
  }
}

}  // namespace

void TMainForm::BuildSimpleBorder() {
  // What can fail comes before any change: the canvas's size and the texture.
  TDataPictures pictures;
  decor::TChosenPictures found;
  if (decor::SimpleBorderReady(*this, Background().Width(), Background().Height(), pictures, found))
    BuildSimpleBorder(found);
}

void TMainForm::BuildSimpleBorder(const decor::TChosenPictures& found) {
  const int w = Background().Width(), h = Background().Height();
  // 1. The layers go: they are not part of the bordered picture.
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.1);
  if (Layers().Count() > 0) decor::RemoveAllLayers(*this);
  // 2. Both margins are taken from the width.
  const decor::TBorderMargins mg = decor::SimpleBorderMargins(w, UpDown1->Position(), UpDown4->Position());
  // 3. and 4. The canvas and its fill.
  step.emplace(0.1, 0.4);
  TBitmap32 canvas(w + 2 * mg.x, h + 2 * mg.y);
  FillBorderCanvas(canvas, found.picture);
  const TColor32 outline = rtl::Color32(BrColor->Color());
  // 5. The inner outline: a band around the picture, as wide on every side.
  step.emplace(0.4, 0.5);
  if (CInner->isChecked()) {
    const int g = decor::InnerOutlineWidth(mg.x, UpDown2->Position());
    canvas.FillRectS(mg.x - g, mg.y - g, mg.x + w + g, mg.y + h + g, outline);
  }
  // 6. The outer outline: a band along the canvas's edges.
  if (COut->isChecked()) {
    const int c = decor::OuterOutlineWidth(mg.x, UpDown2->Position());
    for (int i = 0; i < c; ++i) canvas.FrameRectS(i, i, canvas.Width() - i, canvas.Height() - i, outline);
  }
  // 7. and 8. The picture in the middle; the canvas becomes the picture.
  step.emplace(0.5, 0.8);
  TBitmap32 picture;
  picture.Assign(Background());
  picture.DrawMode = TDrawMode::dmOpaque;
  picture.MasterAlpha = 255;
  canvas.Draw(mg.x, mg.y, picture);
  step.emplace(0.8, 1.0);
  Background().CopyPixels(canvas);
  N35Click();
  SetStatusText(1, QString::number(canvas.Width()) + "x" + QString::number(canvas.Height()));
}
