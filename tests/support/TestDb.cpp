/*
 * Gives each test a database of its own, on SQLite or PostgreSQL as the environment says. The
 * schema builder runs once into a template kept in a cache folder, and later databases with a
 * schema are copies of it, which is quicker than building each anew. A test program registers its
 * builder first, then openFresh() and dropCurrent() bracket each test; they share the name of the
 * current PostgreSQL database and a counter that keeps names apart.
 */
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QStandardPaths>
#include <stdexcept>

#include "core/BoardLoad.h"
#include "platform/db/dialect.h"
#include "platform/paths.h"

namespace testdb {
namespace {

SchemaBuilder g_builder;
// Empty when there is no PostgreSQL database to drop; set only once the database has been created.
QString g_currentPgDb;
int g_counter = 0;

QString cacheDir() {
  QString d = qEnvironmentVariable("KORVANI_TEST_CACHE");
  if (d.isEmpty()) d = QDir::tempPath() + "/korvani-test-cache";
  QDir().mkpath(d);
  return d;
}

// Templates are rebuilt whenever the test program changes.
QString templateKey() {
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  const QByteArray seed =
      (exe.absoluteFilePath() + QString::number(exe.lastModified().toMSecsSinceEpoch())).toUtf8();
  // Twelve hex digits of the hash, which can stand unquoted in a database name as well as in a
  // file name.
  return QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(12));
}

QString pgHost() { return qEnvironmentVariable("KORVANI_TEST_PGHOST"); }
QString pgUser() {
  QString u = qEnvironmentVariable("KORVANI_TEST_PGUSER");
  return u.isEmpty() ? qEnvironmentVariable("USER") : u;
}

db::ConnectParams pgParams(const QString& database) {
  db::ConnectParams p;
  p.engine = db::Engine::PostgreSQL;
  p.host = pgHost();
  p.database = database;
  p.integrated = false;
  p.user = pgUser();
  return p;
}

// Runs statements on the server's maintenance database.
void pgAdmin(const QStringList& statements) {
  // A connection apart from MainConn. The inner block lets the database and query objects go
  // before removeDatabase(), which Qt requires to be called with none in use.
  const QString name = "kt_admin";
  {
    QSqlDatabase a = QSqlDatabase::addDatabase("QPSQL", name);
    a.setHostName(pgHost());
    a.setDatabaseName("postgres");
    a.setUserName(pgUser());
    if (!a.open()) throw std::runtime_error(a.lastError().text().toStdString());
    for (const QString& s : statements) {
      QSqlQuery q(a);
      if (!q.exec(s)) {
        const std::string err = q.lastError().text().toStdString();
        a.close();
        throw std::runtime_error(err);
      }
    }
    a.close();
  }
  QSqlDatabase::removeDatabase(name);
}

void openOrThrow(const db::ConnectParams& p) {
  QString err;
  if (!db::Database::open(p, &err)) throw std::runtime_error(err.toStdString());
}

void runBuilder() {
  for (const QString& s : db::dialect::databaseSetup()) db::exec(db::Query::trusted(s));
  g_builder();
}

QString ensurePgTemplate() {
  const QString tpl = "kt_tpl_" + templateKey();
  // Test processes running side by side share the template: one builds it while the others wait
  // here. Stale time 0 keeps a slow build's lock from being taken over because of its age.
  QLockFile lock(cacheDir() + "/pg-" + tpl + ".lock");
  lock.setStaleLockTime(0);
  lock.lock();
  // Written only after a complete build. If the builder throws, there is no marker, and the next
  // caller drops the half-made database and starts again.
  const QString marker = cacheDir() + "/pg-" + tpl + ".ready";
  if (!QFile::exists(marker)) {
    pgAdmin({"DROP DATABASE IF EXISTS " + tpl, "CREATE DATABASE " + tpl});
    openOrThrow(pgParams(tpl));
    runBuilder();
    // PostgreSQL refuses to copy a template that has other sessions connected, so MainConn must
    // leave it first.
    db::Database::close();
    QFile f(marker);
    f.open(QIODevice::WriteOnly);
  }
  return tpl;
}

QString ensureSqliteTemplate() {
  const QString file = cacheDir() + "/sqlite-" + templateKey() + ".sqlite";
  QLockFile lock(file + ".lock");
  lock.setStaleLockTime(0);
  lock.lock();
  if (!QFile::exists(file)) {
    // Built under another name and renamed at the end, so a file with the final name is a finished
    // template.
    const QString tmp = file + ".building";
    QFile::remove(tmp);
    db::ConnectParams p;
    p.sqliteFile = tmp;
    openOrThrow(p);
    runBuilder();
    // Moves what is still in the write-ahead log into the main file and leaves WAL mode, because
    // openFresh() copies that one file only.
    db::exec(db::Query::trusted("PRAGMA wal_checkpoint(TRUNCATE)"));
    db::exec(db::Query::trusted("PRAGMA journal_mode = DELETE"));
    db::Database::close();
    QFile::rename(tmp, file);
  }
  return file;
}

}  // namespace

db::Engine engine() {
  return qEnvironmentVariable("KORVANI_TEST_ENGINE") == QLatin1String("psql") ? db::Engine::PostgreSQL
                                                                              : db::Engine::SQLite;
}
bool isPostgres() { return engine() == db::Engine::PostgreSQL; }

void setSchemaBuilder(SchemaBuilder builder) { g_builder = std::move(builder); }
bool hasSchemaBuilder() { return bool(g_builder); }

db::ConnectParams newEmptyDatabase() {
  ++g_counter;
  if (isPostgres()) {
    // Process id and counter: the third database of process 4711 is kt_4711_3. The drop clears a
    // leftover from an earlier process with the same id.
    const QString name = QString("kt_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_counter);
    pgAdmin({"DROP DATABASE IF EXISTS " + name, "CREATE DATABASE " + name});
    g_currentPgDb = name;
    return pgParams(name);
  }
  db::ConnectParams p;
  p.sqliteFile = paths::sysPath() + QString("test-%1.sqlite").arg(g_counter);
  QFile::remove(p.sqliteFile);
  return p;
}

void openFresh(bool withSchema) {
  if (withSchema && !g_builder) throw std::runtime_error("no schema builder registered");
  ++g_counter;
  if (isPostgres()) {
    const QString name = QString("kt_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_counter);
    QStringList stmts{"DROP DATABASE IF EXISTS " + name};
    // A template not yet built is built while this list is put together, through MainConn, before
    // the new database is created.
    stmts << (withSchema ? "CREATE DATABASE " + name + " TEMPLATE " + ensurePgTemplate()
                         : "CREATE DATABASE " + name);
    pgAdmin(stmts);
    g_currentPgDb = name;
    openOrThrow(pgParams(name));
    if (!withSchema)
      for (const QString& s : db::dialect::databaseSetup()) db::exec(db::Query::trusted(s));
    return;
  }
  db::ConnectParams p;
  p.sqliteFile = paths::sysPath() + QString("test-%1.sqlite").arg(g_counter);
  // QFile::copy() does not overwrite, so an old file must go first.
  QFile::remove(p.sqliteFile);
  if (withSchema && !QFile::copy(ensureSqliteTemplate(), p.sqliteFile))
    throw std::runtime_error("cannot copy the template database");
  openOrThrow(p);
}

void dropCurrent() {
  // The refresh must end before its database is closed and dropped.
  board::FinishBalanceRefresh();  // a board opened by the test may have started one
  db::Database::close();
  if (!g_currentPgDb.isEmpty()) {
    try {
      // FORCE ends sessions still connected, which would otherwise make the drop fail. A failed
      // drop is ignored, so it does not fail the test.
      pgAdmin({"DROP DATABASE IF EXISTS " + g_currentPgDb + " WITH (FORCE)"});
    } catch (...) {
    }
    g_currentPgDb.clear();
  }
}

}  // namespace testdb
