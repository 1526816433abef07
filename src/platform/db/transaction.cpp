#include "platform/db/transaction.h"

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"

namespace db {
namespace {
int g_depth = 0;
bool g_failed = false;  // an inner scope rolled back: the outer one may not commit
int g_retries = 0;
}  // namespace

void noteConflictRetry() { ++g_retries; }
int conflictRetries() { return g_retries; }

Transaction::Transaction() {
  if (g_depth == 0) {
    exec(Query::trusted(dialect::beginTransaction()));
    outer_ = true;
    g_failed = false;
  }
  ++g_depth;
}

Transaction::~Transaction() {
  if (!done_) {
    try {
      rollback();
    } catch (...) {
    }
  }
}

void Transaction::commit() {
  if (done_) return;
  if (outer_) {
    if (g_failed) {
      rollback();
      throw Error(QStringLiteral("The transaction was rolled back."));
    }
    --g_depth;
    done_ = true;
    exec(Query::trusted("COMMIT"));
    return;
  }
  --g_depth;
  done_ = true;
}

void Transaction::rollback() {
  if (done_) return;
  --g_depth;
  done_ = true;
  if (outer_) {
    g_failed = false;
    QSqlQuery q(Database::conn());
    q.exec("ROLLBACK");
  } else {
    g_failed = true;
  }
}

void Transaction::lockSeries(const QString& series) {
  const Query q = dialect::lockSeries(series);
  // kept: every save takes several of these
  if (!q.isEmpty()) {
    Statement locked(q);
  }
}

void Transaction::lockTable(Sql table) {
  const Query q = dialect::lockTableForWrites(table.str());
  if (!q.isEmpty()) exec(q);
}

qint64 Transaction::drawNext(Sql table, Sql column, const Query& where) {
  lockSeries(table.str() + '.' + column.str());
  Query q = Query::trusted(QString("SELECT MAX(%1) FROM %2").arg(column.str(), table.str()));
  if (!where.isEmpty()) q.appendTrusted(" WHERE ").append(where);
  QSqlQuery r = exec(q);
  if (r.next() && !r.value(0).isNull()) return r.value(0).toLongLong() + 1;
  return 1;
}

bool Transaction::active() { return g_depth > 0; }

bool tryExecIsolated(const Query& q, QString* error) {
  if (!Transaction::active()) return tryExec(q, error);
  exec(Query::trusted("SAVEPOINT korvani_step"));
  const bool ok = tryExec(q, error);
  exec(Query::trusted(ok ? "RELEASE SAVEPOINT korvani_step" : "ROLLBACK TO SAVEPOINT korvani_step"));
  if (!ok) exec(Query::trusted("RELEASE SAVEPOINT korvani_step"));
  return ok;
}

}  // namespace db
