// The main of the benchmarks that press Build through the window: Qt's
// offscreen platform unless another is asked for, and the program's
// application object around the benchmarks.
#include <benchmark/benchmark.h>

#include <QtGlobal>

#include "platform/tapplication.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  int qt_argc = 1;
  mcarea::TApplication application(qt_argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
