#include "platform/db/dialect.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/numbers.h"
#include "platform/paths.h"

// The SQLite plugin hands out its connection as the library's own pointer.
Q_DECLARE_OPAQUE_POINTER(sqlite3*)
Q_DECLARE_METATYPE(sqlite3*)

namespace db::dialect {
namespace {
bool pg() { return Database::engine() == Engine::PostgreSQL; }
// On PostgreSQL: whether `table` has the constraint `name` (any primary
// key when `name` is empty). A failed look-up counts as absent.
bool constraintExists(const QString& table, const QString& name);
}  // namespace

QString adaptStatement(const QString& text) {
  if (!pg() || !text.contains(QLatin1String("ctid"), Qt::CaseInsensitive)) return text;
  static const QRegularExpression plain(R"((?<![\w"$])ctid(?![\w"$]))", QRegularExpression::CaseInsensitiveOption);
  return QString(text).replace(plain, QStringLiteral("\"CTID\""));
}

QString rowIdentity() { return pg() ? QStringLiteral("\"ctid\"") : QStringLiteral("rowid"); }

QString listValue(ListValue type) {
  if (!pg()) return QStringLiteral("?");
  switch (type) {
    case ListValue::Caseless: return QStringLiteral("CAST(? AS CITEXT)");
    case ListValue::Whole: return QStringLiteral("CAST(? AS BIGINT)");
    case ListValue::Real: return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
  }
  return QStringLiteral("?");
}

Query keptPlansForTransaction() {
  // planning every statement of a 10-line sale again took a fifth of its time
  if (pg()) return Query::trusted("SELECT set_config('plan_cache_mode', 'auto', true)");
  return Query();
}

Query limitLockWaits(int ms) {
  if (pg()) return Query::trusted(QStringLiteral("SET lock_timeout = %1").arg(ms));
  return Query();
}

QStringList sessionSetup() {
  // A counter's database is read from memory, where an index is walked
  // about as cheaply as the table is scanned; the server's default (4, for
  // spinning disks) sorted the 20,000 customers by name instead of walking
  // their name index, three times slower.
  // A kept statement is planned for the values it is given each time: the
  // server's default turns to one generic plan from the sixth run, which
  // for a report over a year guessed a few hundred rows for fifty thousand
  // and ran for minutes where the plan for the values takes a second.
  if (pg())
    return {"SET client_min_messages = warning", "SET datestyle = 'ISO, YMD'", "SET random_page_cost = 1.1",
            "SET plan_cache_mode = force_custom_plan"};
  // WAL keeps readers off the writer's back; FULL makes a saved document
  // survive a power cut.
  return {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"};
}

QString networkSessionOptions() {
  // Keepalive: the first probe after 10 s of silence, then every 5 s, 3
  // lost: dead at 25 s. Data the server sent and that goes unacknowledged
  // for 25 s ends it too. A save sends its statements one after another, so
  // its transaction is never idle for 25 s unless its station is gone; a
  // link that still acknowledges (a router on the way) is caught by that.
  return QStringLiteral(
      "options='-c tcp_keepalives_idle=10 -c tcp_keepalives_interval=5 -c tcp_keepalives_count=3 "
      "-c tcp_user_timeout=25000 -c idle_in_transaction_session_timeout=25000'");
}

namespace {
QString startedMicros(const QString& sessions) {
  return QString("CAST(EXTRACT(EPOCH FROM %1.backend_start) * 1000000 AS BIGINT)").arg(sessions);
}
}  // namespace

QString sessionsAsLogin(const QString& pid) {
  if (!pg()) return QString();
  // The argument is worked out before the sessions are read, so the role
  // is the login's by then; a local setting ends with the statement's own
  // transaction outside an explicit one.
  return QString("pg_stat_get_activity(CASE WHEN set_config('role', 'none', true) IS NOT NULL THEN %1 END)").arg(pid);
}

Query sessionIdentity() {
  if (!pg()) return Query();
  return Query::trusted(
      QString("SELECT s.pid, %1 FROM %2 s").arg(startedMicros("s"), sessionsAsLogin("pg_backend_pid()")));
}

namespace {
// The listed sessions as rows k(pid, started), and every session the login
// sees.
QString listedSessions() {
  return QStringLiteral(
      "unnest(CAST(string_to_array(CAST(? AS TEXT), ',') AS BIGINT[]), "
      "CAST(string_to_array(CAST(? AS TEXT), ',') AS BIGINT[])) AS k(pid, started)");
}
QString everySession() { return sessionsAsLogin(QStringLiteral("CAST(NULL AS INTEGER)")); }
}  // namespace

Query endSessions(const QString& pids, const QString& starts) {
  if (!pg()) return Query();
  // the select list runs only for the rows the join chose
  return Query::trusted(
      QString("SELECT k.pid, k.started, CASE WHEN s.pid <> me.pid AND s.usesysid = me.usesysid AND "
              "s.application_name = me.application_name AND s.client_addr IS NOT DISTINCT FROM me.client_addr "
              "THEN pg_terminate_backend(s.pid) ELSE FALSE END "
              "FROM %1 JOIN %2 s ON s.pid = k.pid AND %3 = k.started CROSS JOIN %4 me")
          .arg(listedSessions(), everySession(), startedMicros("s"), sessionsAsLogin("pg_backend_pid()")),
      {pids, starts});
}

Query sessionsShown(const QString& pids, const QString& starts) {
  if (!pg()) return Query();
  return Query::trusted(QString("SELECT DISTINCT k.pid, k.started FROM %1 JOIN %2 s ON s.pid = k.pid AND "
                                "(s.backend_start IS NULL OR k.started = 0 OR %3 = k.started)")
                            .arg(listedSessions(), everySession(), startedMicros("s")),
                        {pids, starts});
}

QString identityPrimaryKey() {
  return pg() ? "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
}
QString textType() { return pg() ? "CITEXT" : "TEXT COLLATE NOCASE"; }
QString realType() { return "DOUBLE PRECISION"; }
QString dateType() { return pg() ? "DATE" : "TEXT"; }
QString dateTimeType() { return pg() ? "TIMESTAMP" : "TEXT"; }
QString blobType() { return pg() ? "BYTEA" : "BLOB"; }
QString wholeType() { return pg() ? "BIGINT" : "INTEGER"; }
QString flagType() { return "INTEGER"; }
QStringList databaseSetup() {
  if (pg()) return {"CREATE EXTENSION IF NOT EXISTS citext"};
  return {};
}

QString renameColumn(const QString& table, const QString& from, const QString& to) {
  return QString("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(table, from, to);
}
QString renameTable(const QString& from, const QString& to) {
  return QString("ALTER TABLE %1 RENAME TO %2").arg(from, to);
}
// PostgreSQL's IF [NOT] EXISTS forms pass over a column that is already
// as wanted with a notice, where the plain form writes an error into the
// server's log.
QString dropColumn(const QString& table, const QString& column) {
  return QString(pg() ? "ALTER TABLE %1 DROP COLUMN IF EXISTS %2" : "ALTER TABLE %1 DROP COLUMN %2").arg(table, column);
}
QString addColumn(const QString& table, const QString& column, const QString& type) {
  return QString(pg() ? "ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 %3" : "ALTER TABLE %1 ADD COLUMN %2 %3")
      .arg(table, column, type);
}
QString alterColumnType(const QString& table, const QString& column, const QString& type) {
  if (!pg()) return QString();
  if (type == textType()) return QString("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(table, column, type);
  return QString("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING CAST(NULLIF(TRIM(CAST(%2 AS TEXT)), '') AS %3)")
      .arg(table, column, type);
}
QString setNotNull(const QString& table, const QString& column) {
  if (!pg()) return QString();
  return QString("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL").arg(table, column);
}

QString addPrimaryKey(const QString& table, const QString& name, const QString& column) {
  if (!pg() || constraintExists(table, QString())) return QString();
  return QString("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)").arg(table, name, column);
}
QString notNumber(const QString& e) {
  if (pg()) return QString("(%1 IS NULL OR CAST(%1 AS TEXT) !~ '^\\s*[-+]?[0-9]+(\\.[0-9]*)?\\s*$')").arg(e);
  return QString("(%1 IS NULL OR typeof(%1) NOT IN ('integer', 'real'))").arg(e);
}

QString foreignKeyClause(const ForeignKey& fk) {
  return QString("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) ON UPDATE %5 ON DELETE %6")
      .arg(fk.name, fk.column, fk.refTable, fk.refColumn, fk.onUpdate, fk.onDelete);
}

namespace {
bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

bool brokenRows(const ForeignKey& fk) {
  QSqlQuery q = exec(Query::trusted(QString("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND %2 NOT IN "
                                            "(SELECT %3 FROM %4 WHERE %3 IS NOT NULL)")
                                        .arg(fk.table, fk.column, fk.refColumn, fk.refTable)));
  return q.next() && q.value(0).toLongLong() > 0;
}

// SQLite, which cannot add a constraint or a key column to a table: a new
// table from the old declaration with `extra` added at its end, the rows
// copied (with `copyExtra` as the added column's values, when it adds one),
// the old table dropped and the new one renamed. Foreign keys are off
// meanwhile, so dropping the old table cascades into nothing.
bool rebuildWith(const QString& name, const QString& extra, const QString& copyExtra, const QString& refuseIf,
                 QString* error) {
  if (Transaction::active()) return fail(error, "a table cannot be rebuilt inside a transaction");
  // Every read is finished before the table is dropped: SQLite refuses to
  // drop a table while a statement is still open.
  QString table, sql;
  {
    QSqlQuery r = exec(Query::trusted(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {name}));
    if (!r.next()) return fail(error, "no such table: " + name);
    table = r.value(0).toString();
    sql = r.value(1).toString();
  }
  const QRegularExpression present(refuseIf, QRegularExpression::CaseInsensitiveOption);
  if (sql.contains(present)) return fail(error, "the table " + table + " has it already");
  const int open = sql.indexOf('(');
  const int close = sql.lastIndexOf(')');
  if (open < 0 || close < open) return fail(error, "cannot read the declaration of " + table);
  const QString tmp = "korvani_rebuild";
  const QString create = "CREATE TABLE " + tmp + " " + sql.mid(open, close - open) + ", " + extra + sql.mid(close);

  QStringList indexes;
  QVariant seq;
  {
    QSqlQuery ix = exec(Query::trusted(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL", {table}));
    while (ix.next()) indexes << ix.value(0).toString();
  }
  if (tryExec(Query::trusted("SELECT 1 FROM sqlite_sequence LIMIT 1"))) {
    QSqlQuery s = exec(Query::trusted("SELECT seq FROM sqlite_sequence WHERE name = ?", {table}));
    if (s.next()) seq = s.value(0);
  }

  exec(Query::trusted("PRAGMA foreign_keys = OFF"));
  exec(Query::trusted("PRAGMA legacy_alter_table = ON"));
  QString err;
  bool ok = tryExec(Query::trusted("BEGIN IMMEDIATE"), &err);
  if (ok) {
    const QString copy = copyExtra.isEmpty() ? "SELECT * FROM " + table : "SELECT *, " + copyExtra + " FROM " + table;
    const QList<Query> steps = {Query::trusted("DROP TABLE IF EXISTS " + tmp), Query::trusted(create),
                                Query::trusted("INSERT INTO " + tmp + " " + copy),
                                Query::trusted("DROP TABLE " + table),
                                Query::trusted("ALTER TABLE " + tmp + " RENAME TO " + table)};
    for (const Query& q : steps)
      if (ok) ok = tryExec(q, &err);
    for (const QString& i : indexes)
      if (ok) ok = tryExec(Query::trusted(i), &err);
    if (ok && seq.isValid()) {
      ok = tryExec(Query::trusted("DELETE FROM sqlite_sequence WHERE name = ?", {table}), &err) &&
           tryExec(Query::trusted("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {table, seq}), &err);
    }
    tryExec(Query::trusted(ok ? "COMMIT" : "ROLLBACK"));
  }
  exec(Query::trusted("PRAGMA legacy_alter_table = OFF"));
  exec(Query::trusted("PRAGMA foreign_keys = ON"));
  return ok ? true : fail(error, err);
}

// Asked before adding one, so that an existing key is passed over without
// an error in the server's log.
bool constraintExists(const QString& table, const QString& name) {
  try {
    QSqlQuery r = exec(Query::trusted(
        "SELECT 1 FROM pg_catalog.pg_constraint c JOIN pg_catalog.pg_class t ON t.oid = c.conrelid JOIN "
        "pg_catalog.pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname = current_schema() AND t.relname = ? "
        "AND (c.conname = ? OR c.contype = ?)",
        {table.toLower(), name.toLower(), name.isEmpty() ? QStringLiteral("p") : QStringLiteral("-")}));
    return r.next();
  } catch (const ConnectionLost&) {
    throw;
  } catch (const Error&) {
    return false;
  }
}

bool rebuildWithForeignKey(const ForeignKey& fk, QString* error) {
  return rebuildWith(fk.table, foreignKeyClause(fk), QString(),
                     "\\bCONSTRAINT\\s+\"?" + QRegularExpression::escape(fk.name) + "\"?\\s", error);
}
}  // namespace

bool addForeignKey(const ForeignKey& fk, bool checkExisting, QString* error) {
  try {
    if (pg() && constraintExists(fk.table, fk.name)) return fail(error, fk.name + " exists already");
    if (checkExisting && brokenRows(fk)) return fail(error, "stored rows break " + fk.name);
    if (pg())
      return tryExecIsolated(
          Query::trusted(QString("ALTER TABLE %1 ADD %2%3")
                             .arg(fk.table, foreignKeyClause(fk), checkExisting ? "" : " NOT VALID")),
          error);
    return rebuildWithForeignKey(fk, error);
  } catch (const Error& e) {
    return fail(error, e.message());
  }
}

bool addIdentityColumn(const QString& table, const QString& column, QString* error) {
  try {
    if (pg())
      return tryExecIsolated(
          Query::trusted(QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, identityPrimaryKey())), error);
    // NULL into an INTEGER PRIMARY KEY numbers the copied rows.
    return rebuildWith(table, column + " " + identityPrimaryKey(), "NULL",
                       "[(,]\\s*\"?" + QRegularExpression::escape(column) + "\"?\\s", error);
  } catch (const Error& e) {
    return fail(error, e.message());
  }
}

QString dropConstraint(const QString& table, const QString& name) {
  if (!pg()) return QString();
  return QString("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(table, name);
}
QString dropView(const QString& name) {
  return pg() ? QString("DROP VIEW IF EXISTS %1 CASCADE").arg(name) : QString("DROP VIEW IF EXISTS %1").arg(name);
}
Query viewMarkers() {
  if (pg())
    return Query::trusted(
        "SELECT c.relname, obj_description(c.oid, 'pg_class') FROM pg_class c JOIN pg_namespace n "
        "ON n.oid = c.relnamespace WHERE c.relkind = 'v' AND n.nspname = current_schema()");
  return Query::trusted("SELECT name, sql FROM sqlite_master WHERE type = 'view'");
}
bool viewMarkerIsText() { return !pg(); }
QString markView(const QString& name, const QString& hexMarker) {
  if (!pg()) return QString();
  return QString("COMMENT ON VIEW %1 IS '%2'").arg(name, hexMarker);
}

Query narrowTextColumns() {
  if (pg())
    return Query::trusted(
        "SELECT c.table_name, c.column_name FROM information_schema.columns c "
        "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
        "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
        "AND c.table_name <> 'sysdiagrams' AND c.data_type IN ('character varying', 'character') "
        "AND c.character_maximum_length = 1 ORDER BY c.table_name, c.ordinal_position");
  return Query::trusted("SELECT name, name FROM sqlite_master WHERE 0 = 1");
}

QString shrink() { return "VACUUM"; }

void backupDatabase(const QString& file, const QString& password) {
  // Written beside the target first, so that a failed copy never leaves a
  // half-written file under the backup's name.
  const QString part = file + ".part";
  QFile::remove(part);
  // Made empty and private before the copy is written into it (an empty
  // file is what VACUUM INTO and pg_dump both accept).
  if (!paths::makePrivateFile(part)) throw Error(QStringLiteral("Cannot write %1").arg(part));
  if (pg()) {
    const ConnectParams& p = Database::params();
    QStringList args{"--format=custom", "--no-password", "--file=" + part};
    if (!p.host.isEmpty()) args << "--host=" + p.host;
    if (p.port > 0) args << "--port=" + QString::number(p.port);
    if (!p.integrated && !p.user.isEmpty()) args << "--username=" + p.user;
    args << "--dbname=" + p.database;
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!password.isEmpty()) env.insert("PGPASSWORD", password);
    proc.setProcessEnvironment(env);
    proc.start("pg_dump", args);
    if (!proc.waitForStarted()) throw Error("pg_dump: " + proc.errorString());
    proc.waitForFinished(-1);
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
      QFile::remove(part);
      QString err = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
      if (err.isEmpty()) err = "pg_dump: " + proc.errorString();
      throw Error(err);
    }
  } else {
    exec(Query::trusted("VACUUM INTO ?", {part}));
  }
  // A link, unlike a rename, fails when the name is taken: an existing file
  // is never replaced.
  std::error_code ec;
  std::filesystem::create_hard_link(QFile::encodeName(part).toStdString(), QFile::encodeName(file).toStdString(), ec);
  QFile::remove(part);
  if (ec) throw Error(QString::fromStdString(ec.message()));
}

void continueNumbering(const QString& table, const QString& column, qint64 next) {
  if (pg()) {
    exec(Query::trusted("SELECT setval(pg_get_serial_sequence(?, ?), ?, false)",
                        {table.toLower(), column.toLower(), next}));
    return;
  }
  // sqlite_sequence holds the last number given out; it has no key to upsert on.
  exec(Query::trusted("DELETE FROM sqlite_sequence WHERE name = ? COLLATE NOCASE", {table}));
  exec(Query::trusted("INSERT INTO sqlite_sequence(name, seq) VALUES (?, ?)", {table, next - 1}));
}

void emptyAndRestart(const QString& table) {
  static const QRegularExpression name(R"(^[A-Za-z_]\w*$)");
  if (!name.match(table).hasMatch()) throw Error("Not a table name: " + table);
  if (pg()) {
    exec(Query::trusted("TRUNCATE TABLE " + table + " RESTART IDENTITY"));
    return;
  }
  exec(Query::trusted("DELETE FROM " + table));
  // sqlite_sequence holds the last number given out; without its row the
  // next number is 1. The table exists once any AUTOINCREMENT table does.
  exec(Query::trusted("DELETE FROM sqlite_sequence WHERE name = ? COLLATE NOCASE", {table}));
}

Query listTables() {
  if (pg())
    // The catalog, not information_schema: its views cost milliseconds a
    // read, and these run at every login.
    return Query::trusted(
        "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') ORDER BY c.relname");
  return Query::trusted(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
      "ORDER BY name");
}

namespace {
// The columns a of one table or view (bound as its name) in PostgreSQL's
// catalog.
const QString kPgColumnsOf = QStringLiteral(
    "SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
    "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
    "AND c.relname = lower(?) AND c.relkind IN ('r', 'p', 'v', 'm', 'f') AND a.attnum > 0 "
    "AND NOT a.attisdropped ");
}  // namespace

Query listColumns(const QString& table) {
  if (pg()) return Query::trusted(kPgColumnsOf + "ORDER BY a.attnum", {table});
  return Query::trusted("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table});
}

Query realColumns(const QString& table) {
  if (pg()) return Query::trusted(kPgColumnsOf + "AND a.atttypid = 'double precision'::regtype", {table});
  return Query::trusted("SELECT name FROM pragma_table_info(?) WHERE upper(type) = upper(?)", {table, realType()});
}

Query objectType(const QString& name) {
  if (pg())
    return Query::trusted(
        "SELECT CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'f' THEN 'FOREIGN' ELSE 'BASE TABLE' END "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND c.relname = lower(?) AND c.relkind IN ('r', 'p', 'v', 'f')",
        {name});
  return Query::trusted(
      "SELECT CASE type WHEN 'table' THEN 'BASE TABLE' WHEN 'view' THEN 'VIEW' ELSE upper(type) END "
      "FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')",
      {name});
}

Query serverVersion() {
  return Query::trusted(pg() ? "SELECT current_setting('server_version')" : "SELECT sqlite_version()");
}

QString versionTag(const QString& serverVersion) {
  if (!pg()) return QStringLiteral("SQLite");
  static const QRegularExpression major(QStringLiteral("^\\s*(\\d+)"));
  const QRegularExpressionMatch m = major.match(serverVersion);
  return QStringLiteral("PG") + (m.hasMatch() ? m.captured(1) : QString());
}

QString beginTransaction() { return pg() ? "BEGIN" : "BEGIN IMMEDIATE"; }

Query indexDefinition(const QString& name) {
  // the server keeps unquoted names in lower case
  if (pg())
    return Query::trusted("SELECT pg_get_indexdef(c.oid) FROM pg_class c WHERE c.relkind = 'i' AND c.relname = ? "
                          "AND pg_table_is_visible(c.oid)",
                          {name.toLower()});
  return Query::trusted("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE", {name});
}

Query lockSeries(const QString& series) {
  if (pg()) return Query::trusted("SELECT pg_advisory_xact_lock(hashtext(?))", {series});
  return Query();
}

QString forUpdate() { return pg() ? QStringLiteral(" FOR UPDATE") : QString(); }

Query lockTableForWrites(const QString& table) {
  // EXCLUSIVE conflicts with the row locks (FOR UPDATE) and the writes of
  // other transactions, not with plain reads.
  if (pg()) return Query::trusted("LOCK TABLE " + table + " IN EXCLUSIVE MODE");
  return Query();
}

QString year(const QString& e) {
  return pg() ? QString("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(e)
              : QString("CAST(strftime('%Y', %1) AS INTEGER)").arg(e);
}
QString month(const QString& e) {
  return pg() ? QString("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(e)
              : QString("CAST(strftime('%m', %1) AS INTEGER)").arg(e);
}
QString day(const QString& e) {
  return pg() ? QString("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(e)
              : QString("CAST(strftime('%d', %1) AS INTEGER)").arg(e);
}
QString daysBetween(const QString& from, const QString& to) {
  return pg() ? QString("(CAST(%2 AS DATE) - CAST(%1 AS DATE))").arg(from, to)
              : QString("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(from, to);
}
QString addDays(const QString& d, const QString& n) {
  return pg() ? QString("(CAST(%1 AS DATE) + CAST(%2 AS INTEGER))").arg(d, n)
              : QString("date(%1, printf('%+d days', %2))").arg(d, n);
}
QString toText(const QString& e) { return QString("CAST(%1 AS TEXT)").arg(e); }
QString dayMonthYear2(const QString& e) {
  return pg() ? QString("to_char(%1, 'DD-MM-YY')").arg(e)
              : QString("(strftime('%d-%m-', %1) || substr(strftime('%Y', %1), 3, 2))").arg(e);
}
QString monthName(const QString& e) {
  return QString(
             "CASE %1 WHEN 1 THEN 'January' WHEN 2 THEN 'February' WHEN 3 THEN 'March' WHEN 4 THEN 'April' "
             "WHEN 5 THEN 'May' WHEN 6 THEN 'June' WHEN 7 THEN 'July' WHEN 8 THEN 'August' "
             "WHEN 9 THEN 'September' WHEN 10 THEN 'October' WHEN 11 THEN 'November' ELSE 'December' END")
      .arg(month(e));
}

QString caselessLike(const QString& column) {
  if (!pg()) return column + " LIKE ? ESCAPE '!'";
  return QString("lower(CAST(%1 AS TEXT)) LIKE lower(CAST(? AS TEXT)) ESCAPE '!'").arg(column);
}

QString caselessIndexExpression(const QString& column) {
  // text_pattern_ops lets a LIKE prefix walk the index whatever the
  // database's collation.
  return pg() ? QString("lower(CAST(%1 AS TEXT)) text_pattern_ops").arg(column) : QString();
}

QString keepRoomForUpdates(const QString& table, int percent) {
  return pg() ? QString("ALTER TABLE %1 SET (fillfactor = %2)").arg(table).arg(100 - percent) : QString();
}

QString leadingNumber(const QString& e) {
  // SQLite's CAST reads the longest numeric prefix and gives 0 for none.
  if (!pg()) return QString("CAST(%1 AS REAL)").arg(e);
  return QString("COALESCE(CAST(substring(CAST(%1 AS TEXT) FROM '^\\s*[+-]?[0-9]*\\.?[0-9]+') "
                 "AS DOUBLE PRECISION), 0)")
      .arg(e);
}

QString unindexed(const QString& e) { return pg() ? e : "+" + e; }

namespace {
// SQLite's name of RoundFigure, given to every connection.
constexpr char kRoundFigure[] = "round_figure";

void roundFigureOnSqlite(sqlite3_context* context, int, sqlite3_value** args) {
  if (sqlite3_value_type(args[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  sqlite3_result_double(context, RoundFigure(sqlite3_value_double(args[0]), sqlite3_value_int(args[1])));
}
}  // namespace

QString roundFigure(const QString& expr, int decimals) {
  // A double reaches a NUMERIC with its 15 certain digits, which ROUND then
  // takes halves away from zero.
  const QString places = QString::number(decimals);
  if (pg()) return QString("CAST(ROUND(CAST(%1 AS NUMERIC), %2) AS DOUBLE PRECISION)").arg(expr, places);
  return QString("%1(%2, %3)").arg(kRoundFigure, expr, places);
}

void prepareConnection(const QSqlDatabase& connection) {
  const QVariant h = connection.driver() ? connection.driver()->handle() : QVariant();
  if (!h.isValid() || h.metaType().id() != QMetaType::fromType<sqlite3*>().id()) return;
  sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
  if (!handle) return;
  sqlite3_create_function_v2(handle, kRoundFigure, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                             nullptr, roundFigureOnSqlite, nullptr, nullptr, nullptr);
}

}  // namespace db::dialect
