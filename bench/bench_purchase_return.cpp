// The purchase return save on the generated large database: a new return of
// 100 lines (100 items, each from one of its batches) for a supplier with
// 10,000 ledger rows (his balance is walked at every save), against one
// durable commit of the same lines measured in the same run. Median of the
// runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_purchase_return [runs].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "returns/PurchaseReturnSave.h"

namespace {

constexpr qint64 kSupplier = 1;
constexpr int kLedgerRows = 10000;
constexpr int kLines = 100;
const gridwork::Owner kOwner{1, "BENCHPR"};

std::vector<returns::PurchaseReturnLine> lines(int firstItem) {
  std::vector<returns::PurchaseReturnLine> out;
  for (int i = 0; i < kLines; ++i) {
    const int item = 1 + ((firstItem + i) % 4990);
    returns::PurchaseReturnLine l;
    l.sno = i + 1;
    l.code = QString::number(100000 + item);
    l.name = "Item";
    l.batch = QString("B%1-1").arg(item);
    l.tp = 10;
    l.stp = 12;
    l.qty = 2;
    l.net = 20;
    l.cost = 9;
    l.pqty = 100;
    l.pcost = 9;
    out.push_back(l);
  }
  return out;
}

// The same lines written and committed alone: what any save of them costs.
void plainCommit(const std::vector<returns::PurchaseReturnLine>& ls) {
  db::Transaction tx;
  QSqlQuery ins = db::prepare(db::Query("INSERT INTO PReturn (SNO, RNDT, Code, Name, Batch, TP, Disc, Stax, Cost, STP, "
                                        "Qty, Bon, Net, CRD, PQty, PCost) VALUES (?, 'BENCH', ?, 'Item', ?, 10, 0, 0, "
                                        "10, 12, 2, 0, 20, -1, 100, 9)"));
  for (const auto& l : ls) db::execPrepared(ins, {l.sno, l.code, l.batch});
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  // The supplier's ledger brought to 10,000 rows (vouchers before the returns).
  {
    db::Transaction tx;
    const qint64 have = RecCount("SuppAcc", {"SID = ?", {kSupplier}});
    QSqlQuery ins = db::prepare(
        db::Query("INSERT INTO SuppAcc (SNO, EntSNO, Dat, RefNo, SID, Entry, Details, BillTot, Credit, Debit, Balance, "
                  "UID, Loc, Ret) VALUES (?, 1, ?, 0, ?, ?, 'Paid', 0, 0, 100, 0, 1, -1, 0)"));
    const qint64 entry = NextLedgerEntry(false);
    for (qint64 i = have; i < kLedgerRows; ++i)
      db::execPrepared(ins, {100000 + i, QDate(2023, 12, 1).addDays(int(i % 30)), kSupplier, entry + i});
    tx.commit();
  }
  SuppBalance(kSupplier);

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  std::vector<double> saves, commits;
  for (int run = 0; run < runs; ++run) {
    const auto ls = lines(run * kLines);
    commits.push_back(bench::timedMs([&] { plainCommit(ls); }));
    db::exec(db::Query("DELETE FROM PReturn WHERE CRD = -1"));
    returns::PurchaseReturn r;
    r.rndt = GenRNDT(20, "PRetM", "SuppAcc");
    r.dat = Clock::today();
    r.sid = kSupplier;
    r.supplierText = "Supplier 1";
    r.grandTotal = 20 * kLines;
    r.lines = ls;
    r.uid = kOwner.uid;
    r.compN = kOwner.compN;
    documents::Posted posted;
    saves.push_back(bench::timedMs([&] { posted = returns::SavePurchaseReturn(r); }));
    // the supplier keeps 10,000 ledger rows
    db::exec(db::Query("DELETE FROM SuppAcc WHERE Loc = 2 AND RefNo = ?", {posted.number}));
  }
  const double c = bench::median(commits), m = bench::median(saves);
  std::printf("%s, %lld items, supplier with %lld ledger rows, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"),
              RecCount("SuppAcc", {"SID = ?", {kSupplier}}) + 1, runs);
  std::printf("  100-line purchase return save  %7.2f ms   (plain commit of its lines %.2f ms, %.1fx)\n", m, c, m / c);
  return 0;
}
