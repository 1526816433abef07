#include "platform/db/transaction.h"

#include <vector>

#include "platform/db/database.h"
#include "platform/db/detail.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"

namespace db {
namespace {
int g_depth = 0;
bool g_failed = false;  // an inner scope rolled back: the outer one may not commit
int g_retries = 0;
// How the outermost transaction's act is recognised once stored.
Query g_lookup;
std::function<void()> g_landed;
std::function<void(const Session&)> g_inDoubt;
std::vector<std::function<void()>> g_afterCommit;

// The outermost transaction ends: what it asked for goes with it.
void ended() {
  g_lookup = Query();
  g_landed = nullptr;
  g_inDoubt = nullptr;
  g_afterCommit.clear();
}

// The connection went during the COMMIT: asked on a new one whether the
// act landed. The answer is sure only once the session that sent the
// COMMIT is gone (it may still be completing it, or its COMMIT may still be
// on its way): it is ended first, and while it cannot be seen gone the act
// stays in doubt.
void settleCutCommit(const Query& lookup, const std::function<void()>& landed) {
  const Session sent = detail::lastLostSession();
  bool stored = false;
  try {
    if (!detail::earlierSessionsEnded()) throw CommitInDoubt(QString::fromLatin1(kCommitInDoubtMessage), sent);
    QSqlQuery r = exec(lookup);
    stored = r.next();
  } catch (const CommitInDoubt&) {
    throw;
  } catch (const ConnectionLost&) {
    throw CommitInDoubt(QString::fromLatin1(kCommitInDoubtMessage), sent);
  }
  if (!stored) throw Error(QString::fromLatin1(kCommitNotLandedMessage));
  if (landed) landed();
}
}  // namespace

void noteConflictRetry() { ++g_retries; }
int conflictRetries() { return g_retries; }

Transaction::Transaction() {
  if (g_depth == 0) {
    detail::endSessionsLeft();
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
    const Query lookup = g_lookup;
    const std::function<void()> landed = g_landed;
    const std::function<void(const Session&)> inDoubt = g_inDoubt;
    const std::vector<std::function<void()>> after = std::move(g_afterCommit);
    // lost before: the COMMIT is refused unsent, nothing landed
    const bool lostBefore = detail::lostInTransaction();
    try {
      exec(Query::trusted("COMMIT"));
    } catch (const ConnectionLost&) {
      ended();
      if (lostBefore || lookup.isEmpty()) throw;
      try {
        settleCutCommit(lookup, landed);
      } catch (const CommitInDoubt& e) {
        if (inDoubt) inDoubt(e.session);
        throw;
      }
      for (const auto& f : after) f();
      return;
    }
    ended();
    for (const auto& f : after) f();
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
    detail::runWatched([] {
      QSqlQuery q(Database::conn());
      q.exec("ROLLBACK");
    });
    ended();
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

void Transaction::afterCommit(std::function<void()> done) { g_afterCommit.push_back(std::move(done)); }

void Transaction::recognisedBy(const Query& lookup, std::function<void()> landed,
                               std::function<void(const Session&)> inDoubt) {
  g_lookup = lookup;
  g_landed = std::move(landed);
  g_inDoubt = std::move(inDoubt);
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
