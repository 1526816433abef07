// Entry of the Google Benchmark suites: opens the generated database.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchDb.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench::open()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
