#pragma once
#include <optional>

#include <QString>
#include <QStringList>

class DataGrid;
class QLineEdit;
class QWidget;

// Key filters of the entry boxes: each returns the key code to keep, or 0 to
// swallow the key.
int DigitKey(int keyAscii);     // Backspace, Enter, 0-9
int DecimalKey(int keyAscii);   // as DigitKey and "."
int NumDashKey(int keyAscii);   // Backspace, Enter, "-", ".", "/", 0-9
QString ValidKey(int keyAscii); // "0" for ' * ; [ ] / { } ^ ! $ < >, else the code

// Installs a filter on a box: typed characters the filter turns to 0 are not
// entered. Control keys (arrows, function keys) always pass. A Decimal box
// holds one decimal point: a second one is refused as a key. A text pasted or
// dropped into a Digit or Decimal box is read whole (PastedNumber): taken
// as the number it is, or refused plainly with the box keeping what it held;
// into a box of text it enters as its keys would let it in.
enum class KeyFilterKind { Digit, Decimal, NumDash, Valid };
void AttachKeyFilter(QWidget* box, KeyFilterKind kind);

// ---- boxes that take an amount or a quantity --------------------------------
// What such a box lets in, and the limit of its number: an amount goes up to
// 9,999,999,999, a quantity up to 9,999,999, as in the sale window.
enum class NumberBox {
  WholeAmount,    // digits (Backspace, Enter, 0-9)
  Amount,         // digits and one decimal point
  WholeQuantity,  // digits
  Quantity,       // digits and one decimal point
  Percent,        // digits and one decimal point, up to 100
};
// One call per box: its key filter (typed, pasted, dropped text alike) and
// its limit, which TakeBoxNumber then applies. A point typed into a box of
// whole numbers is refused with a message at once (title "Number").
void AttachNumberBox(QLineEdit* box, NumberBox kind);
// The number the box holds, read by Val, when it is within the box's limit
// (a box without AttachNumberBox counts as an amount). Beyond it: the
// refusal ("Amount can not be more than 9,999,999,999.", "Percentage can not
// be more than 100.", title "Number",
// critical icon), the focus back in the box with its text selected, and no
// value.
std::optional<double> TakeBoxNumber(QLineEdit* box);
// The number the box holds as TakeBoxNumber would take it, without a word:
// 0 when it is past the box's limit, as nothing of it would be stored. For
// the figures a window works out from a box while it is being typed.
double BoxFigure(const QLineEdit* box);
// What TakeBoxNumber would say of the box's text, without saying it: empty
// when the number is taken.
QString BoxNumberRefusal(const QLineEdit* box);

// ---- grids whose cells are written to their rows ---------------------------
// The grid's number columns take a number as the number boxes do, whichever
// way it comes in (typed, pasted with the keys or the cell's menu, a paste
// read whole): a column of whole numbers digits only, one of decimals digits
// and one point, never a sign or an exponent. What goes beyond the column's limit is refused
// plainly (title "Number") and the cell and its row keep what they held.
// The limits: decimals an amount's, the whole columns named in `quantities`
// a quantity's, every other whole column (a code or an id) the largest the
// column holds ("Code can not be more than 9,223,372,036,854,775,807.").
void AttachNumberCells(DataGrid* grid, const QStringList& quantities);

// Moves the focus as a typed Tab would ("{TAB}"; "+{TAB}" goes back).
void ShellSendKeys(const QString& keys, bool wait = false);
// Enter in any of the window's boxes moves on to the next field.
void EnterAsTab(QWidget* window);
