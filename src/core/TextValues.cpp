/*
 * Turns typed text into numbers and codes and holds the numbers to the entry limits; a number too
 * large leaves Val as an infinity, which EntryNumberRefusal refuses.
 */
#include "core/TextValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CodeBoxes.h"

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
  // A lone sign or point ends here, so "-." is 0, while ".5" has a digit and goes on.
  if (!digits) return 0;
  // Digits beyond what a double holds read as an infinity, which every
  // limit refuses, never as 0.
  bool ok = false;
  const double v = text.mid(start, i - start).toDouble(&ok);
  if (ok && std::isfinite(v)) return v;
  return text.at(start) == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

QString EntryNumberRefusal(double value, bool quantity) {
  const double limit = quantity ? kMaxEntryQuantity : kMaxEntryAmount;
  if (std::isfinite(value) && std::abs(value) <= limit) return QString();
  return quantity ? QStringLiteral("Quantity can not be more than 9,999,999.")
                  : QStringLiteral("Amount can not be more than 9,999,999,999.");
}

qint64 WholeValue(double value) {
  // Above both entry limits yet well inside qint64, so the conversion is defined; 12.9 gives 12
  // and -12.9 gives -12.
  constexpr double kBeyond = 1e15;
  // std::clamp would hand a NaN through unchanged.
  if (std::isnan(value)) return qint64(kBeyond);
  return qint64(std::clamp(value, -kBeyond, kBeyond));
}

QVariant CodeOf(const QString& text) { return BoxCodeValue(text); }
