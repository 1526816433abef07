// The two openings of the cash book: frmCashTr (today's list, end points and
// summary) and frmBSheet (every customer's ledger walked, the cash book
// rebuilt, the figures written). Cash movements are added first: a fifth of
// the sales paid in cash, and expenses, bank entries, advances and
// adjustments spread over the generated two years. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_cashbook [runs].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "accounts/CashBook.h"
#include "accounts/frmBSheet.h"
#include "accounts/frmCashTr.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"

namespace {
constexpr int kRows = 5000;  // of each register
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
    db::exec(Query("UPDATE CustAcc SET Debit = BillTot, Credit = 0 WHERE LOC = 1 AND Entry % 5 = 0"));
    for (const char* t : {"Exp", "BStat", "Advance", "Cash", "CashTransaction"})
      db::exec(Query::trusted(QString("DELETE FROM %1").arg(t)));
    QSqlQuery exp = db::prepare(Query("INSERT INTO Exp (SNO, Dat, EHead, HName, Details, Amount, UID) "
                                      "VALUES (?, ?, 1, 'Rent', 'bench', ?, 1)"));
    QSqlQuery bank = db::prepare(Query("INSERT INTO BStat (Nbr, BSNO, Dat, Detail, Deposite, Withdrawal, Bal, UID) "
                                       "VALUES (?, 1, ?, 'bench', ?, ?, 0, 1)"));
    QSqlQuery adv = db::prepare(Query("INSERT INTO Advance (SNO, EID, Name, Mont, Dat, Credit, Debit, Bal, UID) "
                                      "VALUES (?, 1, 'bench', 'Jan-2024', ?, ?, ?, 0, 1)"));
    QSqlQuery cash = db::prepare(Query("INSERT INTO Cash (SNO, Code, Details, Dat, AmtIn, AmtOut, UID) "
                                       "VALUES (?, 1, 'Cash Adjustment', ?, ?, 0, 1)"));
    for (int n = 1; n <= kRows; ++n) {
      const QDate d = QDate(2024, 1, 1).addDays(n % 700);
      db::execPrepared(exp, {n, d, 100 + n % 50});
      db::execPrepared(bank, {n, d, n % 3 ? 1000 : 0, n % 3 ? 0 : 400});
      db::execPrepared(adv, {n, d, n % 2 ? 500 : 0, n % 2 ? 0 : 200});
      db::execPrepared(cash, {n, d, 50});
    }
    tx.commit();
  }
  Clock::setFixed(QDateTime(QDate(2025, 12, 1), QTime(10, 0)));

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 5;
  std::vector<double> cashTr, bSheet;
  double firstSheet = 0;
  for (int run = 0; run < runs; ++run) {
    cashTr.push_back(bench::timedMs([] { delete new frmCashTr; }));
    ui::Script s;
    s.answer(ui::Yes);
    const double ms = bench::timedMs([] { delete new frmBSheet; });
    if (run == 0)
      firstSheet = ms;
    else
      bSheet.push_back(ms);
  }
  std::vector<double> walk, rebuild, figures;
  for (int run = 0; run < runs; ++run) {
    walk.push_back(bench::timedMs([] { AllCustomerBalances(); }));
    rebuild.push_back(bench::timedMs([] { cashbook::RebuildCashBook(1); }));
    figures.push_back(bench::timedMs([] { cashbook::BalanceSheetFigures("BENCH"); }));
  }
  std::printf("%s, %lld customer ledger rows, %lld cash book rows, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("CustAcc"),
              RecCount("CashTransaction"), runs);
  std::printf("  frmCashTr opening (today's list, end points, summary)  %8.1f ms\n", bench::median(cashTr));
  std::printf("  frmBSheet first opening (balances written)             %8.1f ms\n", firstSheet);
  if (!bSheet.empty())
    std::printf("  frmBSheet opening again (walk, rebuild, figures)       %8.1f ms\n", bench::median(bSheet));
  std::printf("  of which: every customer walked %8.1f ms, rebuild %8.1f ms, figures %8.1f ms\n", bench::median(walk),
              bench::median(rebuild), bench::median(figures));
  return 0;
}
