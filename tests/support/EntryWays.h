#pragma once
#include <QString>

class QLineEdit;

namespace testsupport {

// Puts a text on the clipboard and pastes it with the Paste of the box's
// own context menu, as a click on it would.
void pasteFromMenu(QLineEdit* box, const QString& text);

}  // namespace testsupport
