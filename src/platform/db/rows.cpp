#include "platform/db/rows.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace db {

namespace {
// Values bound by one statement: SQLite before 3.32 takes at most 999, and
// PostgreSQL, sent the values as text, spends more per value past about a
// thousand than it saves on the fewer round trips.
constexpr qsizetype kValuesPerStatement = 999;
}  // namespace

QString placeholders(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

QString tuples(qsizetype rows, const QString& tuple) {
  return QStringList(rows, "(" + tuple + ")").join(QStringLiteral(", "));
}

QString listTuple(std::initializer_list<dialect::ListValue> types) {
  QStringList out;
  for (dialect::ListValue t : types) out << dialect::listValue(t);
  return out.join(QStringLiteral(", "));
}

namespace {
// Calls `each(at, n)` for the rows of `values` that one statement takes.
void inStatements(qsizetype values, qsizetype perRow, qsizetype after,
                  const std::function<void(qsizetype at, qsizetype n)>& each) {
  const qsizetype rows = values / perRow;
  const qsizetype perStatement = std::max<qsizetype>(1, (kValuesPerStatement - after) / perRow);
  for (qsizetype at = 0; at < rows; at += perStatement) each(at, std::min(perStatement, rows - at));
}
}  // namespace

void runInRows(const std::function<QString(qsizetype rows)>& text, const QVariantList& values, qsizetype perRow,
               const QVariantList& after) {
  inStatements(values.size(), perRow, after.size(), [&](qsizetype at, qsizetype n) {
    Statement done(Query::trusted(text(n), values.mid(at * perRow, n * perRow) + after));
  });
}

void readInRows(const std::function<QString(qsizetype rows)>& text, const QVariantList& values, qsizetype perRow,
                const std::function<void(const QSqlQuery& row)>& found) {
  inStatements(values.size(), perRow, 0, [&](qsizetype at, qsizetype n) {
    QSqlQuery r = exec(Query::trusted(text(n), values.mid(at * perRow, n * perRow)));
    while (r.next()) found(r);
  });
}

void insertRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows) {
  const qsizetype width = columns.size();
  if (rows.empty() || width == 0) return;
  QVariantList values;
  values.reserve(qsizetype(rows.size()) * width);
  for (const QVariantList& row : rows)
    for (qsizetype c = 0; c < width; ++c) values << (c < row.size() ? row[c] : QVariant());
  const QString tuple = placeholders(width);
  runInRows(
      [&](qsizetype n) {
        return "INSERT INTO " + table + " (" + columns.join(QStringLiteral(", ")) + ") VALUES " + tuples(n, tuple);
      },
      values, width);
}

}  // namespace db
