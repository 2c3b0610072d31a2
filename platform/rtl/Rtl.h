// Run-time helpers shared by the whole program: rounding, the program-wide
// pseudo-random generator, colour text forms and the program folder.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <QString>

namespace rtl {

using Extended = long double;

// Round half to even, computed in extended precision. Values outside the
// 32-bit range saturate and NaN gives 0, so no caller ever converts an
// undefined value.
inline int Round(long double x) {
  if (std::isnan(x)) return 0;
  long double r = std::nearbyintl(x);  // default rounding mode: to nearest, ties to even
  if (r >= 2147483647.0L) return std::numeric_limits<int>::max();
  if (r <= -2147483648.0L) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

inline int64_t Round64(long double x) {
  if (std::isnan(x)) return 0;
  long double r = std::nearbyintl(x);
  if (r >= 9.2233720368547758e18L) return std::numeric_limits<int64_t>::max();
  if (r <= -9.2233720368547758e18L) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

// Truncation toward zero, with the same saturation as Round.
inline int Trunc(long double x) {
  if (std::isnan(x)) return 0;
  long double r = std::truncl(x);
  if (r >= 2147483647.0L) return std::numeric_limits<int>::max();
  if (r <= -2147483648.0L) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

// A 32-bit float store: the value is rounded to single precision.
inline float F32(long double x) { return static_cast<float>(x); }

// ---- The program-wide pseudo-random generator ----------------------------
// Before each draw: seed = seed * 134775813 + 1 (mod 2^32); a draw in [0, n)
// is the upper 32 bits of seed * n (n taken as unsigned). It starts from 0
// and the program never seeds it.
uint32_t RandSeed();
int Random(int n);
// The generator's arithmetic, for code that replays a known run of draws
// (for example one row of a picture per thread): the seed after one step,
// and the draw with bound n that a seed gives.
constexpr uint32_t NextRandSeed(uint32_t seed) { return seed * 134775813u + 1u; }
constexpr int RandomFromSeed(uint32_t seed, int n) {
  return static_cast<int>(static_cast<uint32_t>(
      (static_cast<uint64_t>(seed) * static_cast<uint64_t>(static_cast<uint32_t>(n))) >> 32));
}
// The seed that `draws` draws leave behind when started from `seed`
// (jump-ahead in logarithmic time).
uint32_t RandSeedAfter(uint32_t seed, uint64_t draws);
// Moves the generator on exactly as `draws` calls of Random would.
void SkipRandom(uint64_t draws);
long double RandomReal();          // [0, 1): seed * 2^-32
void SetRandSeedForTests(uint32_t seed);

// ---- Colours --------------------------------------------------------------
// TColor as the original stores it: 0x00BBGGRR for an RGB colour; system
// colours have the top byte 0x80 and their index in the low byte.
using TColor = int32_t;
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                 clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                 clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                 clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clWhite = 0xFFFFFF, clNone = 0x1FFFFFFF;
constexpr TColor clSystemBase = static_cast<TColor>(0x80000000u);
constexpr TColor clScrollBar = clSystemBase | 0, clBackground = clSystemBase | 1,
                 clActiveCaption = clSystemBase | 2, clInactiveCaption = clSystemBase | 3,
                 clMenu = clSystemBase | 4, clWindow = clSystemBase | 5,
                 clWindowFrame = clSystemBase | 6, clMenuText = clSystemBase | 7,
                 clWindowText = clSystemBase | 8, clCaptionText = clSystemBase | 9,
                 clActiveBorder = clSystemBase | 10, clInactiveBorder = clSystemBase | 11,
                 clAppWorkSpace = clSystemBase | 12, clHighlight = clSystemBase | 13,
                 clHighlightText = clSystemBase | 14, clBtnFace = clSystemBase | 15,
                 clBtnShadow = clSystemBase | 16, clGrayText = clSystemBase | 17,
                 clBtnText = clSystemBase | 18, clInactiveCaptionText = clSystemBase | 19,
                 clBtnHighlight = clSystemBase | 20, cl3DDkShadow = clSystemBase | 21,
                 cl3DLight = clSystemBase | 22, clInfoText = clSystemBase | 23,
                 clInfoBk = clSystemBase | 24;

// The colour as plain RGB (system colours resolved to their fixed values).
TColor ColorToRGB(TColor c);
// 0xAARRGGBB with full opacity from a TColor.
uint32_t Color32(TColor c);
// 0x00BBGGRR from 0xAARRGGBB (alpha dropped).
TColor WinColor(uint32_t c32);

// "clRed", a system colour name, "clNone", or "$" + eight upper-case hex digits.
std::string ColorToString(TColor c);
// Names above, decimal integers or "$"-hex integers; throws
// std::invalid_argument for anything else.
TColor StringToColor(const std::string& s);
bool TryStringToColor(const std::string& s, TColor& out);

// ---- Program folder and data paths ----------------------------------------
// The folder of the running program, ending in a separator.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);  // start-up and tests
// Resolves a data path as the program writes it ("\\Decor",
// "Masks\\M12.png", "/Frames/x.png"): backslashes become slashes, doubled
// separators collapse, and the result lies inside the program folder.
QString DataPath(const QString& relative);

// Integer parsing as the class library's StrToInt does it: optional sign,
// decimal digits, or "$" / "0x" followed by hex digits. False on anything else.
bool TryStrToInt(const std::string& s, int32_t& out);

}  // namespace rtl
