// The panel's presets without a window (see Presets.h).
#include "effects/Presets.h"

#include <array>
#include <optional>

#include "effects/RasterFx.h"
#include "platform/g32/Blend.h"
#include "platform/g32/Resample.h"
#include "platform/rtl/Progress.h"

using g32::TBitmap32;
using g32::TColor32;

namespace presets {

namespace {

// f(y) for every row; the rows of a large picture are shared out among
// the cores (every pixel depends only on its own inputs).
template <class F>
void EachRow(const TBitmap32& picture, F f) {
  // f may run on several threads at once, so it must write nothing outside its own row. A picture
  // below 32768 pixels, such as 200 x 100, stays on the calling thread.
  const int h = picture.Height();
  rtl::TProgressCounter progress(h, picture.PixelCount());
#pragma omp parallel for schedule(dynamic, 16) if (picture.PixelCount() >= (1 << 15))
  for (int y = 0; y < h; ++y) {
    f(y);
    progress.Add();
  }
}

// A data picture stretched over w x h by the filter, into a new bitmap.
TBitmap32 Stretched(const TBitmap32& data, int w, int h, g32::TStretchFilter filter) {
  TBitmap32 out(w, h);
  // Empty data skips the transfer, but the result is still w x h, so callers can index it with the
  // picture's own coordinates.
  if (!data.Empty())
    g32::StretchTransfer(out, out.BoundsRect(), out.BoundsRect(), data, data.BoundsRect(), filter,
                         g32::TDrawMode::dmOpaque, 255);
  return out;
}

// The engine's brightness as a table: the routine run over a grey ramp, so
// the table holds exactly what it would give each channel value.
std::array<uint8_t, 256> BrightnessTable(int amount) {
  TBitmap32 ramp(256, 1);
  for (int c = 0; c < 256; ++c) ramp.SetPixel(c, 0, g32::Gray32(static_cast<uint8_t>(c)));
  engine::AdjustBrightness(ramp, amount);
  std::array<uint8_t, 256> t{};
  // Only red is read back, yet LightPreset uses the table for all three channels. That holds only
  // while the engine's brightness treats the channels alike and independently of each other.
  for (int c = 0; c < 256; ++c) t[c] = g32::RedComponent(ramp.Pixel(c, 0));
  return t;
}

// Each pixel p of the picture becomes Blend(SetAlpha(cover(p, x, y), a), p)
// with a = alphaOf(x, y): a cover drawn over the picture with the blend
// draw mode, its alpha taken from a mask, and the master alpha given.
template <class Cover, class AlphaOf>
void BlendOver(TBitmap32& picture, uint32_t master, Cover cover, AlphaOf alphaOf) {
  // Both callbacks are called from the row threads, so they may only read what they capture. The
  // cover gets the pixel's old colour, because p[x] is written only after the blend is worked out.
  const int w = picture.Width();
  EachRow(picture, [&](int y) {
    TColor32* p = picture.ScanLine(y);
    for (int x = 0; x < w; ++x) p[x] = g32::BlendPixel(g32::SetAlpha(cover(p[x], x, y), alphaOf(x, y)), p[x], master);
  });
  picture.Changed();
}

// A 24-bit routine run on the background image: source S, destination D
// (when the routine writes one), the result back into the picture, opaque.
template <class Run>
void OnWorkingCopy(TBitmap32& background, Run run) {
  // Run must return a reference to s, d or something else that outlives the call, since the result
  // is read after run has returned. Each emplace ends the previous progress part before the next
  // one starts.
  vcl::TBitmap s, d;
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.15);
  engine::CopyTo24(background, s);
  // The destination has the source's size before run sees it, so a routine can write into it
  // straight away.
  d.SetSize(s.Width(), s.Height());
  step.emplace(0.15, 0.85);
  const vcl::TBitmap& result = run(s, d);
  step.emplace(0.85, 1.0);
  engine::CopyFrom24(result, background);
}

QString TwoDigits(int v) { return QString::number(v).rightJustified(2, '0'); }

}  // namespace

// ---- Colour tints ----------------------------------------------------------------

void ColorPreset(TBitmap32& target, engine::TTargetKind kind, rtl::TColor colour, int brightness,
                 const engine::TEffectCopies& copies) {
  // Only the colour is set; the other settings keep their defaults. The tint comes first, so the
  // brightness works on the tinted pixels.
  engine::TEffectSettings s;
  s.Colour = colour;
  engine::ApplyColorEffect(target, kind, "mod", s, copies);
  engine::AdjustBrightness(target, brightness);
}

// ---- Lighting -----------------------------------------------------------------------

QString LightMapFile(int index) {
  if (index < 0 || index >= kPresetCount[kLight]) return {};
  // The last two maps are used the other way round.
  const int file = index == 13 ? 15 : index == 14 ? 14 : index + 1;
  return "\\Svet\\" + TwoDigits(file) + ".jpg";
}

// The slider default of 70 gives 119.
int LightBrightness(int position) { return rtl::Round(position * 1.7L); }

void LightPreset(TBitmap32& picture, const TBitmap32& lightMap, int brightness) {
  if (picture.Empty()) return;
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.4);
  const TBitmap32 map = Stretched(lightMap, picture.Width(), picture.Height(), g32::TStretchFilter::sfLinear);
  step.emplace(0.4, 1.0);
  // Worked out once for the whole picture, so each pixel costs three lookups instead of an engine
  // call.
  const std::array<uint8_t, 256> lit = BrightnessTable(brightness);
  BlendOver(
      picture, picture.MasterAlpha,
      [&](TColor32 c, int, int) {
        // The alpha made here does not matter: BlendOver replaces it with the map's intensity.
        return g32::Color32(lit[g32::RedComponent(c)], lit[g32::GreenComponent(c)], lit[g32::BlueComponent(c)]);
      },
      [&](int x, int y) { return g32::Intensity(map.Pixel(x, y)); });
}

// ---- Traditional effects ---------------------------------------------------------------

void SetTraditionalParameters(int n, engine::TEffectSettings& s) {
  // Both blur presets set both blur fields, so neither inherits what the other left behind.
  // TraditionalPreset runs 6 and 7 through the same call, and only these values tell them apart.
  switch (n) {
    case 2: s.WaveStyle = 0; break;
    case 6:
      s.BlurValue = 2;
      s.BlurDefocus = true;
      break;
    case 7:
      s.BlurValue = 3;
      s.BlurDefocus = false;
      break;
    case 8: s.SharpenStrength = 5; break;
    default: break;
  }
}

// Must name the same presets that pass background instead of target in the switch of
// TraditionalPreset.
bool TraditionalOnBackground(int n) { return n >= 9 && n <= 11; }

void TraditionalPreset(int n, TBitmap32& target, engine::TTargetKind kind, TBitmap32& background,
                       const engine::TEffectSettings& s, const engine::TEffectCopies& copies) {
  switch (n) {
    case 0: engine::ApplyEffect(target, kind, "spray", s, copies); break;
    case 1: engine::ApplyEffect(target, kind, "post", s, copies); break;
    case 2: engine::ApplyEffect(target, kind, "wave", s, copies); break;
    case 3: engine::ApplyColorEffect(target, kind, "color", s, copies); break;
    case 4: engine::ApplyColorEffect(target, kind, "mona", s, copies); break;
    case 5: engine::ApplyEffect(target, kind, "invert", s, copies); break;
    case 6:
    case 7: engine::BlurTarget(target, kind, s, copies); break;
    case 8: engine::SharpenTarget(target, kind, s, copies); break;
    // Presets 9 to 11 use fixed amounts and ignore the settings, the target and its kind.
    case 9: engine::AdjustBrightness(background, 70); break;
    case 10: engine::AdjustBrightness(background, -70); break;
    case 11: engine::AdjustContrast(background, 70); break;
    default: break;
  }
}

// ---- Distortions --------------------------------------------------------------------------

void DistortionPreset(int n, TBitmap32& background) {
  // The range check also protects the tables below: past it n is 0 to 8, so every index stays
  // inside kLens and kSwirl.
  if (n < 0 || n >= kPresetCount[kDistortion] || background.Empty()) return;
  static constexpr long double kLens[4] = {1.3L, 1.1L, 0.7L, 0.9L};
  static constexpr int kSwirl[3] = {99, 50, 35};
  // The written return type matters: without it the lambda would return a copy of the whole
  // bitmap.
  OnWorkingCopy(background, [&](vcl::TBitmap& s, vcl::TBitmap& d) -> const vcl::TBitmap& {
    if (n <= 3) {
      fx::FxLensWarp(s, d, kLens[n]);
      return d;
    }
    if (n <= 6) {
      // The swirl table starts at preset 4, so preset 5 reads entry 1, which is 50.
      fx::FxSwirl(s, d, kSwirl[n - 4]);
      return d;
    }
    // These two routines change the source in place, so s is the result and d goes unused.
    if (n == 7) fx::FxBlockMosaic(s, engine::MosaicBlockSize(s.Width()));
    else fx::FxTriangleShift(s, 20);
    return s;
  });
}

// ---- Artistic effects ------------------------------------------------------------------------

namespace {
// The overlay number of presets 3 to 11.
constexpr int kOverlayOfPreset[9] = {4, 6, 1, 2, 3, 5, 7, 8, 9};
// The file of each overlay number 1 to 9.
const char* const kOverlayFiles[9] = {"\\Plasma\\03.jpg",   "\\Plasma\\01.jpg",   "\\Plasma\\05.jpg",
                                      "\\Plasma\\002.jpg",  "\\Plasma\\007.jpg",  "\\Plasma\\06.jpg",
                                      "\\Plasma\\s001.jpg", "\\Plasma\\s002.jpg", "\\Plasma\\s003.jpg"};
}  // namespace

// Preset 3 gives overlay 4, whose file is "\Plasma\002.jpg". The 0 for other presets doubles as
// "no overlay": OverlayFile turns it into an empty name, and ArtisticPreset does nothing on it.
int OverlayNumber(int n) { return n >= 3 && n <= 11 ? kOverlayOfPreset[n - 3] : 0; }

QString OverlayFile(int k) { return k >= 1 && k <= 9 ? QString(kOverlayFiles[k - 1]) : QString(); }

QString ArtisticFile(int n) {
  switch (n) {
    case 0: return "\\Plasma\\04.bmp";
    case 1: return "\\Plasma\\05.bmp";
    case 2: return "Masks\\M12.png";
    default: return OverlayFile(OverlayNumber(n));
  }
}

bool ArtisticOnTarget(int n) { return n == 2; }

void DisplacePreset(TBitmap32& background, const TBitmap32& map) {
  if (background.Empty()) return;
  vcl::TBitmap map24;
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.3);
  // The map is brought to the background's size, which is also the size of the working copy, so
  // the two bitmaps match pixel for pixel.
  engine::CopyTo24(Stretched(map, background.Width(), background.Height(), g32::TStretchFilter::sfLinear), map24);
  step.emplace(0.3, 1.0);
  OnWorkingCopy(background, [&](vcl::TBitmap& a, vcl::TBitmap& b) -> const vcl::TBitmap& {
    fx::FxDisplaceByMap(a, map24, b, 0.3L, 1.2L);
    return b;
  });
}

void OverlayPicture(TBitmap32& picture, const TBitmap32& overlay) {
  if (picture.Empty()) return;
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.4);
  const TBitmap32 o = Stretched(overlay, picture.Width(), picture.Height(), g32::TStretchFilter::sfLinear);
  step.emplace(0.4, 1.0);
  // The overlay serves as both colour and alpha: a black pixel has intensity 0 and leaves the
  // picture as it was. The master alpha is the overlay's, not the picture's.
  BlendOver(
      picture, o.MasterAlpha, [&](TColor32, int x, int y) { return o.Pixel(x, y); },
      [&](int x, int y) { return g32::Intensity(o.Pixel(x, y)); });
}

void OldPhoto(TBitmap32& target, engine::TTargetKind kind, TBitmap32& background, const TBitmap32& vignette,
              const engine::TEffectCopies& copies) {
  engine::TEffectSettings s;
  s.Colour = engine::SepiaColour;
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.4);
  // When the target is the background image itself, the steps add up on one bitmap: the
  // brightening below works on the sepia pixels, so the order counts.
  engine::ApplyColorEffect(target, kind, "mod", s, copies);
  step.emplace(0.4, 0.6);
  engine::AdjustBrightness(background, 150);
  // Checked only after the tint, so a layer is still tinted when the background is empty.
  if (background.Empty()) return;
  step.emplace(0.6, 1.0);
  // The background, its alpha the vignette's intensity, over opaque black.
  const TBitmap32 v = Stretched(vignette, background.Width(), background.Height(), g32::TStretchFilter::sfNearest);
  const int w = background.Width();
  const uint32_t master = background.MasterAlpha;
  EachRow(background, [&](int y) {
    TColor32* p = background.ScanLine(y);
    const TColor32* m = v.ScanLine(y);
    // BlendOver does not fit here, because the picture itself is the upper colour and black the
    // lower one. The pixel's old alpha is replaced by the vignette's intensity: 0 gives black, and
    // 255 at full master alpha keeps the brightened colour.
    for (int x = 0; x < w; ++x) p[x] = g32::BlendPixel(g32::SetAlpha(p[x], g32::Intensity(m[x])), g32::clBlack32, master);
  });
  background.Changed();
}

void ArtisticPreset(int n, TBitmap32& target, engine::TTargetKind kind, TBitmap32& background, const TBitmap32* data,
                    const engine::TEffectCopies& copies) {
  // Stands in for a missing data picture, so the presets below can take a reference; Stretched
  // treats it as empty data.
  static const TBitmap32 none;
  const TBitmap32& file = data ? *data : none;
  if (n == 0 || n == 1) DisplacePreset(background, file);
  else if (n == 2) OldPhoto(target, kind, background, file, copies);
  else if (OverlayNumber(n) != 0) OverlayPicture(background, file);
}

// ---- Area restriction --------------------------------------------------------------------------

QString AreaMaskFile(int area) {
  // Each pair of areas shares one picture; MakeAreaMask inverts it for one area of the pair.
  if (area == kOvalBorder || area == kOvalMiddle) return "\\Svet\\IrisRound.jpg";
  if (area == kTopPart || area == kBottomPart) return "\\Svet\\02.jpg";
  return {};
}

// The width becomes long double before the multiplication, so a large product cannot overflow int.
// Width 800 and thickness 10 give 80.
int AreaInset(int width, int thickness) { return rtl::Round(static_cast<long double>(width) * thickness / 100); }

// Width 800 gives 2, and since the last index is included, three outlines are drawn.
int AreaOutlineLast(int width) { return rtl::Round(width / 400.0L); }

void MakeAreaMask(TBitmap32& mask, int width, int height, int area, int thickness, const TBitmap32* maskPicture) {
  if (area == kBorders || area == kMiddle) {
    mask.SetSize(width, height);
    mask.Clear(g32::clWhite32);
    // For 800 x 600 and thickness 10 the black rectangle runs from 80, 80 to 720, 520. That is the
    // mask of kMiddle as it stands: the preset stays inside and the untouched picture returns
    // around it.
    const int r = AreaInset(width, thickness);
    mask.FillRectS(r, r, width - r, height - r, g32::clBlack32);
  } else {
    static const TBitmap32 none;
    mask = Stretched(maskPicture ? *maskPicture : none, width, height, g32::TStretchFilter::sfNearest);
  }
  // These areas are the opposites of kMiddle, kOvalBorder and kBottomPart, so their masks are
  // built the same way and then inverted. The XOR flips the three colour bytes and leaves the
  // alpha byte alone.
  if (area == kBorders || area == kOvalMiddle || area == kTopPart) {
    const int64_t n = mask.PixelCount();
    TColor32* p = mask.Bits();
    for (int64_t i = 0; i < n; ++i) p[i] ^= 0x00FFFFFFu;
  }
}

void RestrictToArea(TBitmap32& background, const TBitmap32& untouched, int area, int thickness, bool outline,
                    const TBitmap32* maskPicture) {
  if (area <= kWholePicture || area >= kAreaCount) return;
  const int w = untouched.Width(), h = untouched.Height();
  // The blend below reads the untouched picture and the mask at the background's coordinates, so
  // all three must have the same size.
  if (w != background.Width() || h != background.Height() || untouched.Empty()) return;
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.4);
  TBitmap32 mask;
  MakeAreaMask(mask, w, h, area, thickness, maskPicture);
  step.emplace(0.4, 1.0);
  if (outline && (area == kBorders || area == kMiddle)) {
    // The same inset as in MakeAreaMask, so the outlines follow the edge of the mask's rectangle.
    // They are drawn before the blend, which lets the mask decide how much of them remains: where
    // it is white, the untouched picture is laid over them too.
    const int r = AreaInset(w, thickness);
    for (int i = 0; i <= AreaOutlineLast(w); ++i)
      background.FrameRectS(r - i, r - i, w - r + i, h - r + i, g32::clWhite32);
  }
  BlendOver(
      background, untouched.MasterAlpha, [&](TColor32, int x, int y) { return untouched.Pixel(x, y); },
      [&](int x, int y) { return g32::Intensity(mask.Pixel(x, y)); });
}

}  // namespace presets
