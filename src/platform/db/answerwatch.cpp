#include "platform/db/answerwatch.h"

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace db::detail {
namespace {

using Clock = std::chrono::steady_clock;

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

  void arm(int fd, int ms) {
    {
      std::lock_guard l(m_);
      fd_ = fd;
      due_ = Clock::now() + std::chrono::milliseconds(ms);
      armed_ = true;
      fired_ = false;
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
  int fd_ = -1;
  Clock::time_point due_;
  bool armed_ = false, fired_ = false, stop_ = false;
};

Watcher& watcher() {
  static Watcher w;
  return w;
}

}  // namespace

void AnswerWatch::arm(int fd, int ms) { watcher().arm(fd, ms); }
bool AnswerWatch::disarm() { return watcher().disarm(); }

}  // namespace db::detail
