#pragma once
#include <QString>
#include <functional>

#include "platform/db/database.h"
#include "platform/db/sql.h"

namespace db {

// One act the user sees as one (a document save, a renumbering): all of it
// lands or none. On SQLite the transaction takes the write lock at once
// (BEGIN IMMEDIATE), so numbers drawn inside it are never drawn twice; on
// PostgreSQL a number series is locked with lockSeries() before drawing.
//
// A Transaction opened while another is running joins it: only the
// outermost commits or rolls back. Leaving the scope without commit() rolls
// back, so an exception anywhere in a save leaves nothing half-written.
class Transaction {
 public:
  Transaction();
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  void rollback();

  // Serialises the drawing of numbers of one series ("TransIn.RefNo").
  void lockSeries(const QString& series);
  // Makes the caller the only writer of `table` until the transaction ends:
  // writers under way finish first, the next ones wait.
  void lockTable(Sql table);
  // The highest `column` of `table` (within `where`) plus one, 1 for none,
  // drawn under the series lock "table.column".
  qint64 drawNext(Sql table, Sql column, const Query& where = Query());

  // How the act is recognised once stored: a read that gives a row only
  // then. When the connection goes while the outermost COMMIT is under way
  // (the act may have landed), commit() ends the session that sent it and,
  // once the server shows it gone, asks on a new connection: a row,
  // `landed` is called and commit() returns; no row, it throws Error with
  // kCommitNotLandedMessage; no server, or that session not seen gone,
  // CommitInDoubt.
  // `inDoubt` is called with the session that sent the COMMIT when
  // commit() throws CommitInDoubt (the act is kept to be asked about
  // later).
  void recognisedBy(const Query& lookup, std::function<void()> landed,
                    std::function<void(const Session&)> inDoubt = nullptr);

  // Runs `done` once the outermost transaction has committed (a message
  // that must not keep the locks while a clerk reads it); dropped when it
  // rolls back.
  void afterCommit(std::function<void()> done);

  static bool active();

 private:
  bool outer_ = false;
  bool done_ = false;
};

void noteConflictRetry();

// Runs a whole save; when it loses to another station's save (a conflict,
// see db::Error) and no outer transaction holds it, runs it once more from
// the start. A second conflict is thrown with its plain message. The save
// must begin from the same state each time: a failed run left nothing.
template <class F>
auto Retried(F&& save) -> decltype(save()) {
  if (Transaction::active()) return save();
  try {
    return save();
  } catch (const Error& e) {
    if (!e.conflict()) throw;
    noteConflictRetry();
  }
  return save();
}
// How many saves were tried again in this run (the figures of a run).
int conflictRetries();

// Runs a statement whose failure is expected and ignored (schema steps that
// may already have been made). Inside a transaction the failure does not
// spoil it: the statement runs under a savepoint.
bool tryExecIsolated(const Query& q, QString* error = nullptr);

}  // namespace db
