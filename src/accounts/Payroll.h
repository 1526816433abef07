#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>

#include "platform/db/sql.h"

// Running balances of an employee's advances and monthly salaries, each
// walked in serial order in one transaction (joining the caller's). Rows
// whose stored values already agree are not written again. Throw db::Error.
// ReCalcAdvance gives the balance of his last row (0 without rows).
double ReCalcAdvance(qint64 eid);
void ReCalcMonthSalary(qint64 eid);

// The salary months, the monthly salaries and the salary structures,
// without a window. Every write is one transaction: a failure throws
// db::Error and leaves nothing written.
namespace payroll {

// The standing monthly amounts of an employee (his BalSheet row).
struct Structure {
  double pay = 0, prevC = 0, pother = 0, dadv = 0, dop = 0, dother = 0, dsec = 0;
};

// One employee's month as the payment window shows it: what it is given,
// and what RecalcMonthPay works out (pay, total, grand total, balance).
struct MonthPay {
  double gpay = 0, days = 0, prevC = 0, pother = 0, dadv = 0, dop = 0, dother = 0, dsec = 0;
  double prevT = 0, paid = 0;
  double pay = 0, total = 0, grand = 0, bal = 0;
};

// Pay for the days (gross pay x days / 30) and the total, each rounded to
// a whole number, a half to the even neighbour; the security deposit is
// recorded, not subtracted. Grand total = total + previous balance,
// balance = grand total - paid. Pure: no database.
MonthPay RecalcMonthPay(MonthPay m);

// The month the generation window proposes on `today`: today's month
// without any month, the last month while it is open, else the month after
// the last one.
QString ProposedMonth(const QDate& today);  // throws db::Error

// Generates the month named by `text` ("Oct-2015", any case): its MonthCrt
// row made when missing, one month row per active employee with exactly
// one structure row (days and paid amount kept on a row that exists), the
// month's advance recovery taken, structures lowered once an advance is
// repaid, and every active employee's months re-balanced. False, with
// nothing written, when the text is not a month key.
bool GenerateSalary(const QString& text, const QDate& today, int uid);  // throws db::Error
// Marks the month closed.
void CloseMonth(const QString& monthKey);  // throws db::Error

// The month the payment and report windows work in: the open month of the
// lowest serial; empty (serial 0) when none is open.
struct OpenMonth {
  qint64 sno = 0;
  QString key;
};
OpenMonth FirstOpenMonth();  // throws db::Error

// The amounts of an employee's month row as the payment window edits them.
struct MonthEntry {
  double pay = 0, days = 0, prevC = 0, pother = 0, dadv = 0, dop = 0, dother = 0, dsec = 0, paid = 0;
};
// Writes the employee's month row of that month (pay, days, credits,
// deductions, paid, the total by the month rows' rule) and re-balances his
// months at once. False, with nothing written, when he has no row that
// month.
bool SaveMonthPay(qint64 eid, const QString& monthKey, const MonthEntry& e);  // throws db::Error

// Writes the employee's structure row, adding it when he has none.
void SaveSalaryStructure(qint64 eid, const Structure& s);  // throws db::Error
// His structure row; false when he has none.
bool ReadSalaryStructure(qint64 eid, Structure* s);  // throws db::Error

// The salary sheet's sixteen columns (EID, Name, Pay, PrevC, Pother, Dsec,
// DAdv, DOP, Dother, Total, Dys, GPay, PrevT, Paid, Bal, Mont) of one month,
// by employee id.
db::Query SalarySheetQuery(const QString& monthKey);

// The salary report's choice: a month range by serial (both 0: every
// month), a designation (empty: all) and an employee (0: all).
struct SalaryRepChoice {
  qint64 fromSno = 0, toSno = 0;
  bool period = false;
  QString designation;
  qint64 eid = 0;
};
// The sheet's columns from QStaff under the choice, by employee id and
// month serial.
db::Query SalaryRepQuery(const SalaryRepChoice& c);

// The salary slip of an employee's month: his details and the month row
// (26 columns), and the six sums over all his months (PrevC, POther, DAdv,
// DOP, DOther, DSec) for its "Totaling" band.
db::Query SalarySlipQuery(qint64 eid, const QString& monthKey);
struct SlipSums {
  QString prevC, pother, dadv, dop, dother, dsec;  // "0.00" form
};
SlipSums SalarySlipSums(qint64 eid);  // throws db::Error

}  // namespace payroll
