#include "platform/db/database.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/statement.h"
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

// A deadlock or serialization failure (PostgreSQL), or the embedded file
// still busy or locked after its wait (SQLite).
bool isConflict(const QSqlError& e) {
  static const QStringList codes = {"40P01", "40001", "5", "6", "261", "517"};
  return codes.contains(e.nativeErrorCode());
}

Error failure(const QSqlError& e, const QVariantList& bound = {}) {
  if (isConflict(e)) return Error(QString::fromLatin1(kConflictMessage), true);
  return Error(errorText(e, bound));
}

[[noreturn]] void invalidDate() { throw Error(QString::fromLatin1(kInvalidDateMessage)); }

void dropStatements();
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
  dropStatements();  // prepared on this connection, useless on the next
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
  if (!r.prepare(dialect::adaptStatement(q.text()))) throw failure(r.lastError());
  return r;
}

void execPrepared(QSqlQuery& r, const QVariantList& args) {
  QVariantList bound;
  for (const QVariant& a : args) bound << toBound(a);
  for (int i = 0; i < bound.size(); ++i) r.bindValue(i, bound[i]);
  if (!r.exec()) throw failure(r.lastError(), bound);
}

namespace {
// A statement that changes tables or views can change what a kept
// statement returns (PostgreSQL refuses to run a plan whose result columns
// changed), so such a statement empties the cache.
bool changesSchema(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  for (const char* verb : {"CREATE", "ALTER", "DROP"})
    if (t.startsWith(QLatin1String(verb), Qt::CaseInsensitive)) return true;
  return false;
}

void bindAll(QSqlQuery& r, const QVariantList& args, QVariantList* bound) {
  for (const QVariant& a : args) *bound << toBound(a);
  for (int i = 0; i < bound->size(); ++i) r.bindValue(i, (*bound)[i]);
}
}  // namespace

// A statement that changes the schema (CREATE, ALTER, DROP) also drops the
// prepared statements kept by Statement.
QSqlQuery exec(const Query& q) {
  if (!Database::isOpen()) throw Error(QStringLiteral("Data Server is not connected."));
  if (changesSchema(q.text())) dropStatements();
  QSqlQuery r(Database::conn());
  setCursor(r);
  if (q.args().isEmpty()) {
    if (!r.exec(dialect::adaptStatement(q.text()))) throw failure(r.lastError());
    return r;
  }
  QVariantList bound;
  if (!r.prepare(dialect::adaptStatement(q.text()))) throw failure(r.lastError());
  bindAll(r, q.args(), &bound);
  if (!r.exec()) throw failure(r.lastError(), bound);
  return r;
}

// ------------------------------------------------------------ kept statements

struct Statement::Entry {
  QSqlQuery query;
  bool busy = false;
  bool dropped = false;  // left the cache while busy: deleted at its release
  quint64 lastUse = 0;
};

namespace {
constexpr size_t kKeptStatements = 64;
std::unordered_map<QString, std::unique_ptr<Statement::Entry>> g_kept;
std::vector<std::unique_ptr<Statement::Entry>> g_droppedBusy;
quint64 g_uses = 0;

void dropStatements() {
  for (auto& [text, e] : g_kept)
    if (e->busy) {
      e->dropped = true;
      g_droppedBusy.push_back(std::move(e));
    }
  g_kept.clear();
}

void evictOldest() {
  while (g_kept.size() > kKeptStatements) {
    auto oldest = g_kept.end();
    for (auto it = g_kept.begin(); it != g_kept.end(); ++it)
      if (!it->second->busy && (oldest == g_kept.end() || it->second->lastUse < oldest->second->lastUse)) oldest = it;
    if (oldest == g_kept.end()) return;
    g_kept.erase(oldest);
  }
}

QSqlQuery prepared(const QString& text) {
  QSqlQuery r(Database::conn());
  setCursor(r);
  if (!r.prepare(text)) throw failure(r.lastError());
  return r;
}
}  // namespace

Statement::Statement(const Query& q) {
  if (!Database::isOpen()) throw Error(QStringLiteral("Data Server is not connected."));
  const QString text = dialect::adaptStatement(q.text());
  if (changesSchema(text)) {
    dropStatements();  // a schema change (typed into the console) runs once, never kept
    own_ = prepared(text);
  } else {
    auto it = g_kept.find(text);
    if (it == g_kept.end()) {
      auto e = std::make_unique<Entry>();
      e->query = prepared(text);
      it = g_kept.emplace(text, std::move(e)).first;
    }
    if (it->second->busy) {
      own_ = prepared(text);  // the kept one is still being read further out
    } else {
      entry_ = it->second.get();
      entry_->busy = true;
      entry_->lastUse = ++g_uses;
      evictOldest();
    }
  }
  QSqlQuery& r = query();
  QVariantList bound;
  try {
    bindAll(r, q.args(), &bound);
  } catch (const Error&) {
    release();
    throw;
  }
  if (!r.exec()) {
    const Error e = failure(r.lastError(), bound);
    // A kept statement that failed is prepared afresh next time.
    if (release()) g_kept.erase(text);
    throw e;
  }
}

Statement::~Statement() { release(); }

bool Statement::release() {
  if (!entry_) return false;
  Entry* e = std::exchange(entry_, nullptr);
  e->query.finish();
  e->busy = false;
  if (!e->dropped) return true;
  std::erase_if(g_droppedBusy, [e](const std::unique_ptr<Entry>& p) { return p.get() == e; });
  return false;
}

QSqlQuery& Statement::query() const { return entry_ ? entry_->query : own_; }

int Statement::cachedCount() { return int(g_kept.size()); }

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
