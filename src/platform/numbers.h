#pragma once
#include <QString>

// A number as a box or a grid cell shows it, so that reading the text back
// gives the number: up to 15 significant digits, trailing zeros dropped,
// never an exponent ("1e+20" would read back as 1). Not a number, or an
// infinity, shows as 0.
QString PlainNumber(double value);

// ---- the one rounding of a figure -------------------------------------------
// Every figure the program takes to a number of decimals (0: whole units) to
// show, print, export or store is rounded here, on the figure as written in
// decimal: the value is first read to 15 significant digits, all a double
// holds for certain, so the binary tail goes (2.675 is held as
// 2.67499999999999982, 0.1 + 0.2 as 0.30000000000000004) and nothing else
// of the figure does, whatever its size. Where the rounding place lies past
// the 15th digit (amounts above a hundred billion to the cent) the double's
// own digits are rounded. A zero result is never negative.
enum class Halves {
  AwayFromZero,  // 2.675 -> 2.68, 1.005 -> 1.01, -2.5 -> -3
  ToEven,        // 960.5 -> 960, 961.5 -> 962, -2.5 -> -2
};
double RoundFigure(double value, int decimals = 0, Halves halves = Halves::AwayFromZero);
// The rounded figure written with exactly `decimals` decimals ("0.00" for
// 2, "0" for 0): C locale, no grouping, no exponent, never "-0.00". Not a
// number, or an infinity, writes as 0.
QString FixedFigure(double value, int decimals, Halves halves = Halves::AwayFromZero);
// The value read to its 15 certain significant digits: the figure as
// written, so that two figures that write alike compare equal (a cost
// averaged to 99.999999999999986 is 100).
double CleanFigure(double value);

// ---- figures as a clerk reads them on screen --------------------------------
// The most decimals a figure without a format of its own is shown with: the
// most the options let amounts carry, so a figure typed with them shows
// whole (and a row copied back from a list into its boxes keeps it).
inline constexpr int kPlainDecimals = 4;

enum class FigureDigits {
  Fixed,  // every decimal shown: "0.30", "12.00" (a "0.00" format, DecFmt)
  UpTo,   // the trailing zeros dropped: "0.3", "12" (a plain decimal)
};

// The one way a figure is written for the screen: FixedFigure's rounding
// (half away from zero on the figure as written, at any size), in plain
// decimals: never an exponent, never a negative zero ("-0.00" is "0.00"), no
// grouping; with UpTo, without trailing zeros. Not a number or an infinity
// shows as 0.
QString FigureText(double value, int decimals, FigureDigits digits = FigureDigits::Fixed);
// A figure without a format of its own: at most kPlainDecimals.
inline QString PlainFigure(double value) { return FigureText(value, kPlainDecimals, FigureDigits::UpTo); }
// The two formats the screens use most: "0.00" and whole units ("0").
inline QString Cents(double value) { return FigureText(value, 2); }
inline QString WholeUnits(double value) { return FigureText(value, 0); }
