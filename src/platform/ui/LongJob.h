#pragma once
#include <QElapsedTimer>
#include <QObject>

// A long job on the program's thread that keeps the windows alive: while it
// lives, the user's input (keys, mouse, wheel, touch) and requests to close
// a window are dropped, outside a message box the job itself shows; at each
// serve() the waiting events (painting, timers, the work of other windows)
// are handled, at most once per interval, so a caller may serve after every
// row. Input is dropped rather than held back, so that a click made during
// the job does not act on the window after it.
namespace ui {

class LongJob : public QObject {
 public:
  // Events are handled at most once per interval (kInterval unless a
  // test asked for another with setInterval: 0 serves at every call).
  static constexpr int kInterval = 25;
  LongJob();
  static void setInterval(int ms);
  ~LongJob() override;
  LongJob(const LongJob&) = delete;
  LongJob& operator=(const LongJob&) = delete;

  // Handles the waiting events when the interval has passed since the last
  // time (or `now`); cheap otherwise.
  void serve(bool now = false);

  // The job under way on this thread, if any.
  static LongJob* current();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QElapsedTimer since_;
  int intervalMs_;
  LongJob* previous_;
};

}  // namespace ui
