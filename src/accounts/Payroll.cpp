/*
 * Generates, corrects and reports monthly salaries and keeps two running balances per employee,
 * one in Advance and one in MonthSalary. GenerateSalary() takes the active employees and their
 * structures, recovers advances first, writes the month's rows from what was recovered, and then
 * walks each employee's months to carry balances forward. SaveMonthPay() changes one month and
 * repeats that walk. Generation, closing, month entries and structures all take the lock of
 * lockPayroll(), so they run one after another. The remaining functions propose a month, find an
 * open one or supply report data.
 */
#include "accounts/Payroll.h"

#include <QSqlQuery>
#include <map>
#include <vector>

#include "accounts/MonthKey.h"
#include "accounts/Staff.h"
#include "core/DataHelpers.h"
#include "core/Rounding.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbers.h"

namespace {
double num(const QVariant& v) { return ValNum(v); }
double whole(double v) { return RoundHalfEven(v); }
// A stored value that differs from what a walk gives it (Null counts as
// differing, so a walk fills empty cells).
bool differs(const QVariant& stored, double want) { return stored.isNull() || stored.toDouble() != want; }
// A write repeated per employee: prepared once, through the statement cache.
void write(const Query& q) { db::Statement run(q); }
}  // namespace

// Walks the employee's advances by serial, adding credits and taking off debits, and returns the
// last balance, 0 when there are no rows. Credits of 1000, then debits of 300 and 200, give 1000,
// 700 and 500. Only rows whose stored balance differs are rewritten.
double ReCalcAdvance(qint64 eid) {
  db::Transaction tx;
  db::Statement r(Query("SELECT SNO, Credit, Debit, Bal FROM Advance WHERE EID = ? ORDER BY SNO", {eid}));
  std::vector<std::pair<QVariant, double>> out;
  double bal = 0;
  while (r.next()) {
    const double move = num(r.value(1)) - num(r.value(2));
    // Serial 1 starts the balance afresh; every other row builds on the one before.
    bal = num(r.value(0)) == 1 ? move : bal + move;
    if (differs(r.value(3), bal)) out.push_back({r.value(0), bal});
  }
  // The read is finished before the same table is updated, which is why the changes were gathered
  // in a list first.
  r.query().finish();
  for (const auto& [sno, b] : out) write(Query("UPDATE Advance SET Bal = ? WHERE EID = ? AND SNO = ?", {b, eid, sno}));
  tx.commit();
  return bal;
}

// Carries each month's balance into the next month's PrevT. With totals of 1000 and 1000 and 400
// paid in the first month, the first balance is 600, the second PrevT is 600 and the second
// balance 1600. Total is only read here, so it must be stored before the walk.
void ReCalcMonthSalary(qint64 eid) {
  db::Transaction tx;
  db::Statement r(Query("SELECT SNO, Total, Paid, PrevT, Bal FROM MonthSalary WHERE EID = ? ORDER BY SNO", {eid}));
  struct Row {
    QVariant sno;
    double prevT, paid, bal;
  };
  std::vector<Row> out;
  double carried = 0;
  while (r.next()) {
    const double paid = num(r.value(2));
    const double bal = whole(carried + num(r.value(1)) - paid);
    // A Null Paid also counts as differing and is written back as a number.
    if (differs(r.value(2), paid) || differs(r.value(3), carried) || differs(r.value(4), bal))
      out.push_back({r.value(0), carried, paid, bal});
    carried = bal;
  }
  r.query().finish();
  for (const Row& row : out)
    write(Query("UPDATE MonthSalary SET PrevT = ?, Paid = ?, Bal = ? WHERE EID = ? AND SNO = ?",
                {row.prevT, row.paid, row.bal, eid, row.sno}));
  tx.commit();
}

namespace payroll {

namespace {
// The one lock of the salary months: a generation holds it throughout (the
// month's serial and every month row are drawn under it); a payment or a
// structure saved meanwhile waits for it.
void lockPayroll(db::Transaction& tx) { tx.lockSeries(QStringLiteral("MonthCrt.SNO")); }
}  // namespace

// Works out a month on a base of 30 days without touching the database. A gpay of 9000 for 20 days
// gives pay 6000; with prevC 500 and dadv 1000 the total is 5500, with prevT 300 the grand is
// 5800, and after 5000 paid the balance is 800.
MonthPay RecalcMonthPay(MonthPay m) {
  m.pay = whole(m.gpay * m.days / 30);
  m.total = whole(m.pay + m.prevC + m.pother - m.dadv - m.dop - m.dother);
  m.grand = m.total + m.prevT;
  m.bal = m.grand - m.paid;
  return m;
}

// Looks only at the month with the highest serial: while it is open it is proposed again, and once
// closed the following month is. A closed "Dec-2015" gives "Jan-2016"; with no months stored,
// today's month is taken.
QString ProposedMonth(const QDate& today) {
  QSqlQuery r = db::exec(Query("SELECT Mont, Clos, Yr, MonthNo FROM MonthCrt ORDER BY SNO DESC LIMIT 1"));
  if (!r.next()) return MonthKey(today);
  const QString key = ValText(r.value(0)).trimmed();
  if (r.value(1).isNull() || r.value(1).toInt() != 1) return key;
  QDate first = MonthOfKey(key);
  // When the stored key cannot be read, the year and month number columns stand in for it, and
  // today's month if they make no valid date either.
  if (!first.isValid()) first = QDate(int(num(r.value(2))), int(num(r.value(3))), 1);
  return MonthKey(first.isValid() ? first.addMonths(1) : today);
}

namespace {

// `structures` counts the BalSheet rows found for the employee; `s` holds the last one read.
struct Employee {
  qint64 eid = 0;
  QString name;
  int structures = 0;
  Structure s;
};

// The active employees with their structure rows, by id: one read.
std::vector<Employee> activeEmployees() {
  // The left join keeps employees without a structure, and the order by id puts all rows of one
  // employee next to each other, which the grouping below relies on.
  QSqlQuery r = db::exec(
      Query("SELECT e.EID, e.Name, b.EID, b.Pay, b.PrevC, b.Pother, b.DAdv, b.DOP, b.Dother, b.DSec FROM Emp e "
            "LEFT JOIN BalSheet b ON b.EID = e.EID WHERE e.Act = 1 ORDER BY e.EID"));
  std::vector<Employee> out;
  while (r.next()) {
    const qint64 eid = r.value(0).toLongLong();
    if (out.empty() || out.back().eid != eid) out.push_back({eid, ValText(r.value(1)), 0, {}});
    Employee& e = out.back();
    // A Null b.EID means the join found no structure, so the count stays 0.
    if (r.value(2).isNull()) continue;
    ++e.structures;
    // The values are placed by position, so the SELECT list must follow the field order of
    // Structure.
    e.s = {num(r.value(3)), num(r.value(4)), num(r.value(5)), num(r.value(6)),
           num(r.value(7)), num(r.value(8)), num(r.value(9))};
  }
  return out;
}

// The month's recovery from the employee's advance: the structure's
// deduction, or what is outstanding when that is less. A month recovered
// once has its one recovery row set again; nothing is written for a
// recovery of nothing. Once the advance is repaid the structure's deduction
// falls to what is left.
void takeAdvanceDeduction(const Employee& e, const QString& key, const QDate& today, int uid) {
  // The caller holds the employee's advance series lock, as a new serial may be drawn below. With
  // a deduction of 500 and 800 outstanding, 500 is recovered, 300 is left, and the structure's
  // deduction falls to 300.
  db::Statement last(Query("SELECT Bal FROM Advance WHERE EID = ? ORDER BY SNO DESC LIMIT 1", {e.eid}));
  const double outstanding = last.next() ? num(last.value(0)) : 0;
  last.query().finish();
  const double deduction = e.s.dadv < outstanding ? e.s.dadv : outstanding;
  if (deduction > 0) {
    std::vector<QVariant> snos;
    {
      // Debit <> 0 picks out recoveries and passes over advances given in the same month.
      db::Statement rows(Query("SELECT SNO FROM Advance WHERE EID = ? AND Mont = ? AND Debit <> 0", {e.eid, key}));
      while (rows.next()) snos.push_back(rows.value(0));
    }
    if (snos.empty()) {
      const qint64 sno = NewIDWhere("Advance", "SNO", Query("EID = ?", {e.eid}));
      // The balance goes in as 0 and gets its real value from ReCalcAdvance() below.
      db::exec(Query("INSERT INTO Advance (SNO, EID, Name, Mont, Dat, Credit, Debit, Bal, UID) "
                     "VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?)",
                     {sno, e.eid, e.name, key, today, deduction, uid}));
    } else if (snos.size() == 1) {
      // Reached with exactly one recovery row; when there are several, none is changed.
      write(Query("UPDATE Advance SET Debit = ? WHERE EID = ? AND SNO = ?", {deduction, e.eid, snos.front()}));
    }
  }
  // Run even when nothing was recovered, because the deduction is then compared with the balance
  // as recalculated.
  const double left = ReCalcAdvance(e.eid);
  if (e.s.dadv >= left)
    write(Query("UPDATE BalSheet SET DAdv = ? WHERE EID = ?", {left > 0 ? left : 0.0, e.eid}));
}

}  // namespace

// Works in one transaction, so a failure part way leaves no half-generated month. Text that names
// no month returns false before anything is locked or written. A month that already exists is
// generated again: rows found are updated and missing ones added.
bool GenerateSalary(const QString& text, const QDate& today, int uid) {
  const QDate first = MonthOfKey(text);
  if (!first.isValid()) return false;
  // Built again from the parsed date, so "oct-2015" is stored and looked up as "Oct-2015".
  const QString key = MonthKey(first);

  db::Transaction tx;
  lockPayroll(tx);
  // A missing month, or one stored with serial 0, is given a new row with the next serial, open.
  QVariant mcno = GetValue("MonthCrt", "SNO", Query("Mont = ?", {key}));
  if (IsEmptyValue(mcno) || num(mcno) == 0) {
    mcno = NewID("MonthCrt", "SNO");
    db::exec(Query("INSERT INTO MonthCrt (SNO, Mont, Yr, MonthNo, Clos) VALUES (?, ?, ?, ?, 0)",
                   {mcno, key, first.year(), first.month()}));
  }

  // The month's rows and every employee's last serial, read once.
  std::map<qint64, QVariant> rowOf;
  // Serials run per employee, not over the table. Reading the highest ones up front saves a query
  // for each insert.
  std::map<qint64, qint64> lastSno;
  {
    // Later rows overwrite earlier ones in the map, so with the serials descending the lowest
    // serial stays if an employee has two rows for the month.
    QSqlQuery r = db::exec(Query("SELECT EID, SNO FROM MonthSalary WHERE Mont = ? ORDER BY SNO DESC", {key}));
    while (r.next()) rowOf[r.value(0).toLongLong()] = r.value(1);
    QSqlQuery m = db::exec(Query("SELECT EID, MAX(SNO) FROM MonthSalary GROUP BY EID"));
    while (m.next()) lastSno[m.value(0).toLongLong()] = m.value(1).toLongLong();
  }

  // A new row starts with 30 days, so Pay equals GPay, and with nothing paid. PrevT goes in as 0
  // and is filled by the walk at the end of the loop.
  QSqlQuery insert = db::prepare(
      Query("INSERT INTO MonthSalary (SNO, EID, Name, Mont, MonthNo, Dat, GPay, Dys, Pay, PrevC, Pother, DAdv, DOP, "
            "Dother, DSec, Total, PrevT, Paid, Bal, Clos, MCNo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, 30, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 0, ?)"));
  // Paid is not among the columns set, so payments already entered survive a second generation.
  // The balance set here leaves out PrevT until ReCalcMonthSalary() adds it.
  QSqlQuery update = db::prepare(
      Query("UPDATE MonthSalary SET Name = ?, MonthNo = ?, Dat = ?, GPay = ?, Pay = ?, PrevC = ?, Pother = ?, "
            "DAdv = ?, DOP = ?, Dother = ?, DSec = ?, Total = ?, Bal = ? - COALESCE(Paid, 0), MCNo = ? "
            "WHERE EID = ? AND SNO = ?"));
  QSqlQuery recovered = db::prepare(Query("SELECT SUM(Debit) FROM Advance WHERE EID = ? AND Mont = ?"));

  for (const Employee& e : activeEmployees()) {
    // Pay is written only for employees with exactly one structure row; with none or several there
    // is no single set of figures to use.
    if (e.structures == 1) {
      // Taken before the ledger is read, so that no advance saved under the same lock comes
      // between the balance and the recovery.
      tx.lockSeries(staff::AdvanceSeries(e.eid));
      if (e.s.dadv > 0)
        takeAdvanceDeduction(e, key, today, uid);
      else
        ReCalcAdvance(e.eid);
      // The month deducts what the advance ledger recovered in it.
      db::execPrepared(recovered, {e.eid, key});
      // The figure comes from the ledger, not the structure, because the recovery may be smaller:
      // with 300 outstanding and a deduction of 500, the month deducts 300.
      const double dadv = whole(recovered.next() ? num(recovered.value(0)) : 0);
      // Ends the result so that the prepared query can be run again for the next employee.
      recovered.finish();
      const double pay = whole(e.s.pay), prevC = whole(e.s.prevC), pother = whole(e.s.pother),
                   dop = whole(e.s.dop), dother = whole(e.s.dother), dsec = whole(e.s.dsec);
      // The parts are rounded before they are added, so the printed figures add up to the total.
      // dsec is stored with the row but does not enter it.
      const double total = pay + prevC + pother - dadv - dop - dother;
      const auto found = rowOf.find(e.eid);
      if (found == rowOf.end()) {
        // An employee without earlier rows gets 0 from the map, so the first serial is 1.
        const qint64 sno = ++lastSno[e.eid];
        db::execPrepared(insert, {sno, e.eid, e.name, key, first.month(), today, pay, pay, prevC, pother, dadv, dop,
                                  dother, dsec, total, total, mcno});
      } else {
        db::execPrepared(update, {e.name, first.month(), today, pay, pay, prevC, pother, dadv, dop, dother, dsec,
                                  total, total, mcno, e.eid, found->second});
      }
    }
    // Runs for every active employee, including those given no row this time, so their balances
    // are brought up to date as well.
    ReCalcMonthSalary(e.eid);
  }
  tx.commit();
  return true;
}

// Sets only the flag in MonthCrt and leaves the salary rows alone; a key that is not stored
// changes nothing. If this is the latest month, ProposedMonth() then moves on to the next.
void CloseMonth(const QString& monthKey) {
  db::Transaction tx;
  lockPayroll(tx);
  db::exec(Query("UPDATE MonthCrt SET Clos = 1 WHERE Mont = ?", {monthKey.trimmed()}));
  tx.commit();
}

// The open month with the lowest serial, or an empty result when none is open.
OpenMonth FirstOpenMonth() {
  QSqlQuery r = db::exec(Query("SELECT SNO, Mont FROM MonthCrt WHERE Clos = 0 ORDER BY SNO LIMIT 1"));
  if (!r.next()) return {};
  return {r.value(0).toLongLong(), ValText(r.value(1)).trimmed()};
}

// Returns false, with nothing written, when the employee has no row for that month. Otherwise the
// total is worked out here from the rounded parts, so a total shown by the window is never relied
// on.
bool SaveMonthPay(qint64 eid, const QString& monthKey, const MonthEntry& e) {
  db::Transaction tx;
  lockPayroll(tx);
  QSqlQuery r = db::exec(Query("SELECT SNO FROM MonthSalary WHERE EID = ? AND Mont = ? ORDER BY SNO DESC LIMIT 1",
                               {eid, monthKey.trimmed()}));
  if (!r.next()) return false;
  const QVariant sno = r.value(0);
  const double pay = whole(e.pay), prevC = whole(e.prevC), pother = whole(e.pother), dadv = whole(e.dadv),
               dop = whole(e.dop), dother = whole(e.dother), dsec = whole(e.dsec), paid = whole(e.paid);
  const double total = pay + prevC + pother - dadv - dop - dother;
  // Total and paid are each bound twice, first for their own columns and then for the balance.
  db::exec(Query("UPDATE MonthSalary SET Pay = ?, Dys = ?, PrevC = ?, Pother = ?, DAdv = ?, DOP = ?, Dother = ?, "
                 "DSec = ?, Total = ?, Paid = ?, Bal = COALESCE(PrevT, 0) + ? - ? WHERE EID = ? AND SNO = ?",
                 {pay, qint64(whole(e.days)), prevC, pother, dadv, dop, dother, dsec, total, paid, total, paid, eid, sno}));
  // A changed payment alters the PrevT of all later months: paying 200 more here lowers each later
  // balance by 200.
  ReCalcMonthSalary(eid);
  tx.commit();
  return true;
}

// `s` must point to a structure; it is left untouched when the employee has none and false is
// returned.
bool ReadSalaryStructure(qint64 eid, Structure* s) {
  QSqlQuery r =
      db::exec(Query("SELECT Pay, PrevC, Pother, DAdv, DOP, Dother, DSec FROM BalSheet WHERE EID = ?", {eid}));
  if (!r.next()) return false;
  *s = {num(r.value(0)), num(r.value(1)), num(r.value(2)), num(r.value(3)),
        num(r.value(4)), num(r.value(5)), num(r.value(6))};
  return true;
}

void SaveSalaryStructure(qint64 eid, const Structure& s) {
  db::Transaction tx;
  lockPayroll(tx);
  // A missing row is first added with the id alone, so that one UPDATE serves new and existing
  // structures. Amounts are stored as given; GenerateSalary() rounds them when it uses them.
  if (!HasRecords(Query("SELECT 1 FROM BalSheet WHERE EID = ?", {eid})))
    db::exec(Query("INSERT INTO BalSheet (EID) VALUES (?)", {eid}));
  db::exec(Query("UPDATE BalSheet SET Pay = ?, DAdv = ?, DOP = ?, Dother = ?, PrevC = ?, Pother = ?, DSec = ? "
                 "WHERE EID = ?",
                 {s.pay, s.dadv, s.dop, s.dother, s.prevC, s.pother, s.dsec, eid}));
  tx.commit();
}

Query SalarySheetQuery(const QString& monthKey) {
  return Query("SELECT EID, Name, Pay, PrevC, Pother, DSec AS Dsec, DAdv, DOP, Dother, Total, Dys, GPay, PrevT, "
               "Paid, Bal, Mont FROM MonthSalary WHERE Mont = ? ORDER BY EID",
               {monthKey.trimmed()});
}

// Each filter is optional: a blank designation or an eid of 0 means all. The serial range includes
// both ends.
Query SalaryRepQuery(const SalaryRepChoice& c) {
  Query q("SELECT EID, Name, Pay, PrevC, Pother, DSec AS Dsec, DAdv, DOP, Dother, Total, Dys, GPay, PrevT, Paid, Bal, "
          "Mont FROM QStaff WHERE 1 = 1");
  if (c.period) q.append(" AND Sno BETWEEN ? AND ?", {c.fromSno, c.toSno});
  if (!c.designation.trimmed().isEmpty()) q.append(" AND Desg = ?", {c.designation.trimmed()});
  if (c.eid != 0) q.append(" AND EID = ?", {c.eid});
  q.append(" ORDER BY EID, Sno");
  return q;
}

// Reads QStaff because the slip also needs the employee's personal columns, which
// SalarySheetQuery() does not select.
Query SalarySlipQuery(qint64 eid, const QString& monthKey) {
  return Query("SELECT EID, Name, FName, Gender, NIC, Address, DOB, DOA, BPS, FName AS Category, Desg, PhNo, GPay, "
               "Mont, Dys, Pay, PrevC, Pother, PrevT, DAdv, DOP, Dother, DSec, Total, Paid, Bal FROM QStaff "
               "WHERE EID = ? AND Mont = ?",
               {eid, monthKey.trimmed()});
}

// Adds up all of the employee's months in QStaff, not just the one on the slip, and returns each
// sum as text. The six values are placed by position, so the SELECT must keep the field order of
// SlipSums.
SlipSums SalarySlipSums(qint64 eid) {
  QSqlQuery r = db::exec(Query("SELECT SUM(PrevC), SUM(Pother), SUM(DAdv), SUM(DOP), SUM(Dother), SUM(DSec) FROM QStaff "
                               "WHERE EID = ?",
                               {eid}));
  const bool found = r.next();
  const auto text = [&](int c) { return FixedFigure(found ? num(r.value(c)) : 0.0, 2); };
  return {text(0), text(1), text(2), text(3), text(4), text(5)};
}

}  // namespace payroll
