/*
 * Keeps a scratch SQLite database in a temporary folder, where the old file's tables stand under
 * their own names and can be queried and changed with SQL. A table is filled by createTable, which
 * hands back a prepared insert, and insertRow, which runs it for each row, with begin and commit
 * around the whole load. Later statements go through exec, or through tryExec where a failure may
 * pass. The connection is registered under a name of its own from constructor to destructor, and
 * methods fetch it by that name.
 */
#include "maintenance/import/Staging.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include "platform/db/database.h"

#include <sqlite3.h>

// The Qt plugin hands out its connection as this pointer type; the program
// links the same system libsqlite3 the plugin loads.
Q_DECLARE_OPAQUE_POINTER(sqlite3*)
Q_DECLARE_METATYPE(sqlite3*)

namespace {
// Qt keeps connections by name for the whole program, so each object needs a different one:
// OldConn0, OldConn1 and so on.
QAtomicInt g_serial;

QString typeOf(const Staging::Column& c) {
  switch (c.kind) {
    // SQLite numbers such a column itself when a row arrives with Null in it.
    case Staging::Kind::Whole: return c.counter ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "INTEGER";
    case Staging::Kind::Real: return "REAL";
    case Staging::Kind::Date: return "DATETIME";
    case Staging::Kind::Binary: return "BLOB";
    case Staging::Kind::Text: break;
  }
  // Comparing and sorting then ignore the case of ASCII letters, so "abc" equals "ABC".
  return "TEXT COLLATE NOCASE";
}

// A statement here fails when the old file lacks a table it names (the
// tables are the file's own): that is said plainly, as the file's other
// faults are, not in the engine's words.
[[noreturn]] void fail(const QSqlQuery& q) {
  const QSqlError e = q.lastError();
  // Takes the bare name, so "no such table: main.Accdet" gives Accdet.
  static const QRegularExpression missing(QStringLiteral("^no such table: (?:main\\.)?(\\S+)$"));
  if (const QRegularExpressionMatch m = missing.match(e.databaseText().trimmed()); m.hasMatch())
    throw db::Error(QString("The old file has no table %1.").arg(m.captured(1)));
  throw db::Error(e.text());
}
}  // namespace

Staging::Staging() : name_(QString("OldConn%1").arg(g_serial.fetchAndAddRelaxed(1))) {
  if (!dir_.isValid()) throw db::Error("The temporary folder cannot be created: " + dir_.errorString());
  QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", name_);
  d.setDatabaseName(dir_.filePath("old.sqlite"));
  if (!d.open()) {
    const QString err = d.lastError().text();
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    throw db::Error(err);
  }
  // Scratch data: a crash loses nothing that the old file does not still hold.
  QSqlQuery(d).exec("PRAGMA journal_mode = OFF");
  QSqlQuery(d).exec("PRAGMA synchronous = OFF");
}

Staging::~Staging() {
  {
    // The inner block ends this handle's life first, as Qt wants no handle left when a connection
    // is removed.
    QSqlDatabase d = QSqlDatabase::database(name_, false);
    d.close();
  }
  QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Staging::db() const { return QSqlDatabase::database(name_, false); }

QSqlQuery Staging::exec(const QString& sql, const QVariantList& args) {
  QSqlQuery q(db());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) fail(q);
  for (const QVariant& a : args) q.addBindValue(a);
  if (!q.exec()) fail(q);
  return q;
}

bool Staging::tryExec(const QString& sql, const QVariantList& args) {
  try {
    exec(sql, args);
    return true;
  } catch (const db::Error&) {
    return false;
  }
}

QVariant Staging::value(const QString& sql, const QVariantList& args) {
  QSqlQuery q = exec(sql, args);
  return q.next() ? q.value(0) : QVariant();
}

// A missing table counts as 0 rows, as does any other failing statement. The condition goes into
// the SQL as it stands.
qint64 Staging::RecCountOld(const QString& table, const QString& condition) {
  try {
    return value("SELECT COUNT(*) FROM " + quoted(table) + " WHERE " + condition).toLongLong();
  } catch (const db::Error&) {
    return 0;
  }
}

bool Staging::hasTable(const QString& table) {
  return value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table})
             .toLongLong() > 0;
}

bool Staging::hasColumn(const QString& table, const QString& column) {
  return value("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {table, column})
             .toLongLong() > 0;
}

// With no columns the returned query is unprepared and must not be given to insertRow.
QSqlQuery Staging::createTable(const QString& table, const std::vector<Column>& columns) {
  QStringList defs, marks;
  for (const Column& c : columns) {
    defs << quoted(c.name) + ' ' + typeOf(c);
    marks << "?";
  }
  if (defs.isEmpty()) defs << "\"_\" INTEGER";  // a table of no columns still exists
  exec("CREATE TABLE " + quoted(table) + " (" + defs.join(", ") + ")");
  QSqlQuery ins(db());
  if (!columns.empty() &&
      !ins.prepare("INSERT INTO " + quoted(table) + " VALUES (" + marks.join(", ") + ")"))
    fail(ins);
  return ins;
}

// Values are bound by position, one for each column in the order given to createTable.
void Staging::insertRow(QSqlQuery& insert, const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) insert.bindValue(i, values[i]);
  if (!insert.exec()) fail(insert);
}

// SQLite makes the call during long statements, about every 20000 steps of its engine; an empty
// function switches it off. The call must not use this connection.
void Staging::whileWorking(std::function<void()> call) {
  const QVariant h = db().driver()->handle();
  if (!h.isValid() || h.metaType().id() != QMetaType::fromType<sqlite3*>().id()) return;
  sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
  whileWorking_ = std::move(call);
  if (!whileWorking_) {
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    return;
  }
  sqlite3_progress_handler(
      handle, 20000,
      [](void* self) {
        static_cast<Staging*>(self)->whileWorking_();
        return 0;  // the statement goes on
      },
      this);
}

void Staging::begin() { exec("BEGIN"); }
void Staging::commit() { exec("COMMIT"); }
// A failing rollback stays quiet, so it cannot replace the error that led to it.
void Staging::rollback() { tryExec("ROLLBACK"); }

QString Staging::quoted(const QString& name) {
  QString n = name;
  n.replace('"', "\"\"");
  return '"' + n + '"';
}

// With four-digit years, text in this form sorts in date order.
QString Staging::dateText(const QDateTime& when) { return when.toString("yyyy-MM-dd HH:mm:ss"); }
