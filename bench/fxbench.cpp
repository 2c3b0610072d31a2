// fxbench ROUTINE IN OUT [ARG...]: opens a picture, runs one effect routine
// on its 24-bit copy with the numeric arguments in the routine's own order,
// and saves the result; prints the routine's own time.
//   fxbench copy IN OUT            only reads and writes
//   fxbench makephoto OUT W H      writes the generated test photo
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/BmpIO.h"
#include "bench/PhotoScene.h"
#include "effects/RasterFx.h"

namespace {

// Turns a command line into one call of an effect routine and times that call. The table in
// Routines() maps each name to its parameter text, its argument count and a Runner that picks
// numbers out of Args by index. main checks the count before it runs anything, which is what keeps
// those indexes within the list. Whatever kind of routine is called, its result ends up in the
// same picture, which main then saves. Exit codes are 0 for success, 1 for a failed read, run or
// write, and 2 for a wrong command line.
struct Args {
  std::vector<std::string> text;
  // Base 0 lets the prefix choose the number system: "0x1F" gives 31, "010" gives 8. Text that is
  // not a number gives 0 rather than an error.
  int Int(size_t i) const { return static_cast<int>(std::strtol(text[i].c_str(), nullptr, 0)); }
  long double Real(size_t i) const { return std::strtold(text[i].c_str(), nullptr); }
  rtl::TColor Colour(size_t i) const {
    int32_t c = 0;
    // strtol is the fallback for text that rtl::TryStrToInt does not accept; if it finds no number
    // either, the colour is 0.
    if (!rtl::TryStrToInt(text[i], c)) c = static_cast<int32_t>(std::strtol(text[i].c_str(), nullptr, 0));
    return c;
  }
};

// Runs a routine on the picture; the result replaces the picture.
using Runner = std::function<void(vcl::TBitmap& picture, const Args& args)>;

// count must match the highest index that run asks Args for, plus one. main compares it with the
// number of arguments given and does no other check.
struct Routine {
  const char* name;
  const char* params;  // for the usage text
  size_t count;
  Runner run;
};

// For the routines with a source and a destination.
template <class F>
Runner ToDestination(F f) {
  // Adapts a two-bitmap routine to the one-bitmap Runner. The routine reads picture while it fills
  // a separate bitmap of the same size, so it never reads pixels it has already written. The
  // allocation and the move fall inside the time that main measures.
  return [f](vcl::TBitmap& picture, const Args& a) {
    vcl::TBitmap out(picture.Width(), picture.Height());
    f(picture, out, a);
    picture = std::move(out);
  };
}

const std::vector<Routine>& Routines() {
  using vcl::TBitmap;
  // Built on the first call and never changed afterwards, so the pointer that main takes to an
  // entry stays valid. FxBevelFrame's first argument is cut to a byte: 300 arrives as 44.
  static const std::vector<Routine> list = {
      {"FxColorNoise", "Amount", 1, [](TBitmap& b, const Args& a) { fx::FxColorNoise(b, a.Int(0)); }},
      {"FxMonoNoise", "Amount", 1, [](TBitmap& b, const Args& a) { fx::FxMonoNoise(b, a.Int(0)); }},
      {"FxGrayscale", "", 0, [](TBitmap& b, const Args&) { fx::FxGrayscale(b); }},
      {"FxQuadAverage", "Distance", 1, [](TBitmap& b, const Args& a) { fx::FxQuadAverage(b, a.Int(0)); }},
      {"FxBlurPasses", "Count", 1, [](TBitmap& b, const Args& a) { fx::FxBlurPasses(b, a.Int(0)); }},
      {"FxTurbulence", "Period Scale", 2,
       ToDestination([](const TBitmap& s, TBitmap& d, const Args& a) { fx::FxTurbulence(s, d, a.Int(0), a.Real(1)); })},
      {"FxScatter", "Amount", 1, [](TBitmap& b, const Args& a) { fx::FxScatter(b, a.Int(0)); }},
      {"FxBlockMosaic", "Size", 1, [](TBitmap& b, const Args& a) { fx::FxBlockMosaic(b, a.Int(0)); }},
      {"FxLensWarp", "Amount", 1,
       ToDestination([](const TBitmap& s, TBitmap& d, const Args& a) { fx::FxLensWarp(s, d, a.Real(0)); })},
      {"FxSwirl", "Amount", 1,
       ToDestination([](const TBitmap& s, TBitmap& d, const Args& a) { fx::FxSwirl(s, d, a.Int(0)); })},
      {"FxWaveShift", "Amount Interference Style", 3,
       [](TBitmap& b, const Args& a) { fx::FxWaveShift(b, a.Int(0), a.Int(1), a.Int(2)); }},
      {"RenderMandelbrot", "Factor", 1, [](TBitmap& b, const Args& a) { fx::RenderMandelbrot(b, a.Int(0)); }},
      {"FxFractalOverlay", "Factor", 1, [](TBitmap& b, const Args& a) { fx::FxFractalOverlay(b, a.Int(0)); }},
      // The picture is its own map (its blue bytes).
      {"FxDisplaceByMap", "Amplitude Divisor", 2,
       ToDestination([](const TBitmap& s, TBitmap& d, const Args& a) {
         // The destination starts as a copy of the picture, so any pixel the routine leaves
         // unwritten shows the original instead of a blank. This copy is part of the printed time.
         d = s;
         fx::FxDisplaceByMap(s, s, d, a.Real(0), a.Real(1));
       })},
      {"FxRelief", "", 0, [](TBitmap& b, const Args&) { fx::FxRelief(b); }},
      {"FxNegative", "", 0, [](TBitmap& b, const Args&) { fx::FxNegative(b); }},
      {"FxSawtoothShift", "Amplitude", 1, [](TBitmap& b, const Args& a) { fx::FxSawtoothShift(b, a.Int(0)); }},
      {"FxTriangleShift", "Amplitude", 1, [](TBitmap& b, const Args& a) { fx::FxTriangleShift(b, a.Int(0)); }},
      {"FxQuantizeLevels", "Step", 1,
       ToDestination([](const TBitmap& s, TBitmap& d, const Args& a) { fx::FxQuantizeLevels(s, d, a.Int(0)); })},
      {"FxBevelFrame", "Depth Weight", 2,
       [](TBitmap& b, const Args& a) { fx::FxBevelFrame(b, static_cast<uint8_t>(a.Int(0)), a.Int(1)); }},
      {"FxOvalFrame", "Colour", 1, [](TBitmap& b, const Args& a) { fx::FxOvalFrame(b, a.Colour(0)); }},
  };
  return list;
}

// Returns the exit code, so that main can print the help and leave in one statement.
int Usage() {
  std::fprintf(stderr,
               "usage: fxbench ROUTINE IN OUT [ARG...]\n"
               "       fxbench copy IN OUT\n"
               "       fxbench makephoto OUT WIDTH HEIGHT\n"
               "routines and their arguments:\n");
  for (const Routine& r : Routines()) std::fprintf(stderr, "  %s %s\n", r.name, r.params);
  return 2;
}

bool Save(const std::string& path, const vcl::TBitmap& picture) {
  std::string error;
  if (lvxbench::WritePicture(path, picture, error)) return true;
  std::fprintf(stderr, "fxbench: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "makephoto") {
    // Five counts the program name, the command, OUT, W and H.
    if (argc != 5) return Usage();
    return Save(argv[2], lvxbench::MakePhoto(std::atoi(argv[3]), std::atoi(argv[4]))) ? 0 : 1;
  }
  if (argc < 4) return Usage();
  // Stays null for "copy", which is how the later steps know that there is nothing to run.
  const Routine* routine = nullptr;
  for (const Routine& r : Routines())
    if (command == r.name) routine = &r;
  if (!routine && command != "copy") {
    std::fprintf(stderr, "fxbench: unknown routine %s\n", command.c_str());
    return Usage();
  }
  // The routine's own arguments begin after the program name, ROUTINE, IN and OUT, so argv[4]
  // becomes index 0.
  Args args;
  for (int i = 4; i < argc; ++i) args.text.push_back(argv[i]);
  // An exact match is required, because Args reads its list without a bounds check.
  if (routine && args.text.size() != routine->count) {
    std::fprintf(stderr, "fxbench: %s takes %zu argument(s): %s\n", routine->name, routine->count, routine->params);
    return 2;
  }
  vcl::TBitmap picture;
  std::string error;
  // Covers reading as well as running, so an exception from either becomes a message and exit code
  // 1, and OUT is not written.
  try {
    if (!lvxbench::ReadPicture(argv[2], picture, error)) {
      std::fprintf(stderr, "fxbench: %s\n", error.c_str());
      return 1;
    }
    if (routine) {
      // The clock runs around the routine alone; a steady clock cannot jump if the system time is
      // changed meanwhile.
      const auto start = std::chrono::steady_clock::now();
      routine->run(picture, args);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::printf("%s %dx%d %.1f ms\n", routine->name, picture.Width(), picture.Height(), ms);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fxbench: %s\n", e.what());
    return 1;
  }
  return Save(argv[3], picture) ? 0 : 1;
}
