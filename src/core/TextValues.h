#pragma once
#include <QString>
#include <QVariant>

// The number value of a text as the entry boxes read it: the leading number
// (blanks before it skipped, an optional sign, digits and one decimal point);
// a text that does not begin with a number is 0. "12abc" -> 12, "A3" -> 0.
double Val(const QString& text);

// The code a text typed into a lookup by code or name stands for: the text,
// blanks around it aside, when it is a whole number; otherwise a null value,
// which equals no code. A name ("Shifa") thus searches by name only and never
// finds the party whose code is 0.
QVariant CodeOf(const QString& text);
