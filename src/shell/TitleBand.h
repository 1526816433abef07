#pragma once
#include <QFrame>

class QLabel;
class QTimer;

// The band across the top of the board and of every document, account and
// maintenance window: the program's title (LbTitle), the window's section
// (LbSec), the date (LbDate) and a clock (LbTime) that ticks every second.
class TitleBand : public QFrame {
  Q_OBJECT
 public:
  explicit TitleBand(const QString& section, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }
  QLabel* section() const { return section_; }
  QLabel* date() const { return date_; }
  QLabel* time() const { return time_; }
  QTimer* timer() const { return timer_; }

 public slots:
  // The clock's second: date and time labels from Clock.
  void tick();

 private:
  QLabel *title_, *section_, *date_, *time_;
  QTimer* timer_;
};
