#pragma once
#include <QString>

namespace ui {
// A folder to choose (an existing one); empty when cancelled. Under a test
// script the script answers it as a dialog of kind "folder".
QString FolderName(const QString& title, const QString& dir = QString());
}  // namespace ui
