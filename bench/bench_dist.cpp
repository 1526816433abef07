// The distribution reports on the generated large database: "&Show List"
// over every item (the set-based recompute of all 5,000 items, then the
// list statement into the grid), and the opening of the window (its twelve
// load steps) with 20,000 customers. Everything runs inside one transaction
// that is rolled back, so the benchmark database stays as generated on both
// engines. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_dist [runs].
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "platform/db/transaction.h"
#include "platform/ui/FlexGrid.h"
#include "reports/distribution/frmDist.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  db::Transaction tx;  // rolled back at the end

  // Customers up to 20,000.
  {
    QSqlQuery ins = db::prepare({"INSERT INTO Customer (CID, Name, Address, RID, AID, Typ, Balance) "
                                 "VALUES (?, ?, 'Bench', 0, 0, 1, 0)"});
    for (qint64 c = RecCount("Customer") + 1; c <= 20000; ++c)
      db::execPrepared(ins, {1000000 + c, QString("Bench Customer %1").arg(c)});
  }

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 7;
  std::vector<double> opening, list;
  int rows = 0;
  for (int run = 0; run < runs; ++run) {
    frmDist* w = nullptr;
    opening.push_back(bench::timedMs([&] {
      w = new frmDist;
      w->show();
    }));
    w->findChild<QCheckBox*>("Check2")->setChecked(false);  // every company
    w->findChild<QDateEdit*>("DT1")->setDate(QDate(2025, 1, 1));
    w->findChild<QDateEdit*>("DT2")->setDate(QDate(2025, 6, 30));
    list.push_back(bench::timedMs([&] { w->findChild<QPushButton*>("Command1")->click(); }));
    rows = w->findChild<FlexGrid*>("MSF")->rows() - 1;
    delete w;
  }
  std::printf("%s, %lld items, %lld customers, %lld sale lines, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"), RecCount("Customer"),
              RecCount("Invoice"), runs);
  std::printf("  opening frmDist (load steps 1 to 12)       %8.2f ms\n", bench::median(opening));
  std::printf("  \"&Show List\" over %d items                 %8.2f ms\n", rows, bench::median(list));
  tx.rollback();
  return 0;
}
