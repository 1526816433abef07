// The sale window's counter work on the generated large database, each the
// median of the runs, measured on the real window:
//  - Enter on an exact item code until the line's fields are filled, the
//    item's quantity recomputations included (Whole Sale style);
//  - a customer lookup by code, and by a name that lists a few customers;
//  - a keystroke in the search window that lists 300 items;
//  - ClearAll (a new invoice: number, key, the day's counter sale);
//  - finishing the 100th line of an invoice (checks, work-row write, the
//    stamps of its 100 rows, grid, totals and the advance-tax sum).
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_sale_entry [runs].
// The SQLite file is copied first; on PostgreSQL the bench writes into the
// database it is given (300 item names, quantities, its own work rows), so
// give it a copy of its own.
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "sales/frmInv.h"

namespace {

constexpr int kSearchRows = 300;

QString itemCode(int n) { return QString::number(100001 + n % 5000); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  // 300 items whose names begin alike, for the search list
  db::exec(db::Query("UPDATE Stock SET Name = 'Saline ' || Code WHERE SNO <= ?", {kSearchRows}));
  App().LocalPCName = "BENCHSALE";
  for (Right r : {SectInvoice.SV, SectInvoice.Edt, SectInvoice.Rpt, SectProfitCost.SV}) SetRight(r, true);
  InfoSet(InfoCell::UseTrackRate, 1);
  Opt().setSoftwareStyle(SoftwareStyle::WholeSale);
  Opt().setAllowDoubleItem(true);
  Opt().setUseSalesman(false);
  Opt().setUseMedRep(false);
  const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 10;

  ui::Script boxes;  // any message box is answered Yes and counted
  frmInv w;
  w.resize(1280, 760);
  w.show();
  auto box = [&](const char* n) { return w.findChild<QLineEdit*>(n); };
  QLineEdit* code = box("txtCode");
  QLineEdit* cust = box("Text1");

  std::vector<double> enter, byCode, byName, keystroke, clear, hundredth;
  for (int run = 0; run < runs; ++run) {
    const int cid = 1 + (run * 997) % 20000;
    cust->setText(QString::number(cid));
    byCode.push_back(bench::timedMs([&] { w.CustomerLookup(); }));
    // "Customer 1234" lists 1234 and 12340..12349
    cust->setText(QString("Customer %1").arg(1000 + run * 37));
    byName.push_back(bench::timedMs([&] { w.CustomerLookup(); }));
    w.findChild<QFrame*>("Frame2")->hide();
    cust->setText(QString::number(cid));
    w.CustomerLookup();

    for (int i = 0; i < 5; ++i) {
      code->setText(itemCode(run * 50 + i * 7 + 400));
      enter.push_back(bench::timedMs([&] { w.CodeLookup(); }));
    }

    auto* frame4 = w.findChild<QFrame*>("Frame4");
    QLineEdit* text6 = box("Text6");
    auto* list = w.findChild<DataGrid*>("DGp2");
    frame4->show();
    {
      const QSignalBlocker quiet(text6);
      text6->setText("Sal");
    }
    for (const char* typed : {"Sali", "Salin", "Saline"}) {
      keystroke.push_back(bench::timedMs([&] {
        text6->setText(typed);  // the search runs on the change
        list->repaint();
      }));
      if (list->rows() != kSearchRows)
        std::fprintf(stderr, "the search listed %d items, not %d\n", list->rows(), kSearchRows);
    }
    frame4->hide();

    clear.push_back(bench::timedMs([&] { w.ClearAll(true); }));

    cust->setText(QString::number(cid));
    w.CustomerLookup();
    for (int line = 1; line <= 100; ++line) {
      code->setText(itemCode(run * 100 + line));
      w.CodeLookup();
      box("txtSTP")->setText("1000");
      box("txtQty")->setText("2");
      box("txtBonus")->setText("0");
      box("txtDisc")->setText("0");
      const double ms = bench::timedMs([&] { w.txtDisc_Enter(); });
      if (line == 100) hundredth.push_back(ms);
    }
    if (w.State.LineCount != 100) std::fprintf(stderr, "the invoice has %d lines, not 100\n", int(w.State.LineCount));
    w.ClearAll(true);
  }
  db::exec(db::Query("DELETE FROM AutoSaveInv WHERE compN = 'BENCHSALE'"));
  if (!boxes.shown().empty())
    std::fprintf(stderr, "%d message boxes were shown, the first: %s\n", int(boxes.shown().size()),
                 qPrintable(boxes.shown().front().text));

  std::printf("%s, %lld items, %lld customers, %lld invoice lines, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"), RecCount("Customer"),
              RecCount("Invoice"), runs);
  std::printf("  Enter on an exact item code        %7.2f ms  (15)\n", bench::median(enter));
  std::printf("  customer lookup by code            %7.2f ms  (10)\n", bench::median(byCode));
  std::printf("  customer lookup by name, listed    %7.2f ms  (10)\n", bench::median(byName));
  std::printf("  search keystroke, %d items        %7.2f ms  (20)\n", kSearchRows, bench::median(keystroke));
  std::printf("  ClearAll                           %7.2f ms  (10)\n", bench::median(clear));
  std::printf("  100th line finished                %7.2f ms  (10)\n", bench::median(hundredth));
  return 0;
}
