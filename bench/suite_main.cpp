// Entry of the Google Benchmark suites: opens the generated database.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "BenchDb.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench::open()) {
    std::fprintf(stderr, "no benchmark database: run korvani_gen first\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
