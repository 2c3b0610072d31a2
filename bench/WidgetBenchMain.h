// The main function of a benchmark that needs the editor's windows: a
// QApplication on the offscreen platform around the benchmark run.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

namespace lvxbench {

// Runs the registered benchmarks; `done` runs before the application ends
// (to free what the benchmarks kept).
inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& done) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  done();
  return 0;
}

}  // namespace lvxbench
