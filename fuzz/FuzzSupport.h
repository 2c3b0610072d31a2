// Shared by the fuzz targets: runs a reader and lets only its own error
// type through, so anything else (another exception, a crash, a leak, a
// sanitizer report) stops the fuzzer.
#pragma once

#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>

#include "platform/imagepack/Codecs.h"

namespace lvxfuzz {

template <class F>
bool Try(F&& f) {
  try {
    f();
    return true;
  } catch (const imagepack::EPictureError&) {
    return false;
  }
}

// Text drawing needs a GUI application; the offscreen platform needs no display.
inline void StartGuiApplication() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

}  // namespace lvxfuzz
