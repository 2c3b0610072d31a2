// The window-free half of the effect engine (see Engine.h).
#include "effects/Engine.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "effects/RasterFx.h"
#include "platform/g32/Blend.h"
#include "platform/rtl/Progress.h"

using g32::TBitmap32;
using g32::TColor32;

namespace engine {

namespace {

// Below this many pixels a loop stays on the calling thread.
constexpr int64_t kParallelPixels = 1 << 15;

// The width is widened before the multiplication, so the product of two large sides can't overflow
// an int.
inline int64_t Pixels(int w, int h) { return static_cast<int64_t>(w) * h; }

// f(y) for every row, on several threads when the picture is large. Rows
// are handed out in small runs, so a core that is busy elsewhere does not
// hold the others up.
template <class F>
void ForRows(int width, int height, F f) {
  // The threshold counts pixels, not rows: 256 x 128 is exactly 32768 and runs in parallel, while
  // 181 x 181 (32761) stays on the calling thread. Rows finish in no fixed order, so f may write
  // only to row y and to no shared state, and no exception may leave it, because OpenMP can't
  // carry one out of the loop. A height of zero or less runs nothing.
  rtl::TProgressCounter progress(height, Pixels(width, height));
#pragma omp parallel for schedule(dynamic, 16) if (Pixels(width, height) >= kParallelPixels)
  for (int y = 0; y < height; ++y) {
    f(y);
    progress.Add();
  }
}

using TChannelMap = std::array<uint8_t, 256>;

// Every pixel's red, green and blue through their maps; alpha stays.
void MapChannels(TBitmap32& bitmap, const TChannelMap& red, const TChannelMap& green, const TChannelMap& blue) {
  const int w = bitmap.Width();
  ForRows(w, bitmap.Height(), [&](int y) {
    TColor32* p = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const TColor32 c = p[x];
      // The three lookups are independent of each other, and the top byte is masked through
      // untouched, which is why the tone routines need no separate alpha copy.
      p[x] = (c & 0xFF000000u) | (TColor32(red[(c >> 16) & 0xFF]) << 16) | (TColor32(green[(c >> 8) & 0xFF]) << 8) |
             TColor32(blue[c & 0xFF]);
    }
  });
  // Reported once, after the parallel loop has ended, so the report comes from the calling thread
  // when all rows are final.
  bitmap.Changed();
}

// Tabulates f for the 256 possible channel values. The cast keeps just the low byte, so f has to
// return 0..255 itself; 256 would wrap to 0.
template <class F>
TChannelMap MakeMap(F f) {
  TChannelMap m{};
  for (int c = 0; c < 256; ++c) m[c] = static_cast<uint8_t>(f(c));
  return m;
}

// c + (c * shift) div 255, limited (brightness and the scaled balance).
TChannelMap ProportionalMap(int shift) {
  // The product is formed before the division, which truncates towards zero. With shift 70, 100
  // gives 7000 / 255 = 27 and so 127; with shift -70 it gives 73. Small values may not move at all
  // (1 stays 1 with shift 70), and 0 stays 0 for any shift.
  return MakeMap([shift](int c) { return ClampChannel(c + (shift * c) / 255); });
}

// The additive balance of one channel, in its two steps.
TChannelMap AdditiveMap(int shift) {
  // The second test sees the value already shifted, so the shift counts twice towards the upper
  // limit. With shift 50, 100 becomes 150 and stays there (150 + 50 = 200), but 160 becomes 210
  // and then 255 (210 + 50 = 260). When c + shift is 255 or more at once, neither branch of the
  // first step applies and the second test gives 255. A shift of 0 returns every value unchanged.
  return MakeMap([shift](int c) {
    if (c + shift > 0 && c + shift < 255)
      c += shift;
    else if (c + shift <= 0)
      c = 0;
    if (c + shift >= 255) c = 255;
    return c;
  });
}

}  // namespace

// ---- Copies between the bitmap kinds -------------------------------------------------

void CopyTo24(const TBitmap32& source, vcl::TBitmap& destination) {
  const int w = source.Width(), h = source.Height();
  if (destination.Width() != w || destination.Height() != h) destination.SetSize(w, h);
  ForRows(w, h, [&](int y) {
    const TColor32* s = source.ScanLine(y);
    uint8_t* d = destination.ScanLine(y);
    for (int x = 0; x < w; ++x, d += 3) {
      const TColor32 c = s[x];
      // The 24-bit rows hold blue, green, red in that order; alpha has no place there and is
      // dropped.
      d[0] = static_cast<uint8_t>(c);
      d[1] = static_cast<uint8_t>(c >> 8);
      d[2] = static_cast<uint8_t>(c >> 16);
    }
  });
}

void CopyFrom24(const vcl::TBitmap& source, TBitmap32& target, const TBitmap32* alphaGrey) {
  const int w = source.Width(), h = source.Height();
  if (target.Width() != w || target.Height() != h) {
    // The update bracket keeps the resize from being reported separately; the single report
    // follows at the end, once the pixels are filled in.
    target.BeginUpdate();
    target.SetSize(w, h);
    target.EndUpdate();
  }
  // An alpha bitmap of another size is ignored rather than read out of bounds, and the result is
  // then opaque, as with a null pointer.
  const bool withAlpha = alphaGrey && alphaGrey->Width() == w && alphaGrey->Height() == h;
  ForRows(w, h, [&](int y) {
    const uint8_t* s = source.ScanLine(y);
    TColor32* d = target.ScanLine(y);
    const TColor32* a = withAlpha ? alphaGrey->ScanLine(y) : nullptr;
    for (int x = 0; x < w; ++x, s += 3) {
      const TColor32 alpha = a ? TColor32(g32::Intensity(a[x])) << 24 : 0xFF000000u;
      d[x] = alpha | (TColor32(s[2]) << 16) | (TColor32(s[1]) << 8) | s[0];
    }
  });
  target.Changed();
}

namespace {

// The colour channels into the working bitmap and, for a layer, its alpha
// as grey into `alpha`, in one pass.
void CopyIn(const TBitmap32& target, vcl::TBitmap& work, TBitmap32* alpha) {
  // The alpha bitmap must not be the target itself, since it is emptied below before the target's
  // rows are read. Every one of its pixels is then written, so nothing from an earlier run
  // remains.
  if (!alpha) return CopyTo24(target, work);
  const int w = target.Width(), h = target.Height();
  work.SetSize(w, h);
  alpha->Delete();
  alpha->SetSize(w, h);
  ForRows(w, h, [&](int y) {
    const TColor32* s = target.ScanLine(y);
    uint8_t* d = work.ScanLine(y);
    TColor32* g = alpha->ScanLine(y);
    for (int x = 0; x < w; ++x, d += 3) {
      const TColor32 c = s[x];
      d[0] = static_cast<uint8_t>(c);
      d[1] = static_cast<uint8_t>(c >> 8);
      d[2] = static_cast<uint8_t>(c >> 16);
      g[x] = g32::Gray32(g32::AlphaComponent(c));
    }
  });
  alpha->Changed();
}

// Which bitmap an effect left its result in.
enum class TResult { Unchanged, Working, Destination };

// The effect template: working copy, the run's copies, the effect, and the
// write-back with the layer's alpha restored (unless the effect replaces it).
template <class Effect>
void RunTemplate(TBitmap32& target, TTargetKind kind, const TEffectCopies& copies, bool restoreAlpha, Effect effect) {
  vcl::TBitmap work, destination;  // the routines that write a destination size it
  TBitmap32 ownAlpha;
  TBitmap32* alpha = nullptr;
  // A layer's alpha is lost in the 24-bit copy, so it is kept even when the caller gave no bitmap
  // for it. For the background the pointer stays null and SavedAlpha isn't touched.
  if (kind == TTargetKind::Layer) alpha = copies.SavedAlpha ? copies.SavedAlpha : &ownAlpha;
  // The progress: the copies, the effect, the write-back.
  std::optional<rtl::TProgressPart> step(std::in_place, 0.0, 0.15);
  CopyIn(target, work, alpha);
  // The backup is taken before the effect runs. The effect itself sees only the two working
  // bitmaps, so if it throws, the target still has its old pixels while the copies are already
  // filled.
  if (copies.PreviewBackup) copies.PreviewBackup->Assign(target);
  // emplace destroys the previous progress part before it creates the next one, so two parts never
  // overlap.
  step.emplace(0.15, 0.85);
  const TResult result = effect(work, destination);
  // Leaving here skips the write-back altogether, so even the background's alpha isn't forced to
  // opaque.
  if (result == TResult::Unchanged) return;
  step.emplace(0.85, 1.0);
  const vcl::TBitmap& out = result == TResult::Destination ? destination : work;
  CopyFrom24(out, target, kind == TTargetKind::Layer && restoreAlpha ? alpha : nullptr);
}

}  // namespace

// ---- Sharpen and blur ------------------------------------------------------------------

void SharpenBitmap(const vcl::TBitmap& source, vcl::TBitmap& destination, float alpha) {
  if (source.Width() < 3 || source.Height() < 3) throw ESharpenError("Bitmap must be at least 3x3");
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused
  // too.
  if (!(alpha > 1 && alpha < 6)) throw ESharpenError("Alpha must be >1 and <6");
  // Working in place would overwrite the row above before the next row reads it, so the source is
  // copied first. The copy has another address, so the call repeats just once.
  if (&source == &destination) {
    const vcl::TBitmap copy = source;
    return SharpenBitmap(copy, destination, alpha);
  }
  // Weights in 16.16 fixed point.
  const int k = rtl::Round(static_cast<long double>(alpha) * 65536.0L);
  // The neighbour weight is rounded to float before it is scaled. For alpha 2, k is 131072 and j
  // is 13107: a flat area of 100 gives 200 - 100 = 100 and stays as it is, while a 200 among
  // neighbours of 100 gives 400 - 120 = 280, limited to 255.
  const float s = rtl::F32((static_cast<long double>(alpha) - 1.0L) / 5.0L);
  const int j = rtl::Round(static_cast<long double>(s) * 65536.0L);
  const int w = source.Width(), h = source.Height();
  destination.SetSize(w, h);
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  std::memcpy(destination.ScanLine(0), source.ScanLine(0), rowBytes);
  std::memcpy(destination.ScanLine(h - 1), source.ScanLine(h - 1), rowBytes);
  // Byte offset of the last pixel in a row. The inner loop steps through bytes, so i - 3 and i + 3
  // are the same channel of the pixels to the left and right.
  const int last = (w - 1) * 3;
  // Two rows fewer, shifted by one, so the rows above and below always exist.
  ForRows(w, h - 2, [&](int row) {
    const int y = row + 1;
    const uint8_t* up = source.ScanLine(y - 1);
    const uint8_t* mid = source.ScanLine(y);
    const uint8_t* down = source.ScanLine(y + 1);
    uint8_t* d = destination.ScanLine(y);
    std::memcpy(d, mid, 3);
    for (int i = 3; i < last; ++i) {
      const int c = mid[i];
      const int sum = up[i] + mid[i - 3] + c + mid[i + 3] + down[i];
      // Each product is rounded on its own before the subtraction. With alpha below 6 the products
      // stay near 100 million at most, well within an int, and neither is negative.
      const int v = static_cast<int>((static_cast<uint32_t>(c * k + 32767) >> 16)) -
                    static_cast<int>((static_cast<uint32_t>(sum * j + 32767) >> 16));
      d[i] = static_cast<uint8_t>(ClampChannel(v));
    }
    std::memcpy(d + last, mid + last, 3);
  });
}

void BlurRepeated(vcl::TBitmap& bitmap, int count) { fx::FxBlurPasses(bitmap, count); }

int BlurScaledCount(int width, int amount) {
  // For width 1600 and amount 3 the factor is 2 and the count 6. For width 100 the count rounds to
  // 0, which still means one blur step.
  const double f = static_cast<long double>(width) / 800.0L;
  return rtl::Round(static_cast<long double>(amount) * f);
}

void BlurScaled(TBitmap32& bitmap, int amount) {
  vcl::TBitmap work;
  CopyTo24(bitmap, work);
  BlurRepeated(work, BlurScaledCount(bitmap.Width(), amount));
  CopyFrom24(work, bitmap);
}

// ---- Tone routines ------------------------------------------------------------------

void ColorizeBitmap(vcl::TBitmap& bitmap, rtl::TColor colour) {
  // The result depends only on red + green + blue (0..765).
  const long double cr = RedByte(colour), cg = GreenByte(colour), cb = BlueByte(colour);
  // One entry for each possible sum up to 3 * 255. With the sepia colour (200, 191, 119), a pixel
  // of 51, 51, 51 has sum 153 and lightness 0.2, and becomes 40, 38, 24; white becomes the colour
  // itself.
  std::array<uint8_t, 766> red{}, green{}, blue{};
  for (int sum = 0; sum <= 765; ++sum) {
    const double l = static_cast<long double>(sum) / 765.0L;
    red[sum] = static_cast<uint8_t>(ClampChannel(rtl::Round(cr * l)));
    green[sum] = static_cast<uint8_t>(ClampChannel(rtl::Round(cg * l)));
    blue[sum] = static_cast<uint8_t>(ClampChannel(rtl::Round(cb * l)));
  }
  const int w = bitmap.Width();
  ForRows(w, bitmap.Height(), [&](int y) {
    uint8_t* p = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x, p += 3) {
      const int sum = p[0] + p[1] + p[2];
      p[0] = blue[sum];
      p[1] = green[sum];
      p[2] = red[sum];
    }
  });
}

void AdjustBrightness(TBitmap32& bitmap, int amount) {
  // Zero returns before the map is applied, so no change is reported either.
  if (amount == 0) return;
  const TChannelMap m = ProportionalMap(amount);
  MapChannels(bitmap, m, m, m);
}

void AdjustContrast(TBitmap32& bitmap, int amount) {
  if (amount == 0) return;
  const TChannelMap m = MakeMap([amount](int c) {
    // The distance is never negative, so the sign of f is that of the amount. With amount 100, 200
    // becomes 228 and 50 becomes 20; with -100 they become 172 and 80. Down to -255 a value can
    // reach 127 but not cross it.
    const int f = (std::abs(127 - c) * amount) / 255;
    return c > 127 ? ClampChannel(c + f) : ClampChannel(c - f);
  });
  MapChannels(bitmap, m, m, m);
}

void BalanceColorsScaled(TBitmap32& bitmap, int red, int green, int blue) {
  if (red == 0 && green == 0 && blue == 0) return;
  MapChannels(bitmap, ProportionalMap(2 * red), ProportionalMap(2 * green), ProportionalMap(2 * blue));
}

void BalanceColorsAdditive(TBitmap32& bitmap, int red, int green, int blue) {
  if (red == 0 && green == 0 && blue == 0) return;
  MapChannels(bitmap, AdditiveMap(red), AdditiveMap(green), AdditiveMap(blue));
}

// ---- The engine's operations -----------------------------------------------------------

int MosaicBlockSize(int width) { return rtl::Round(static_cast<long double>(width) / 100.0L); }
// A width of 1000 gives 143, 83 and 42 for the divisors 7, 12 and 24.
int RippleAmplitude(int width, int divisor) { return rtl::Round(static_cast<long double>(width) / divisor); }
// Just the low byte is kept, so the depth starts again from 0 at 256: a width of 5200 rounds to
// 260 and gives 4.
uint8_t ButtonDepth(int width) { return static_cast<uint8_t>(rtl::Round(static_cast<long double>(width) / 20.0L)); }
int ButtonWeight(int width) { return rtl::Round(static_cast<long double>(width) / 30.0L); }

void SharpenTarget(TBitmap32& target, TTargetKind kind, const TEffectSettings& s, const TEffectCopies& copies) {
  RunTemplate(target, kind, copies, true, [&](vcl::TBitmap& work, vcl::TBitmap& destination) {
    // A strength outside the allowed range, or a picture under 3 x 3, throws from here through the
    // template, before the write-back.
    SharpenBitmap(work, destination, s.SharpenStrength);
    return TResult::Destination;
  });
}

void BlurTarget(TBitmap32& target, TTargetKind kind, const TEffectSettings& s, const TEffectCopies& copies) {
  RunTemplate(target, kind, copies, true, [&](vcl::TBitmap& work, vcl::TBitmap&) {
    if (s.BlurDefocus)
      fx::FxQuadAverage(work, s.BlurValue);
    else
      BlurRepeated(work, s.BlurValue);
    return TResult::Working;
  });
}

void GrayscaleTarget(TBitmap32& target, TTargetKind kind, const TEffectCopies& copies) {
  RunTemplate(target, kind, copies, true, [](vcl::TBitmap& work, vcl::TBitmap&) {
    fx::FxGrayscale(work);
    return TResult::Working;
  });
}

void ApplyEffect(TBitmap32& target, TTargetKind kind, const QString& key, const TEffectSettings& s,
                 const TEffectCopies& copies) {
  const bool restoreAlpha = key != "fractal" && key != "oval";
  RunTemplate(target, kind, copies, restoreAlpha, [&](vcl::TBitmap& work, vcl::TBitmap& destination) {
    const int w = work.Width();
    if (key == "spray") {
      fx::FxScatter(work, s.SprayAmount);
    } else if (key == "textur") {
      fx::FxTurbulence(work, destination, s.RainPeriod, s.RainScale);
      // Effects that write to the second bitmap have to return here; falling through to the common
      // return would write back the unprocessed working copy.
      return TResult::Destination;
    } else if (key == "invert") {
      fx::FxNegative(work);
    } else if (key == "mosa") {
      fx::FxBlockMosaic(work, MosaicBlockSize(w));
    } else if (key == "emboss") {
      fx::FxRelief(work);
    } else if (key == "button") {
      fx::FxBevelFrame(work, ButtonDepth(w), ButtonWeight(w));
    } else if (key == "fractal") {
      fx::FxFractalOverlay(work, s.FractalDetail);
    } else if (key == "oval") {
      fx::FxOvalFrame(work, rtl::clFuchsia);
    } else if (key == "ripple_7") {
      fx::FxSawtoothShift(work, RippleAmplitude(w, 7));
    } else if (key == "ripple_12") {
      fx::FxSawtoothShift(work, RippleAmplitude(w, 12));
    } else if (key == "ripple_24") {
      fx::FxSawtoothShift(work, RippleAmplitude(w, 24));
    } else if (key == "wave") {
      fx::FxWaveShift(work, s.WaveAmount, s.WaveInterference, s.WaveStyle);
    } else if (key == "post") {
      fx::FxQuantizeLevels(work, destination, s.PosterizeStep);
      return TResult::Destination;
    } else {
      return TResult::Unchanged;
    }
    return TResult::Working;
  });
}

void ApplyColorEffect(TBitmap32& target, TTargetKind kind, const QString& key, const TEffectSettings& s,
                      const TEffectCopies& copies) {
  RunTemplate(target, kind, copies, true, [&](vcl::TBitmap& work, vcl::TBitmap&) {
    if (key == "color")
      fx::FxColorNoise(work, 50);
    else if (key == "mona")
      fx::FxMonoNoise(work, 60);
    else if (key == "mod")
      ColorizeBitmap(work, s.Colour);
    else
      return TResult::Unchanged;
    return TResult::Working;
  });
}

// ---- Sepia and the vignette ---------------------------------------------------------------

void SepiaTarget(TBitmap32& target, TTargetKind kind, const TEffectCopies& copies) {
  // The "mod" key reads nothing but the colour, so the other settings can keep their defaults.
  TEffectSettings s;
  s.Colour = SepiaColour;
  ApplyColorEffect(target, kind, "mod", s, copies);
  // Runs on the target itself after the write-back, and the tone map keeps the restored alpha.
  // White is tinted to (200, 191, 119) and then brightened to (255, 255, 189). The backup was
  // filled by the tint step, so it holds the pixels from before both steps.
  AdjustBrightness(target, 150);
}

void ApplyVignette(TBitmap32& target, TTargetKind kind, const TBitmap32& mask) {
  const int w = target.Width(), h = target.Height();
  // The mask stretched over the target's whole rectangle, by the mask's own
  // stretch filter and draw mode.
  TBitmap32 stretched(w, h);
  stretched.Draw(stretched.BoundsRect(), mask.BoundsRect(), mask);
  // Its intensity as the target's alpha, then the target over opaque white.
  ForRows(w, h, [&](int y) {
    TColor32* p = target.ScanLine(y);
    const TColor32* m = stretched.ScanLine(y);
    // SetAlpha replaces the pixel's own alpha, so a layer's earlier transparency plays no part and
    // its stored colours show wherever the mask is light. Mask intensity 255 keeps the colour, 0
    // gives plain white.
    for (int x = 0; x < w; ++x) p[x] = g32::BlendPixel(g32::SetAlpha(p[x], g32::Intensity(m[x])), g32::clWhite32);
  });
  target.DrawMode = kind == TTargetKind::Layer ? g32::TDrawMode::dmBlend : g32::TDrawMode::dmOpaque;
  target.Changed();
}

}  // namespace engine
