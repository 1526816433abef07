#include "platform/db/answerwatch.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace db::detail {
namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// How long the second connection may take to be made (the client
// library's least), and then to answer: a server that cannot be reached
// this way within these is taken for unreachable.
constexpr const char* kReachSeconds = "2";
constexpr int kAskMs = 2000;
// How long a statement the server is still running waits before it is
// asked about again.
constexpr int kAskAgainMs = 2000;

// Whether the session is running a statement: active, and not waiting on
// its own link (a statement not yet whole, an answer not taken up) nor on a
// standby, which the session cannot hurry and which may never come.
// A row the asking login may not see shows no state: not known to be
// running. `role=none` at the connection's start makes it ask as the login
// itself, not as a role the login is set to act as, so that it sees the
// sessions of its own login.
constexpr const char* kRunning =
    "SELECT COALESCE(state = 'active' AND COALESCE(wait_event_type, '') <> 'Client' "
    "AND COALESCE(wait_event, '') <> 'SyncRep', FALSE) FROM pg_stat_activity WHERE pid = $1";

struct Login {
  std::vector<std::string> keys, values;
  bool known() const { return !keys.empty(); }
};

// Asks on a connection of its own whether session `pid` is running a
// statement; false when it is not, or when the server does not answer in
// time.
bool stillRunning(const Login& login, int pid) {
  std::vector<const char*> keys, values;
  for (size_t i = 0; i < login.keys.size(); ++i) {
    keys.push_back(login.keys[i].c_str());
    values.push_back(login.values[i].c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PGconn* c = PQconnectdbParams(keys.data(), values.data(), 0);
  bool running = false;
  const std::string pidText = std::to_string(pid);
  const char* params[] = {pidText.c_str()};
  if (PQstatus(c) == CONNECTION_OK && PQsendQueryParams(c, kRunning, 1, nullptr, params, nullptr, nullptr, 0)) {
    // the answer is awaited without blocking: the link may go silent after
    // the connection was made
    const auto due = Clock::now() + Ms(kAskMs);
    bool answered = true;
    while (PQisBusy(c)) {
      const auto left = std::chrono::duration_cast<Ms>(due - Clock::now()).count();
      pollfd p{PQsocket(c), POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, int(left)) <= 0 || !PQconsumeInput(c)) {
        answered = false;
        break;
      }
    }
    // only what has come in is read: the end of the answer may still be
    // on its way over a link that has just gone silent
    while (answered && !PQisBusy(c)) {
      PGresult* r = PQgetResult(c);
      if (!r) break;
      if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        running = std::string(PQgetvalue(r, 0, 0)) == "t";
      PQclear(r);
    }
  }
  PQfinish(c);
  return running;
}

class Watcher {
 public:
  ~Watcher() {
    {
      std::lock_guard l(m_);
      stop_ = true;
    }
    cv_.notify_all();
    if (t_.joinable()) t_.join();
  }

  void reachBy(Login login) {
    std::lock_guard l(m_);
    login_ = std::move(login);
  }

  void arm(int fd, int pid, int ms) {
    {
      std::lock_guard l(m_);
      fd_ = fd;
      pid_ = pid;
      due_ = Clock::now() + Ms(ms);
      armed_ = true;
      fired_ = false;
      ++round_;
      if (!t_.joinable()) t_ = std::thread([this] { loop(); });
    }
    cv_.notify_all();
  }

  bool disarm() {
    std::lock_guard l(m_);
    armed_ = false;
    return fired_;
  }

 private:
  void loop() {
    std::unique_lock l(m_);
    while (!stop_) {
      if (!armed_) {
        cv_.wait(l);
        continue;
      }
      if (Clock::now() < due_) {
        cv_.wait_until(l, due_);
        continue;
      }
      if (pid_ > 0 && login_.known()) {
        // asked without the lock: the statement may be answered meanwhile,
        // and the next one armed
        const unsigned round = round_;
        const Login login = login_;
        const int pid = pid_;
        l.unlock();
        const bool running = stillRunning(login, pid);
        l.lock();
        if (!armed_ || round != round_) continue;
        if (running) {
          due_ = Clock::now() + Ms(kAskAgainMs);
          continue;
        }
      }
      // An answer that came in while the session was asked about (it is
      // then idle) is read, not cut off.
      if (pollfd p{fd_, POLLIN, 0}; ::poll(&p, 1, 0) > 0) {
        due_ = Clock::now() + Ms(kAskAgainMs);
        continue;
      }
      // Reset rather than a graceful close: what still waits in the send
      // buffer (a COMMIT) is never delivered once the link comes back.
      const linger reset{1, 0};
      (void)::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      (void)::shutdown(fd_, SHUT_RDWR);
      fired_ = true;
      armed_ = false;
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::thread t_;
  Login login_;
  int fd_ = -1, pid_ = 0;
  unsigned round_ = 0;
  Clock::time_point due_;
  bool armed_ = false, fired_ = false, stop_ = false;
};

Watcher& watcher() {
  static Watcher w;
  return w;
}

}  // namespace

void AnswerWatch::reachBy(const ConnectParams& p, const QString& address) {
  Login login;
  const auto add = [&login](const char* key, const QString& value) {
    login.keys.emplace_back(key);
    login.values.push_back(value.toStdString());
  };
  add("host", p.host);
  if (!address.isEmpty()) add("hostaddr", address);
  if (p.port > 0) add("port", QString::number(p.port));
  add("dbname", p.database);
  if (!p.integrated) {
    add("user", p.user);
    add("password", p.password);
  }
  add("connect_timeout", kReachSeconds);
  // named as every connection of the program is, so that the server's
  // list of sessions shows whose it is
  add("application_name", kApplicationName);
  add("options", QStringLiteral("-c role=none"));
  watcher().reachBy(std::move(login));
}

void AnswerWatch::forget() { watcher().reachBy({}); }
void AnswerWatch::arm(int fd, int backendPid, int ms) { watcher().arm(fd, backendPid, ms); }
bool AnswerWatch::disarm() { return watcher().disarm(); }

}  // namespace db::detail
