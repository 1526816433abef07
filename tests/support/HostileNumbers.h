#pragma once
#include <functional>
#include <optional>

#include "platform/db/sql.h"

class DataGrid;
class QLineEdit;

namespace testsupport {

// A box that takes an amount or a quantity, as a test drives it.
struct NumberBoxProbe {
  const char* name;         // for the failure messages
  QLineEdit* box;
  bool decimals = false;    // the box takes a decimal point
  bool quantity = false;    // its limit is a quantity's (9,999,999), else an amount's
  std::function<void()> prepare;                  // before each entry: nothing stored yet
  std::function<void()> commit;                   // Enter in the box, or the window's Save
  std::function<std::optional<double>()> stored;  // what the commit stored, if anything
  bool percent = false;     // its limit is a percentage's (100)
};

// Puts each hostile text into the box: typed key by key (a clerk stops at a
// message), pasted with Ctrl+V, Shift+Insert and the Paste of the box's own
// menu over a selected "7"; checks what the box shows and what the clerk is
// told at once (a point typed into a box of whole numbers; a pasted text
// that is not digits, and one point for decimals, refused whole and the box
// keeping "7"), then commits and checks the refusal past the limit
// ("Amount can not be more than 9,999,999,999.", title "Number") or that
// the figure shown is the one stored. The texts: twenty nines, "1.2.3",
// "-5", "1e5", letters around a digit, "12abc.3.4", "12.50",
// "12345678.90", "Rs. 12.50" (pasted only), "abc", "-", Arabic-Indic
// digits, "150", "007", the limit, one past it and 2147483648.
void CheckHostileNumbers(const NumberBoxProbe& p);

// The limit of a grid column's numbers.
enum class CellLimit { Amount, Quantity, Code };

// A number column of a grid whose cells are written to their rows.
struct NumberCellProbe {
  const char* name;  // for the failure messages
  DataGrid* grid;
  int row;
  QString column;  // the grid's column, by name
  bool decimals;   // the column takes a decimal point
  CellLimit limit;
  std::function<std::optional<double>()> stored;  // what the cell's row holds
};

// Puts each hostile text of CheckHostileNumbers and "1.23456" into the cell:
// typed key by key, pasted with Ctrl+V and Shift+Insert on the cell, and with
// the Paste of the cell editor's menu; ends the entry with Enter and checks
// what the clerk was told (as CheckHostileNumbers), what the cell showed,
// the refusal past the column's limit (title "Number"), and that the row
// holds what the cell shows: the number entered (as the cell shows it once
// read again: no leading zeros, at most 4 decimals), or what it held
// before a refusal.
void CheckHostileCells(const NumberCellProbe& p);

// What a probe reads back: the number in the first row of the query, none
// for no row or a null.
std::optional<double> StoredNumber(const db::Query& q);

}  // namespace testsupport
