#include "support/EntryWays.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace testsupport {

void pasteFromMenu(QLineEdit* box, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
  // the menu's actions carry no names: Paste is told by its caption
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QLineEdit::tr("&Paste"))) a->trigger();
}

}  // namespace testsupport
