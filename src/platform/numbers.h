#pragma once
#include <QString>

// A number as a box or a grid cell shows it, so that reading the text back
// gives the number: up to 15 significant digits, trailing zeros dropped,
// never an exponent ("1e+20" would read back as 1). Not a number, or an
// infinity, shows as 0.
QString PlainNumber(double value);
