#pragma once
#include <QString>

// A number as a box or a grid cell shows it, so that reading the text back
// gives the number: up to 15 significant digits, trailing zeros dropped,
// never an exponent ("1e+20" would read back as 1). Not a number, or an
// infinity, shows as 0.
QString PlainNumber(double value);

// ---- figures as a clerk reads them on screen --------------------------------
// The most decimals a figure without a format of its own is shown with: the
// most the options let amounts carry, so a figure typed with them shows
// whole (and a row copied back from a list into its boxes keeps it).
inline constexpr int kPlainDecimals = 4;

enum class FigureDigits {
  Fixed,  // every decimal shown: "0.30", "12.00" (a "0.00" format, DecFmt)
  UpTo,   // the trailing zeros dropped: "0.3", "12" (a plain decimal)
};

// The one way a figure is written for the screen: rounded half away from
// zero to `decimals` on the figure as written (the binary tail of a double
// is taken off at 15 significant digits first, so 0.1 + 0.2 is 0.3 and a
// stored 2.675 is 2.68, at any size), in plain decimals: never an exponent,
// never a negative zero ("-0.00" is "0.00"), no grouping. Not a number or an
// infinity shows as 0.
QString FigureText(double value, int decimals, FigureDigits digits = FigureDigits::Fixed);
// A figure without a format of its own: at most kPlainDecimals.
inline QString PlainFigure(double value) { return FigureText(value, kPlainDecimals, FigureDigits::UpTo); }
// The two formats the screens use most: "0.00" and whole units ("0").
inline QString Cents(double value) { return FigureText(value, 2); }
inline QString WholeUnits(double value) { return FigureText(value, 0); }
