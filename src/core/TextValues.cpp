#include "core/TextValues.h"

double Val(const QString& text) {
  int i = 0;
  const int n = int(text.size());
  while (i < n && text.at(i).isSpace()) ++i;
  const int start = i;
  if (i < n && (text.at(i) == '-' || text.at(i) == '+')) ++i;
  bool point = false;
  bool digits = false;
  for (; i < n; ++i) {
    const QChar c = text.at(i);
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  return text.mid(start, i - start).toDouble();
}

QVariant CodeOf(const QString& text) {
  bool number = false;
  const qint64 code = text.trimmed().toLongLong(&number);
  return number ? QVariant(code) : QVariant(QMetaType(QMetaType::LongLong));
}
