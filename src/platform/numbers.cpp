/*
 * Rounds doubles and writes them as text by working on their decimal digits instead of multiplying
 * and dividing in binary. digitsOf() splits a magnitude into digits and a point position, and
 * roundedDigits() rounds that digit string; RoundFigure() reads the result back into a double,
 * while FixedFigure() and FigureText() keep it as text. The sign is set aside first and put back
 * last, so halves round alike on both sides of zero and a result of zero carries no minus.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

QString PlainNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (value == 0) return QStringLiteral("0");  // never "-0"
  QString t = QString::number(value, 'g', 15);
  if (!t.contains(QLatin1Char('e'))) return t;
  // 'g' turns to an exponent from 1e15 up and below 0.0001; 'f' writes such values out, so 0.00001
  // gives "0.00001" and not "1e-05".
  t = QString::number(value, 'f', 15);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}

namespace {

// The significant digits a double holds for certain, and the digits that
// name it exactly.
constexpr int kCertainDigits = 15;
constexpr int kNamingDigits = 17;

// |value| as 0.d1d2d3... x 10^point, read to `significant` digits.
struct Digits {
  std::string d;
  int point = 0;
};

Digits digitsOf(double magnitude, int significant) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
  const std::string s(buf, r.ptr);
  const std::size_t e = s.find('e');
  Digits out;
  out.d = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : std::string());
  // Scientific form has one digit before its point, hence the + 1: 1234.5 is written 1.2345...e+03
  // and gives the digits 12345... with point 4.
  out.point = std::stoi(s.substr(e + 1)) + 1;
  return out;
}

// The figure's digits with exactly `decimals` of them after the point
// (no sign): "0.00", "12345678.90".
std::string roundedDigits(double magnitude, int decimals, Halves halves) {
  if (magnitude == 0) return decimals > 0 ? "0." + std::string(decimals, '0') : "0";
  // Fifteen digits hide the binary error: 1.005 is stored slightly low but reads 100500..., so two
  // decimals see a true half and can give 1.01.
  Digits g = digitsOf(magnitude, kCertainDigits);
  // Here the rounding place lies past the fifteenth digit, so more digits are read. `keep` is
  // worked out afterwards because the second reading may move the point.
  if (g.point + decimals >= kCertainDigits) g = digitsOf(magnitude, kNamingDigits);
  const int keep = g.point + decimals;  // digits before the rounding place
  if (keep < int(g.d.size())) {
    bool up = false;
    // With a negative `keep` the figure is under a tenth of the last place kept, so it becomes
    // zero: 0.0004 to two decimals.
    if (keep >= 0) {
      const char next = g.d[std::size_t(keep)];
      const bool beyond = g.d.find_first_not_of('0', std::size_t(keep) + 1) != std::string::npos;
      const bool odd = keep > 0 && (g.d[std::size_t(keep) - 1] - '0') % 2 == 1;
      // Without AwayFromZero an exact half goes to the even digit: 0.125 gives 0.12, but 0.135
      // gives 0.14.
      up = next > '5' || (next == '5' && (halves == Halves::AwayFromZero || beyond || odd));
    }
    g.d.resize(std::size_t(std::max(keep, 0)));
    if (up) {
      int i = int(g.d.size()) - 1;
      while (i >= 0 && g.d[std::size_t(i)] == '9') g.d[std::size_t(i--)] = '0';
      if (i >= 0) {
        ++g.d[std::size_t(i)];
      } else {
        // The carry ran off the front: 9.999 to two decimals becomes 000, then 1000 with point 2,
        // "10.00". An empty string works too: 0.005 can become 0.01.
        g.d.insert(g.d.begin(), '1');
        ++g.point;
      }
    }
  }
  // written out: the whole part, then exactly `decimals` decimals
  const auto digit = [&g](int i) { return i >= 0 && i < int(g.d.size()) ? g.d[std::size_t(i)] : '0'; };
  std::string out;
  for (int i = 0; i < g.point; ++i) out.push_back(digit(i));
  if (out.empty()) out.push_back('0');
  if (decimals > 0) out.push_back('.');
  // A negative point starts before the first digit, where digit() gives the leading zeros: 0.05
  // has point -1.
  for (int i = g.point; i < g.point + decimals; ++i) out.push_back(digit(i));
  return out;
}

bool allZero(const std::string& digits) { return digits.find_first_not_of("0.") == std::string::npos; }

}  // namespace

double RoundFigure(double value, int decimals, Halves halves) {
  if (!std::isfinite(value)) return value;
  const std::string t = roundedDigits(std::fabs(value), std::max(decimals, 0), halves);
  double out = 0;
  std::from_chars(t.data(), t.data() + t.size(), out);
  return value < 0 && out != 0 ? -out : out;
}

double CleanFigure(double value) {
  if (!std::isfinite(value) || value == 0) return value;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kCertainDigits - 1);
  // Starts as `value` because from_chars leaves it alone when the shortened text is out of range,
  // as for the largest double.
  double out = value;
  std::from_chars(buf, r.ptr, out);
  return out;
}

QString FixedFigure(double value, int decimals, Halves halves) {
  if (!std::isfinite(value)) value = 0;
  const std::string t = roundedDigits(std::fabs(value), std::max(decimals, 0), halves);
  return QString::fromLatin1((value < 0 && !allZero(t) ? "-" : "") + t);
}

QString FigureText(double value, int decimals, FigureDigits digits) {
  QString t = FixedFigure(value, std::clamp(decimals, 0, 15));
  // Without a point the zeros belong to the whole part, and 100 must not shrink to 1.
  if (digits == FigureDigits::UpTo && t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  return t;
}
