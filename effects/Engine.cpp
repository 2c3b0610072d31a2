// The main window's effect engine: it decides the target, reads the effect
// dialogs' controls and runs the window-free routines of Engine.h; and the
// handlers of the hidden processing menu.
//
// Every handler empties PreviewBackup when it starts and on every way out,
// errors included: a copy kept for one command must never be put back into
// another bitmap by a later "Zrušit".
#include "effects/Engine.h"

#include <QCheckBox>
#include <QComboBox>

#include "app/MainWindow.h"
#include "effects/DataPicture.h"
#include "effects/windows/BlurWindow.h"
#include "effects/windows/SharpenWindow.h"
#include "effects/windows/ComplexShapeWindow.h"
#include "effects/windows/RainDropsWindow.h"
#include "effects/windows/PosterizeWindow.h"
#include "effects/windows/SprayWindow.h"
#include "effects/windows/WavesWindow.h"

using g32::TBitmap32;

// ---- Target and settings ----------------------------------------------------------

TBitmap32& TMainForm::TargetBitmap() {
  // A selection without a bitmap (a frame) has no pixels to change: the
  // background image is the target, as for the history step.
  if (g32::TBitmapLayer* bl = SelectedBitmapLayer()) return bl->Bitmap();
  return Background();
}

engine::TTargetKind TMainForm::TargetKind() const {
  return SelectedBitmapLayer() ? engine::TTargetKind::Layer : engine::TTargetKind::Background;
}

engine::TEffectCopies TMainForm::EffectCopies() { return {PreviewBackup.get(), SavedAlpha.get()}; }

engine::TEffectSettings TMainForm::EffectSettings() const {
  engine::TEffectSettings s;
  if (Effect) s.SharpenStrength = static_cast<float>(Effect->Value->Position());
  if (DeFoc) {
    s.BlurValue = DeFoc->Value->Position();
    s.BlurDefocus = DeFoc->Ras->isChecked();
  }
  if (SprayWin) s.SprayAmount = SprayWin->Value->Position();
  if (Posta) s.PosterizeStep = Posta->Value->Position();
  if (Waves) {
    s.WaveAmount = Waves->Value->Position();
    s.WaveInterference = Waves->Interf->Position();
    s.WaveStyle = Waves->Nu->currentIndex();
  }
  if (Marb) {
    s.RainScale = Marb->Scal->Position();
    s.RainPeriod = Marb->Freq->Position();
  }
  if (ComboLay) s.FractalDetail = ComboLay->Det->Position();
  s.Colour = AllColor.Color;
  return s;
}

// ---- Engine operations ----------------------------------------------------------------

void TMainForm::SharpenBitmap(vcl::TBitmap& source, vcl::TBitmap& destination, float alpha) {
  engine::SharpenBitmap(source, destination, alpha);
}

void TMainForm::SharpenTarget() {
  engine::SharpenTarget(TargetBitmap(), TargetKind(), EffectSettings(), EffectCopies());
}

void TMainForm::BlurRepeated(vcl::TBitmap& bitmap, int count) { engine::BlurRepeated(bitmap, count); }

void TMainForm::BlurTarget() { engine::BlurTarget(TargetBitmap(), TargetKind(), EffectSettings(), EffectCopies()); }

void TMainForm::BlurScaled(TBitmap32& bitmap, int amount) { engine::BlurScaled(bitmap, amount); }

void TMainForm::GrayscaleTarget() { engine::GrayscaleTarget(TargetBitmap(), TargetKind(), EffectCopies()); }

void TMainForm::ApplyEffect(const QString& key) {
  engine::ApplyEffect(TargetBitmap(), TargetKind(), key, EffectSettings(), EffectCopies());
}

void TMainForm::ApplyColorEffect(const QString& key) {
  engine::ApplyColorEffect(TargetBitmap(), TargetKind(), key, EffectSettings(), EffectCopies());
}

void TMainForm::ColorizeBitmap(vcl::TBitmap& bitmap, rtl::TColor colour) { engine::ColorizeBitmap(bitmap, colour); }

int TMainForm::ClampChannel(int value) { return engine::ClampChannel(value); }

void TMainForm::AdjustBrightness(TBitmap32& bitmap, int amount) { engine::AdjustBrightness(bitmap, amount); }

void TMainForm::AdjustContrast(TBitmap32& bitmap, int amount) { engine::AdjustContrast(bitmap, amount); }

void TMainForm::BalanceColorsScaled(TBitmap32& bitmap, int red, int green, int blue) {
  engine::BalanceColorsScaled(bitmap, red, green, blue);
}

void TMainForm::BalanceColorsAdditive(TBitmap32& bitmap, int red, int green, int blue) {
  engine::BalanceColorsAdditive(bitmap, red, green, blue);
}

// ---- The hidden processing menu -----------------------------------------------------------

namespace {

// A dialog-backed effect: the dialog previews on the target; whatever closed
// it, the target gets its pixels back; with "ANO" the step is recorded and
// the effect computed afresh with the final values.
template <class Dialog, class Run>
void RunEffectDialog(TMainForm& f, Dialog& dialog, Run run) {
  engine::TEmptiedOnExit backup(f.PreviewBackup.get());
  const vcl::TModalResult result = dialog.ShowModal();
  dialog.Button2Click();
  if (result != vcl::mrOk) return;
  f.SaveUndoEffect();
  run();
}

// An effect applied at once: the step, then the effect.
template <class Run>
void RunMenuEffect(TMainForm& f, Run run) {
  engine::TEmptiedOnExit backup(f.PreviewBackup.get());
  f.SaveUndoEffect();
  run();
}

}  // namespace

void TMainForm::N74Click() {
  Effect->Value->SetPosition(5);
  RunMenuEffect(*this, [this] { SharpenTarget(); });
}

void TMainForm::N75Click() {
  DeFoc->Value->SetPosition(2);
  DeFoc->Ras->setChecked(true);
  RunMenuEffect(*this, [this] { BlurTarget(); });
}

void TMainForm::N78Click() { RunEffectDialog(*this, *Effect, [this] { SharpenTarget(); }); }
void TMainForm::N76Click() { RunEffectDialog(*this, *DeFoc, [this] { BlurTarget(); }); }
void TMainForm::N50Click() { RunEffectDialog(*this, *SprayWin, [this] { ApplyEffect("spray"); }); }
void TMainForm::N51Click() { RunEffectDialog(*this, *Posta, [this] { ApplyEffect("post"); }); }
void TMainForm::N86Click() { RunEffectDialog(*this, *Waves, [this] { ApplyEffect("wave"); }); }
void TMainForm::N113Click() { RunEffectDialog(*this, *Marb, [this] { ApplyEffect("textur"); }); }

void TMainForm::N85Click() { RunMenuEffect(*this, [this] { ApplyEffect("mosa"); }); }
void TMainForm::N87Click() { RunMenuEffect(*this, [this] { ApplyEffect("emboss"); }); }
void TMainForm::N91Click() { RunMenuEffect(*this, [this] { ApplyEffect("ripple_7"); }); }
void TMainForm::N92Click() { RunMenuEffect(*this, [this] { ApplyEffect("ripple_12"); }); }
void TMainForm::N93Click() { RunMenuEffect(*this, [this] { ApplyEffect("ripple_24"); }); }
void TMainForm::N81Click() { RunMenuEffect(*this, [this] { ApplyColorEffect("color"); }); }
void TMainForm::N82Click() { RunMenuEffect(*this, [this] { ApplyColorEffect("mona"); }); }
void TMainForm::N77Click() { RunMenuEffect(*this, [this] { GrayscaleTarget(); }); }
void TMainForm::N84Click() { RunMenuEffect(*this, [this] { ApplyEffect("invert"); }); }

void TMainForm::N49Click() {
  RunMenuEffect(*this, [this] {
    if (AllColor.Execute(this)) ApplyColorEffect("mod");
    // Brightened whether or not a colour was chosen.
    AdjustBrightness(TargetBitmap(), 70);
  });
}

void TMainForm::N111Click() {
  RunMenuEffect(*this, [this] {
    AllColor.Color = engine::SepiaColour;
    engine::SepiaTarget(TargetBitmap(), TargetKind(), EffectCopies());
  });
}

void TMainForm::N133Click() {
  engine::TEmptiedOnExit backup(PreviewBackup.get());
  // The vignette's mask is read before anything changes: without it the
  // picture and the history stay as they are.
  TDataPictures pictures;
  const TBitmap32* vignette = pictures.GetData("Masks\\M12.png");
  if (!vignette) return;
  TBitmap32 mask;
  mask.Assign(*vignette);
  RunMenuEffect(*this, [&] {
    AllColor.Color = engine::SepiaColour;
    engine::SepiaTarget(TargetBitmap(), TargetKind(), EffectCopies());
    engine::ApplyVignette(TargetBitmap(), TargetKind(), mask);
  });
}
