#pragma once
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "support/TestDb.h"

namespace testsupport {

// Rows of a table (-1 when the count fails).
inline qint64 rows(const QString& table) {
  QSqlQuery q = db::exec(db::Query::trusted("SELECT COUNT(*) FROM " + table));
  return q.next() ? q.value(0).toLongLong() : -1;
}

// Rows of a query, each as its values joined by '|' (Null as "NULL").
inline QStringList lines(const db::Query& q) {
  QStringList out;
  QSqlQuery r = db::exec(q);
  while (r.next()) {
    QStringList cells;
    for (int i = 0; i < r.record().count(); ++i) cells << (r.value(i).isNull() ? QString("NULL") : r.value(i).toString());
    out << cells.join('|');
  }
  return out;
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

// The seven tables numbered by the database, with their number column.
inline constexpr const char* kNumberedHeaders[][2] = {{"InvM", "InvNo"}, {"InvR", "InvNo"}, {"PurchM", "CRD"},
                                                       {"PRetM", "CRD"},  {"InvDM", "InvNo"}, {"COM", "InvNo"},
                                                       {"SuppOM", "CRD"}};

// The number each of them gives its next row (drawn, then rolled back).
inline std::vector<qint64> nextNumbers() {
  std::vector<qint64> out;
  db::Transaction tx;
  for (const auto& h : kNumberedHeaders) {
    QSqlQuery q = db::exec(db::Query::trusted(QString("INSERT INTO %1 (Dat) VALUES (?) RETURNING %2").arg(h[0], h[1]),
                                              {QDate(2026, 12, 20)}));
    out.push_back(q.next() ? q.value(0).toLongLong() : -1);
  }
  tx.rollback();
  return out;
}

// Makes the database refuse every `event` ("INSERT", "DELETE") on `table`
// with `message`, as a check of its own would.
inline void refuseOn(const QString& table, const QString& event, const QString& message) {
  const QString name = "refuse_" + table.toLower();
  if (testdb::isPostgres()) {
    db::exec(db::Query::trusted("CREATE FUNCTION " + name + "() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '" +
                                message + "'; END; $$ LANGUAGE plpgsql"));
    db::exec(db::Query::trusted("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                                " FOR EACH ROW EXECUTE FUNCTION " + name + "()"));
  } else {
    db::exec(db::Query::trusted("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                                " BEGIN SELECT RAISE(ABORT, '" + message + "'); END"));
  }
}

}  // namespace testsupport
