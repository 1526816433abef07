/*
 * Both functions delegate to RoundFigure and differ only in how halves are settled.
 */
#include "core/Rounding.h"

#include "platform/numbers.h"

double RoundHalfAway(double value, int decimals) { return RoundFigure(value, decimals, Halves::AwayFromZero); }

double RoundHalfEven(double value, int decimals) { return RoundFigure(value, decimals, Halves::ToEven); }
