/*
 * Reads a typed code strictly, digit by digit, in BoxCode; the other two functions call it and
 * differ in what they return for empty or refused text.
 */
#include "core/CodeBoxes.h"

#include <limits>

namespace {

qint64 largest(CodeColumn column) {
  return column == CodeColumn::Number ? qint64(std::numeric_limits<qint32>::max())
                                      : std::numeric_limits<qint64>::max();
}

}  // namespace

std::optional<qint64> BoxCode(const QString& text, CodeColumn column) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const qint64 limit = largest(column);
  qint64 n = 0;
  for (const QChar c : t) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int digit = c.unicode() - '0';
    // Tested before multiplying, so n cannot overflow: for a Number column 214748364 followed by 7
    // gives 2147483647, followed by 8 it is refused.
    if (n > (limit - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

QVariant BoxCodeValue(const QString& text, CodeColumn column) {
  const std::optional<qint64> code = BoxCode(text, column);
  return code ? QVariant(*code) : QVariant(QMetaType(QMetaType::LongLong));
}

std::optional<qint64> BoxCodeOrZero(const QString& text, CodeColumn column) {
  if (text.trimmed().isEmpty()) return 0;
  return BoxCode(text, column);
}
