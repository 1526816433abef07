#pragma once
#include <QString>

class DataGrid;
class QLineEdit;

namespace testsupport {

// Puts a text on the clipboard and pastes it with the Paste of the box's
// context menu: the menu a right click opens, whoever builds it (a box that
// makes its own menu is asked through its own event).
void pasteFromMenu(QLineEdit* box, const QString& text);

// Drops a text onto the box, as one dragged from another program.
void dropText(QLineEdit* box, const QString& text);

// Types `typed` into the grid's current cell and presses Enter: expects the
// grid's refusal ("\"<typed>\" is not a number."), the cell holding what it
// held, and the focus still on it.
void ExpectCellRefusesNumber(DataGrid* g, int row, int col, const QString& typed);

}  // namespace testsupport
