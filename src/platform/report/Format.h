#pragma once
#include <QString>
#include <QVariant>

namespace report {

// A value as a report box shows it under a format written the way layouts
// write formats: numbers "0.00", "#,##0.00", "#,##0" (sections for
// positive;negative;zero, literal text around the digits, '%'), dates
// "dd-MMM-yyyy", "mmm-yy", "dd/mm/yyyy", "hh:nn AM/PM", and the names
// "Standard", "Fixed", "Percent", "Short Date", "Medium Date", "Long Date",
// "Short Time". Numbers round half away from zero. Text in the ISO date
// form ('yyyy-MM-dd', as dates are stored in the embedded database) is a
// date. Without a format: numbers as their shortest text, dates in the
// program's short form "M/d/yyyy", Null as nothing.
QString formatValue(const QVariant& value, const QString& format = QString());

// The number a value holds: numbers, numeric text; 0 otherwise.
double toNumber(const QVariant& value, bool* ok = nullptr);

}  // namespace report
