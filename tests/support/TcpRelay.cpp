/*
 * Accepts stations on a local port, opens one connection to the target for each, and copies bytes
 * both ways in a single background thread. The links belong to that thread alone; other threads
 * steer it through atomic flags, which it reads once or more per round. start() must succeed
 * before port() means anything, and the destructor ends the thread before it closes the listening
 * socket.
 */
#include "support/TcpRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// send() may take only a part, so it is repeated until all is gone. MSG_NOSIGNAL makes a closed
// peer an error here instead of a SIGPIPE that would end the test program.
bool sendAll(int fd, const char* data, ssize_t n) {
  while (n > 0) {
    const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
    if (w <= 0) return false;
    data += w;
    n -= w;
  }
  return true;
}

}  // namespace

TcpRelay::TcpRelay(int targetPort) : target_(targetPort) {}

TcpRelay::~TcpRelay() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) ::close(listen_);
}

bool TcpRelay::start() {
  listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listen_ < 0) return false;
  // Port 0 lets the kernel choose; getsockname then writes the chosen port into the same struct.
  sockaddr_in a = loopback(0);
  socklen_t len = sizeof a;
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0 ||
      ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    return false;
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { loop(); });
  return true;
}

void TcpRelay::loop() {
  std::vector<std::pair<int, int>> links;  // station side, server side
  std::vector<std::pair<int, int>> dead;   // cut: open, never read again
  while (!stop_) {
    // The exchange takes the request once, and a resume() that follows quickly cannot lose it.
    if (cutLinks_.exchange(false)) {
      dead.insert(dead.end(), links.begin(), links.end());
      links.clear();
    }
    // While paused the set stays empty, so poll() is just a 50 ms sleep that returns 0, and fds[0]
    // below is not reached.
    std::vector<pollfd> fds;
    if (!paused_) {
      fds.push_back({listen_, POLLIN, 0});
      for (const auto& [a, b] : links) {
        fds.push_back({a, POLLIN, 0});
        fds.push_back({b, POLLIN, 0});
      }
    }
    // a short wake-up, so that pause, resume and stop are seen
    if (::poll(fds.data(), fds.size(), 50) <= 0 || paused_) continue;
    if (fds[0].revents & POLLIN) {
      const int station = ::accept(listen_, nullptr, nullptr);
      const int server = ::socket(AF_INET, SOCK_STREAM, 0);
      const sockaddr_in to = loopback(target_);
      if (station >= 0 && server >= 0 && ::connect(server, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
        links.emplace_back(station, server);
      } else {
        if (station >= 0) ::close(station);
        if (server >= 0) ::close(server);
      }
    }
    std::vector<std::pair<int, int>> kept;
    // The listener is entry 0 and link i has entries 1+2i and 2+2i: five entries mean (5-1)/2 = 2
    // polled links, and one accepted just now has index 2.
    for (size_t i = 0; i < (fds.size() - 1) / 2; ++i) {
      const auto [a, b] = links[i];
      bool open = true;
      for (const auto& [from, to, ev] : {std::tuple{a, b, fds[1 + 2 * i].revents}, std::tuple{b, a, fds[2 + 2 * i].revents}}) {
        if (!open || !(ev & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[16384];
        const ssize_t n = ::recv(from, buf, sizeof buf, 0);
        // An end of stream, an error or a failed send in one direction closes both sides.
        open = n > 0 && sendAll(to, buf, n);
      }
      if (open) {
        kept.emplace_back(a, b);
      } else {
        ::close(a);
        ::close(b);
      }
    }
    // links accepted in this round come after the polled ones
    for (size_t i = (fds.size() - 1) / 2; i < links.size(); ++i) kept.push_back(links[i]);
    links = std::move(kept);
  }
  for (const auto& list : {links, dead})
    for (const auto& [a, b] : list) {
      ::close(a);
      ::close(b);
    }
}

}  // namespace testsupport
