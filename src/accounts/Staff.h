#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/sql.h"

class QLabel;

// The staff register and the employees' advances, without a window: the
// writes are one transaction each and throw db::Error, leaving nothing
// written.
namespace staff {

struct Employee {
  qint64 eid = 0;
  QString name, fatherName, designation;
  QDate birth, appointment;
  QString phone, address, nic, academic, professional;
  bool male = true;
  bool active = true;
};

// The employee of that id, or nothing.
std::optional<Employee> ReadEmployee(qint64 eid);  // throws db::Error

// The fields a save needs, checked in the order the window asks for them:
// the name of the first one missing ("Employee Father Name"), or the empty
// text. An empty phone, address or NIC gets its stand-in ("00", "Non", "00")
// once the id, names and designation are there.
QString CheckEmpFields(Employee& e);

// Writes the employee, his salary structure row when he has none (all
// amounts 0, `Act` 1, `UID` uid; an existing row keeps its amounts) and,
// when given, his picture, in one transaction. A new employee whose proposed
// id another station took meanwhile gets the next free id. Gives the id
// saved. `key`: the window's for a new employee, drawn when it is cleared
// and kept until he is stored (an earlier press found stored under it
// stores nothing more).
qint64 SaveEmployee(const Employee& e, bool isNew, qint64 uid, const QByteArray& picture = QByteArray(),
                    const QString& key = QString());  // throws db::Error

// The employee's picture: the file's bytes and their count, replacing the
// one he had. Empty bytes store nothing.
void StoreEmpPicture(qint64 eid, const QString& name, const QByteArray& bytes);  // throws db::Error
// The stored bytes; empty without a picture.
QByteArray EmpPictureBytes(qint64 eid);  // throws db::Error
// Shows the employee's picture in the frame from memory; an employee
// without one (or a failed read) empties the frame. True when one is shown.
bool LoadEmpPicture(qint64 eid, QLabel* frame);
// Shows picture bytes in the frame; empty bytes empty it.
bool ShowPicture(const QByteArray& bytes, QLabel* frame);

// The employee list (EID, Name, FName, Desg, DoB, PhNo, Act, Address) and
// the printed list (EID, Name, FName, Desg, PhNo, DOA) under the same
// conditions: active employees only when asked, and, for a non-empty search
// text, the id equal to its number or the name beginning with it. By id.
db::Query EmpListQuery(const QString& search, bool activeOnly);
db::Query EmpReportQuery(const QString& search, bool activeOnly);
// The pay slip's lines and its net amount (the security deduction left out;
// 0 without a structure row).
db::Query PaySlipQuery(qint64 eid);
double PaySlipNet(qint64 eid);  // throws db::Error

// ---- advances ----

// Employees found by a typed text: the id equal to its number or the name
// beginning with it (EID, Name, FName, Desg), by id.
db::Query FindEmployeesQuery(const QString& text);
// Advanced minus recovered.
double AdvanceBalance(qint64 eid);  // throws db::Error
// His advance rows for the ledger grid and the report (SNO, Month, Dated,
// Credit, Debit, Bal, UID), by serial.
db::Query AdvanceRowsQuery(qint64 eid);

// Records a new advance paid on `day`: the employee's next serial drawn
// under the lock of his series, the month key of the day, his balance
// walked again, all in one transaction. Gives the serial. `key`: the
// window's for this advance, kept over every press of Save until it is
// stored (an earlier press found stored under it stores nothing more).
qint64 AddAdvance(qint64 eid, const QString& name, double amount, const QDate& day, qint64 uid,
                  const QString& key = QString());  // throws db::Error

// The lock every writer of an employee's advance rows takes before drawing
// a serial (the monthly salary's recoveries as well).
QString AdvanceSeries(qint64 eid);

}  // namespace staff
