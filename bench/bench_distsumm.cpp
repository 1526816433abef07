// The summaries and the area-wise pivot of the distribution reports on the
// generated large database: "Item wise Summary" of 1,000 invoices (the
// report's statement read whole) and "&Generate  Data" of the pivot for a
// month of sales, all regions, the customers spread over 40 areas. Each run
// is inside one transaction that is rolled back, so the benchmark database
// stays as generated on both engines. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_distsumm [runs].
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/Layout.h"
#include "reports/distribution/AreaPivot.h"
#include "reports/distribution/DistSummary.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  db::Transaction tx;  // rolled back at the end
  for (const char* s : {"INSERT INTO Regn (RID, Name) VALUES (0, 'General') ON CONFLICT DO NOTHING",
                        "INSERT INTO Company (ID, Name) VALUES (0, 'General') ON CONFLICT DO NOTHING"})
    db::exec(db::Query::trusted(s));
  for (int a = 1; a <= 40; ++a)
    db::exec(db::Query("INSERT INTO Area (AID, RID, Name, ShortName) VALUES (?, 0, ?, ?)",
                       {1000 + a, QString("Bench Area %1").arg(a), QString("BA%1").arg(a, 2, 10, QChar('0'))}));
  db::exec(db::Query::trusted("UPDATE Customer SET AID = 1001 + (CID % 40)"));

  qint64 top = 0;
  {
    db::Statement r({"SELECT MAX(InvNo), MAX(Dat) FROM InvM"});
    if (r.next()) top = r.value(0).toLongLong();
  }
  QDate end;
  {
    db::Statement r({"SELECT Dat FROM InvM WHERE InvNo = ?", {top}});
    if (r.next()) end = r.value(0).toDate();
  }

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 7;
  std::vector<double> items, pivot;
  size_t rows = 0;
  summary::Criteria c;
  c.from = top - 999;
  c.to = top;
  c.scope = summary::Scope::All;
  areapivot::Criteria a;
  a.base.byDate = true;
  // the last whole month of sales
  a.base.to = end.addDays(-end.day());
  a.base.from = a.base.to.addDays(1 - a.base.to.day());
  for (int run = 0; run < runs; ++run) {
    items.push_back(bench::timedMs([&] {
      rows = report::Rowset::fromQuery(summary::Build(c, false).itemSumm).rows.size();
    }));
    pivot.push_back(bench::timedMs([&] { areapivot::Generate(a); }));
  }
  std::printf("%s, %lld items, %lld sale lines, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"), RecCount("Invoice"), runs);
  std::printf("  \"Item wise Summary\" of 1,000 invoices (%zu rows)   %8.2f ms\n", rows, bench::median(items));
  std::printf("  \"&Generate  Data\" %s to %s: %lld lines, %d lists  %8.2f ms\n",
              qPrintable(a.base.from.toString("dd-MMM-yyyy")), qPrintable(a.base.to.toString("dd-MMM-yyyy")),
              RecCount("AreaSale1"), areapivot::ListCount(), bench::median(pivot));
  tx.rollback();
  return 0;
}
