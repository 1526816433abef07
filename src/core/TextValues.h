#pragma once
#include <QString>
#include <QVariant>

#include "platform/numbers.h"  // PlainNumber: how an entry window shows what Val reads

// The number value of a text as the entry boxes read it: the leading number
// (blanks before it skipped, an optional sign, digits and one decimal point);
// a text that does not begin with a number is 0. "12abc" -> 12, "A3" -> 0,
// "1.2.3" -> 1.2; more digits than a double holds read as an infinity.
double Val(const QString& text);

// The code a text typed into a lookup by code or name stands for: the text,
// blanks around it aside, when it is a code as BoxCode reads one; otherwise a
// null value, which equals no code. A name ("Shifa") thus searches by name
// only and never finds the party whose code is 0.
QVariant CodeOf(const QString& text);
// The largest quantity (a line's quantity or bonus) and the largest amount
// (a price, a rate, a discount, a total) that an entry window takes.
inline constexpr double kMaxEntryQuantity = 9999999.0;
inline constexpr double kMaxEntryAmount = 9999999999.0;

// The message that refuses a number read from an entry window, or an empty
// text when it is taken: not a finite number, or beyond its limit either way.
QString EntryNumberRefusal(double value, bool quantity);
inline constexpr const char* kEntryNumberTitle = "Number";

// A whole number read from an entry box (Val's reading, its integer part).
// One beyond what any box takes stays beyond every limit (so it is
// refused), never an undefined conversion.
qint64 WholeValue(double value);
