#pragma once
#include <QString>
#include <QVariant>

#include "platform/db/database.h"
#include "platform/db/sql.h"

class QComboBox;
class FlexGrid;

// The shared reads every window uses. Table, column and order texts are
// fixed by the calling code (db::Sql only takes literals); every value in a
// condition is a bound parameter of the condition Query:
//   GetValue("Stock", "SName", {"SCode = ?", {code}})
//
// Results on no row, Null and failure are part of the contract:
// GetValue gives 0 for no row, Null for a Null cell and an invalid
// QVariant (the empty value: equal to 0 and to "") when the query fails.
// A server that cannot be reached is never read as "no row": every helper
// throws db::ConnectionLost then, so the caller's handler says so and keeps
// what the user typed.
using db::Query;
using db::Sql;

QVariant GetValue(Sql table, Sql column, const Query& condition = Query());
// True for the empty value of a failed read.
bool IsEmptyValue(const QVariant& v);
// A read value as a number / text, the empty value and Null giving 0 / "".
double ValNum(const QVariant& v);
QString ValText(const QVariant& v);

qint64 RecCount(Sql table, const Query& condition = Query());          // failure: 0
qint64 DistinctCount(Sql table, Sql column, const Query& condition = Query());
qint64 NewID(Sql table, Sql column);                                     // throws db::Error
qint64 NewIDWhere(Sql table, Sql column, const Query& condition);        // throws db::Error
// The column of the last row in `order` as a whole number (halves away from
// zero, on the figure as written); no row and failure: 0.
qint64 GetLastValue(Sql table, Sql column, const Query& condition, Sql order);
bool RecExists(Sql table, Sql column, const Query& condition);           // throws
bool HasRecords(const Query& query);                                     // throws

QString SumQry(const Query& query);       // "0.00" form; throws
double SumQrySingle(const Query& query);  // unformatted, in double precision as every amount; throws

// Fills a grid with the whole result: headings in row 0, a hidden serial in
// column 0, Null shown as 0. Failure leaves the emptied heading row.
void FillGrid(const Query& query, FlexGrid* grid);
// The same, but a failing query throws db::Error (the grid as it was).
void FillGridRows(const Query& query, FlexGrid* grid);
// Fills a combo: "id" + six blanks + "name" with twoColumns, else the first
// field. Throws db::Error.
void FillCombo(const Query& query, QComboBox* combo, bool twoColumns, bool blankItem);
// The id at the left of a combo or list item: everything before the first
// blank (a longer id is never cut to a fixed width).
QString ItemId(const QString& itemText);

// LIKE patterns for a typed text, its wildcards escaped with '!': use them
// with "LIKE ? ESCAPE '!'". A pattern with a fixed beginning can walk an
// index on the column.
QString LikeBeginning(const QString& text);
QString LikeContaining(const QString& text);

// Schema probes.
int ObjectType(const QString& name);   // 1 table, 2 view, 9 other, 0 none, 99 failure
bool ColumnExists(const QString& table, const QString& column);  // throws

// Theme item of a user; throws db::Error.
void SaveTheme(int uid, const QString& section, const QString& item, const QString& value);

// Files.
QString TempFileName();
void RenameFiles(QString folder, const QString& find, const QString& replace);
// Makes the installed printer of exactly this name the program's printer.
void SetPrinterByName(const QString& name);
