/*
 * Date and time readings all go through now(), which prefers a valid fixed moment over live time.
 */
#include "platform/clock.h"

#include <QLocale>

namespace {
QDateTime g_fixed;
}

QDate Clock::today() { return now().date(); }
QDateTime Clock::now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
// An invalid `at` leaves the clock live, like reset().
void Clock::setFixed(const QDateTime& at) { g_fixed = at; }
void Clock::advance(qint64 seconds) {
  if (g_fixed.isValid()) g_fixed = g_fixed.addSecs(seconds);
}
void Clock::reset() { g_fixed = QDateTime(); }
bool Clock::isFixed() { return g_fixed.isValid(); }

// The C locale keeps month names English on any machine.
QString Clock::dateText() { return QLocale::c().toString(today(), QStringLiteral("MMM dd,yyyy")); }
QString Clock::timeText() { return QLocale::c().toString(now().time(), QStringLiteral("h:mm:ss AP")); }
