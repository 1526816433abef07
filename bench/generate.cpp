// Fills the benchmark database with a realistic volume.
//   korvani_gen [items] [invoices] [lines per invoice] [customers] [purchases]
// e.g. korvani_gen 5000 100000 10 gives 1,000,000 invoice lines.
#include <QCoreApplication>
#include <cstdio>

#include "BenchDb.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::Volume v;
  if (argc > 1) v.items = std::atoi(argv[1]);
  if (argc > 2) v.invoices = std::atoi(argv[2]);
  if (argc > 3) v.linesPerInvoice = std::atoi(argv[3]);
  if (argc > 4) v.customers = std::atoi(argv[4]);
  if (argc > 5) v.purchases = std::atoi(argv[5]);
  try {
    bench::generate(v);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generation failed: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "done: %d items, %d invoices, %d lines, %d purchases\n", v.items, v.invoices,
               v.invoices * v.linesPerInvoice, v.purchases);
  return 0;
}
