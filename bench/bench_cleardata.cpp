// Clear data on the large database, nothing ticked: every document, ledger
// and work row deleted, quantities kept as opening stock, the numbers
// restarted, in one transaction. Once: it empties the database.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_cleardata.
// The SQLite file is copied first; on PostgreSQL point it at a copy of the
// benchmark database (CREATE DATABASE x TEMPLATE y): the clear empties it.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "maintenance/ClearData.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  const qint64 lines = RecCount("Invoice"), ledger = RecCount("CustAcc") + RecCount("SuppAcc");
  const double ms = bench::timedMs([] { ClearData({}); });
  std::printf("%s, %lld sale lines, %lld ledger rows:\n", p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL",
              lines, ledger);
  std::printf("  clear data, nothing ticked   %9.1f ms (invoices left: %lld)\n", ms, RecCount("InvM"));
  return 0;
}
