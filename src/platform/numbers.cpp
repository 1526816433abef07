#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

QString PlainNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (value == 0) return QStringLiteral("0");  // never "-0"
  QString t = QString::number(value, 'g', 15);
  if (!t.contains(QLatin1Char('e'))) return t;
  t = QString::number(value, 'f', 15);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}

QString FigureText(double value, int decimals, FigureDigits digits) {
  decimals = std::clamp(decimals, 0, 15);
  if (!std::isfinite(value)) value = 0;
  // The figure as written: its 15 significant digits and where the point
  // stands. The rounding is then done on these digits, not on the double,
  // so no nudge that grows with the amount is needed.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  const std::string s(buf);
  const size_t e = s.find('e');
  std::string mantissa;
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') mantissa += s[i];
  const int exponent = std::stoi(s.substr(e + 1));
  // The digits with `point` of them before the decimal point; a figure below
  // one gets leading zeros so that the point falls inside the digits.
  std::string all = mantissa;
  int point = exponent + 1;
  if (point <= 0) {
    all.insert(0, size_t(1 - point), '0');
    point = 1;
  }
  if (int(all.size()) < point + decimals) all.append(size_t(point + decimals - int(all.size())), '0');
  // Half away from zero: the digit after the last one kept decides.
  const size_t keep = size_t(point + decimals);
  const bool up = keep < all.size() && all[keep] >= '5';
  all.resize(keep);
  if (up) {
    int i = int(keep) - 1;
    for (; i >= 0 && all[size_t(i)] == '9'; --i) all[size_t(i)] = '0';
    if (i >= 0) {
      ++all[size_t(i)];
    } else {
      all.insert(all.begin(), '1');
      ++point;
    }
  }
  std::string whole = all.substr(0, size_t(point));
  std::string fraction = all.substr(size_t(point));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  if (digits == FigureDigits::UpTo) {
    const size_t last = fraction.find_last_not_of('0');
    fraction.resize(last == std::string::npos ? 0 : last + 1);
  }
  const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !zero ? "-" : "") + whole;
  if (!fraction.empty()) out += '.' + fraction;
  return QString::fromLatin1(out.data(), qsizetype(out.size()));
}
