#include "platform/db/rows.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include "platform/db/database.h"

namespace db {

namespace {
// Values bound by one statement: SQLite before 3.32 takes at most 999, and
// PostgreSQL, sent the values as text, spends more per value past about a
// thousand than it saves on the fewer round trips.
constexpr int kValuesPerStatement = 999;
}  // namespace

void insertRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows) {
  const int width = int(columns.size());
  if (rows.empty() || width == 0) return;
  const int perStatement = std::max(1, kValuesPerStatement / width);
  const QString tuple = "(" + QStringLiteral("?, ").repeated(width - 1) + "?)";
  std::optional<QSqlQuery> q;
  int prepared = 0;  // rows of the statement in q
  for (size_t at = 0; at < rows.size(); at += size_t(perStatement)) {
    const int n = int(std::min(rows.size() - at, size_t(perStatement)));
    if (n != prepared) {
      q = prepare(Query::trusted("INSERT INTO " + table + " (" + columns.join(QStringLiteral(", ")) + ") VALUES " +
                                 QStringList(n, tuple).join(QStringLiteral(", "))));
      prepared = n;
    }
    QVariantList args;
    args.reserve(qsizetype(n) * width);
    for (int i = 0; i < n; ++i) {
      const QVariantList& row = rows[at + size_t(i)];
      for (int c = 0; c < width; ++c) args << (c < row.size() ? row[c] : QVariant());
    }
    execPrepared(*q, args);
  }
}

}  // namespace db
