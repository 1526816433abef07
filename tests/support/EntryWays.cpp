#include "support/EntryWays.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"

namespace testsupport {

void pasteFromMenu(QLineEdit* box, const QString& text) {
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

void dropText(QLineEdit* box, const QString& text) {
  QMimeData data;
  data.setText(text);
  QDropEvent ev(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &ev);
}

void ExpectCellRefusesNumber(DataGrid* g, int row, int col, const QString& typed) {
  const QString held = g->text(row, col);
  g->setCell(row, col);
  g->setFocus();
  ui::Script s;
  QTest::keyClicks(g, typed);
  QTest::keyClick(g, Qt::Key_Return);
  ASSERT_NE(s.last(), nullptr) << typed.toStdString();
  EXPECT_EQ(s.last()->text, QString("\"%1\" is not a number.").arg(typed));
  EXPECT_EQ(g->text(row, col), held);
  EXPECT_EQ(g->col(), col);
}

}  // namespace testsupport
