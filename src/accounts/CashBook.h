#pragma once
#include <QDate>
#include <QString>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

// The cash book: the opening capital and the manual adjustments (`Cash`),
// the movements of cash from every register through the cash-book views,
// the rebuilt cash book `CashTransaction` and the balance sheet's seven
// lines in `General`. No window: dates come in from the caller and are
// bound. Every write is one transaction; reads throw db::Error.
namespace cashbook {

enum class Period { Today, ThisMonth, Duration };

struct Range {
  QDate from, to;  // both included
};

// The days the list and the report show: today; the whole calendar month
// of today (first to last day); From to To.
Range ListPeriod(Period p, const QDate& today, const QDate& from, const QDate& to);
// The days the end points and the summary cover: today; the first of the
// month to today; From to To.
Range SummaryPeriod(Period p, const QDate& today, const QDate& from, const QDate& to);

// The movements of the period: SNO, dat, Details, AmtIn, AmtOut, by date
// and SNO.
db::Query ListQuery(const Range& r);
// The printed list: dat, Details, AmtIn, AmtOut, by date and SNO.
db::Query ReportQuery(const Range& r);

// Opening: the cash brought forward, every movement dated before `from`.
// Closing: every movement dated up to `to`.
struct Ends {
  double opening = 0, closing = 0;
};
Ends EndPoints(const QDate& from, const QDate& to);

// Cash in and cash out by source over the days from..to.
struct Summary {
  double sale = 0, customers = 0, bankWithdrawal = 0, suppliers = 0, loanReceived = 0, adjustmentIn = 0;
  double paidSuppliers = 0, bankDeposit = 0, paidCustomers = 0, expenses = 0, employeeLoan = 0, salaries = 0,
         assets = 0, adjustmentOut = 0;
  double cashIn() const;
  double cashOut() const;
};
Summary CashSummary(const QDate& from, const QDate& to);

bool HasOpeningCapital();
enum class CapitalSave { Saved, AlreadySaved };
// Adds the one opening capital (Code 0) dated `today`, unless one is
// stored; the test and the insert run under the cash series' lock, so two
// stations never both add one.
CapitalSave SaveOpeningCapital(double amount, const QDate& today, qint64 uid);
// Adds one adjustment (Code 1) dated `today`. `key`: the window's for this
// adjustment, kept over every press of Save until it is stored (an earlier
// press found stored under it stores nothing more).
void SaveAdjustment(double plus, double minus, const QDate& today, qint64 uid, const QString& key = QString());
// The Cash rows of a period: SNO, Dated, Details, AmtIn, AmtOut, by SNO.
// This Month is today's calendar month.
db::Query AdjustmentsQuery(Period p, const QDate& today, const QDate& from, const QDate& to);

// CashTransaction emptied and filled anew from every register that moves
// cash, one INSERT ... SELECT per source, then renumbered with its running
// balance; one transaction under the cash book's own lock (a failure
// leaves the previous cash book). `uid` goes on the rows of sources that
// keep no user (fixed assets, salaries).
void RebuildCashBook(qint64 uid);

// CashTransaction renumbered in date order with its running Balance (rows
// already in order are left alone), then the computer's seven General
// rows written. One transaction.
void BalanceSheetFigures(const QString& compN);
// The computer's General rows: SNO, Detail, Assetts, Liabilitie by SNO.
db::Query BalanceSheetRows(const QString& compN);
struct Totals {
  double assets = 0, liabilities = 0;
};
Totals BalanceSheetTotals(const QString& compN);

// "Cash Transaction": the list of ReportQuery; Label7 the period line.
report::Layout rptCashTransaction();
// "Balance Sheet": the rows of BalanceSheetRows; Label7 the net line.
report::Layout rptBalanceSheet();

// The period line of the printed list.
QString ReportPeriodText(Period p, const QDate& today, const QDate& from, const QDate& to);

}  // namespace cashbook
