#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

// One synchronous HTTP POST with a time-out. The caller's window keeps
// painting while it waits (user input is held back), and a service that never
// answers ends with TimedOut instead of holding the program.
namespace http {

enum class Failure {
  None,          // the request went out and the service answered (any status)
  BadAddress,    // no usable http/https address (scheme, host)
  HostNotFound,  // the host name could not be resolved
  CannotConnect, // refused, unreachable, or no answer within the time-out
  Other,         // anything else; see Result::text
};

struct Result {
  Failure failure = Failure::None;
  bool timedOut = false;
  // A description of the failure. It never holds the request's address or
  // body, which may carry credentials.
  QString text;
  bool ok() const { return failure == Failure::None; }
};

// Time-out of every request, in milliseconds (tests shorten it).
int timeoutMs();
void setTimeoutMs(int ms);

// POSTs body (may be empty) to url. contentType is left out when empty.
Result post(const QUrl& url, const QByteArray& body, const QByteArray& contentType = {});

}  // namespace http
