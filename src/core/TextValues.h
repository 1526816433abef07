#pragma once
#include <QString>

// The number value of a text as the entry boxes read it: the leading number
// (blanks before it skipped, an optional sign, digits and one decimal point);
// a text that does not begin with a number is 0. "12abc" -> 12, "A3" -> 0.
double Val(const QString& text);
