#pragma once
#include <atomic>
#include <thread>

// A TCP relay on 127.0.0.1 in front of a server port, standing for the
// network between a station and its server. Paused, it stops forwarding
// and accepting, but its kernel still acknowledges what is sent to it, as
// a router on the way of a cut link may: the station's TCP sees nothing
// wrong. Resumed, it forwards what waited; a side that closed closes the
// other.
namespace testsupport {

class TcpRelay {
 public:
  explicit TcpRelay(int targetPort);
  ~TcpRelay();
  TcpRelay(const TcpRelay&) = delete;
  TcpRelay& operator=(const TcpRelay&) = delete;

  // Listens on a free port of 127.0.0.1; false when it cannot.
  bool start();
  int port() const { return port_; }
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  // Pauses, and the links open now are never forwarded again nor closed:
  // a link whose route went, of which neither end hears anything more.
  // After resume() only new links are forwarded.
  void cut() {
    cutLinks_ = true;
    paused_ = true;
  }

 private:
  void loop();
  int target_ = 0, port_ = 0, listen_ = -1;
  std::atomic<bool> paused_{false}, stop_{false}, cutLinks_{false};
  std::thread thread_;
};

}  // namespace testsupport
