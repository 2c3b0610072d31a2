/*
 * Keeps one random seed and one program folder for the whole process, beside constant tables of
 * colour names and system colours. Random, RandomReal and SkipRandom advance the same seed, so one
 * draw more or less shifts all later ones. Colour text is looked up as a name first and then
 * parsed by TryStrToInt. DataPath builds on ProgramFolder, which settles the folder at first use
 * unless SetProgramFolder came before.
 */
#include "platform/rtl/Rtl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <atomic>
#include <cctype>
#include <cstdio>

namespace rtl {

namespace {
uint32_t g_seed = 0;
QString g_programFolder;
}  // namespace

uint32_t RandSeed() { return g_seed; }
void SetRandSeedForTests(uint32_t seed) { g_seed = seed; }

// The seed steps before the draw: from seed 0 the first step gives 1, so the first draw is 0; the
// second seed, 134775814, gives 3 for n = 100.
int Random(int n) {
  g_seed = NextRandSeed(g_seed);
  return RandomFromSeed(g_seed, n);
}

uint32_t RandSeedAfter(uint32_t seed, uint64_t draws) {
  // k steps of s -> a*s + c compose to s -> A*s + C; square the step while
  // walking the bits of k.
  uint32_t stepMul = 134775813u, stepAdd = 1u, mul = 1u, add = 0u;
  // With a the multiplier, 3 draws take both bits: mul becomes a^3 and add a^2 + a + 1, just as
  // three single steps would. All of it wraps mod 2^32, as the generator does.
  for (; draws != 0; draws >>= 1) {
    if (draws & 1u) {
      mul *= stepMul;
      add = add * stepMul + stepAdd;
    }
    // Needs the multiplier from before the squaring, so it comes first: s -> A*s + C applied twice
    // is A*A*s + (A + 1)*C.
    stepAdd = (stepMul + 1u) * stepAdd;
    stepMul *= stepMul;
  }
  return mul * seed + add;
}

void SkipRandom(uint64_t draws) { g_seed = RandSeedAfter(g_seed, draws); }

long double RandomReal() {
  g_seed = NextRandSeed(g_seed);
  return static_cast<long double>(g_seed) * (1.0L / 4294967296.0L);
}

// ---------------------------------------------------------------------------
namespace {
struct ColorName {
  TColor value;
  const char* name;
};
// The size must equal the number of entries: a spare one would hold a null name, which
// TryStringToColor would read through.
const std::array<ColorName, 42> kColorNames = {{
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"},
    {clOlive, "clOlive"}, {clNavy, "clNavy"}, {clPurple, "clPurple"},
    {clTeal, "clTeal"}, {clGray, "clGray"}, {clSilver, "clSilver"},
    {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"}, {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"}, {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"}, {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
}};

// Fixed RGB values of the system colours (0x00BBGGRR), indexed by number.
const std::array<TColor, 25> kSystemRGB = {{
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464,
    0x000000, 0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933,
    0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF,
    0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF,
}};
}  // namespace

// The top bit marks a system colour: clBtnFace has index 15 and gives 0xF0F0F0, and an index past
// the table gives black. clNone lacks that bit, so it comes out as white.
TColor ColorToRGB(TColor c) {
  if (static_cast<uint32_t>(c) & 0x80000000u) {
    uint32_t idx = static_cast<uint32_t>(c) & 0xFFu;
    return idx < kSystemRGB.size() ? kSystemRGB[idx] : 0;
  }
  return c & 0x00FFFFFF;
}

// Red and blue change places: clHighlight resolves to 0xFF9933 and becomes 0xFF3399FF.
uint32_t Color32(TColor c) {
  uint32_t rgb = static_cast<uint32_t>(ColorToRGB(c));
  uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

TColor WinColor(uint32_t c32) {
  uint32_t r = (c32 >> 16) & 0xFF, g = (c32 >> 8) & 0xFF, b = c32 & 0xFF;
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

std::string ColorToString(TColor c) {
  for (const auto& n : kColorNames)
    if (n.value == c) return n.name;
  char buf[16];
  // The unsigned form keeps the top byte, so TryStringToColor reads the same value back.
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<uint32_t>(c));
  return buf;
}

// out is written only on success. Leading blanks are skipped, but trailing ones fail, as does a
// sign or prefix without digits.
bool TryStrToInt(const std::string& s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    int d;
    char ch = s[i];
    if (ch >= '0' && ch <= '9') d = ch - '0';
    else if (base == 16 && ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    else if (base == 16 && ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    else return false;
    v = v * base + d;
    // Checked after each digit, so v stays below 2^32 and the next multiplication cannot overflow
    // 64 bits.
    if (v > 0xFFFFFFFFull) return false;
  }
  if (base == 10) {
    // The negative side reaches one further: -2147483648 passes, 2147483648 does not.
    if (neg ? v > 2147483648ull : v > 2147483647ull) return false;
    out = neg ? static_cast<int32_t>(-static_cast<int64_t>(v)) : static_cast<int32_t>(v);
  } else {
    // Hex literals cover the whole 32-bit pattern, as colour values need.
    uint32_t u = static_cast<uint32_t>(v);
    // "$FFFFFFFF" and "-$1" both give -1.
    out = static_cast<int32_t>(neg ? 0u - u : u);
  }
  return true;
}

bool TryStringToColor(const std::string& s, TColor& out) {
  for (const auto& n : kColorNames) {
    // Colour names compare without regard to case, as identifiers do.
    const char* a = n.name;
    size_t k = 0;
    while (a[k] && k < s.size() &&
           std::tolower(static_cast<unsigned char>(a[k])) == std::tolower(static_cast<unsigned char>(s[k])))
      ++k;
    // Both must end together, so neither "clBtn" nor "clRed2" matches a name.
    if (!a[k] && k == s.size()) {
      out = n.value;
      return true;
    }
  }
  int32_t v;
  if (!TryStrToInt(s, v)) return false;
  out = v;
  return true;
}

TColor StringToColor(const std::string& s) {
  TColor c;
  if (!TryStringToColor(s, c)) throw std::invalid_argument("„" + s + "“ není platná hodnota barvy.");
  return c;
}

// ---------------------------------------------------------------------------
QString ProgramFolder() {
  // The first answer is kept: asked before the application object exists, it stays the current
  // folder until SetProgramFolder changes it.
  if (g_programFolder.isEmpty()) {
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QDir::currentPath();
    g_programFolder = QDir::cleanPath(dir) + "/";
  }
  return g_programFolder;
}

void SetProgramFolder(const QString& folder) {
  QString f = QDir::cleanPath(folder);
  // cleanPath drops a trailing slash except on a root folder, hence the test.
  if (!f.endsWith('/')) f += '/';
  g_programFolder = f;
}

QString DataPath(const QString& relative) {
  QString r = relative;
  r.replace('\\', '/');
  QStringList parts = r.split('/', Qt::SkipEmptyParts);
  QStringList kept;
  for (const QString& p : parts) {
    if (p == ".") continue;
    if (p == "..") {
      // "Masks\\..\\..\\x.png" drops Masks, ignores the second "..", and ends as x.png in the
      // program folder.
      if (!kept.isEmpty()) kept.removeLast();
      continue;  // never above the program folder
    }
    kept << p;
  }
  return ProgramFolder() + kept.join('/');
}

}  // namespace rtl
