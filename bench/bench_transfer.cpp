// A 100-line stock transfer saved on the generated large database: every
// line checked, the lines written and each item and batch recomputed once,
// in one transaction. A new transfer and the edit of it (100 lines replaced
// by 100 others, 200 items and batches recomputed) are timed.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_transfer.
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DatabaseUpdate.h"
#include "core/DataHelpers.h"
#include "masters/Transfers.h"

using namespace transfers;

namespace {

std::vector<Line> lines(int firstItem) {
  std::vector<Line> out;
  for (int i = firstItem; i < firstItem + 100; ++i)
    out.push_back({QString::number(100000 + i), QString("Item %1").arg(i), QString("B%1-1").arg(i), 1, 0});
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p = bench::params();
  if (p.engine == db::Engine::SQLite) {
    const QString copy = dir.filePath("bench.sqlite");
    if (!QFile::copy(p.sqliteFile, copy)) {
      std::fprintf(stderr, "no benchmark database at %s: run korvani_gen first\n", qPrintable(p.sqliteFile));
      return 1;
    }
    p.sqliteFile = copy;
  }
  if (!db::Database::open(p)) return 1;
  AddWorkRowKeys();
  const gridwork::Owner owner{1, "BENCH"};
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 10;
  std::vector<double> created, edited;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer t;
    t.start();
    const qint64 no = SaveTransfer(Direction::In, {"Bench", "", QDate(2026, 12, 16)}, lines(1 + run * 200), {}, owner);
    created.push_back(t.nsecsElapsed() / 1e6);
    t.restart();
    SaveTransfer(Direction::In, {"Bench", "", QDate(2026, 12, 16)}, lines(101 + run * 200), no, owner);
    edited.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("%lld items, %lld invoice lines: 100-line transfer save %.1f ms (median of %d); "
              "its edit replacing the 100 lines by 100 others %.1f ms\n",
              RecCount("Stock"), RecCount("Invoice"), median(created), runs, median(edited));
  return 0;
}
