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

bool complete(const RegisterPoint& p) {
  if (p.isEmpty()) return false;
  for (const QVariant& v : p) {
    if (v.isNull() || !v.isValid()) return false;
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid()) return false;
  }
  return true;
}

// The balance of the last row before `from`; nothing when the walk has to
// start at the first row (a row there holds no balance). No row: 0.
std::optional<double> balanceBefore(const RunningRegister& r, qint64 party, const RegisterPoint& from) {
  db::Statement s(Query::trusted(QString("SELECT %1 FROM %2 WHERE %3 = ? AND (%4) < (%5) ORDER BY %6 LIMIT 1")
                                     .arg(r.balance, r.table, r.party, r.order.join(", "), db::placeholders(from.size()),
                                          descending(r.order)),
                                 QVariantList{party} + from));
  if (!s.next()) return 0.0;
  if (s.value(0).isNull()) return std::nullopt;
  return s.value(0).toDouble();
}

// One statement: the running sum of the changes of the rows from `from`
// (every row when empty), started at `opening`, written where it differs.
void writeRunningSum(const RunningRegister& r, qint64 party, const RegisterPoint& from, double opening) {
  const QString id = db::dialect::rowIdentity();
  QString inner = QString("%1 = ?").arg(r.party), outer = QString("%1.%2 = ?").arg(r.table, r.party);
  QVariantList innerArgs = {party}, outerArgs = {party};
  if (!from.isEmpty()) {
    inner += QString(" AND (%1) >= (%2)").arg(r.order.join(", "), db::placeholders(from.size()));
    outer += QString(" AND (%1) >= (%2)").arg(qualified(r.table, r.order), db::placeholders(from.size()));
    innerArgs += from;
    outerArgs += from;
  }
  // The window runs row by row (ROWS, not the default RANGE, which would
  // give rows of one date the same balance).
  const QString sql =
      QString("UPDATE %1 SET %2 = w.bal FROM (SELECT %3 AS rid, ? + SUM(%4) OVER (ORDER BY %5 ROWS BETWEEN "
              "UNBOUNDED PRECEDING AND CURRENT ROW) AS bal FROM %1 WHERE %6) AS w "
              "WHERE %1.%3 = w.rid AND %7 AND (%1.%2 IS NULL OR %1.%2 <> w.bal)")
          .arg(r.table, r.balance, id, r.change, r.order.join(", "), inner, outer);
  db::Statement written(Query::trusted(sql, QVariantList{opening} + innerArgs + outerArgs));
}

}  // namespace

double WalkRegister(const RunningRegister& r, qint64 party, const RegisterPoint& from) {
  RegisterPoint start = complete(from) ? from : RegisterPoint{};
  double opening = 0;
  if (!start.isEmpty()) {
    if (const auto before = balanceBefore(r, party, start))
      opening = *before;
    else
      start.clear();
  }
  writeRunningSum(r, party, start, opening);
  db::Statement last(Query::trusted(QString("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT 1")
                                        .arg(r.balance, r.table, r.party, descending(r.order)),
                                    {party}));
  return last.next() ? ValNum(last.value(0)) : 0;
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
