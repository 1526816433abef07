#include "documents/ServerStr.h"

#include "core/Rounding.h"
#include "platform/numbers.h"

namespace documents {

QString Str(double x, int length, int decimals) {
  for (int d = decimals; d >= 0; --d) {
    QString s = FixedFigure(x, d);
    if (s == QLatin1String("-0") || (s.startsWith(QLatin1String("-0.")) && s.count(QLatin1Char('0')) == s.size() - 2))
      s.remove(0, 1);  // a negative that rounds to nothing shows no sign
    if (s.size() <= length) return s.rightJustified(length);
  }
  return QString(length, QLatin1Char('*'));
}

}  // namespace documents
