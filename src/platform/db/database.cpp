#include "platform/db/database.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>

#include "platform/db/dialect.h"
#include "platform/paths.h"

namespace db {
namespace {
ConnectParams g_params;
QHash<QString, QString> g_names;  // lower-case -> spelled

// The engine's message without any bound value: the server's context lines
// (the executed statement with its values, the conflicting key) are left
// out, and a text value still quoted in the message is blanked.
QString errorText(const QSqlError& e, const QVariantList& bound = {}) {
  QString t = e.databaseText().trimmed();
  if (t.isEmpty()) t = e.text().trimmed();
  if (bound.isEmpty()) return t;
  QStringList kept;
  for (const QString& line : t.split(QLatin1Char('\n'))) {
    const QString l = line.trimmed();
    if (l.startsWith(QLatin1String("DETAIL:")) || l.startsWith(QLatin1String("LINE ")) ||
        l.startsWith(QLatin1String("CONTEXT:")) || l == QLatin1String("^"))
      continue;
    kept << line;
  }
  t = kept.join(QLatin1Char('\n')).trimmed();
  for (const QVariant& v : bound) {
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray) continue;
    const QString value = v.toString().trimmed();
    if (value.size() >= 3) t.replace(value, QStringLiteral("..."), Qt::CaseInsensitive);
  }
  return t;
}

[[noreturn]] void invalidDate() { throw Error(QString::fromLatin1(kInvalidDateMessage)); }
}  // namespace

bool Database::open(const ConnectParams& p, QString* error) {
  close();
  const QString driver = p.engine == Engine::SQLite ? "QSQLITE" : "QPSQL";
  QSqlDatabase d = QSqlDatabase::addDatabase(driver, kConnectionName);
  if (p.engine == Engine::SQLite) {
    // The file holds the settings' secrets: owner only. SQLite gives its
    // -wal and -shm files the mode of the database file.
    if (!p.sqliteFile.isEmpty() && !p.sqliteFile.startsWith(':')) {
      paths::makePrivateFile(p.sqliteFile);
      for (const char* side : {"-wal", "-shm"})
        if (QFile::exists(p.sqliteFile + side)) paths::makePrivateFile(p.sqliteFile + side);
    }
    d.setDatabaseName(p.sqliteFile);
    // A second program on the same machine waits for the writer instead of failing.
    d.setConnectOptions("QSQLITE_BUSY_TIMEOUT=30000");
  } else {
    d.setHostName(p.host);
    if (p.port > 0) d.setPort(p.port);
    d.setDatabaseName(p.database);
    if (!p.integrated) {
      d.setUserName(p.user);
      d.setPassword(p.password);
    }
    d.setConnectOptions("connect_timeout=10");
  }
  if (!d.open()) {
    if (error) *error = errorText(d.lastError());
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnectionName);
    return false;
  }
  g_params = p;
  g_params.password.clear();  // not kept in memory longer than needed
  for (const QString& s : dialect::sessionSetup()) {
    QSqlQuery q(d);
    if (!q.exec(s) && error) *error = errorText(q.lastError());
  }
  return true;
}

void Database::close() {
  if (QSqlDatabase::contains(kConnectionName)) {
    {
      QSqlDatabase d = QSqlDatabase::database(kConnectionName, false);
      if (d.isOpen()) d.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
  }
}

bool Database::isOpen() {
  return QSqlDatabase::contains(kConnectionName) && QSqlDatabase::database(kConnectionName, false).isOpen();
}

QSqlDatabase Database::conn() { return QSqlDatabase::database(kConnectionName, false); }
Engine Database::engine() { return g_params.engine; }
const ConnectParams& Database::params() { return g_params; }

QVariant toBound(const QVariant& v) {
  // A date or time variant is meant to hold one; QVariant() is the empty value.
  if (v.typeId() == QMetaType::QDate && !v.toDate().isValid()) invalidDate();
  if (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()) invalidDate();
  if (v.typeId() == QMetaType::QString) {
    const QString text = v.toString();
    if (text.contains(QChar(0))) return QString(text).remove(QChar(0));
    return v;
  }
  if (Database::engine() == Engine::SQLite) {
    switch (v.typeId()) {
      case QMetaType::QDate: return v.toDate().isValid() ? QVariant(v.toDate().toString("yyyy-MM-dd")) : QVariant();
      case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? QVariant(v.toDateTime().toString("yyyy-MM-dd HH:mm:ss")) : QVariant();
      case QMetaType::Bool: return v.toBool() ? 1 : 0;
      default: break;
    }
  }
  return v;
}

// PostgreSQL streams a forward-only result row by row, and the next statement
// on the connection silently drops the rest of it. Callers read one result
// while running another (a loop over rows that updates each), so there the
// whole result is fetched at once; SQLite has no such limit.
static void setCursor(QSqlQuery& r) { r.setForwardOnly(Database::engine() == Engine::SQLite); }

QSqlQuery prepare(const Query& q) {
  QSqlQuery r(Database::conn());
  setCursor(r);
  if (!r.prepare(dialect::adaptStatement(q.text()))) throw Error(errorText(r.lastError()));
  return r;
}

void execPrepared(QSqlQuery& r, const QVariantList& args) {
  QVariantList bound;
  for (const QVariant& a : args) bound << toBound(a);
  for (int i = 0; i < bound.size(); ++i) r.bindValue(i, bound[i]);
  if (!r.exec()) throw Error(errorText(r.lastError(), bound));
}

QSqlQuery exec(const Query& q) {
  if (!Database::isOpen()) throw Error(QStringLiteral("Data Server is not connected."));
  QSqlQuery r(Database::conn());
  setCursor(r);
  if (q.args().isEmpty()) {
    if (!r.exec(dialect::adaptStatement(q.text()))) throw Error(errorText(r.lastError()));
    return r;
  }
  QVariantList bound;
  for (const QVariant& a : q.args()) bound << toBound(a);
  if (!r.prepare(dialect::adaptStatement(q.text()))) throw Error(errorText(r.lastError()));
  for (int i = 0; i < bound.size(); ++i) r.bindValue(i, bound[i]);
  if (!r.exec()) throw Error(errorText(r.lastError(), bound));
  return r;
}

bool tryExec(const Query& q, QString* error) {
  try {
    exec(q);
    return true;
  } catch (const Error& e) {
    if (error) *error = e.message();
    return false;
  }
}

void registerNames(const QStringList& names) {
  for (const QString& n : names) g_names.insert(n.toLower(), n);
}

QString displayName(const QString& fieldName) {
  if (Database::engine() != Engine::PostgreSQL) return fieldName;
  auto it = g_names.constFind(fieldName);
  return it == g_names.constEnd() ? fieldName : it.value();
}

}  // namespace db
