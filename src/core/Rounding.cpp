#include "core/Rounding.h"

#include <cmath>

namespace {

double scale(int decimals) { return std::pow(10.0, decimals); }

// The value in rounding units, cleaned to six decimals. Past a billion units
// a double has no noise at that depth left to clean.
double cleaned(double units) {
  if (!std::isfinite(units) || std::fabs(units) >= 1e9) return units;
  return std::round(units * 1e6) / 1e6;
}

double unsignedZero(double v) { return v == 0 ? 0.0 : v; }

}  // namespace

double RoundHalfAway(double value, int decimals) {
  const double p = scale(decimals);
  return unsignedZero(std::round(cleaned(value * p)) / p);
}

double RoundHalfEven(double value, int decimals) {
  const double p = scale(decimals);
  const double units = cleaned(value * p);
  if (!std::isfinite(units)) return value;
  const double below = std::floor(units);
  const double rest = units - below;
  double whole = rest > 0.5 ? below + 1 : below;
  if (rest == 0.5 && std::fmod(below, 2.0) != 0) whole = below + 1;
  return unsignedZero(whole / p);
}
