/*
 * Builds placeholder text for multi-row statements and splits long value lists into batches that
 * can be bound.
 */
#include "documents/ValueRows.h"

#include <algorithm>

#include "platform/db/statement.h"

namespace documents {

QString Tuples(qsizetype rows, const QString& tuple) { return QStringList(rows, "(" + tuple + ")").join(", "); }

QString Placeholders(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(", "); }

QString ListTuple(std::initializer_list<db::dialect::ListValue> types) {
  QStringList out;
  for (db::dialect::ListValue t : types) out << db::dialect::listValue(t);
  return out.join(", ");
}

void RunInRows(const std::function<QString(qsizetype rows)>& text, const QVariantList& values, qsizetype perRow,
               const QVariantList& after) {
  // perRow must not be 0; an incomplete last row is dropped by the division.
  const qsizetype rows = values.size() / perRow;
  // With 5 values a row and 2 in `after`, (999 - 2) / 5 gives 199 rows. The minimum of 1 keeps the
  // loop advancing.
  const qsizetype perStatement = std::max<qsizetype>(1, (999 - after.size()) / perRow);
  for (qsizetype at = 0; at < rows; at += perStatement) {
    const qsizetype n = std::min(perStatement, rows - at);
    db::Statement done(db::Query::trusted(text(n), values.mid(at * perRow, n * perRow) + after));
  }
}

}  // namespace documents
