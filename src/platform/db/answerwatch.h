#pragma once

#include "platform/db/database.h"

// A deadline on the answer to one statement, for connections over a
// network. A link that went dead while a statement waits for its answer is
// not always noticed by TCP: a router or relay on the way may still
// acknowledge what is sent, so neither the keepalive probes nor the user
// time-out ever fail. When the deadline passes, the watch asks the server,
// on a short connection of its own, whether the statement's session is
// still running it: a live server busy with a long statement is waited for,
// asked again every few seconds. Only when the server cannot be reached
// that way, or the session is not running a statement (gone, idle, or
// waiting on its link), does the watch shut the socket down from its own
// thread; the client library's wait then returns at once and finds the
// connection closed. Nothing outside src/platform/db uses it.
namespace db::detail {

class AnswerWatch {
 public:
  // How the watch reaches the server of the connection it watches: the
  // same server, database and login (the password is kept in memory only,
  // never written anywhere), at `address` where the connection found it (no
  // name to look up while the network may be down). Until it is given, and
  // after forget(), the deadline alone decides.
  static void reachBy(const ConnectParams& p, const QString& address);
  static void forget();
  // Starts watching `fd`, whose session on the server is `backendPid`
  // (0: not known, the deadline alone decides), for `ms` milliseconds.
  static void arm(int fd, int backendPid, int ms);
  // Stops watching; true when the socket was shut down (the statement's
  // failure is then a lost connection). After it returns the watch no
  // longer touches the socket.
  static bool disarm();
};

}  // namespace db::detail
