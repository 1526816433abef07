#pragma once
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "platform/db/sql.h"

namespace db {

// A statement run through the connection's cache of prepared statements:
// the first run of a text prepares it, later runs of the same text only
// bind and execute. The result is read through the object while it lives;
// its end hands the statement back (reset, so SQLite keeps no read snapshot
// open). A text whose statement is still being read by an outer Statement
// gets a fresh one of its own, never the busy one. The cache belongs to the
// open connection and goes with it at close or re-open.
class Statement {
 public:
  explicit Statement(const Query& q);  // throws db::Error
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool next() { return query().next(); }
  QVariant value(int i) const { return query().value(i); }
  QSqlRecord record() const { return query().record(); }
  QSqlQuery& query() const;

  // Prepared statements kept for this connection now (for tests).
  static int cachedCount();

  struct Entry;

 private:
  void run(const Query& q);
  bool release();  // true when a statement went back into the cache
  Entry* entry_ = nullptr;  // from the cache; null for a one-off statement
  mutable QSqlQuery own_;
};

}  // namespace db
