// The sale return's line entry on the generated large database: Enter in the
// code box on a short item of the customer who bought it most (the
// repeat-sale count over the sale lines, the item, UpdateStockQty, the
// panels), and the 100th line of a return finished (work row, header stamp,
// grid, advance tax sum). Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_sale_return_entry [runs].
// The SQLite file is copied first; on PostgreSQL the rows it changes are put
// back at the end.
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Rights.h"
#include "platform/ui/ui.h"
#include "returns/frmInvR.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  App().LocalPCName = "BENCHSRET";
  SetRight(SectInvoice.SV, true);
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;

  // The item and customer with the most sale lines between them; every one
  // of them falls inside the short-item window.
  QString code;
  qint64 cid = 0, lines = 0;
  {
    QSqlQuery q = db::exec(db::Query(
        "SELECT Invoice.Code, InvM.CID, COUNT(*) FROM Invoice INNER JOIN InvM ON InvM.InvNo = Invoice.Invno "
        "GROUP BY Invoice.Code, InvM.CID ORDER BY COUNT(*) DESC LIMIT 1"));
    if (!q.next()) return 1;
    code = q.value(0).toString();
    cid = q.value(1).toLongLong();
    lines = q.value(2).toLongLong();
  }
  const QString window = InfoGet(InfoCell::ShortItemWindow);
  db::exec(db::Query("UPDATE Stock SET IsShort = ? WHERE Code = ?", {1, code}));
  InfoSet(InfoCell::ShortItemWindow, 100000);
  std::vector<QString> codes;
  {
    QSqlQuery q = db::exec(db::Query("SELECT Code FROM Stock WHERE COALESCE(isNA, 0) = 0 ORDER BY Code LIMIT 100"));
    while (q.next()) codes.push_back(q.value(0).toString());
  }

  std::vector<double> find, finish;
  {
    ui::Script answers;  // the repeat-sale question: Yes
    frmInvR w;
    auto box = [&](const char* n) { return w.findChild<QLineEdit*>(n); };
    box("Text1")->setText(QString::number(cid));
    for (int run = 0; run < runs; ++run) {
      box("txtCode")->setText(code);
      find.push_back(bench::timedMs([&] { w.FindItem(); }));
    }
    for (int run = 0; run < std::max(1, runs / 4); ++run) {
      w.ClearAll(true);
      for (int line = 0; line < 100; ++line) {
        box("txtCode")->setText(codes[size_t(line) % codes.size()]);
        box("txtName")->setText("x");
        box("txtSTP")->setText("1000");
        box("txtQty")->setText("5");
        box("txtBonus")->setText("0");
        box("txtDisc")->setText("0");
        if (line < 99)
          w.FinishFrameLine();
        else
          finish.push_back(bench::timedMs([&] { w.FinishFrameLine(); }));
      }
    }
  }
  db::exec(db::Query("DELETE FROM TempSR WHERE compN = 'BENCHSRET'"));
  db::exec(db::Query("UPDATE Stock SET IsShort = ? WHERE Code = ?", {0, code}));
  InfoSet(InfoCell::ShortItemWindow, window);
  std::printf("%s, %lld sale lines, %lld of item %s to customer %lld, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Invoice"), lines, qPrintable(code), cid,
              runs);
  std::printf("  Enter on a short item's code  %7.2f ms\n", bench::median(find));
  std::printf("  100th line finished           %7.2f ms\n", bench::median(finish));
  return 0;
}
