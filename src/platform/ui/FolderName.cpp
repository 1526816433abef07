/*
 * An active script answers before any dialog is made, so no window opens under it; otherwise the
 * arrow object lives until the dialog returns.
 */
#include "platform/ui/FolderName.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/ui/ui.h"
#include "platform/ui/BusyPointer.h"

namespace ui {
QString FolderName(const QString& title, const QString& dir) {
  if (Script* s = Script::active()) {
    Reply r = s->take({"folder", dir, title, OkOnly});
    return r.cancel ? QString() : r.text;
  }
  const ArrowWhileAsked arrow;
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, dir);
}
}  // namespace ui
