// The cash vouchers on the generated large database: a new customer voucher
// of 50 lines (50 customers, each balance read from his own ledger rows),
// and the balance walk that Enter in the Paid column runs for a supplier
// with 5,000 ledger rows. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_voucher_save [runs].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "accounts/Vouchers.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "platform/db/transaction.h"

namespace {

constexpr qint64 kSupplier = 1;
constexpr int kSupplierRows = 5000;

vouchers::Voucher customerVoucher(int run) {
  vouchers::Voucher v;
  v.date = QDate(2026, 12, 16);
  v.rndt = QString("BV%1").arg(run, 18, 10, QChar('0'));
  v.uid = 1;
  v.compN = "BENCH";
  for (int i = 0; i < 50; ++i) {
    vouchers::VoucherLine l;
    l.party = 1 + (run * 50 + i) % 1990;
    l.details = "Cash Transaction";
    l.debit = 100;
    l.bal = -100;
    l.compN = "BENCH";
    v.lines.push_back(l);
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  // The supplier's ledger brought to 5,000 rows.
  {
    db::Transaction tx;
    const qint64 have = RecCount("SuppAcc", {"SID = ?", {kSupplier}});
    QSqlQuery ins = db::prepare(
        Query("INSERT INTO SuppAcc (SNO, EntSNO, Dat, RefNo, SID, Entry, Details, BillTot, Credit, Debit, Balance, "
              "UID, Loc, Ret) VALUES (?, 1, ?, 0, ?, ?, 'Paid', 0, 100, 0, 0, 1, -1, 0)"));
    const qint64 entry = NextLedgerEntry(false);
    for (qint64 i = have; i < kSupplierRows; ++i)
      db::execPrepared(ins, {100000 + i, QDate(2023, 12, 1).addDays(int(i % 300)), kSupplier, entry + i});
    tx.commit();
  }
  SuppBalance(kSupplier);

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  std::vector<double> save50, walk;
  for (int run = 0; run < runs; ++run) {
    const vouchers::Voucher v = customerVoucher(run);
    save50.push_back(bench::timedMs([&] { vouchers::PostVoucher(vouchers::CustomerVouchers(), v); }));
    walk.push_back(bench::timedMs([&] { SuppBalance(kSupplier); }));
  }
  std::printf("%s, %lld customer ledger rows, supplier with %lld ledger rows, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("CustAcc"),
              RecCount("SuppAcc", {"SID = ?", {kSupplier}}), runs);
  std::printf("  50-line customer voucher save   %7.2f ms\n", bench::median(save50));
  std::printf("  supplier Enter (balance walk)   %7.2f ms\n", bench::median(walk));
  return 0;
}
