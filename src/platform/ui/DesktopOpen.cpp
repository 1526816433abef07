/*
 * Asks a replacement opener first, if one is set, and otherwise hands the path to the desktop as a
 * local-file URL.
 */
#include "platform/ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {
namespace {
FileOpener& opener() {
  static FileOpener o;
  return o;
}
}  // namespace

bool OpenWithDesktop(const QString& path) {
  if (const FileOpener& o = opener()) return o(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setFileOpener(FileOpener o) { opener() = std::move(o); }

}  // namespace ui
