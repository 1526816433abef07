#pragma once
#include <QWidget>

class QLabel;
class QTimer;

// The borderless start window; one second later it opens the login window.
class frmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);
  QLabel* lblVersion() const { return lblVersion_; }
  QTimer* Timer1() const { return timer_; }
  // One tick of the timer: open the login window, close the splash.
  void Timer1_Timer();

 private:
  QLabel* lblVersion_ = nullptr;
  QTimer* timer_ = nullptr;
  int ticks_ = 0;
};
