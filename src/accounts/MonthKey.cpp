/*
 * Turns a date into a month key such as "Oct-2015" and such a key back into the first day of its
 * month, both through one table of English names.
 */
#include "accounts/MonthKey.h"

namespace {
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

QString MonthKey(const QDate& day) {
  // An invalid date has month 0, which would index before the table.
  if (!day.isValid()) return QString();
  return QStringLiteral("%1-%2").arg(QLatin1String(kMonths[day.month() - 1])).arg(day.year(), 4, 10, QLatin1Char('0'));
}

QDate MonthOfKey(const QString& key) {
  const QString k = key.trimmed();
  // The length is tested first, so that k[3] is there to be read.
  if (k.size() != 8 || k[3] != QLatin1Char('-')) return QDate();
  bool ok = false;
  const int year = k.mid(4).toInt(&ok);
  if (!ok || year < 1) return QDate();
  for (int m = 0; m < 12; ++m)
    if (k.left(3).compare(QLatin1String(kMonths[m]), Qt::CaseInsensitive) == 0) return QDate(year, m + 1, 1);
  return QDate();
}
