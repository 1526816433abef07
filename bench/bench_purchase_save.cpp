// The purchase card on the generated large database, for supplier 1 with
// 10,000 ledger rows as generated, or for suppliers of the bench's own with
// ledgers of given lengths (a supplier's balance is walked at every save
// and load): a new 100-line card saved, that card loaded into the window,
// and the loaded card saved again (its 100 lines replaced). Median of the
// runs. With several lengths ("10,1000,10000") each run saves one card for
// every supplier in turn, the order turned round from run to run, so that
// the lengths are compared in one run under the same load of the machine.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then
// build/bench/bench_purchase_save [runs] [ledger rows[,ledger rows...]].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rights.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "purchasing/PurchaseSave.h"
#include "purchasing/frmPurch.h"

namespace {

// A supplier of the bench's own whose ledger holds `rows` payments dated
// before the cards.
void supplierWithLedger(qint64 sid, int rows) {
  db::Transaction tx;
  db::exec(Query("DELETE FROM SuppAcc WHERE SID = ?", {sid}));
  db::exec(Query("DELETE FROM Supplier WHERE SID = ?", {sid}));
  db::exec(Query("INSERT INTO Supplier (SID, Name) VALUES (?, 'Bench supplier')", {sid}));
  QSqlQuery ins = db::prepare(
      Query("INSERT INTO SuppAcc (SNO, EntSNO, Dat, RefNo, SID, Entry, Details, BillTot, Credit, Debit, Balance, "
            "UID, Loc, Ret) VALUES (?, 1, ?, 0, ?, ?, 'Paid', 0, 100, 0, 0, 1, -1, 0)"));
  const qint64 entry = NextLedgerEntry(false);
  for (int i = 0; i < rows; ++i)
    db::execPrepared(ins, {i + 1, QDate(2023, 12, 1).addDays(i % 30), sid, entry + i});
  tx.commit();
}

// A new card of 100 lines of distinct items, in their first batch.
purchasing::PurchaseCard card(int run, qint64 sid) {
  purchasing::PurchaseCard c;
  c.rndt = QString("BP%1").arg(run);
  c.dat = QDate(2026, 12, 16);
  c.sid = sid;
  c.supplierText = "Supplier 1";
  c.onCash = false;
  c.uid = 1;
  c.compN = "BENCH";
  for (int i = 0; i < 100; ++i) {
    const int item = 1 + (run * 100 + i) % 4990;
    purchasing::PurchaseLine l;
    l.code = QString::number(100000 + item);
    l.name = QString("Item %1").arg(item);
    l.batch = QString("B%1-1").arg(item);
    l.expiry = QDate(2029, 12, 1);
    l.tp = 10 + item % 7;
    l.retail = l.tp * 1.15;
    l.stp = l.tp * 1.1;
    l.qty = 10;
    l.net = l.tp * 10;
    l.pqty = 500;
    l.pcost = l.tp;
    c.grandTotal += l.net;
    c.lines.push_back(l);
  }
  return c;
}

struct Supplier {
  qint64 sid;
  std::vector<double> saveNew, load, saveLoaded;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForPurchases();
  std::vector<Supplier> suppliers;
  if (argc > 2) {
    qint64 sid = 90001;
    for (const QString& rows : QString(argv[2]).split(',', Qt::SkipEmptyParts)) {
      supplierWithLedger(sid, rows.toInt());
      suppliers.push_back({sid++, {}, {}, {}});
    }
  } else {
    suppliers.push_back({1, {}, {}, {}});
  }
  for (const Supplier& s : suppliers) SuppBalance(s.sid);  // the generated balances walked once
  for (Right r : {SectPurchStock.SV, SectPurchStock.Edt, SectPurchStock.Rpt}) SetRight(r, true);
  ui::Script yes;  // "Do you want to save these records?" answered Yes

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  frmPurch w;
  int cards = 0;
  for (int run = 0; run < runs; ++run) {
    for (size_t k = 0; k < suppliers.size(); ++k) {
      Supplier& s = suppliers[run % 2 ? suppliers.size() - 1 - k : k];
      qint64 crd = 0;
      s.saveNew.push_back(bench::timedMs([&] { crd = purchasing::SavePurchase(card(cards++, s.sid)); }));
      s.load.push_back(bench::timedMs([&] { w.OpenCard(crd); }));
      if (!w.EditMode || w.LineCount != 100) {
        std::fprintf(stderr, "card %lld did not load: %s\n", crd, qPrintable(yes.texts().join(" / ")));
        return 2;
      }
      s.saveLoaded.push_back(bench::timedMs([&] { w.Save(); }));
      if (!w.SavedState) {
        std::fprintf(stderr, "card %lld did not save: %s\n", crd, qPrintable(yes.texts().join(" / ")));
        return 2;
      }
    }
  }
  for (const Supplier& s : suppliers) {
    std::printf("%s, %lld items, %lld purchase lines, supplier with %lld ledger rows, median of %d:\n",
                p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"), RecCount("Purchase"),
                RecCount("SuppAcc", {"SID = ?", {s.sid}}), runs);
    std::printf("  100-line new card saved        %7.2f ms\n", bench::median(s.saveNew));
    std::printf("  that card loaded               %7.2f ms\n", bench::median(s.load));
    std::printf("  the loaded card saved          %7.2f ms\n", bench::median(s.saveLoaded));
  }
  return 0;
}
