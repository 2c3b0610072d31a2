// The presets of the effects panel without a window: the colour tints,
// the lighting, the traditional effects, the distortions and the artistic
// effects, each a fixed call of the engine and the raster effects, and the
// area restriction that keeps a preset's result in part of the picture.
//
// The main window's preset members (TMainForm::ApplyColorPreset and the
// others) read the panel's controls, load the data pictures and record the
// history, then call these; the data generator makes the panel's previews
// with them and the tests call them directly.
//
// "Target" is the bitmap the effect routines change (the selected picture
// layer's, else the background image); "background" and "picture" are the
// background image. A data picture (light map, displacement map, overlay,
// vignette, area mask) is stretched over the picture it works on, so any
// size will do.
#pragma once

#include <QString>

#include "effects/Engine.h"
#include "platform/g32/Bitmap32.h"
#include "platform/rtl/Rtl.h"

namespace presets {

using g32::TBitmap32;

// The categories of the panel, in the order of its list.
enum TCategory { kColour = 0, kLight = 1, kTraditional = 2, kDistortion = 3, kArtistic = 4 };
constexpr int kCategoryCount = 5;
// How many presets each category has.
constexpr int kPresetCount[kCategoryCount] = {9, 15, 12, 9, 12};

// ---- Colour tints ----------------------------------------------------------------
// The tint of each colour preset, as a colour value (red in the lowest
// byte); -1 has all three channels at 255 and gives grey tones.
inline constexpr rtl::TColor kTintColours[9] = {0x00FF00, 0x00FFFF, 0x0000FF, 0xFFFF00, 0x0BA9F4,
                                                0xFF71FF, 0xA3E9B5, -1,       0xFF9148};
// The brightness of the colour presets, and the default of both brightness sliders.
constexpr int kPresetBrightness = 70;

// The target tinted with the colour by its lightness (the engine's "mod"),
// then brightened by the amount; a layer keeps its alpha.
void ColorPreset(TBitmap32& target, engine::TTargetKind kind, rtl::TColor colour, int brightness,
                 const engine::TEffectCopies& copies = {});

// ---- Lighting -----------------------------------------------------------------------
// The light map of a light preset: presets 0 to 12 use "\Svet\01.jpg" to
// "\Svet\13.jpg", 13 uses "\Svet\15.jpg" and 14 "\Svet\14.jpg"; any other
// index none (empty).
QString LightMapFile(int index);
// The brightness of the lit copy for the light slider's position: Round(position * 1.7).
int LightBrightness(int position);
// The map stretched over the picture (linear filter) decides where a copy
// of the picture brightened by the amount covers it: by the map's
// intensity, fully where it is white, not at all where it is black.
void LightPreset(TBitmap32& picture, const TBitmap32& lightMap, int brightness);

// ---- Traditional effects ---------------------------------------------------------------
// The dialog values a traditional preset sets before it runs (and leaves in
// the dialogs): 2 the first wave style, 6 blur distance 2 in one step, 7
// four blur steps, 8 sharpen strength 5. The others use the values as they are.
void SetTraditionalParameters(int n, engine::TEffectSettings& s);
// Presets 9 to 11 (brightness +70, -70, contrast 70) change the background
// image; 0 to 8 the target.
bool TraditionalOnBackground(int n);
// Preset n with the settings as given (after SetTraditionalParameters):
// 0 spray, 1 posterize, 2 waves, 3 colour noise 50, 4 mono noise 60,
// 5 negative, 6 and 7 blur, 8 sharpen, 9 brightness +70, 10 brightness -70,
// 11 contrast 70. Any other n changes nothing.
void TraditionalPreset(int n, TBitmap32& target, engine::TTargetKind kind, TBitmap32& background,
                       const engine::TEffectSettings& s, const engine::TEffectCopies& copies = {});

// ---- Distortions --------------------------------------------------------------------------
// On the background image: 0 to 3 a lens of 1.3, 1.1, 0.7 and 0.9 times
// the width, 4 to 6 a swirl of 99, 50 and 35, 7 a mosaic of blocks
// Round(W / 100), 8 a zigzag of 20 pixels. Any other n changes nothing.
// The picture comes back opaque.
void DistortionPreset(int n, TBitmap32& background);

// ---- Artistic effects ------------------------------------------------------------------------
// The data picture an artistic preset needs: 0 and 1 the displacement maps
// "\Plasma\04.bmp" and "\Plasma\05.bmp", 2 the vignette "Masks\M12.png",
// 3 to 11 their overlay; any other n none (empty).
QString ArtisticFile(int n);
// The overlay number k (1..9) of presets 3 to 11, 0 for the others.
int OverlayNumber(int n);
// The file of overlay k (1..9), empty for any other k.
QString OverlayFile(int k);
// Only the old photo (2) changes the target as well as the background image.
bool ArtisticOnTarget(int n);
// Presets 0 and 1: the map stretched over the picture (linear filter)
// displaces its pixels by the map's blue byte (amplitude 0.3 and angle
// divisor 1.2, raised by the routine to 5 and 10). Opaque result.
void DisplacePreset(TBitmap32& background, const TBitmap32& map);
// Presets 3 to 11: the overlay stretched over the picture (linear filter)
// covers it by its own intensity: light parts cover, black stays clear.
void OverlayPicture(TBitmap32& picture, const TBitmap32& overlay);
// Preset 2: the target tinted sepia ($77BFC8 by lightness), the background
// image brightened by 150 and darkened towards black where the vignette
// (stretched over it, nearest neighbour) is dark.
void OldPhoto(TBitmap32& target, engine::TTargetKind kind, TBitmap32& background, const TBitmap32& vignette,
              const engine::TEffectCopies& copies = {});
// Preset n with its data picture (ArtisticFile(n); may be null for the
// presets that need none). Any other n changes nothing.
void ArtisticPreset(int n, TBitmap32& target, engine::TTargetKind kind, TBitmap32& background,
                    const TBitmap32* data, const engine::TEffectCopies& copies = {});

// ---- Area restriction --------------------------------------------------------------------------
// The areas of the list "Zdůraznit".
enum TArea { kWholePicture = 0, kBorders, kMiddle, kOvalBorder, kOvalMiddle, kTopPart, kBottomPart };
constexpr int kAreaCount = 7;
// The mask picture of an area: 3 and 4 "\Svet\IrisRound.jpg", 5 and 6
// "\Svet\02.jpg"; the others none (empty).
QString AreaMaskFile(int area);
// The inset of the rectangle areas, taken from the width in both
// directions: Round(W * thickness / 100).
int AreaInset(int width, int thickness);
// The outlines of the rectangle areas are drawn for i = 0 .. this: Round(W / 400).
int AreaOutlineLast(int width);
// The area's mask at the picture's size: white where the untouched picture
// comes back, black where the preset's result stays. maskPicture is the
// area's mask file (needed for areas 3 to 6).
void MakeAreaMask(TBitmap32& mask, int width, int height, int area, int thickness, const TBitmap32* maskPicture);
// Keeps the preset's result in the area only: for the rectangle areas with
// outline, white one-pixel outlines of the inset rectangle grown by 0 ..
// AreaOutlineLast pixels are drawn onto the background first; then the
// untouched picture is laid over it by the mask's intensity. Area 0 and an
// untouched picture of another size change nothing.
void RestrictToArea(TBitmap32& background, const TBitmap32& untouched, int area, int thickness, bool outline,
                    const TBitmap32* maskPicture);

}  // namespace presets
