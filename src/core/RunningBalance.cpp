#include "core/RunningBalance.h"

#include <QDate>
#include <optional>

#include "core/DataHelpers.h"
#include "platform/db/dialect.h"
#include "platform/db/rows.h"
#include "platform/db/statement.h"

namespace {

QString qualified(const QString& table, const QStringList& cols) {
  QStringList out;
  for (const QString& c : cols) out << table + '.' + c;
  return out.join(", ");
}

QString descending(const QStringList& cols) {
  QStringList out;
  for (const QString& c : cols) out << c + " DESC";
  return out.join(", ");
}

// The walking order: an empty value first, whatever the engine's own habit
// (SQLite puts NULL first, PostgreSQL last).
QString walkingOrder(const QStringList& cols) {
  QStringList out;
  for (const QString& c : cols) out << c + " NULLS FIRST";
  return out.join(", ");
}

QString runningSum(const RunningRegister& r, const QString& partition) {
  // The window runs row by row (ROWS, not the default RANGE, which would
  // give rows of one date the same balance).
  return QString("SUM(%1) OVER (%2ORDER BY %3 ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)")
      .arg(r.change, partition, walkingOrder(r.order));
}

bool complete(const RegisterPoint& p) {
  if (p.isEmpty()) return false;
  for (const QVariant& v : p) {
    if (v.isNull() || !v.isValid()) return false;
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid()) return false;
  }
  return true;
}

// A row that a comparison of the order values with `from` leaves in neither
// half: an empty first value anywhere, or an empty later value on a row
// that equals `from` in the values before it. Each test reads the index.
bool rowsOutsideBothHalves(const RunningRegister& r, qint64 party, const RegisterPoint& from) {
  QStringList tests;
  QVariantList args;
  for (qsizetype k = 0; k < r.order.size(); ++k) {
    QString where = QString("%1 = ?").arg(r.party);
    args << party;
    for (qsizetype i = 0; i < k; ++i) {
      where += QString(" AND %1 = ?").arg(r.order[i]);
      args << from[i];
    }
    where += QString(" AND %1 IS NULL").arg(r.order[k]);
    tests << QString("EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(r.table, where);
  }
  db::Statement s(Query::trusted(QString("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(tests.join(" OR ")), args));
  return s.next() && s.value(0).toInt() == 1;
}

// The balance of the last row before `from`; nothing when the walk has to
// start at the first row (that row holds no balance, or an empty order
// value that the engine may have placed either side). No row: 0.
std::optional<double> balanceBefore(const RunningRegister& r, qint64 party, const RegisterPoint& from) {
  db::Statement s(Query::trusted(QString("SELECT %1, %2 FROM %3 WHERE %4 = ? AND (%5) < (%6) ORDER BY %7 LIMIT 1")
                                     .arg(r.balance, r.order.join(", "), r.table, r.party, r.order.join(", "),
                                          db::placeholders(from.size()), descending(r.order)),
                                 QVariantList{party} + from));
  if (!s.next()) return 0.0;
  for (int i = 0; i <= r.order.size(); ++i)
    if (s.value(i).isNull()) return std::nullopt;
  return s.value(0).toDouble();
}

// The rows of the party from `from` on (every row when empty), as a
// condition on `table` (qualified, or the bare table when empty).
QString fromCondition(const RunningRegister& r, const QString& table, const RegisterPoint& from) {
  const QString prefix = table.isEmpty() ? QString() : table + '.';
  QString c = QString("%1%2 = ?").arg(prefix, r.party);
  if (!from.isEmpty())
    c += QString(" AND (%1) >= (%2)")
             .arg(table.isEmpty() ? r.order.join(", ") : qualified(table, r.order), db::placeholders(from.size()));
  return c;
}

// One statement: the running sum of the changes of the rows from `from`
// (every row when empty), started at `opening`, written where it differs.
void writeRunningSum(const RunningRegister& r, qint64 party, const RegisterPoint& from, double opening) {
  const QString id = db::dialect::rowIdentity();
  const QVariantList args = QVariantList{party} + from;
  const QString sql =
      QString("UPDATE %1 SET %2 = w.bal FROM (SELECT %3 AS rid, ? + %4 AS bal FROM %1 WHERE %5) AS w "
              "WHERE %1.%3 = w.rid AND %6 AND (%1.%2 IS NULL OR %1.%2 <> w.bal)")
          .arg(r.table, r.balance, id, runningSum(r, QString()), fromCondition(r, QString(), from),
               fromCondition(r, r.table, from));
  db::Statement written(Query::trusted(sql, QVariantList{opening} + args + args));
}

}  // namespace

double WalkRegister(const RunningRegister& r, qint64 party, const RegisterPoint& from) {
  RegisterPoint start = complete(from) && from.size() == r.order.size() ? from : RegisterPoint{};
  double opening = 0;
  if (!start.isEmpty()) {
    const auto before = rowsOutsideBothHalves(r, party, start) ? std::nullopt : balanceBefore(r, party, start);
    if (before)
      opening = *before;
    else
      start.clear();
  }
  writeRunningSum(r, party, start, opening);
  // The balance after the last row: what the walked rows add to the
  // opening, read over the same rows (the engines' orders of an empty
  // value differ, so not "the last row").
  db::Statement last(Query::trusted(
      QString("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3").arg(r.change, r.table, fromCondition(r, QString(), start)),
      QVariantList{party} + start));
  return opening + (last.next() ? ValNum(last.value(0)) : 0);
}

QString EveryPartyWalked(const RunningRegister& r, const QString& masterTable) {
  return QString("(SELECT %1 AS rid, %2 AS bal FROM %3 WHERE %4 IN (SELECT %4 FROM %5))")
      .arg(db::dialect::rowIdentity(), runningSum(r, QString("PARTITION BY %1 ").arg(r.party)), r.table, r.party,
           masterTable);
}

QString FinalBalances(const RunningRegister& r, const QString& masterTable) {
  // Every party joins the sum with one empty change, which SUM does not
  // count: a party without rows comes out as 0 without a second look.
  return QString("SELECT K, COALESCE(SUM(c), 0) AS Bal FROM (SELECT %1 AS K, %2 AS c FROM %3 "
                 "UNION ALL SELECT %1, NULL FROM %4) u GROUP BY K")
      .arg(r.party, r.change, r.table, masterTable);
}

RegisterPoint EarlierPoint(const RegisterPoint& a, const RegisterPoint& b) {
  if (a.isEmpty() || b.isEmpty()) return {};
  for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
    const QPartialOrdering o = QVariant::compare(a[i], b[i]);
    if (o == QPartialOrdering::Less) return a;
    if (o == QPartialOrdering::Greater) return b;
    if (o != QPartialOrdering::Equivalent) return {};  // not comparable: from the start
  }
  return a;
}
