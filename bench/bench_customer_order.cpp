// The customer order window on the generated large database, each the
// median of the runs, measured on the real window:
//  - a customer lookup by code (the customer's balance walked and stored),
//    first on a ledger as generated, then again with its balances walked;
//  - the save of a 100-line order (question answered, header and lines
//    written, work rows and timed copy cleared), the same for a dummy invoice.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_customer_order [runs].
// The SQLite file is copied first; on PostgreSQL the bench writes into the
// database it is given (orders, dummy invoices, its own work rows), so give
// it a copy of its own.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "platform/ui/ui.h"
#include "sales/frmCO.h"
#include "sales/frmInvDM.h"

namespace {

constexpr int kLines = 100;

std::vector<gridwork::Line> lines(int run) {
  std::vector<gridwork::Line> out;
  for (int i = 0; i < kLines; ++i) {
    gridwork::Line l;
    l.code = QString::number(100001 + (run * kLines + i) % 5000);
    l.name = "Item " + l.code;
    l.batch = " ";
    l.stp = 120, l.qty = 2, l.bon = 0, l.disc = 5, l.net = 228, l.cost = 90, l.profit = 24, l.tp = 100;
    out.push_back(l);
  }
  return out;
}

// The window with a finished 100-line document and a customer, ready to save.
template <class W>
void fill(W& w, int run, int cid) {
  w.ClearAll(true);
  w.template findChild<QLineEdit*>("Text1")->setText(QString::number(cid));
  gridwork::LoadLines(w.config().kind, gridwork::CurrentOwner(), lines(run));
  w.IsSaved = false;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  App().LocalPCName = "BENCHORDER";
  for (Right r : {SectPurchStock.SV, SectPurchStock.Edt, SectPurchStock.Rpt, SectCreditDebit.Rpt}) SetRight(r, true);
  const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 10;

  ui::Script boxes;  // any message box is answered Yes and counted
  frmCO order;
  frmInvDM dummy;
  QLineEdit* code = order.findChild<QLineEdit*>("Text1");
  std::vector<double> lookup, again, orderSave, dummySave;
  for (int run = 0; run < runs; ++run) {
    const int cid = 1 + (run * 97) % 2000;
    code->setText(QString::number(cid));
    lookup.push_back(bench::timedMs([&] { order.CustomerLookup(); }));
    // the ledger's stored balances now stand as walked: nothing to write back
    again.push_back(bench::timedMs([&] { order.CustomerLookup(); }));

    fill(order, run, cid);
    orderSave.push_back(bench::timedMs([&] { order.Save(); }));
    fill(dummy, run, cid);
    dummySave.push_back(bench::timedMs([&] { dummy.Save(); }));
  }
  const bool saved = order.IsSaved && dummy.IsSaved &&
                     RecCount("CustomerOrder", db::Query("Invno = ?", {order.DocNo})) == kLines;
  if (!saved) std::fprintf(stderr, "the last order was not saved with its %d lines\n", kLines);
  if (boxes.shown().size() != size_t(2 * runs))
    std::fprintf(stderr, "%d message boxes were shown, the last: %s\n", int(boxes.shown().size()),
                 boxes.shown().empty() ? "" : qPrintable(boxes.shown().back().text));

  std::printf("%s, %lld customers, %lld customer ledger rows, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Customer"), RecCount("CustAcc"),
              runs);
  std::printf("  customer lookup by code            %7.2f ms  (10)\n", bench::median(lookup));
  std::printf("  the same lookup again              %7.2f ms  (10)\n", bench::median(again));
  std::printf("  100-line order saved               %7.2f ms  (20)\n", bench::median(orderSave));
  std::printf("  100-line dummy invoice saved       %7.2f ms  (20)\n", bench::median(dummySave));
  return 0;
}
