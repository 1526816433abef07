// Time to print a sale invoice in laser design 1, in the company-wise
// design of mode 1 and in the reference design 13 (item pack and batch
// expiry joined per line, with the plan of its lines query), up to the laid-out
// document (direct printing into a sink that keeps the pages), and to read
// one customer's QcBal balance, on the generated database:
//   korvani_gen 5000 40000 30 20000     (30 lines an invoice, 20,000 customers)
//   build/bench/bench_print
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "printing/InvoiceDesignTable.h"
#include "printing/InvoiceParts.h"
#include "printing/PrintInvoice.h"

namespace {
template <class F>
double medianMs(int runs, F&& f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer e;
    e.start();
    f(i);
    t.push_back(e.nsecsElapsed() / 1e6);
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir sys;
  qputenv("KORVANI_SYSPATH", sys.path().toUtf8());
  QApplication app(argc, argv);
  if (!bench::open()) {
    std::fprintf(stderr, "run korvani_gen first\n");
    return 1;
  }
  if (RecCount("Area", {"AID = ?", {0}}) == 0)
    db::exec(db::Query("INSERT INTO Area (AID, RID, Name, SMID) VALUES (0, 0, 'General', 0)"));
  App().BusinessName = "Bench Distributors";
  Options& o = Opt();
  o.setPrinterKind(PrinterKind::Laser);
  o.setInvoiceStyle(6);
  o.setPrintDirect(true);
  o.setPrintPrevBalance(true);
  o.setPrintShopHeading(true);
  report::setPrinterSource([] { return report::PrinterInventory{{{"Laser", QPageSize(QPageSize::A4)}}, "Laser"}; });
  int pages = 0;
  SetPrintSink([&pages](const report::Document& doc, const QString&) { pages = doc.pageCount(); });

  const qint64 last = qint64(ValNum(GetValue("InvM", "MAX(InvNo)")));
  const qint64 customers = RecCount("Customer");
  const qint64 lines = RecCount("Invoice", {"Invno = ?", {last}});
  const int runs = 25;
  PrintInvoice({"INV", last, true, 2, 1, true});  // warm the caches
  const double print = medianMs(runs, [&](int i) { PrintInvoice({"INV", last - i, true, 2, 1, true}); });
  // Company-wise design 4 (mode 1): a parent and a child query of the one
  // invoice, grouped by company.
  o.setInvoiceStyle(9);
  PrintInvoice({"INV", last, true, 2, 1, true});
  const double companyWise = medianMs(runs, [&](int i) { PrintInvoice({"INV", last - i, true, 2, 1, true}); });
  // Reference design 13: Stock and BatchExpiry joined per line.
  constexpr int kReference = 21;
  o.setInvoiceStyle(kReference);
  PrintInvoice({"INV", last, true, 2, 1, true});
  const double reference = medianMs(runs, [&](int i) { PrintInvoice({"INV", last - i, true, 2, 1, true}); });
  const db::Query refLines = invoiceprint::LinesQuery(*invoiceprint::FindDesignRow(kReference), last);
  o.setInvoiceStyle(6);
  const double qcbal = medianMs(runs, [&](int i) { invoiceprint::QcBalOf(1 + (i * 797) % customers); });
  const double view = medianMs(5, [&](int i) {
    GetValue("QcBal", "Bal", {"CID = ?", {1 + (i * 797) % customers}});
  });
  std::printf("%lld customers, invoice %lld with %lld lines (%d page(s)):\n", customers, last, lines, pages);
  std::printf("  PrintInvoice design 1, direct, to the laid-out document: median %.1f ms\n", print);
  std::printf("  PrintInvoice company-wise mode 1, direct, to the laid-out document: median %.1f ms\n", companyWise);
  std::printf("  PrintInvoice reference design 13, direct, to the laid-out document: median %.1f ms\n", reference);
  const bool pg = db::Database::engine() == db::Engine::PostgreSQL;
  QSqlQuery plan = db::exec(
      db::Query::trusted(QString(pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + refLines.text(), refLines.args()));
  while (plan.next()) std::printf("    plan: %s\n", qPrintable(plan.value(pg ? 0 : 3).toString()));
  std::printf("  QcBal of one customer, condition inside the query: median %.2f ms\n", qcbal);
  std::printf("  (the view QcBal filtered from outside: median %.1f ms)\n", view);
  return 0;
}
