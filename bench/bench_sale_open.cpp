// Getting saved sale invoices on screen, on the generated large database: a
// stored 100-line invoice opened in the sale window (its work rows written,
// the grid and totals filled; the customer lookup it runs also alone), a step of the invoice view to the next stored
// number, and the "Ld Return" listing of the pull panel. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_sale_open [runs].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "sales/InvoiceOpen.h"
#include "sales/SaleLookups.h"
#include "sales/frmInv.h"
#include "sales/frmInvVw.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  for (Right r : {SectInvoice.SV, SectInvoice.Edt, SectInvoice.Rpt}) SetRight(r, true);
  ui::Script quiet;

  // The highest invoice given 100 lines.
  const qint64 no = qint64(ValNum(GetValue("InvM", "MAX(InvNo)")));
  {
    db::Transaction tx;
    const QString key = ValText(GetValue("InvM", "RNDT", {"InvNo = ?", {no}}));
    db::exec({"DELETE FROM Invoice WHERE Invno = ?", {no}});
    QSqlQuery ins = db::prepare({"INSERT INTO Invoice (SNO, Invno, RNDT, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, "
                                 "Net, Cost, TP, Profit) VALUES (?, ?, ?, ?, 'Item', ?, 10, 2, 0, 0, 0, 20, 5, 6, 10)"});
    for (int i = 1; i <= 100; ++i)
      db::execPrepared(ins, {i, no, key, QString::number(100000 + i), QString("B%1-1").arg(i)});
    tx.commit();
  }

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  std::vector<double> open100, lookup, step, returns;
  {
    frmInv w;
    w.show();
    for (int run = 0; run < runs; ++run) open100.push_back(bench::timedMs([&] { w.OpenInvoice(no); }));
  }
  {
    frmInvVw v;
    v.show();
    for (int run = 0; run < runs; ++run) step.push_back(bench::timedMs([&] { v.Step(run % 2 == 1); }));
  }
  // the customer lookup the opening runs, alone
  const QString cid = ValText(GetValue("InvM", "CID", {"InvNo = ?", {no}}));
  for (int run = 0; run < runs; ++run) lookup.push_back(bench::timedMs([&] { sales::FindCustomers(cid); }));
  for (int run = 0; run < runs; ++run)
    returns.push_back(bench::timedMs([] { sales::PullEntries(sales::PullKind::Returns); }));
  std::printf("%s, %lld invoices, %lld invoice lines, %lld sale returns, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("InvM"), RecCount("Invoice"),
              RecCount("InvR"), runs);
  std::printf("  open a 100-line invoice  %7.2f ms\n", bench::median(open100));
  std::printf("    of which the customer lookup %7.2f ms\n", bench::median(lookup));
  std::printf("  a step of the view       %7.2f ms\n", bench::median(step));
  std::printf("  \"Ld Return\" listing      %7.2f ms\n", bench::median(returns));
  return 0;
}
