#pragma once

// A deadline on the answer to one statement, for connections over a
// network. A link that went dead while a statement waits for its answer is
// not always noticed by TCP: a router or relay on the way may still
// acknowledge what is sent, so neither the keepalive probes nor the user
// time-out ever fail. When the deadline passes, the watch shuts the socket
// down from its own thread; the client library's wait returns at once and
// finds the connection closed. Nothing outside src/platform/db uses it.
namespace db::detail {

class AnswerWatch {
 public:
  // Starts watching `fd` for `ms` milliseconds.
  static void arm(int fd, int ms);
  // Stops watching; true when the deadline passed and the socket was shut
  // down (the statement's failure is then a lost connection). After it
  // returns the watch no longer touches the socket.
  static bool disarm();
};

}  // namespace db::detail
