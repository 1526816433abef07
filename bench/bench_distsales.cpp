// The recovery papers and the company summary on the generated large
// database: "Recovery Slip"'s rows for a run of 500 invoices over the areas
// of 20,000 customers (read, written, read back as the report's parent and
// child rows), and "Purchase and Sale Report" for 100 companies over a year
// (the grouped reads, this computer's rows replaced, the report's rows and
// footer figures). Everything runs inside one transaction that is rolled
// back, so the benchmark database stays as generated. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_distsales [runs].
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/Layout.h"
#include "reports/distribution/CompanyReports.h"
#include "reports/distribution/DebtorReports.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  db::Transaction tx;  // rolled back at the end

  // 20 areas; customers up to 20,000 spread over them, each owing a little.
  {
    QSqlQuery area = db::prepare({"INSERT INTO Area (AID, RID, Name) VALUES (?, 0, ?)"});
    for (int a = 1; a <= 20; ++a)
      if (RecCount("Area", {"AID = ?", {900 + a}}) == 0) db::execPrepared(area, {900 + a, QString("Bench %1").arg(a)});
    db::exec(db::Query("UPDATE Customer SET AID = 901 + CID % 20, Balance = 10 + CID % 7"));
    QSqlQuery ins = db::prepare({"INSERT INTO Customer (CID, Name, Address, RID, AID, Typ, Balance) "
                                 "VALUES (?, ?, 'Bench', 0, ?, 1, ?)"});
    for (qint64 c = RecCount("Customer") + 1; c <= 20000; ++c)
      db::execPrepared(ins, {1000000 + c, QString("Bench Customer %1").arg(c), 901 + c % 20, double(c % 50)});
  }
  // The last 500 invoices, each with its own ledger row.
  const qint64 last = ValNum(GetValue("InvM", "MAX(InvNo)")), first = last - 499;
  {
    QSqlQuery ins = db::prepare({"INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, "
                                 "Debit, Balance, RNDT, LOC, CompN) SELECT 9000000 + InvNo, 9000000 + InvNo, Dat, "
                                 "InvNo, CID, 0, 'Bench', 1000, 100, 100, 900 + InvNo % 300, RNDT, 1, 'BENCH' "
                                 "FROM InvM WHERE InvNo >= ? AND InvNo <= ?"});
    db::execPrepared(ins, {first, last});
  }
  QList<qint64> areas;
  for (int a = 1; a <= 20; ++a) areas << 900 + a;

  // Companies up to 100, the items spread over them.
  {
    QSqlQuery ins = db::prepare({"INSERT INTO Company (ID, Name) VALUES (?, ?)"});
    for (qint64 c = 1; c <= 100; ++c)
      if (RecCount("Company", {"ID = ?", {c}}) == 0) db::execPrepared(ins, {c, QString("Bench Company %1").arg(c)});
    // quantities of a real stock: the saves' huge ones overflow the whole-unit closing value
    db::exec(db::Query("UPDATE Stock SET CMP = 1 + SNO % 100, Qty = 100 + SNO % 50"));
  }
  const QDate to = ValNum(GetValue("InvM", "COUNT(*)")) > 0 ? GetValue("InvM", "MAX(Dat)").toDate() : QDate(2026, 12, 31);
  const QDate from = to.addYears(-1).addDays(1);

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 7;
  std::vector<double> slip, summary;
  size_t rows = 0, children = 0;
  double netProfit = 0;
  for (int run = 0; run < runs; ++run) {
    slip.push_back(bench::timedMs([&] {
      const auto invoices = recovery::Invoices(areas, first, last);
      recovery::WriteRecoveryRows(invoices, areas, true);
      rows = invoices.size();
      const auto parent = report::Rowset::fromQuery(
          {"SELECT DISTINCT s.Profit, a.Name AS AreaName FROM SaleSummary s LEFT JOIN Area a ON a.AID = s.Profit "
           "WHERE s.CompN = ? ORDER BY s.Profit",
           {App().LocalPCName}});
      const auto child = report::Rowset::fromQuery({"SELECT SNO, Profit, CID, Name, Invno, BillTot, Rec, PrevB, TotB "
                                                    "FROM SaleSummary WHERE CompN = ? ORDER BY Profit, SNO",
                                                    {App().LocalPCName}});
      children = child.rows.size();
    }));
    summary.push_back(bench::timedMs([&] {
      const double profit = companysale::PrepareRows(from, to);
      const auto r = report::Rowset::fromQuery(companysale::SummaryRows());
      netProfit = profit - companysale::Expenses(from, to);
    }));
  }
  std::printf("%s, %lld customers, %lld companies, %lld sale lines, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Customer"), RecCount("Company"),
              RecCount("Invoice"), runs);
  std::printf("  \"Recovery Slip\" rows: %zu invoices, %zu rows  %8.2f ms\n", rows, children, bench::median(slip));
  std::printf("  \"Purchase and Sale Report\", %s to %s   %8.2f ms (net profit %.2f), slowest of the runs on "
              "one connection %.2f ms\n",
              qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)), bench::median(summary),
              netProfit, *std::max_element(summary.begin(), summary.end()));
  tx.rollback();
  return 0;
}
