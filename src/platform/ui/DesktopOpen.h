#pragma once
#include <QString>
#include <functional>

// Files the program writes for the user (workbooks, the order page) are
// handed to the desktop, which opens them with its default program for
// their type.
namespace ui {

// False when nothing could open the file.
bool OpenWithDesktop(const QString& path);

// What OpenWithDesktop calls instead of the desktop. Tests set one so that no
// program is started; an empty opener restores the desktop's.
using FileOpener = std::function<bool(const QString& path)>;
void setFileOpener(FileOpener opener);

}  // namespace ui
