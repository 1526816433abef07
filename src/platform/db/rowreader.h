#pragma once
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/sql.h"

namespace db {

// Reads a result straight through the engine's own client library (SQLite's
// C interface, libpq) rather than value by value through the Qt driver, for
// the long lists where that reading costs more than the query itself. It
// runs on MainConn, so inside the caller's open transaction, with the
// statement's values bound as parameters, and gives the values a
// db::Statement gives for the same statement: the same types, Null as the
// same empty value, dates as the driver reads them (text on SQLite, dates on
// PostgreSQL). A failure is thrown as db::Error (db::ConnectionLost when the
// server went away; a read that found it gone runs once more on the new
// connection, as every read does).
//
// One reader at a time, and no other statement on the connection while it
// is read: on PostgreSQL the whole result is fetched at once, on SQLite the
// rows are stepped through as they are read.
class RowReader {
 public:
  explicit RowReader(const Query& q);  // throws db::Error
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  int columnCount() const;
  // The column's name as the engine gives it (lower-case on PostgreSQL:
  // db::displayName spells it as the program does).
  QString columnName(int c) const;
  // The number of rows when the engine tells it before they are read, else -1.
  int size() const;
  bool next();  // throws db::Error
  QVariant value(int c) const;
  // The cell's own bytes when it holds text (UTF-8, valid until next()),
  // for a caller that keeps many texts and makes each a QString only when
  // it is needed; false for Null, a number, a date or bytes (see value()).
  bool text(int c, QByteArrayView* utf8) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace db
