#pragma once
#include <QDate>
#include <QDateTime>

// "Today" and "now" for the whole program. Tests fix them so that dates in
// documents, file names and day-change checks are repeatable.
class Clock {
 public:
  static QDate today();
  static QDateTime now();
  static void setFixed(const QDateTime& at);  // freeze the clock at this moment
  static void advance(qint64 seconds);        // move a fixed clock on (no-op when live)
  static void reset();                        // back to the machine's clock
  static bool isFixed();
  // The title bands' date ("Dec 16,2026") and time ("10:00:00 AM").
  static QString dateText();
  static QString timeText();
};
