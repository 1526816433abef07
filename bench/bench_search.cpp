// The search window and the expiry report on the generated large database
// (15,000 batches, 1,000,000 invoice lines): an item's "Sale" list over 30
// days with its totals, a customer's net position, a name lookup of the item
// and of the customer page (every match read, as the list DG shows them),
// and the expiry list of every batch filled into its grid. Inside one
// transaction that is rolled back. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_search [runs].
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "platform/db/transaction.h"
#include "platform/ui/FlexGrid.h"
#include "reports/search/ExpiryBatches.h"
#include "reports/search/SearchQueries.h"

namespace {

// Reads every row of a query; the number of rows.
int readAll(const db::Query& q) {
  QSqlQuery r = db::exec(q);
  int n = 0;
  while (r.next()) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  db::Transaction tx;  // rolled back at the end
  // the generated items belong to company 0, which the list joins
  if (RecCount("Company", {"ID = 0"}) == 0) db::exec({"INSERT INTO Company (ID, Name) VALUES (0, 'General')"});

  const search::Criteria item{"100001", QDate(2025, 6, 1), QDate(2025, 6, 30)};
  FlexGrid grid, expiryGrid;
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 11;
  std::vector<double> sale, net, itemName, custName, expiryList;
  int saleRows = 0, itemMatches = 0, custMatches = 0;
  for (int run = 0; run < runs; ++run) {
    sale.push_back(bench::timedMs([&] {
      FillGridRows(search::ListQuery(search::ItemSale, item), &grid);
      (void)search::ListTotals(search::ItemSale, item);
    }));
    saleRows = grid.rows() - 1;
    net.push_back(bench::timedMs([&] { (void)search::NetPosition(search::Page::Customer, "7"); }));
    itemName.push_back(bench::timedMs(
        [&] { itemMatches = readAll(search::LookupQuery(search::Page::Item, "Item 12")); }));
    custName.push_back(bench::timedMs(
        [&] { custMatches = readAll(search::LookupQuery(search::Page::Customer, "Customer 7")); }));
    expiryList.push_back(bench::timedMs([&] { FillGridRows(expiry::BuildExpirySql({}), &expiryGrid); }));
  }
  std::printf("%s, %lld invoice lines, %lld batches, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Invoice"), RecCount("BatchExpiry"),
              runs);
  std::printf("  item Sale list of 30 days (%d rows) + totals  %7.2f ms\n", saleRows, bench::median(sale));
  std::printf("  customer net position                         %7.2f ms\n", bench::median(net));
  std::printf("  item name lookup (%d matches)                %7.2f ms\n", itemMatches, bench::median(itemName));
  std::printf("  customer name lookup (%d matches)            %7.2f ms\n", custMatches, bench::median(custName));
  std::printf("  expiry list of all batches (%d rows)       %7.2f ms\n", expiryGrid.rows() - 1,
              bench::median(expiryList));
  tx.rollback();
  return 0;
}
