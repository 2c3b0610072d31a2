// What the benchmarks of the editor share: the program with all its windows
// in a throw-away program folder, and a main that runs the registered
// benchmarks inside a QApplication on the offscreen platform.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <functional>

#include "app/Forms.h"
#include "app/MainUnit.h"
#include "platform/rtl/Rtl.h"

namespace lvxbench {

struct TBenchProgram {
  QTemporaryDir folder;
  TBenchProgram() {
    rtl::SetProgramFolder(folder.path());
    CreateApplicationForms();
  }
  ~TBenchProgram() { DestroyApplicationForms(); }
  TBenchProgram(const TBenchProgram&) = delete;
  TBenchProgram& operator=(const TBenchProgram&) = delete;
};

// `done` runs after the benchmarks, while the application still exists.
inline int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& done) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (done) done();
  return 0;
}

}  // namespace lvxbench
