#include "platform/numbers.h"

#include <cmath>

QString PlainNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  QString t = QString::number(value, 'g', 15);
  if (!t.contains(QLatin1Char('e'))) return t;
  t = QString::number(value, 'f', 15);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}
