/*
 * Keeps employees, their pictures and their advances in the database, and builds the queries
 * behind the staff lists and the pay slip. Storing a new employee or advance opens a transaction,
 * locks the number series, and looks for a row already stored under the press's key before it
 * chooses a number and writes. That order keeps a repeated press from storing twice and two
 * stations from taking the same number. The query builders run nothing themselves, and the report
 * layouts rely on their column order.
 */
#include "accounts/Staff.h"

#include <QLabel>
#include <QPixmap>
#include <QSqlQuery>

#include "accounts/MonthKey.h"
#include "accounts/NumberedRegister.h"
#include "accounts/Payroll.h"
#include "core/ActsInDoubt.h"
#include "core/DataHelpers.h"
#include "core/TextValues.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace staff {

using accounts::ListDateText;
using accounts::NumberedRegister;

std::optional<Employee> ReadEmployee(qint64 eid) {
  QSqlQuery r = db::exec(Query("SELECT EID, Name, FName, Desg, DoB, DOA, PhNo, Address, Gender, NIC, Academic, "
                               "Prof, Act FROM Emp WHERE EID = ?",
                               {eid}));
  if (!r.next()) return std::nullopt;
  // The values are taken by position, so the SELECT list and the indexes 0 to 12 have to change
  // together.
  Employee e;
  e.eid = r.value(0).toLongLong();
  e.name = ValText(r.value(1));
  e.fatherName = ValText(r.value(2));
  e.designation = ValText(r.value(3));
  e.birth = r.value(4).toDate();
  e.appointment = r.value(5).toDate();
  e.phone = ValText(r.value(6));
  e.address = ValText(r.value(7));
  // A stored text other than "Male" (spaces at the ends aside) reads as female, an empty one
  // included.
  e.male = ValText(r.value(8)).trimmed() == QLatin1String("Male");
  e.nic = ValText(r.value(9));
  e.academic = ValText(r.value(10));
  e.professional = ValText(r.value(11));
  e.active = r.value(12).isNull() || r.value(12).toInt() != 0;
  return e;
}

QString CheckEmpFields(Employee& e) {
  const auto blank = [](const QString& s) { return s.trimmed().isEmpty(); };
  if (e.eid <= 0) return QStringLiteral("Employee ID");
  if (blank(e.name)) return QStringLiteral("Employee Name");
  if (blank(e.fatherName)) return QStringLiteral("Employee Father Name");
  if (blank(e.designation)) return QStringLiteral("Designation");
  if (blank(e.phone)) e.phone = QStringLiteral("00");
  if (blank(e.address)) e.address = QStringLiteral("Non");
  if (blank(e.nic)) e.nic = QStringLiteral("00");
  if (blank(e.academic)) return QStringLiteral("Academic Qalification");
  if (blank(e.professional)) return QStringLiteral("Professional Qalification");
  return QString();
}

qint64 SaveEmployee(const Employee& e, bool isNew, qint64 uid, const QByteArray& picture, const QString& key) {
  const NumberedRegister emps("Emp", "EID", {}, "employee");
  const QString own = isNew ? key : QString();
  emps.settleKept(own);
  db::Transaction tx;
  qint64 id = e.eid;
  if (isNew) {
    // The proposal was shown when the window was cleared; another station
    // may have saved an employee under it since.
    tx.lockSeries(QStringLiteral("Emp.EID"));
    // Looked up under the lock, so another press cannot store between this check and the insert.
    // When a row is found its id goes back, and neither the structure row nor the picture is
    // written again.
    if (const std::optional<qint64> stored = emps.savedBefore(tx, own)) {
      tx.commit();
      return *stored;
    }
    // The proposed id is kept while it is free. If 12 was proposed and another station has stored
    // 12 since, drawNext supplies the number instead, as it does for an id of 0 or less.
    if (id <= 0 || emps.exists(id)) id = tx.drawNext("Emp", "EID");
  }
  emps.save(id,
            {{"Name", e.name.trimmed()},
             {"FName", e.fatherName.trimmed()},
             {"Desg", e.designation.trimmed()},
             {"DoB", e.birth},
             {"DOA", e.appointment},
             {"PhNo", e.phone.trimmed()},
             {"Address", e.address.trimmed()},
             {"Gender", e.male ? QStringLiteral("Male") : QStringLiteral("Female")},
             {"NIC", e.nic.trimmed()},
             {"Academic", e.academic.trimmed()},
             {"Prof", e.professional.trimmed()},
             {"Act", e.active ? 1 : 0}},
            {}, own);
  // Under the employees' lock still, so two stations never add two
  // structure rows for one employee.
  if (!HasRecords(Query("SELECT 1 FROM BalSheet WHERE EID = ?", {id})))
    db::exec(Query("INSERT INTO BalSheet (EID, Pay, DAdv, DOP, Dother, PrevC, Pother, Act, UID) "
                   "VALUES (?, 0, 0, 0, 0, 0, 0, 1, ?)",
                   {id, uid}));
  // Inside the transaction, so a picture that fails to store takes the employee's row back with
  // it. Without new bytes the earlier picture stays.
  if (!picture.isEmpty()) StoreEmpPicture(id, e.name.trimmed(), picture);
  tx.commit();
  return id;
}

void StoreEmpPicture(qint64 eid, const QString& name, const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  NumberedRegister("EmpPic", "EID").save(eid, {{"Name", name}, {"Picture", bytes}, {"FileLength", bytes.size()}});
}

QByteArray EmpPictureBytes(qint64 eid) {
  QSqlQuery r = db::exec(Query("SELECT Picture FROM EmpPic WHERE EID = ?", {eid}));
  return r.next() ? r.value(0).toByteArray() : QByteArray();
}

bool ShowPicture(const QByteArray& bytes, QLabel* frame) {
  QPixmap pm;
  // Bytes that cannot be decoded as an image empty the frame just as missing ones do. Success
  // makes the frame visible, but failure does not hide it.
  const bool shown = !bytes.isEmpty() && pm.loadFromData(bytes);
  frame->setPixmap(shown ? pm : QPixmap());
  if (shown) frame->setVisible(true);
  return shown;
}

bool LoadEmpPicture(qint64 eid, QLabel* frame) {
  QByteArray bytes;
  // After a failed read `bytes` is still empty and ShowPicture clears the frame, so the picture of
  // the employee shown before does not stay beside this one.
  try {
    bytes = EmpPictureBytes(eid);
  } catch (const db::Error&) {
  }
  return ShowPicture(bytes, frame);
}

namespace {

// Active only, and the search text as an id or a name's beginning.
Query empConditions(const QString& search, bool activeOnly) {
  // A condition that holds for all rows lets the later ones start with AND, whether one, both or
  // none of them apply.
  Query q(" WHERE 1 = 1");
  if (activeOnly) q.append(" AND Act <> 0");
  const QString s = search.trimmed();
  if (!s.isEmpty()) {
    // The brackets matter: AND binds tighter than OR, so without them a name match would bring in
    // inactive employees too.
    q.append(" AND (EID = ? OR Name LIKE ? ESCAPE '!')", {CodeOf(s), LikeBeginning(s)});
  }
  q.append(" ORDER BY EID");
  return q;
}

}  // namespace

Query EmpListQuery(const QString& search, bool activeOnly) {
  // Only fixed text and the date expression are joined into the statement; the typed search goes
  // in as bound values through empConditions.
  Query q = Query::trusted("SELECT EID, Name, FName, Desg, " + ListDateText("DoB") +
                           " AS DoB, PhNo, Act, Address FROM Emp");
  return q.append(empConditions(search, activeOnly));
}

Query EmpReportQuery(const QString& search, bool activeOnly) {
  // The six columns stand in the order of rptEmp's boxes, so the two change together.
  Query q = Query::trusted("SELECT EID, Name, FName, Desg, PhNo, " + ListDateText("DOA") + " AS DOA FROM Emp");
  return q.append(empConditions(search, activeOnly));
}

Query PaySlipQuery(qint64 eid) {
  return Query("SELECT Pay, PrevC, Pother, DAdv, DOP, Dother FROM BalSheet WHERE EID = ?", {eid});
}

double PaySlipNet(qint64 eid) {
  // One NULL amount would make the whole sum NULL, hence a COALESCE around each. Pay 20000, PrevC
  // 500, DAdv 1000 and Dother 200 with the rest 0 give 19300.
  QSqlQuery r = db::exec(Query("SELECT COALESCE(Pay, 0) + COALESCE(PrevC, 0) + COALESCE(Pother, 0) - COALESCE(DAdv, 0) "
                               "- COALESCE(DOP, 0) - COALESCE(Dother, 0) FROM BalSheet WHERE EID = ?",
                               {eid}));
  return r.next() ? ValNum(r.value(0)) : 0;
}

// ---- advances ----

Query FindEmployeesQuery(const QString& text) {
  const QString s = text.trimmed();
  // Sets no condition on Act, so inactive employees are found as well.
  return Query("SELECT EID, Name, FName, Desg FROM Emp WHERE Name LIKE ? ESCAPE '!' OR EID = ? ORDER BY EID",
               {LikeBeginning(s), CodeOf(s)});
}

double AdvanceBalance(qint64 eid) {
  // SUM over no rows is NULL, so an employee without advances gets 0 through COALESCE. Credits of
  // 5000 and 2000 against a debit of 1500 give 5500.
  QSqlQuery r = db::exec(Query("SELECT COALESCE(SUM(Credit), 0) - COALESCE(SUM(Debit), 0) FROM Advance WHERE EID = ?",
                               {eid}));
  return r.next() ? ValNum(r.value(0)) : 0;
}

Query AdvanceRowsQuery(qint64 eid) {
  return Query::trusted("SELECT SNO, Mont AS Month, " + ListDateText("Dat") +
                            " AS Dated, Credit, Debit, Bal, UID FROM Advance WHERE EID = ? ORDER BY SNO",
                        {eid});
}

// The id is part of the name, so employee 12 has the series "Advance.SNO.12" and writers for
// different employees do not share a lock.
QString AdvanceSeries(qint64 eid) { return QStringLiteral("Advance.SNO.%1").arg(eid); }

qint64 AddAdvance(qint64 eid, const QString& name, double amount, const QDate& day, qint64 uid,
                  const QString& key) {
  // A second press would lend it twice: the advance is told after a cut,
  // and an earlier press found stored under its key stores nothing more.
  indoubt::SettleBeforeSave("Advance", key);
  db::Transaction tx;
  tx.lockSeries(AdvanceSeries(eid));
  if (const std::optional<qint64> stored = indoubt::SavedBefore(tx, "advance", "Advance", key)) {
    tx.commit();
    return *stored;
  }
  // Serials count within one employee, so SNO names a row only together with EID. The lock taken
  // above keeps two stations from arriving at the same serial.
  const qint64 sno = NewIDWhere("Advance", "SNO", Query("EID = ?", {eid}));
  // Read before the insert, so the new amount is not yet in the sum and is added here: 5500 owed
  // and 1000 lent give 6500.
  const double bal = AdvanceBalance(eid) + amount;
  const QString stamp = indoubt::StampSave(tx, "advance", "Advance", sno, false, key);
  db::exec(Query("INSERT INTO Advance (SNO, EID, Name, Mont, Dat, Credit, Debit, Bal, UID, SaveStamp) "
                 "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                 {sno, eid, name.trimmed(), MonthKey(day), day, amount, bal, uid, stamp}));
  // Walks his rows again in serial order inside this transaction, so the stored balances agree
  // before anything is committed.
  ReCalcAdvance(eid);
  tx.commit();
  return sno;
}

}  // namespace staff
