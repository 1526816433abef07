#pragma once
#include <QDate>
#include <QString>

// The name of a salary month: the month's first three letters, a dash and
// the year ("Oct-2015"). Months are stored and joined under this key
// (MonthCrt, MonthSalary, Advance), so it is always spelled in English,
// whatever language the machine runs in.
QString MonthKey(const QDate& day);
// The first day of the month a key names; an invalid date for any other
// text. The letters compare without regard to case ("oct-2015").
QDate MonthOfKey(const QString& key);
