#pragma once
#include <functional>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <stdexcept>

#include "platform/db/sql.h"

namespace db {

enum class Engine { SQLite, PostgreSQL };

// How to reach the database. SQLite needs only the file; PostgreSQL a host
// (name, address or socket folder), a database and either the operating
// system user (integrated) or a login set through the driver.
struct ConnectParams {
  Engine engine = Engine::SQLite;
  QString sqliteFile;
  QString host;
  int port = 0;
  QString database;
  bool integrated = true;
  QString user;
  QString password;
};

// A failed statement. Its text is the driver's message; it never carries a
// bound value or a password.
//
// A statement that lost to another station's save (a deadlock, a
// serialization failure, a lock wait past kLockWaitMs, the embedded file
// busy past its wait) is a conflict: its text is a plain sentence of ours,
// never the server's, and a whole save that meets one is tried again
// (db::Retried).
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message, bool conflict = false)
      : std::runtime_error(message.toStdString()), msg_(message), conflict_(conflict) {}
  const QString& message() const { return msg_; }
  bool conflict() const { return conflict_; }

 private:
  QString msg_;
  bool conflict_ = false;
};

// The server went away (it stopped, restarted or the network failed) or
// cannot be reached again. The statement did not run to its end; an act in
// a transaction is rolled back whole by the server. The connection is
// opened again by the next statement outside a transaction.
class ConnectionLost : public Error {
 public:
  using Error::Error;
};
// A session of the program on the server: the server's process id and its
// start, which together never name another session. Unknown (pid 0) on
// SQLite.
struct Session {
  qint64 pid = 0;
  qint64 started = 0;
  bool known() const { return pid > 0; }
};

// The connection went while the COMMIT of an act was under way, and the
// server could not be asked whether it landed (none answered, or the session
// that sent the COMMIT could not be seen ended): the act may be stored. Its
// key is asked again before it is saved a second time. `session` is the
// one that sent the COMMIT: once it is gone, the answer by the key is sure.
class CommitInDoubt : public ConnectionLost {
 public:
  CommitInDoubt(const QString& message, Session sent) : ConnectionLost(message), session(sent) {}
  Session session;
};
inline constexpr const char* kServerUnreachableMessage =
    "The Data Server cannot be reached. Check that the server computer is on, that its database server is "
    "running and that this computer is on the network; then try again. What you typed is kept.";
// What a save whose COMMIT was cut off shows when the server, asked again,
// does not hold it.
inline constexpr const char* kCommitNotLandedMessage =
    "The connection to the Data Server was lost while the save was being completed, and the server does not "
    "hold it: nothing was saved. What you typed is kept; please save again.";
// What a save whose COMMIT was cut off shows when the server cannot yet say
// whether it holds it.
inline constexpr const char* kCommitInDoubtMessage =
    "The connection to the Data Server was lost while the save was being completed, and the server cannot be "
    "asked yet whether it holds it: the save may have landed. As soon as the server answers (at the next save of "
    "this kind, or at the next login) you are told whether it was saved. What you typed is kept; do not type it "
    "again.";
// How long a statement on a network connection may go without an answer
// before the server is asked, on a second connection, whether its session
// is still running it: a statement the server is still running is waited
// for, while one over a link gone silent, or whose session is gone, has
// its connection taken for lost (its socket shut down) and is told within
// seconds instead of freezing the program. The server gives up a lock wait
// before that (kLockWaitMs, a conflict). A LongAct lifts both.
inline constexpr int kAnswerDeadlineMs = 8000;
inline constexpr int kLockWaitMs = 5000;
// What a conflict shows.
inline constexpr const char* kConflictMessage =
    "Another station was saving the same records at the same time. Nothing was saved; please save again.";

// The one connection of the run (MainConn). Every helper and window uses it.
class Database {
 public:
  static constexpr const char* kConnectionName = "MainConn";

  // Opens (or re-opens) MainConn. On failure returns false and the error.
  // Once open, a connection that the server drops is opened again with the
  // same parameters by the next statement outside a transaction; a read
  // (or the start of a transaction) that found it dropped runs once more on
  // the new one, a write is refused with ConnectionLost.
  static bool open(const ConnectParams& p, QString* error = nullptr);
  static void close();
  // Open, or dropped by the server and waiting to be opened again.
  static bool isOpen();
  static QSqlDatabase conn();
  static Engine engine();
  static const ConnectParams& params();
  // A second connection, for work on another thread: the parameters of
  // MainConn with its password (read them on the program's thread), then
  // openAnother on the thread that will use the connection, which alone may,
  // with the session settings (dialect::sessionSetup) read beside the
  // parameters. closeAnother on that thread when done.
  static ConnectParams paramsForAnother();
  static bool openAnother(const QString& name, const ConnectParams& p, const QStringList& setup,
                          QString* error = nullptr);
  static void closeAnother(const QString& name);
};

// Ends a session of this program that a lost connection left on the server
// (its process may live on until the server notices the link is gone,
// holding the locks of a save), and waits, a few seconds at most, until
// the server no longer shows it. Only a session of this station (the
// login, application and client address of the open connection) is ended.
// True when it is gone (or was never known); false when the server still
// shows it, shows a session of its process id whose start it hides (at
// once: that is not waited for), or could not be asked. A session this run
// lost stays among those ended before each transaction until it is gone;
// any other is only tried here. Opens the connection again when it was
// dropped (ConnectionLost when no server answers).
bool endSession(const Session& s);
// The name the program's sessions give the server as their application.
inline constexpr const char* kApplicationName = "Korvani";
// How long endSession waits for the server to let the session go.
inline constexpr int kSessionEndWaitMs = 5000;

// A long act: a report's read, a maintenance run, an import, a backup, the
// update of the database at login. While one lives, the statements on
// MainConn wait for their answer as long as the server takes, and for the
// locks of other stations without limit. Acts nest; the outermost one
// counts. Made outside a transaction.
class LongAct {
 public:
  LongAct();
  ~LongAct();
  LongAct(const LongAct&) = delete;
  LongAct& operator=(const LongAct&) = delete;
};

// Runs a statement with its bound values; throws db::Error on failure.
QSqlQuery exec(const Query& q);
// Same, but reports failure through the return value (and the error text).
// A lost connection is not a failure of the statement: it is thrown on.
bool tryExec(const Query& q, QString* error = nullptr);
// Prepares a statement once for many executions (bulk inserts in loops).
QSqlQuery prepare(const Query& q);
void execPrepared(QSqlQuery& q, const QVariantList& args);

// What the main connection was asked since the program started, for a
// bench that counts what an act sends to the server. On PostgreSQL each is
// one round trip: a prepare, an execution, and the release of a statement
// prepared for one use (when its query goes) or dropped from the kept ones.
struct StatementCounts {
  qint64 prepared = 0;  // kept statements and statements prepared for one use
  qint64 executed = 0;
  qint64 released = 0;
};
StatementCounts statementCounts();
// While set, called with the text of every statement executed through
// exec, Statement and execPrepared (a bench lists what one act sends).
void traceStatements(std::function<void(const QString& text)> seen);

// A value as a driver binds it: dates and times in the engine's form, text
// without NUL characters (a typed NUL is dropped, never sent). A date or
// time that does not exist (31/02) throws db::Error with kInvalidDateMessage
// instead of being stored as an empty date; an empty value is QVariant().
QVariant toBound(const QVariant& v);
inline constexpr const char* kInvalidDateMessage = "The date is not valid. Enter a date that exists.";

// Field names come back lower-case from PostgreSQL. Names registered here
// (the schema registers every column) are given back as the program spells
// them, so grid headings read alike on both engines.
void registerNames(const QStringList& names);
QString displayName(const QString& fieldName);

}  // namespace db
