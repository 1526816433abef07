// Orders to suppliers on the generated large database (20,000 orders by
// default): the save of a new 100-line order (its work rows written first,
// outside the timing) and the purchase windows' "Load Order" list of the 50
// newest orders. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_supplier_order [runs].
// The SQLite file is copied first; on PostgreSQL the orders it saves are
// deleted at the end.
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "platform/db/transaction.h"
#include "purchasing/SupplierOrders.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  App().LocalPCName = "BENCHORDER";
  const gridwork::Owner owner{1, "BENCHORDER"};
  const gridwork::Kind kind = suppliers::OrderWorkKind();
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 10;
  const qint64 before = NewID("SuppOM", "CRD");

  std::vector<double> save, list;
  for (int run = 0; run < runs; ++run) {
    gridwork::ResetRows(kind, owner);
    {
      db::Transaction tx;
      QSqlQuery fill = db::prepare(db::Query(
          "UPDATE TempSO SET code = ?, Name = 'Item', Batch = ' ', TP = 10, Qty = 5, Bon = 1, Disc = 0, Stax = 0, "
          "STP = 12, Net = 50, PQty = 100, PCost = 9 WHERE UID = 1 AND compN = 'BENCHORDER' AND SNO = ?"));
      for (int l = 1; l <= 100; ++l)
        db::execPrepared(fill, {QString::number(100000 + 1 + (run * 100 + l) % 4990), l});
      tx.commit();
    }
    suppliers::OrderHeader h;
    h.rndt = GenRNDT(20, "SuppOM", "SuppAcc");
    h.dat = QDate(2026, 12, 16);
    h.sid = 1;
    h.refNo = "0";
    save.push_back(bench::timedMs([&] { suppliers::SaveOrder(h, owner); }));
    list.push_back(bench::timedMs([&] {
      QSqlQuery q = db::exec(suppliers::NewestOrdersQuery());
      while (q.next()) {
      }
    }));
  }
  if (p.engine != db::Engine::SQLite) {
    db::exec(db::Query("DELETE FROM SuppOrder WHERE CRD >= ?", {before}));
    db::exec(db::Query("DELETE FROM SuppOM WHERE CRD >= ?", {before}));
  }
  std::printf("%s, %lld orders, median of %d:\n", p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL",
              RecCount("SuppOM"), runs);
  std::printf("  100-line order saved        %8.2f ms\n", bench::median(save));
  std::printf("  Load Order list (50 newest) %8.2f ms\n", bench::median(list));
  return 0;
}
