// The report section on the generated large database: a customer statement
// of 1,000 ledger rows in its period (balance walk, opening and closing
// balances, query, whole layout), and the P-R-S sheet of 200 invoices of one
// day (balance walks of their customers, query, whole layout). Everything
// runs inside one transaction that is rolled back, so the benchmark database
// stays as generated on both engines. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_report_section [runs].
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/ReportDisplay.h"
#include "platform/db/transaction.h"
#include "platform/report/Preview.h"
#include "reports/section/DocumentReportTabs.h"
#include "reports/section/PartyStatementTab.h"
#include "reports/section/ReportSectionLayouts.h"

namespace {

constexpr qint64 kCustomer = 7;
const QDate kFrom(2025, 1, 1), kTo(2025, 12, 31), kPrsDay(2026, 12, 16);

// Whole pages laid out, then the preview gone.
void layOut(report::Preview* p) {
  if (!p) return;
  (void)p->pageCount();
  delete p;
}

// The previews open now, gone: what the user waits for is page 1 on screen,
// the preview laying out the rest while he reads it.
void closePreviews(bool wholeLayout) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(w)) {
      if (wholeLayout) (void)pv->pageCount();
      delete pv;
    }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  db::Transaction tx;  // rolled back at the end

  // Customer 7 with exactly 1,000 ledger rows in 2025, amid its other rows.
  db::exec({"DELETE FROM CustAcc WHERE CID = ? AND Dat >= ? AND Dat <= ?", {kCustomer, kFrom, kTo}});
  {
    QSqlQuery ins = db::prepare(
        {"INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, Debit, Balance, UID, "
         "LOC, Ret) VALUES (?, 1, ?, ?, ?, ?, 'Bill', ?, 0, ?, 0, 1, 1, 0)"});
    const qint64 entry = NextLedgerEntry(true);
    for (int i = 0; i < 1000; ++i)
      db::execPrepared(ins, {500000 + i, kFrom.addDays(i % 360), i, kCustomer, entry + i, 100 + i % 7, i % 3 ? 0 : 50});
  }
  // 200 invoices of one day, each with its ledger row, for 200 customers.
  QSqlQuery top = db::exec({"SELECT COALESCE(MAX(InvNo), 0) FROM InvM"});
  const qint64 first = (top.next() ? top.value(0).toLongLong() : 0) + 1;
  top.finish();
  {
    QSqlQuery head = db::prepare({"INSERT INTO InvM (InvNo, RNDT, Dat, CID, SMID, SRID, Txt, UID) "
                                  "VALUES (?, ?, ?, ?, 0, 0, 'Bench', 1)"});
    QSqlQuery led = db::prepare(
        {"INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, Debit, Balance, UID, "
         "RNDT, LOC, Ret) VALUES (?, 1, ?, ?, ?, ?, 'Sale', 988, 0, 500, 0, 1, ?, 1, 0)"});
    const qint64 entry = NextLedgerEntry(true);
    for (int i = 0; i < 200; ++i) {
      const qint64 cid = 10 + i * 7;
      const QString key = QString("BENCHPRS%1").arg(i, 12, 10, QChar('0'));
      db::execPrepared(head, {first + i, key, kPrsDay, cid});
      db::execPrepared(led, {900000 + i, kPrsDay, first + i, cid, entry + i, key});
    }
  }
  const qint64 last = first + 199;
  db::exec({"UPDATE Customer SET Typ = 1 WHERE CID IN (SELECT CID FROM InvM WHERE InvNo BETWEEN ? AND ?)",
            {first, last}});

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 11;
  std::vector<double> statement, firstPage, walk, prs;
  for (int run = 0; run < runs; ++run) {
    statement.push_back(bench::timedMs([&] {
      ShowPartyStatement(true, kCustomer, "7", kFrom, kTo);
      closePreviews(true);
    }));
    firstPage.push_back(bench::timedMs([&] { ShowPartyStatement(true, kCustomer, "7", kFrom, kTo); }));
    closePreviews(false);
    walk.push_back(bench::timedMs([&] { CustBalance(kCustomer); }));
    prs.push_back(bench::timedMs([&] { layOut(ShowReport(PRS(), PreparePrs(first, last, kPrsDay))); }));
  }
  std::printf("%s, %lld customer ledger rows (customer %lld: %lld), median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("CustAcc"), kCustomer,
              RecCount("CustAcc", {"CID = ?", {kCustomer}}), runs);
  std::printf("  statement of 1,000 rows in its period   %7.2f ms\n", bench::median(statement));
  std::printf("    to page 1 shown (the rest laid out later) %7.2f ms\n", bench::median(firstPage));
  std::printf("    of which the balance walk            %7.2f ms\n", bench::median(walk));
  std::printf("  P-R-S sheet of 200 invoices             %7.2f ms\n", bench::median(prs));
  tx.rollback();
  return 0;
}
