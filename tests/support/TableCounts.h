#pragma once
#include <QSqlQuery>
#include <QString>

#include "platform/db/database.h"
#include "support/TestDb.h"

namespace testsupport {

// Rows of a table (-1 when the count fails).
inline qint64 rows(const QString& table) {
  QSqlQuery q = db::exec(db::Query::trusted("SELECT COUNT(*) FROM " + table));
  return q.next() ? q.value(0).toLongLong() : -1;
}

// The last number a header table gave out (0: the next is 1), read
// without drawing one.
inline qint64 lastNumber(const QString& table, const QString& column) {
  QSqlQuery q = testdb::isPostgres()
                    ? db::exec(db::Query::trusted("SELECT pg_sequence_last_value(pg_get_serial_sequence(?, ?))",
                                                  {table.toLower(), column.toLower()}))
                    : db::exec(db::Query::trusted("SELECT seq FROM sqlite_sequence WHERE name = ?", {table}));
  return q.next() ? q.value(0).toLongLong() : 0;
}

}  // namespace testsupport
