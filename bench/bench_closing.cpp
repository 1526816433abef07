// The maintenance work on the large database: the rewrites of every item's
// quantity (the stock summary's first opening of the day, "Refresh
// Quantity"), each timed whole and for how long it may hold a group of item
// rows, with every item stale and on an ordinary day; the stock summary's refresh of
// every item, a customer's id changed with 5,000 ledger rows, and last the
// period closing itself (once: it empties the period), its backup timed
// apart from the rest.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_closing [runs].
// The SQLite file is copied first; on PostgreSQL point it at a copy of the
// benchmark database (CREATE DATABASE x TEMPLATE y): the closing empties it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/StockProcs.h"
#include "maintenance/ChangeCode.h"
#include "maintenance/Closing.h"
#include "maintenance/StockSummary.h"
#include "masters/StockLists.h"
#include "platform/db/transaction.h"

namespace {
constexpr int kLedgerRows = 5000;
constexpr qint64 kCustomer = 7;
constexpr qint64 kSpareId = 900000;

// Milliseconds a rewrite takes, and the longest that one group of its item
// rows may be held: from the group's lock to the next group's (or to the
// rewrite's return, for the last).
void timedRewrite(const char* what, const std::function<void()>& rewrite) {
  QElapsedTimer clock;
  qint64 lockedAt = -1, longest = 0;
  whileStaleItemsLocked = [&] {
    const qint64 now = clock.elapsed();
    if (lockedAt >= 0) longest = std::max(longest, now - lockedAt);
    lockedAt = now;
  };
  clock.start();
  rewrite();
  const qint64 total = clock.elapsed();
  whileStaleItemsLocked = nullptr;
  if (lockedAt >= 0) longest = std::max(longest, total - lockedAt);
  std::printf("  %-46s %8lld ms, item rows held at most %6lld ms\n", what, static_cast<long long>(total),
              static_cast<long long>(longest));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();

  // The customer's ledger brought to 5,000 rows.
  {
    db::Transaction tx;
    const qint64 have = RecCount("CustAcc", {"CID = ?", {kCustomer}});
    QSqlQuery first = db::exec(Query("SELECT COALESCE(MAX(SNO), 0) FROM CustAcc"));
    qint64 sno = first.next() ? first.value(0).toLongLong() : 0;
    first.finish();
    QSqlQuery ins = db::prepare(Query("INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, "
                                      "Credit, Debit, Balance, UID) VALUES (?, 0, ?, 0, ?, 4, 'bench', 0, 10, 0, 0, 1)"));
    for (qint64 n = have; n < kLedgerRows; ++n) db::execPrepared(ins, {++sno, QDate(2025, 1, 1), kCustomer});
    tx.commit();
  }

  // The rewrites of every item: the generated quantities are not those of
  // the movements (every item stale); then an ordinary day, a few items off
  // (an opening edited in the grid).
  const auto firstOpening = [] {
    InfoSet(InfoCell::StockCopyDate, "");
    StockQTyCopy();
  };
  const auto refreshQuantity = [] { stocklists::RefreshAllQuantities(); };
  const auto staleHereAndThere = [] { db::exec(Query("UPDATE Stock SET Qty = Qty + 1 WHERE SNO % 100 = 0")); };
  std::printf("%lld items, %lld sale lines, %lld purchase lines:\n", RecCount("Stock"), RecCount("Invoice"),
              RecCount("Purchase"));
  timedRewrite("stock summary's first opening, every item stale", firstOpening);
  staleHereAndThere();
  timedRewrite("stock summary's first opening, 1 in 100 stale", firstOpening);
  db::exec(Query("UPDATE Stock SET Qty = 1000000, Bonus = 0"));
  timedRewrite("Refresh Quantity, every item stale", refreshQuantity);
  staleHereAndThere();
  timedRewrite("Refresh Quantity, 1 in 100 stale", refreshQuantity);

  // The day's snapshot (taken above), then its refresh on the busiest kind
  // of day: the last invoice day of the generated period.
  QSqlQuery lastDay = db::exec(Query("SELECT MAX(Dat) FROM InvM"));
  const QDate day = lastDay.next() ? lastDay.value(0).toDate() : QDate(2026, 12, 16);
  lastDay.finish();

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 5;
  std::vector<double> refresh, change;
  for (int run = 0; run < runs; ++run) {
    refresh.push_back(bench::timedMs([&] { RefreshStockSummary(day); }));
    change.push_back(bench::timedMs([] { ChangeCode(MasterKey::Customer, kCustomer, kSpareId); }));
    ChangeCode(MasterKey::Customer, kSpareId, kCustomer);
  }

  QDir().mkpath(dir.path() + "/closing");
  QElapsedTimer clock;
  qint64 backupEnd = 0;
  clock.start();
  ClosePeriod(dir.path() + "/closing", false, [&](int step, const QString&) {
    if (step == 6) backupEnd = clock.elapsed();
  });
  const qint64 total = clock.elapsed();

  std::printf("%s, %lld items, customer %lld with %lld ledger rows, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"), kCustomer,
              static_cast<long long>(kLedgerRows), runs);
  std::printf("  stock summary refresh, all items   %8.1f ms\n", bench::median(refresh));
  std::printf("  customer id changed                %8.1f ms\n", bench::median(change));
  std::printf("  closing: backup                    %8lld ms\n", backupEnd);
  std::printf("  closing: the rest (one transaction) %7lld ms\n", total - backupEnd);
  return 0;
}
