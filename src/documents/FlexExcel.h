#pragma once
#include <QString>

class FlexGrid;
class QProgressBar;

// The "Export to Excel" of every list window: the grid goes into a new .xlsx
// workbook in the documents folder, which is then opened with the desktop's
// default program for spreadsheets.
//
//   FlexExcel(MSC, PG);   // grid with its headings in row 0, the window's progress bar
//
// Row 0 becomes the bold heading row, grid row r sheet row r + 1; every
// column is written, the hidden serial and width-0 columns included. Cells
// are written as values, never as formulas. A cell that holds a figure (a
// floating value, as fetched or kept by a column of figures) is written as
// that number, the stored amount whatever the grid shows of it, with as many
// decimals shown as the grid shows ("0.00"). A text keeps its number form
// only when Excel would show it unchanged, so codes, phone numbers and CNICs
// keep their leading zeros. An empty grid shows "Zero records to export".
void FlexExcel(FlexGrid* grid, QProgressBar* progress);

// The columns headed `heading` (compared without regard to case) hold dates:
// each value, a date or its ISO text as the engine gave it, becomes a date,
// shown in `format` ("dd-MM-yy") and exported as a date cell of that format.
void ShowDateColumns(FlexGrid* grid, const QString& heading, const QString& format);

// The texts of a grid row, column 0 first, joined by one Tab.
QString FlexGet(const FlexGrid* grid, int row);
// Field n (from 1) of a text cut at a delimiter; "" when there are fewer.
QString ParseLine(const QString& text, const QString& delimiter, int n);
