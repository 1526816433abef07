#pragma once
#include <QByteArray>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

// The three-column stock list of the stock card ("Three Column Report"):
// the items by name, read down three columns of name and quantity, either
// previewed (rptStkSmry) or printed as text on the dot-matrix printer at
// LPT1. The lines are kept in the report scratch table General under this
// computer's name while the list is made, and removed afterwards.
//
// With n items, b = n div 3 and c = n mod 3: column 1 holds the first b + c
// items, columns 2 and 3 the next b and the last b. Fewer than nine items
// make no list.

// The whole "Report" action of the frame: reads the stock ("Present Stock":
// only items whose Qty + Bonus is not 0), writes the lines, shows or prints
// them, removes them. Errors are shown with their text (title "Error").
void ThreeColumnStockList(bool presentStockOnly, bool dotMatrix);

// The steps, for tests.
// Replaces this computer's General rows by the lines of the list; the number
// of lines, 0 (and nothing touched) with fewer than nine items.
int WriteThreeColumnRows(bool presentStockOnly);
// This computer's lines in the order written: Detail, A1, Typ, B1, Des, C1.
db::Query ThreeColumnRowsQuery();
void ClearThreeColumnRows();
// The dot-matrix text of the lines (columns as ThreeColumnRowsQuery gives
// them): 52 lines on the first page, 65 on each later one, CR LF line ends.
QByteArray ThreeColumnText(const report::Rowset& rows);

report::Layout rptStkSmry();
