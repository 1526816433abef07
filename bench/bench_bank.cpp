// The bank register with 50,000 statement rows in 20 banks: a new entry,
// an edit of a bank's first entry (every later balance of the bank walked
// anew), a deletion, and a month's statement list. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_bank [runs].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "accounts/Bank.h"
#include "core/DataHelpers.h"
#include "platform/db/transaction.h"
#include "platform/ui/FlexGrid.h"

namespace {
constexpr int kBanks = 20;
constexpr int kRows = 50000;
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  {
    db::Transaction tx;
    db::exec(Query("DELETE FROM BStat"));
    db::exec(Query("DELETE FROM Bank"));
    QSqlQuery bank = db::prepare(Query("INSERT INTO Bank (BSNO, Name, AccNo, Contact) VALUES (?, ?, '0000', '000')"));
    for (int b = 1; b <= kBanks; ++b) db::execPrepared(bank, {b, QString("Bank %1").arg(b)});
    QSqlQuery ins = db::prepare(Query("INSERT INTO BStat (Nbr, BSNO, Dat, Detail, Deposite, Withdrawal, Bal, UID) "
                                      "VALUES (?, ?, ?, 'entry', ?, ?, 0, 1)"));
    for (int n = 1; n <= kRows; ++n)
      db::execPrepared(ins, {n, 1 + n % kBanks, QDate(2024, 1, 1).addDays(n / 50), n % 3 ? 1000 : 0, n % 3 ? 0 : 400});
    tx.commit();
  }
  bank::RecalcBankBalances();

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  std::vector<double> add, edit, remove, list;
  FlexGrid grid;
  for (int run = 0; run < runs; ++run) {
    bank::Entry e;
    e.bank = 7;
    e.nbr = NewID("BStat", "Nbr");
    e.proposed = true;
    e.date = QDate(2026, 12, 16);
    e.detail = "bench";
    e.amount = 100 + run;
    e.uid = 1;
    qint64 saved = 0;
    add.push_back(bench::timedMs([&] { saved = bank::SaveEntry(e); }));
    bank::Entry first = e;
    first.nbr = 6;  // bank 7's first entry
    first.proposed = false;
    first.amount = 900 + run;
    edit.push_back(bench::timedMs([&] { bank::SaveEntry(first); }));
    remove.push_back(bench::timedMs([&] { bank::DeleteEntry(7, saved); }));
    list.push_back(bench::timedMs([&] {
      FillGrid(bank::QryDes(7, QDate(2025, 3, 1), QDate(2025, 3, 31), bank::TransType::All), &grid);
    }));
  }
  std::printf("%s, %lld statement rows in %d banks, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("BStat"), kBanks, runs);
  std::printf("  new entry save                  %7.2f ms\n", bench::median(add));
  std::printf("  first entry edited (%lld later rows walked) %7.2f ms\n",
              RecCount("BStat", {"BSNO = 7 AND Nbr > 6"}), bench::median(edit));
  std::printf("  entry deleted                   %7.2f ms\n", bench::median(remove));
  std::printf("  month's statement list (%d rows) %6.2f ms\n", grid.rows() - 1, bench::median(list));
  return 0;
}
