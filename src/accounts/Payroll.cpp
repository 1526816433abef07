#include "accounts/Payroll.h"

#include <QSqlQuery>
#include <vector>

#include "core/DataHelpers.h"
#include "platform/db/transaction.h"

namespace {
double num(const QVariant& v) { return ValNum(v); }
}  // namespace

void ReCalcAdvance(qint64 eid) {
  db::Transaction tx;
  QSqlQuery r = db::exec(Query("SELECT SNO, Credit, Debit FROM Advance WHERE EID = ? ORDER BY SNO", {eid}));
  std::vector<std::pair<QVariant, double>> out;
  double bal = 0;
  while (r.next()) {
    const double move = num(r.value(1)) - num(r.value(2));
    bal = num(r.value(0)) == 1 ? move : bal + move;
    out.push_back({r.value(0), bal});
  }
  QSqlQuery upd = db::prepare(Query("UPDATE Advance SET Bal = ? WHERE EID = ? AND SNO = ?"));
  for (const auto& [sno, b] : out) db::execPrepared(upd, {b, eid, sno});
  tx.commit();
}

void ReCalcMonthSalary(qint64 eid) {
  db::Transaction tx;
  QSqlQuery r = db::exec(Query("SELECT SNO, Total, Paid FROM MonthSalary WHERE EID = ? ORDER BY SNO", {eid}));
  struct Row {
    QVariant sno;
    double prevT, paid, bal;
  };
  std::vector<Row> out;
  double carried = 0;
  while (r.next()) {
    const double paid = num(r.value(2));
    const double bal = carried + num(r.value(1)) - paid;
    out.push_back({r.value(0), carried, paid, bal});
    carried = bal;
  }
  QSqlQuery upd = db::prepare(Query("UPDATE MonthSalary SET PrevT = ?, Paid = ?, Bal = ? WHERE EID = ? AND SNO = ?"));
  for (const Row& row : out) db::execPrepared(upd, {row.prevT, row.paid, row.bal, eid, row.sno});
  tx.commit();
}
