// The effect engine without a window: the tone routines, colorize, sharpen
// and blur helpers, and the effect template that runs a raster effect on a
// 24-bit working copy of a picture and writes the result back. The main
// window's engine members (TMainForm::ApplyEffect and the others) decide the
// target and read the dialogs' controls, then call these; the data
// generator and the tests call them directly.
//
// The tone routines and colorize are per-channel maps: each is a lookup
// table built from its formula and applied over the rows in parallel, so
// the bytes are exactly those of the formula.
#pragma once

#include <cstdint>
#include <stdexcept>

#include <QString>

#include "platform/g32/Bitmap32.h"
#include "platform/rtl/Rtl.h"
#include "platform/vcl/Bitmap24.h"

namespace engine {

// ---- Small helpers -------------------------------------------------------------
// A value limited to 0..255.
constexpr int ClampChannel(int value) { return value > 255 ? 255 : (value < 0 ? 0 : value); }
// The bytes of a colour value (red in the lowest byte), taken as they are:
// -1 gives 255, 255, 255.
constexpr uint8_t RedByte(rtl::TColor c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GreenByte(rtl::TColor c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueByte(rtl::TColor c) { return static_cast<uint8_t>(c >> 16); }

// Empties a bitmap when made and again when it goes, on every way out of a
// scope (errors included), so that a copy kept for one command never lands
// on the picture of another.
class TEmptiedOnExit {
 public:
  explicit TEmptiedOnExit(g32::TBitmap32* bitmap) : bitmap_(bitmap) { Empty(); }
  ~TEmptiedOnExit() { Empty(); }
  TEmptiedOnExit(const TEmptiedOnExit&) = delete;
  TEmptiedOnExit& operator=(const TEmptiedOnExit&) = delete;

 private:
  void Empty() {
    if (bitmap_ && !bitmap_->Empty()) bitmap_->Delete();
  }
  g32::TBitmap32* bitmap_;
};

// ---- Sharpen and blur -------------------------------------------------------------
// The sharpen routine's refusals; the message is the whole text.
class ESharpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 3 x 3 sharpen of source into destination (given the source's size): the
// outermost rows and columns are copied, every other channel becomes
// ((c k + 32767) shr 16) - ((S j + 32767) shr 16) limited to 0..255, with S
// the sum over the pixel and its four direct neighbours, k = Round(alpha
// 65536) and j = Round(65536 (alpha - 1) / 5). Throws ESharpenError
// "Bitmap must be at least 3x3" or "Alpha must be >1 and <6", in that order,
// before anything is written.
void SharpenBitmap(const vcl::TBitmap& source, vcl::TBitmap& destination, float alpha);

// count + 1 blur steps at distance 3; a negative count does nothing.
void BlurRepeated(vcl::TBitmap& bitmap, int count);
// Blur scaled to the width: BlurRepeated(Round(amount * width / 800)) on a
// 24-bit copy; the bitmap comes back opaque.
void BlurScaled(g32::TBitmap32& bitmap, int amount);
// The count that BlurScaled passes to BlurRepeated for a bitmap of the width.
int BlurScaledCount(int width, int amount);

// ---- Tone routines (alpha unchanged; 0 changes nothing) ----------------------------
// Tints by lightness: each channel := Round(colour channel * (r + g + b) / 765).
void ColorizeBitmap(vcl::TBitmap& bitmap, rtl::TColor colour);
// c := ClampChannel(c + (amount * c) div 255).
void AdjustBrightness(g32::TBitmap32& bitmap, int amount);
// Away from 127 (or towards it for a negative amount) by (|127 - c| amount) div 255.
void AdjustContrast(g32::TBitmap32& bitmap, int amount);
// c := ClampChannel(c + (c * 2 shift) div 255), each channel with its shift.
void BalanceColorsScaled(g32::TBitmap32& bitmap, int red, int green, int blue);
// c + shift, 0 when that is not above 0, 255 once c + 2 shift reaches 255.
void BalanceColorsAdditive(g32::TBitmap32& bitmap, int red, int green, int blue);

// ---- The effect template -----------------------------------------------------------
// What the target is: the background image comes back opaque, a layer gets
// its own alpha back (except from the keys that replace it).
enum class TTargetKind { Background, Layer };

// Where a run keeps its copies; either may be null.
struct TEffectCopies {
  // An exact copy of the target as it was before the run (alpha included).
  g32::TBitmap32* PreviewBackup = nullptr;
  // A layer's alpha as grey (each pixel (a, a, a)); left alone for the background.
  g32::TBitmap32* SavedAlpha = nullptr;
};

// The parameters the effects read from their dialogs, as the dialogs are built.
struct TEffectSettings {
  float SharpenStrength = 2;  // 2..5
  int BlurValue = 1;          // steps minus one at distance 3, or the distance with BlurDefocus
  bool BlurDefocus = false;
  int SprayAmount = 15;
  int PosterizeStep = 53;
  int WaveAmount = 10;
  int WaveInterference = 15;
  int WaveStyle = 0;
  int RainScale = 10;
  int RainPeriod = 210;
  int FractalDetail = 7;
  rtl::TColor Colour = rtl::clGray;  // the colour of "mod"
};

// The derived sizes of the keys that depend on the picture's width.
int MosaicBlockSize(int width);               // Round(W / 100)
int RippleAmplitude(int width, int divisor);  // Round(W / divisor)
uint8_t ButtonDepth(int width);               // Round(W / 20), low byte
int ButtonWeight(int width);                  // Round(W / 30)

// The engine's operations on a plain bitmap. Each copies the target into a
// 24-bit working bitmap, fills the copies, runs the effect and writes the
// result back. ApplyEffect keys: "spray", "textur", "invert", "mosa",
// "emboss", "button", "fractal", "oval" (these two give a layer no alpha
// back: it comes out opaque), "ripple_7", "ripple_12", "ripple_24", "wave",
// "post"; ApplyColorEffect keys: "color", "mona", "mod". An unknown key
// changes no pixel (the copies are filled all the same).
void SharpenTarget(g32::TBitmap32& target, TTargetKind kind, const TEffectSettings& s, const TEffectCopies& copies = {});
void BlurTarget(g32::TBitmap32& target, TTargetKind kind, const TEffectSettings& s, const TEffectCopies& copies = {});
void GrayscaleTarget(g32::TBitmap32& target, TTargetKind kind, const TEffectCopies& copies = {});
void ApplyEffect(g32::TBitmap32& target, TTargetKind kind, const QString& key, const TEffectSettings& s,
                 const TEffectCopies& copies = {});
void ApplyColorEffect(g32::TBitmap32& target, TTargetKind kind, const QString& key, const TEffectSettings& s,
                      const TEffectCopies& copies = {});

// ---- Sepia and the old-photo vignette ------------------------------------------------
// The sepia tint of the menu: colorize with $77BFC8 (red 200, green 191,
// blue 119), then brightness 150.
constexpr rtl::TColor SepiaColour = 0x77BFC8;
void SepiaTarget(g32::TBitmap32& target, TTargetKind kind, const TEffectCopies& copies = {});
// The vignette: the mask (grey) stretched over the target becomes the
// target's alpha, and the target is laid over opaque white, so it fades to
// white where the mask is dark. The target comes out opaque; a layer keeps
// the blend draw mode, the background image the opaque one; the other
// drawing properties stay.
void ApplyVignette(g32::TBitmap32& target, TTargetKind kind, const g32::TBitmap32& mask);

// ---- Copies between the two bitmap kinds (parallel over rows) --------------------------
// The colour channels into a 24-bit bitmap (given the source's size).
void CopyTo24(const g32::TBitmap32& source, vcl::TBitmap& destination);
// Opaque pixels from a 24-bit bitmap; with alphaGrey (the source's size) each
// alpha becomes that bitmap's intensity instead. The target's drawing
// properties stay; one change is reported.
void CopyFrom24(const vcl::TBitmap& source, g32::TBitmap32& target, const g32::TBitmap32* alphaGrey = nullptr);

}  // namespace engine
