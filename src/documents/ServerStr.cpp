#include "documents/ServerStr.h"

#include "core/Rounding.h"

namespace documents {

QString Str(double x, int length, int decimals) {
  for (int d = decimals; d >= 0; --d) {
    QString s = QString::number(RoundHalfAway(x, d), 'f', d);
    if (s == QLatin1String("-0") || (s.startsWith(QLatin1String("-0.")) && s.count(QLatin1Char('0')) == s.size() - 2))
      s.remove(0, 1);  // a negative that rounds to nothing shows no sign
    if (s.size() <= length) return s.rightJustified(length);
  }
  return QString(length, QLatin1Char('*'));
}

}  // namespace documents
