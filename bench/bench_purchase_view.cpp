// The purchase view on the generated large database: a 100-line card shown
// (ShowRecord), one Down and one Up step from it, and the clock's per-second
// read of the highest card number. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_purchase_view [runs].
// The SQLite file is copied first; a card of 100 lines is saved when the
// database holds none.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "purchasing/PurchaseSave.h"
#include "purchasing/frmPurchVw.h"

namespace {

// A stored card of at least 100 lines, saved when there is none.
qint64 hundredLineCard() {
  QSqlQuery q = db::exec({"SELECT CRD FROM Purchase GROUP BY CRD HAVING COUNT(*) >= 100 ORDER BY CRD LIMIT 1"});
  if (q.next()) return q.value(0).toLongLong();
  purchasing::PurchaseCard c;
  c.rndt = "BENCHVIEW0000000001";
  c.dat = QDate(2026, 12, 16);
  c.sid = 1;
  c.supplierText = "Supplier 1";
  c.uid = 1;
  c.compN = "BENCH";
  for (int i = 0; i < 100; ++i) {
    purchasing::PurchaseLine l;
    l.code = QString::number(100001 + i);
    l.name = QString("Item %1").arg(i + 1);
    l.batch = QString("B%1-1").arg(i + 1);
    l.expiry = QDate(2029, 12, 1);
    l.tp = 10 + i % 7;
    l.retail = l.tp * 1.15;
    l.stp = l.tp * 1.1;
    l.qty = 10;
    l.net = l.tp * 10;
    c.grandTotal += l.net;
    c.lines.push_back(l);
  }
  return purchasing::SavePurchase(c);
}

void key(QWidget* w, int k) {
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForPurchases();
  for (Right r : {SectPurchStock.SV, SectPurchStock.Edt, SectPurchStock.Rpt}) SetRight(r, true);
  ui::Script quiet;

  const qint64 crd = hundredLineCard();
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  frmPurchVw v;
  v.Timer1Tick();
  auto* t4 = v.findChild<QLineEdit*>("Text4");
  std::vector<double> show, down, up, maxCrd;
  for (int run = 0; run < runs; ++run) {
    show.push_back(bench::timedMs([&] { v.ShowRecord(crd); }));
    if (v.grid()->rows() < 101) {
      std::fprintf(stderr, "card %lld did not show: %s\n", crd, qPrintable(quiet.texts().join(" / ")));
      return 2;
    }
    t4->setText(QString::number(crd));
    down.push_back(bench::timedMs([&] { key(t4, Qt::Key_Down); }));
    up.push_back(bench::timedMs([&] { key(t4, Qt::Key_Up); }));
    maxCrd.push_back(bench::timedMs([&] { v.Timer1Tick(); }));
  }
  std::printf("%s, %lld purchase cards, %lld purchase lines, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("PurchM"), RecCount("Purchase"),
              runs);
  std::printf("  100-line card shown (ShowRecord) %7.2f ms\n", bench::median(show));
  std::printf("  Down to the card before           %7.2f ms\n", bench::median(down));
  std::printf("  Up back to the 100-line card      %7.2f ms\n", bench::median(up));
  std::printf("  the clock's Max(CRD) read         %7.2f ms\n", bench::median(maxCrd));
  return 0;
}
