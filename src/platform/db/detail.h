#pragma once
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/db/database.h"

// What the db layer's own readers share with database.cpp; nothing outside
// src/platform/db includes this.
namespace db::detail {

// Runs a read on MainConn as db::exec runs a statement: a connection the
// server dropped is opened first, and a read that found it dropped runs once
// more on the new one (outside a transaction). `text` is the statement.
void runRead(const QString& text, const std::function<void()>& read);

// Throws a failed statement as db::exec does: db::ConnectionLost when the
// connection is gone, a conflict (db::Error::conflict) for a deadlock,
// serialization failure or busy file, else the engine's message without the
// bound values.
[[noreturn]] void fail(const QSqlError& e, const QVariantList& bound = {});

// The socket of MainConn's connection to a PostgreSQL server, -1 for
// none (SQLite, or no connection); with `backendPid`, also the process id
// of its session on the server.
int mainSocket(int* backendPid = nullptr);
// The address MainConn's connection reached its server at ("192.168.1.5"),
// empty over a local socket or with no connection: a second connection to
// the same server needs no name looked up again.
QString mainServerAddress();

// The connection was found gone inside the transaction now ending: its
// COMMIT is refused unsent, so nothing of it landed.
bool lostInTransaction();

// The session of the connection lost last (unknown when none was).
Session lastLostSession();
// Opens the connection again when it was dropped (ConnectionLost when no
// server answers), then ends the sessions of lost connections that the
// server still shows: true when none is left.
bool earlierSessionsEnded();

// Tries again to end the sessions of lost connections that an earlier try
// could not see gone (before a transaction: they may hold its locks).
void endSessionsLeft();

// Runs a statement made straight on the driver under the watch.
void runWatched(const std::function<void()>& statement);

}  // namespace db::detail
