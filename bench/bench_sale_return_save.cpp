// The sale return's save and its invoice list on the generated large
// database: a new return of 100 lines (100 items, each with one of its
// batches) for the customer with the longest ledger (his balance is walked
// at every save), the "Load Inv" list of the 200 newest invoices and one
// step of its filter. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_sale_return_save [runs].
// The SQLite file is copied first; on PostgreSQL the returns it saves are
// deleted again at the end.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rights.h"
#include "platform/clock.h"
#include "returns/SaleReturnSave.h"
#include "returns/frmInvR.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  App().LocalPCName = "BENCHSRSAVE";
  SetRight(SectInvoice.SV, true);
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;

  qint64 cid = 0, ledgerRows = 0;
  {
    QSqlQuery q = db::exec(db::Query("SELECT CID, COUNT(*) FROM CustAcc GROUP BY CID ORDER BY COUNT(*) DESC LIMIT 1"));
    if (!q.next()) return 1;
    cid = q.value(0).toLongLong();
    ledgerRows = q.value(1).toLongLong();
  }
  std::vector<returns::SaleReturnLine> lines;
  {
    QSqlQuery q = db::exec(
        db::Query("SELECT Code, MIN(Batch) FROM BatchExpiry GROUP BY Code ORDER BY Code LIMIT 100"));
    while (q.next()) {
      returns::SaleReturnLine l;
      l.sno = qint64(lines.size()) + 1;
      l.code = q.value(0).toString();
      l.name = "Item";
      l.batch = q.value(1).toString();
      l.stp = 12;
      l.tp = 10;
      l.cost = 9;
      l.qty = 2;
      l.net = 24;
      l.profit = 6;
      lines.push_back(l);
    }
  }

  std::vector<double> saves, lists, filters;
  std::vector<qint64> saved;
  for (int run = 0; run < runs; ++run) {
    returns::SaleReturn r;
    r.rndt = GenRNDT(20, "InvR", "CustAcc");
    r.dat = Clock::today();
    r.cid = cid;
    r.grandTotal = 24.0 * double(lines.size());
    r.sourceInvoices = "1,2";
    r.lines = lines;
    r.uid = 1;
    r.compN = App().LocalPCName;
    documents::Posted posted;
    saves.push_back(bench::timedMs([&] { posted = returns::SaveSaleReturn(r); }));
    saved.push_back(posted.number);
  }
  const qint64 newest = qint64(ValNum(GetValue("InvM", "MAX(InvNo)")));
  {
    frmInvR w;
    auto* filter = w.findChild<QLineEdit*>("Text14");
    auto* list = w.findChild<QListWidget*>("List2");
    for (int run = 0; run < runs; ++run) {
      lists.push_back(bench::timedMs([&] { w.LoadInvoiceList(); }));
      if (list->count() != 200) std::fprintf(stderr, "the list holds %d invoices\n", int(list->count()));
      filters.push_back(bench::timedMs([&] { filter->setText(QString::number(newest / 2 + run)); }));
    }
  }
  for (qint64 n : saved) {
    db::exec(db::Query("DELETE FROM InvoiceR WHERE Invno = ?", {n}));
    db::exec(db::Query("DELETE FROM InvR WHERE InvNo = ?", {n}));
    db::exec(db::Query("DELETE FROM CustAcc WHERE RefNo = ? AND LOC = 2", {n}));
  }
  CustBalance(cid);
  std::printf("%s, %lld sale invoices, customer %lld with %lld ledger rows, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("InvM"), cid, ledgerRows, runs);
  std::printf("  100-line sale return save     %7.2f ms\n", bench::median(saves));
  std::printf("  200 newest invoices listed    %7.2f ms\n", bench::median(lists));
  std::printf("  a filter step                 %7.2f ms\n", bench::median(filters));
  return 0;
}
