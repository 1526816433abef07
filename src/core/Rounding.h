#pragma once

// The two ways the program takes an amount to a number of decimals (0: whole
// units), both through the one rounding of a figure (platform/numbers.h):
// the half is decided on the figure as written, so that a sum such as
// 0.1 + 0.2 + 0.2 = 0.5 and a stored 2.675 round as a person reckons them,
// at every size of amount. A zero result is never negative.

// Halves away from zero: 987.5 -> 988, -2.5 -> -3.
double RoundHalfAway(double value, int decimals = 0);
// Halves to the even neighbour: 960.5 -> 960, 961.5 -> 962, -2.5 -> -2.
double RoundHalfEven(double value, int decimals = 0);
