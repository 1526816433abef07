#include "platform/ui/FolderName.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/ui/ui.h"

namespace ui {
QString FolderName(const QString& title, const QString& dir) {
  if (Script* s = Script::active()) {
    Reply r = s->take({"folder", dir, title, OkOnly});
    return r.cancel ? QString() : r.text;
  }
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, dir);
}
}  // namespace ui
