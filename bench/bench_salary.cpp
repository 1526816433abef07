// The monthly salary generation for 500 active employees (and 50 inactive
// ones) with three years of month rows and advances behind them, on a fresh
// SQLite database: a new month generated, then the same month generated
// again. Each run works on a copy of the prepared file. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, then build/bench/bench_salary [runs].
#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "accounts/MonthKey.h"
#include "accounts/Payroll.h"
#include "core/Schema.h"
#include "platform/db/transaction.h"

namespace {

// Builds one SQLite file with a payroll history, then times payroll::GenerateSalary twice on a new
// copy of it in each run, so that no run meets the month an earlier run generated. The history is
// written employee by employee, with the unpaid salary and the outstanding advance carried from
// month to month. The prepared database is closed before it is copied, and each copy is closed
// before the next is opened.
constexpr int kActive = 500, kInactive = 50, kMonths = 36;

// Three years of generated months: every employee paid most of each month,
// an advance of 3,000 each January recovered at 250 a month.
void fill() {
  db::Transaction tx;
  QSqlQuery emp = db::prepare(db::Query("INSERT INTO Emp (EID, Name, FName, Desg, Act, BPS) VALUES (?, ?, 'Father', "
                                        "'Clerk', ?, '11')"));
  QSqlQuery bal = db::prepare(db::Query("INSERT INTO BalSheet (EID, Pay, PrevC, Pother, DAdv, DOP, Dother, DSec) "
                                        "VALUES (?, ?, 0, 100, 250, 0, 50, 200)"));
  QSqlQuery month = db::prepare(db::Query("INSERT INTO MonthCrt (SNO, Mont, Yr, MonthNo, Clos) VALUES (?, ?, ?, ?, ?)"));
  QSqlQuery row = db::prepare(db::Query(
      "INSERT INTO MonthSalary (SNO, EID, Name, Mont, MonthNo, Dat, GPay, Dys, Pay, PrevC, Pother, DAdv, DOP, Dother, "
      "DSec, Total, PrevT, Paid, Bal, Clos, MCNo) VALUES (?, ?, ?, ?, ?, ?, ?, 30, ?, 0, 100, 250, 0, 50, 200, ?, ?, ?, "
      "?, 0, ?)"));
  QSqlQuery adv = db::prepare(db::Query(
      "INSERT INTO Advance (SNO, EID, Name, Mont, Dat, Credit, Debit, Bal, UID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"));
  // 36 months from here end with December 2025, so the January 2026 generated in main is the month
  // right after the history.
  const QDate start(2023, 1, 1);
  for (int m = 1; m <= kMonths; ++m) {
    const QDate d = start.addMonths(m - 1);
    db::execPrepared(month, {m, MonthKey(d), d.year(), d.month(), 1});
  }
  for (int e = 1; e <= kActive + kInactive; ++e) {
    const QString name = QString("Employee %1").arg(e);
    // Pay runs from 8,000 to 17,750 in steps of 250, repeating every 40 employees.
    const double pay = 8000 + (e % 40) * 250;
    db::execPrepared(emp, {e, name, e <= kActive ? 1 : 0});
    db::execPrepared(bal, {e, pay});
    // Both balances start at zero for each employee, and the months must run in order because
    // every row stores the balance reached so far.
    double carried = 0, owed = 0;
    int advSno = 0;
    for (int m = 1; m <= kMonths; ++m) {
      const QDate d = start.addMonths(m - 1);
      // The advance is added before the month's recovery, so January already ends at 2,750, and
      // twelve recoveries of 250 bring it to 0 in December.
      if (d.month() == 1) {
        owed += 3000;
        db::execPrepared(adv, {++advSno, e, name, MonthKey(d), d, 3000, 0, owed});
      }
      // Capped at what is still owed, so the balance cannot fall below zero; with nothing owed no
      // recovery row is written.
      const double debit = std::min(250.0, owed);
      if (debit > 0) {
        owed -= debit;
        db::execPrepared(adv, {++advSno, e, name, MonthKey(d), d, 0, debit, owed});
      }
      // Employee 1 with pay 8,250: 8,250 + 100 - 250 - 50 gives a total of 8,050, of which 7,950
      // is paid.
      const double total = pay + 100 - debit - 50, paid = total - 100;
      // The row takes the carried balance before this month as PrevT and the one after it as Bal,
      // so carried is raised only afterwards: 100 and 200 in the second month.
      db::execPrepared(row, {m, e, name, MonthKey(d), d.month(), d, pay, pay, total, carried, paid,
                             carried + total - paid, m});
      carried += total - paid;
    }
  }
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? atoi(argv[1]) : 5;
  QTemporaryDir dir;
  const QString prepared = dir.filePath("salary.sqlite");
  {
    db::ConnectParams p;
    p.sqliteFile = prepared;
    QString error;
    if (!db::Database::open(p, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    schema::CreateSchema();
    fill();
    db::Database::close();
  }
  std::vector<double> first, again;
  for (int run = 0; run < runs; ++run) {
    const QString file = dir.filePath(QString("run%1.sqlite").arg(run));
    QFile::copy(prepared, file);
    db::ConnectParams p;
    p.sqliteFile = file;
    QString error;
    if (!db::Database::open(p, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    first.push_back(bench::timedMs([] { payroll::GenerateSalary("Jan-2026", QDate(2026, 1, 31), 1); }));
    // The same call again, now on a database that already holds the month's rows from the first
    // one.
    again.push_back(bench::timedMs([] { payroll::GenerateSalary("Jan-2026", QDate(2026, 1, 31), 1); }));
    // Checked outside the timed calls: exactly one row per active employee must remain, so a
    // repeat that doubled the rows or included inactive employees ends the bench.
    QSqlQuery check = db::exec(db::Query("SELECT COUNT(*) FROM MonthSalary WHERE Mont = 'Jan-2026'"));
    if (!check.next() || check.value(0).toInt() != kActive) {
      std::fprintf(stderr, "the month has the wrong number of rows\n");
      return 1;
    }
    db::Database::close();
  }
  std::printf("salary generation, %d active employees with %d months behind them: new month %.0f ms, "
              "same month again %.0f ms\n",
              kActive, kMonths, bench::median(first), bench::median(again));
  return 0;
}
