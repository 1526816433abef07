#include "platform/db/database.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/answerwatch.h"
#include "platform/db/aside.h"
#include "platform/db/connections.h"
#include "platform/db/detail.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/paths.h"

namespace db {
namespace {
ConnectParams g_params;
// Kept for opening the connection again after the server dropped it.
QString g_password;
bool g_wanted = false;  // opened by the program and not closed by it since
bool g_lost = false;    // dropped by the server: the next statement opens it again
// Dropped inside a transaction: its COMMIT must not run on a new connection,
// where it would find nothing to commit and report success.
bool g_lostInTransaction = false;
// The server's session of the open connection, and the sessions of earlier
// connections that were lost and not yet seen ended: until the server
// notices that their link is gone, they may hold the locks of a save cut
// off in its middle, or still be completing its COMMIT.
Session g_session;
std::vector<Session> g_earlier;
Session g_lastLost;  // the session of the last connection lost
// Long acts under way (LongAct): no answer deadline, no lock-wait limit.
int g_longActs = 0;
bool g_watchArmed = false;  // a statement's answer is being watched
// Ends the watch of the statement under way: true when its deadline passed
// and its socket was shut down.
bool watchFired() { return std::exchange(g_watchArmed, false) && detail::AnswerWatch::disarm(); }
// The last statement's connection was ended by its deadline: the link is
// silent, and a read is not run again on a new connection (whose making
// would keep the clerk waiting for the connect time-out as well).
bool g_silent = false;
// Scopes aside from the clerk's acts open now (Aside), and how many
// statements they refused for a link found dead.
int g_asideDepth = 0;
quint64 g_refusedAside = 0;
QHash<QString, QString> g_names;  // lower-case -> spelled
StatementCounts g_counts;
std::function<void(const QString&)> g_trace;
void noteExecuted(const QString& text) {
  ++g_counts.executed;
  if (g_trace) g_trace(text);
}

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
  // (55P03: a watched act's lock wait given up, see kLockWaitMs)
  static const QStringList codes = {"40P01", "40001", "55P03", "5", "6", "261", "517"};
  return codes.contains(e.nativeErrorCode());
}

[[noreturn]] void invalidDate() { throw Error(QString::fromLatin1(kInvalidDateMessage)); }

[[noreturn]] void unreachable() { throw ConnectionLost(QString::fromLatin1(kServerUnreachableMessage)); }

// PostgreSQL's states of a connection that is gone: class 08 and the
// server's shutdown and restart.
bool connectionState(const QString& code) {
  return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02") ||
         code == QLatin1String("57P03");
}

// Whether a statement failed because the connection is gone. The client
// library gives no state when it finds the connection closed, while an
// error of the server's own always has one; where the driver's error has
// none, a probe tells the two apart. SQLite reports any failed step as a
// connection error, and its file does not go away: there no error counts.
bool connectionGone(const QSqlError& e) {
  if (g_params.engine != Engine::PostgreSQL) return false;
  const QString code = e.nativeErrorCode().trimmed();
  if (connectionState(code)) return true;
  if (!code.isEmpty()) return false;
  // A broken connection may also answer a statement with an empty result
  // and no error: only the probe's own row shows it alive.
  QSqlQuery probe(QSqlDatabase::database(Database::kConnectionName, false));
  if (probe.exec(QStringLiteral("SELECT 1"))) return !(probe.next() && probe.value(0).toInt() == 1);
  const QString probeCode = probe.lastError().nativeErrorCode().trimmed();
  return probeCode.isEmpty() || connectionState(probeCode);
}

// Throws the failure of a statement: ConnectionLost when the server dropped
// the connection, or it went unanswered past its deadline (marked for
// opening again), else the engine's message.
[[noreturn]] void fail(const QSqlError& e, const QVariantList& bound = {}) {
  g_silent = watchFired();
  if (g_wanted && (g_silent || connectionGone(e))) {
    if (g_session.known()) {
      g_earlier.push_back(g_session);
      g_lastLost = std::exchange(g_session, Session());
    }
    g_lost = true;
    if (Transaction::active()) g_lostInTransaction = true;
    unreachable();
  }
  if (isConflict(e)) throw Error(QString::fromLatin1(kConflictMessage), true);
  throw Error(errorText(e, bound));
}

// A network connection: a server name or address, not a socket folder.
bool overNetwork(const ConnectParams& p) {
  return p.engine == Engine::PostgreSQL && !p.host.isEmpty() && !p.host.startsWith(QLatin1Char('/'));
}

// Watches the answer to the statements run in its scope on a network
// connection, unless a long act is under way. Scopes nest (a kept statement
// prepares inside its run): the outermost one watches.
class Watched {
 public:
  Watched() {
    if (depth_++ > 0 || g_longActs > 0 || !overNetwork(g_params)) return;
    int pid = 0;
    const int fd = detail::mainSocket(&pid);
    if (fd < 0) return;
    detail::AnswerWatch::arm(fd, pid, kAnswerDeadlineMs);
    g_watchArmed = true;
  }
  ~Watched() {
    if (--depth_ == 0) watchFired();
  }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

 private:
  static inline int depth_ = 0;
};

void dropStatements();
bool openConnection(const ConnectParams& p, QString* error);
void closeConnection();
bool endEarlierSessions();

// Opens a dropped connection again. Inside a transaction it stays dropped:
// what the transaction wrote went with the old connection, and the rest of
// it must not land on its own.
void reconnect() {
  if (Transaction::active()) unreachable();
  // the clerk's next act tries the link again, nothing done aside from it
  if (g_asideDepth > 0) {
    ++g_refusedAside;
    unreachable();
  }
  ConnectParams p = g_params;
  p.password = g_password;
  if (!openConnection(p, nullptr)) {
    closeConnection();
    unreachable();
  }
  g_lost = false;
  // before anything is saved on the new connection
  endEarlierSessions();
}

// Before a statement: a dropped connection is opened again; one never
// opened (or closed by the program) refuses.
void ensureOpen() {
  if (g_lost && Transaction::active()) g_lostInTransaction = true;
  if (g_lost) reconnect();
  if (!QSqlDatabase::contains(Database::kConnectionName) ||
      !QSqlDatabase::database(Database::kConnectionName, false).isOpen())
    throw Error(QStringLiteral("Data Server is not connected."));
}

// A statement that found the connection dropped runs once more on the new
// one when running it again cannot write anything twice: a read, or the
// start of a transaction (its statements never reached the server).
bool mayRunAgain(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive);
}

// Runs `once`; when it found a connection that was taken for open dropped,
// and no transaction is under way, runs it once more where mayRunAgain.
template <typename F>
auto runAgainWhenDropped(const QString& text, F once) {
  const QStringView t = QStringView(text).trimmed();
  if (t.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive)) g_lostInTransaction = false;
  if (g_lostInTransaction && t.startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive)) {
    g_lostInTransaction = false;
    unreachable();
  }
  const bool wasLost = g_lost;
  g_silent = false;
  try {
    return once();
  } catch (const ConnectionLost&) {
    if (wasLost || g_silent || Transaction::active() || !mayRunAgain(text)) throw;
  }
  return once();
}
}  // namespace

bool Database::open(const ConnectParams& p, QString* error) {
  close();
  if (!openConnection(p, error)) return false;
  g_wanted = true;
  g_password = p.password;
  return true;
}

namespace {
// A connection named `name` set up for `p`, not yet opened.
QSqlDatabase addConfigured(const ConnectParams& p, const QString& name) {
  const QString driver = p.engine == Engine::SQLite ? "QSQLITE" : "QPSQL";
  QSqlDatabase d = QSqlDatabase::addDatabase(driver, name);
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
    // A dead link is noticed within about ten seconds: a connection that
    // is not made, data that goes unacknowledged, an idle link whose
    // keepalive probes go unanswered. (Ignored on a socket folder.)
    QString options =
        "connect_timeout=10;keepalives=1;keepalives_idle=5;keepalives_interval=2;keepalives_count=2;"
        "tcp_user_timeout=10000";
    // Its sessions are known by it: a session left by a lost link is ended
    // only when it is this station's.
    options += QStringLiteral(";application_name=") + kApplicationName;
    // The server's side of the same: its session never outlives the link by
    // long.
    if (overNetwork(p)) options += ';' + dialect::networkSessionOptions();
    d.setConnectOptions(options);
  }
  return d;
}

bool openConnection(const ConnectParams& p, QString* error) {
  closeConnection();
  constexpr const char* kConnectionName = Database::kConnectionName;
  QSqlDatabase d = addConfigured(p, kConnectionName);
  if (!d.open()) {
    if (error) *error = errorText(d.lastError());
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnectionName);
    return false;
  }
  dialect::prepareConnection(d);
  g_params = p;
  g_params.password.clear();  // never handed out with the parameters
  // a late answer is asked about on a connection of the watch's own
  if (overNetwork(p))
    detail::AnswerWatch::reachBy(p, detail::mainServerAddress());
  else
    detail::AnswerWatch::forget();
  for (const QString& s : dialect::sessionSetup()) {
    QSqlQuery q(d);
    if (!q.exec(s) && error) *error = errorText(q.lastError());
  }
  g_session = Session();
  if (const Query identity = dialect::sessionIdentity(); !identity.isEmpty()) {
    QSqlQuery q(d);
    if (q.exec(identity.text()) && q.next()) g_session = {q.value(0).toLongLong(), q.value(1).toLongLong()};
  }
  // Set once for the session, so that no act pays a round trip for it.
  if (const Query limit = dialect::limitLockWaits(g_longActs > 0 ? 0 : kLockWaitMs); !limit.isEmpty()) {
    QSqlQuery q(d);
    if (!q.exec(limit.text()) && error) *error = errorText(q.lastError());
  }
  return true;
}

// Runs a statement of the db layer's own on the open connection, outside
// the kept statements and the answer watch's retries; false when it failed.
bool runOwn(const Query& q, QSqlQuery* r) {
  if (q.isEmpty()) return true;
  *r = QSqlQuery(Database::conn());
  Watched watched;
  // (the driver prepares a statement as SQL, which takes no BEGIN or SET)
  if (q.args().isEmpty()) return r->exec(q.text());
  if (!r->prepare(q.text())) return false;
  for (int i = 0; i < q.args().size(); ++i) r->bindValue(i, q.args()[i]);
  return r->exec();
}

bool sameSession(const Session& a, const Session& b) { return a.pid == b.pid && a.started == b.started; }

// The sessions as the two lists the server's statements take.
std::pair<QString, QString> listed(const std::vector<Session>& ss) {
  QStringList pids, starts;
  for (const Session& s : ss) {
    pids << QString::number(s.pid);
    starts << QString::number(s.started);
  }
  return {pids.join(','), starts.join(',')};
}

// Asks the server to end the sessions `ss` and waits until it no longer
// shows them, all in a few statements however many they are: which are
// gone. A session the server shows that is not this station's is left
// alone, and not taken for gone; so is one whose start it hides (nothing
// was told to end: waiting would not change what is seen).
std::vector<bool> askEnded(const std::vector<Session>& ss) {
  std::vector<bool> gone(ss.size(), false);
  const auto [pids, starts] = listed(ss);
  QSqlQuery r;
  if (!runOwn(dialect::endSessions(pids, starts), &r)) return gone;
  enum class Seen { NotShown, Told, Others };
  std::vector<Seen> seen(ss.size(), Seen::NotShown);
  while (r.next()) {
    const Session shown{r.value(0).toLongLong(), r.value(1).toLongLong()};
    for (size_t i = 0; i < ss.size(); ++i)
      if (sameSession(ss[i], shown)) seen[i] = r.value(2).toBool() ? Seen::Told : Seen::Others;
  }
  std::vector<size_t> asked;  // not yet seen gone, nor left alone
  for (size_t i = 0; i < ss.size(); ++i)
    if (seen[i] != Seen::Others) asked.push_back(i);
  QElapsedTimer waited;
  waited.start();
  while (!asked.empty()) {
    std::vector<Session> still;
    for (size_t i : asked) still.push_back(ss[i]);
    const auto [p, st] = listed(still);
    if (!runOwn(dialect::sessionsShown(p, st), &r)) return gone;
    std::vector<Session> shown;
    while (r.next()) shown.push_back({r.value(0).toLongLong(), r.value(1).toLongLong()});
    std::erase_if(asked, [&](size_t i) {
      const bool there = std::any_of(shown.begin(), shown.end(), [&](const Session& s) { return sameSession(s, ss[i]); });
      gone[i] = !there;
      // one not told to end is not waited for
      return !there || seen[i] != Seen::Told;
    });
    if (asked.empty() || waited.elapsed() >= kSessionEndWaitMs) break;
    // a process told to end is usually gone within milliseconds
    QThread::msleep(10);
  }
  return gone;
}

// Which of `ss` are gone (or were never known), each asked to end when it
// is this station's.
std::vector<bool> endOnServer(const std::vector<Session>& ss) {
  std::vector<bool> gone(ss.size(), true);
  std::vector<Session> asked;
  for (const Session& s : ss)
    if (s.known() && s.pid != g_session.pid) asked.push_back(s);
  if (asked.empty() || dialect::endSessions(QString(), QString()).isEmpty()) return gone;  // no server, no sessions
  std::vector<bool> ended;
  // The sessions are read as the login, whatever role it acts as; within a
  // transaction the role comes back with the savepoint's end.
  if (!Transaction::active()) {
    ended = askEnded(asked);
  } else {
    QSqlQuery r;
    if (!runOwn(Query::trusted("SAVEPOINT korvani_session"), &r)) {
      ended.assign(asked.size(), false);
    } else {
      ended = askEnded(asked);
      const bool back = runOwn(Query::trusted("ROLLBACK TO SAVEPOINT korvani_session"), &r) &&
                        runOwn(Query::trusted("RELEASE SAVEPOINT korvani_session"), &r);
      if (!back) ended.assign(asked.size(), false);
    }
  }
  for (size_t i = 0, a = 0; i < ss.size(); ++i)
    if (ss[i].known() && ss[i].pid != g_session.pid) gone[i] = ended[a++];
  return gone;
}

// Ends the sessions of lost connections that the server still shows; true
// when none is left.
bool endEarlierSessions() {
  if (g_earlier.empty()) return true;
  const std::vector<bool> gone = endOnServer(g_earlier);
  std::vector<Session> left;
  for (size_t i = 0; i < g_earlier.size(); ++i)
    if (!gone[i]) left.push_back(g_earlier[i]);
  g_earlier = std::move(left);
  return g_earlier.empty();
}

void closeConnection() {
  dropStatements();  // prepared on this connection, useless on the next
  if (QSqlDatabase::contains(Database::kConnectionName)) {
    {
      QSqlDatabase d = QSqlDatabase::database(Database::kConnectionName, false);
      if (d.isOpen()) d.close();
    }
    QSqlDatabase::removeDatabase(Database::kConnectionName);
  }
}
}  // namespace

void Database::close() {
  g_session = Session();
  g_earlier.clear();
  g_lastLost = Session();
  g_wanted = false;
  g_lost = false;
  g_lostInTransaction = false;
  g_password.clear();
  detail::AnswerWatch::forget();
  closeConnection();
}

bool Database::isOpen() {
  if (g_wanted && g_lost) return true;
  return QSqlDatabase::contains(kConnectionName) && QSqlDatabase::database(kConnectionName, false).isOpen();
}

QSqlDatabase Database::conn() { return QSqlDatabase::database(kConnectionName, false); }

ConnectParams Database::paramsForAnother() {
  ConnectParams p = g_params;
  p.password = g_password;
  return p;
}

namespace {
// Why a second connection was not made, in the program's words. The
// server's refusals for want of room: too many connections for the login,
// the database or the server, or only the reserved ones left.
QString notMadeText(const QSqlError& e) {
  const QString engine = errorText(e);
  qWarning("a second connection to the database was not made: %s", qPrintable(engine));
  for (const char* refused : {"too many", "connection slots are reserved"})
    if (engine.contains(QLatin1String(refused), Qt::CaseInsensitive))
      return QString::fromLatin1(kSecondConnectionMessage);
  return QString::fromLatin1(kServerUnreachableMessage);
}
}  // namespace

bool Database::openAnother(const QString& name, const ConnectParams& p, const QStringList& setup, QString* error) {
  QSqlDatabase d = addConfigured(p, name);
  bool ok = d.open();
  if (!ok && error) *error = notMadeText(d.lastError());
  if (ok) dialect::prepareConnection(d);
  for (int i = 0; ok && i < setup.size(); ++i) {
    QSqlQuery q(d);
    ok = q.exec(setup[i]);
    if (!ok && error) *error = errorText(q.lastError());
  }
  if (!ok) {
    d = QSqlDatabase();
    closeAnother(name);
  }
  return ok;
}

void Database::closeAnother(const QString& name) {
  {
    QSqlDatabase d = QSqlDatabase::database(name, false);
    if (d.isOpen()) d.close();
  }
  QSqlDatabase::removeDatabase(name);
}
Engine Database::engine() { return g_params.engine; }
const ConnectParams& Database::params() { return g_params; }

QVariant toBound(const QVariant& v) {
  // A date or time variant is meant to hold one; QVariant() is the empty
  // value. So is a variant that holds nothing: an empty column read back,
  // which PostgreSQL's driver types by its column (a date) and SQLite's as
  // text. Given back as it came, it stays empty on both engines.
  if (!v.isNull() && v.typeId() == QMetaType::QDate && !v.toDate().isValid()) invalidDate();
  if (!v.isNull() && v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()) invalidDate();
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
  ensureOpen();
  Watched watched;
  QSqlQuery r(Database::conn());
  setCursor(r);
  ++g_counts.prepared;
  ++g_counts.released;
  if (!r.prepare(dialect::adaptStatement(q.text()))) fail(r.lastError());
  return r;
}

void execPrepared(QSqlQuery& r, const QVariantList& args) {
  QVariantList bound;
  for (const QVariant& a : args) bound << toBound(a);
  for (int i = 0; i < bound.size(); ++i) r.bindValue(i, bound[i]);
  noteExecuted(r.lastQuery());
  Watched watched;
  if (!r.exec()) fail(r.lastError(), bound);
}

StatementCounts statementCounts() { return g_counts; }
void traceStatements(std::function<void(const QString&)> seen) { g_trace = std::move(seen); }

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
  return runAgainWhenDropped(q.text(), [&q] {
    ensureOpen();
    Watched watched;
    if (changesSchema(q.text())) dropStatements();
    QSqlQuery r(Database::conn());
    setCursor(r);
    noteExecuted(q.text());
    if (q.args().isEmpty()) {
      if (!r.exec(dialect::adaptStatement(q.text()))) fail(r.lastError());
      return r;
    }
    QVariantList bound;
    ++g_counts.prepared;
    ++g_counts.released;
    if (!r.prepare(dialect::adaptStatement(q.text()))) fail(r.lastError());
    bindAll(r, q.args(), &bound);
    if (!r.exec()) fail(r.lastError(), bound);
    return r;
  });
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
    ++g_counts.released;
  }
}

QSqlQuery prepared(const QString& text) {
  QSqlQuery r(Database::conn());
  setCursor(r);
  ++g_counts.prepared;
  if (!r.prepare(text)) fail(r.lastError());
  return r;
}
}  // namespace

Statement::Statement(const Query& q) {
  runAgainWhenDropped(q.text(), [&] {
    run(q);
    return 0;
  });
}

void Statement::run(const Query& q) {
  ensureOpen();
  Watched watched;
  const QString text = dialect::adaptStatement(q.text());
  if (changesSchema(text)) {
    dropStatements();  // a schema change (typed into the console) runs once, never kept
    own_ = prepared(text);
    ++g_counts.released;
  } else {
    auto it = g_kept.find(text);
    if (it == g_kept.end()) {
      auto e = std::make_unique<Entry>();
      e->query = prepared(text);
      it = g_kept.emplace(text, std::move(e)).first;
    }
    if (it->second->busy) {
      own_ = prepared(text);  // the kept one is still being read further out
      ++g_counts.released;
    } else {
      entry_ = it->second.get();
      entry_->busy = true;
      entry_->lastUse = ++g_uses;
      evictOldest();
    }
  }
  QSqlQuery& r = query();
  QVariantList bound;
  noteExecuted(text);
  try {
    bindAll(r, q.args(), &bound);
  } catch (const Error&) {
    release();
    throw;
  }
  if (!r.exec()) {
    const QSqlError e = r.lastError();
    // A kept statement that failed is prepared afresh next time.
    if (release()) g_kept.erase(text);
    own_ = QSqlQuery();
    fail(e, bound);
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

namespace detail {
void runRead(const QString& text, const std::function<void()>& read) {
  runAgainWhenDropped(text, [&read] {
    ensureOpen();
    Watched watched;
    read();
    return 0;
  });
}

void fail(const QSqlError& e, const QVariantList& bound) { db::fail(e, bound); }

Session lastLostSession() { return g_lastLost; }
void endSessionsLeft() {
  // (a dropped connection ends them as it opens again)
  if (!g_earlier.empty() && !g_lost && Database::isOpen()) endEarlierSessions();
}
bool earlierSessionsEnded() {
  ensureOpen();
  return endEarlierSessions();
}
bool lostInTransaction() { return g_lostInTransaction; }

void runWatched(const std::function<void()>& statement) {
  Watched watched;
  statement();
}
}  // namespace detail

bool endSession(const Session& s) { return endSessions({s})[0]; }

std::vector<bool> endSessions(const std::vector<Session>& ss) {
  std::vector<bool> gone(ss.size(), true);
  if (std::none_of(ss.begin(), ss.end(), [](const Session& s) { return s.known(); })) return gone;
  ensureOpen();
  const auto lostThisRun = [](const Session& s) {
    return std::any_of(g_earlier.begin(), g_earlier.end(), [&s](const Session& e) { return sameSession(e, s); });
  };
  std::vector<bool> ours(ss.size());
  std::transform(ss.begin(), ss.end(), ours.begin(), lostThisRun);
  // This run's lost sessions are ended together, and stay among those
  // ended before each transaction until they are gone.
  if (std::find(ours.begin(), ours.end(), true) != ours.end()) endEarlierSessions();
  // Named by acts kept from an earlier run: tried now, and again when those
  // acts are asked about, but not before every transaction of this run, nor
  // do they keep this run's cut COMMITs from being told.
  std::vector<Session> others;
  std::vector<size_t> at;
  for (size_t i = 0; i < ss.size(); ++i) {
    if (ours[i]) {
      gone[i] = !lostThisRun(ss[i]);
    } else {
      others.push_back(ss[i]);
      at.push_back(i);
    }
  }
  const std::vector<bool> ended = endOnServer(others);
  for (size_t k = 0; k < at.size(); ++k) gone[at[k]] = ended[k];
  return gone;
}

Aside::Aside() : refusalsBefore_(g_refusedAside) { ++g_asideDepth; }
Aside::~Aside() { --g_asideDepth; }
bool Aside::active() { return g_asideDepth > 0; }
bool Aside::refused() const { return g_refusedAside != refusalsBefore_; }
ClerksAct::ClerksAct() : asideBefore_(std::exchange(g_asideDepth, 0)) {}
ClerksAct::~ClerksAct() { g_asideDepth = asideBefore_; }

LongAct::LongAct() {
  // a dropped connection gets the setting when it is opened again
  if (g_longActs++ > 0 || g_lost || !Database::isOpen()) return;
  try {
    if (const Query q = dialect::limitLockWaits(0); !q.isEmpty()) exec(q);
  } catch (...) {
    --g_longActs;
    throw;
  }
}

LongAct::~LongAct() {
  if (--g_longActs > 0 || g_lost || !Database::isOpen()) return;
  try {
    if (const Query q = dialect::limitLockWaits(kLockWaitMs); !q.isEmpty()) exec(q);
  } catch (const Error&) {
    // a connection gone meanwhile gets the limit when it is opened again
  }
}

bool tryExec(const Query& q, QString* error) {
  try {
    exec(q);
    return true;
  } catch (const ConnectionLost&) {
    throw;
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
