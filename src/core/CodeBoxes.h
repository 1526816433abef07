#pragma once
#include <optional>

#include <QString>
#include <QVariant>

// ---- boxes that take a code, an id or a document number ---------------------
// What such a box holds is looked up or stored as a whole number, so it is
// read exactly: digits only (blanks around them aside), no sign, no decimal
// point, no exponent, and no larger than the column it goes to holds on
// both engines. "1e5" is no code (never 1), "-1" is no code, twenty nines
// are no code (never a wrapped-around number).

// How wide the column is that the box's number is looked up in or stored
// into.
enum class CodeColumn {
  Code,    // a party, staff, item-list or ledger code: 64 bits on both engines
  Number,  // a document number the database draws (InvNo, CRD): 32 bits on PostgreSQL
};

// The number a code, id or document-number box holds, or none when its text
// is no such number (empty included).
std::optional<qint64> BoxCode(const QString& text, CodeColumn column = CodeColumn::Code);

// The same as a value to bind: the number, or a null, which equals no row.
QVariant BoxCodeValue(const QString& text, CodeColumn column = CodeColumn::Code);

// The number for a box whose empty text stands for 0 (a salesman or
// representative not named, a document not yet numbered); none when the
// text is something other than such a number.
std::optional<qint64> BoxCodeOrZero(const QString& text, CodeColumn column = CodeColumn::Code);
