#include "support/HostileCodes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "platform/ui/ui.h"
#include "support/Fixtures.h"

namespace testsupport {

void menuPaste(QLineEdit* box, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  bool pasted = false;
  const auto choosePaste = [&pasted] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // the standard menu's Paste: named "edit-paste", or (where the action
    // has no name) the entry that shows the paste keys
    const QString keys = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
      if ((a->objectName() == QLatin1String("edit-paste") || a->text().endsWith(keys)) && a->isEnabled()) {
        a->trigger();
        pasted = true;
      }
    menu->close();
  };
  // A menu that runs its own loop has its Paste chosen from inside it; one
  // that only pops up is open when the event has been sent.
  QTimer inside;
  inside.setSingleShot(true);
  QObject::connect(&inside, &QTimer::timeout, choosePaste);
  inside.start(0);
  const QPoint at(2, 2);
  QContextMenuEvent ev(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
  QApplication::sendEvent(box, &ev);
  inside.stop();
  if (!pasted) choosePaste();
  EXPECT_TRUE(pasted) << "the box's menu had no Paste";
}

namespace {

enum class Way { Typed, CtrlV, MenuPaste };

QString wayName(Way w) {
  switch (w) {
    case Way::Typed: return "typed";
    case Way::CtrlV: return "Ctrl+V";
    case Way::MenuPaste: return "menu Paste";
  }
  return {};
}

QString digitsOf(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
  return out;
}

// A message that only the database server writes.
bool fromServer(const QString& text) {
  return text.contains("out of range", Qt::CaseInsensitive) || text.contains("22003") ||
         text.contains("ERROR:") || text.contains("invalid input syntax", Qt::CaseInsensitive);
}

}  // namespace

void CheckHostileCodes(const CodeBoxProbe& p) {
  const QStringList texts{QString(20, QLatin1Char('9')), "1e5", "-1", "-5", "2147483648", "x7", "1.2.3"};
  if (p.prepare) p.prepare();
  const QString before = p.stored();
  for (const QString& text : texts) {
    for (const Way way : {Way::Typed, Way::CtrlV, Way::MenuPaste}) {
      if (way == Way::MenuPaste && !p.menu) continue;
      SCOPED_TRACE(QString("%1: %2 %3").arg(p.name, wayName(way), text).toStdString());
      if (p.prepare) p.prepare();
      p.box->clear();
      p.box->setFocus();
      switch (way) {
        case Way::Typed: typeKeys(p.box, text); break;
        case Way::CtrlV: pasteText(p.box, text); break;
        case Way::MenuPaste: menuPaste(p.box, text); break;
      }
      const QString shown = p.digitsOnly ? digitsOf(text) : text;
      // what a filtered box keeps of its menu's Paste is its key filter's
      // concern; the reading below must hold for whatever the box shows
      if (!(p.digitsOnly && way == Way::MenuPaste)) EXPECT_EQ(p.box->text(), shown);
      ui::Script s;
      p.commit();
      const QString refusal = p.refusal(p.box->text());
      if (!refusal.isEmpty()) EXPECT_TRUE(s.sawText(refusal)) << "shown: " << s.texts().join(" | ").toStdString();
      for (const QString& t : s.texts()) EXPECT_FALSE(fromServer(t)) << t.toStdString();
      EXPECT_EQ(p.stored(), before);
    }
  }
}

}  // namespace testsupport
