// The main function of the benchmarks that need the editor's windows: a Qt
// application on the offscreen platform (unless another is asked for)
// around the Google Benchmark run; cleanup runs before the application goes.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

inline int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& cleanup) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cleanup();
  return 0;
}
