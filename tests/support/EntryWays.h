#pragma once
#include <QString>

class QLineEdit;

namespace testsupport {

// Puts a text on the clipboard and pastes it with the Paste of the box's
// context menu: the menu a right click opens, whoever builds it (a box that
// makes its own menu is asked through its own event).
void pasteFromMenu(QLineEdit* box, const QString& text);

}  // namespace testsupport
