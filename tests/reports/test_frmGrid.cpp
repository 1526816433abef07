/*
 * Checks what the list window shows for a query handed to listwindow::Show, and how it goes away
 * inside the main window. The first test keeps one window open and sends it query after query,
 * reading its grid and its Excel export. The second opens and closes it twice in the main window's
 * MDI area, to see that window, frame and registry entry all vanish.
 */
#include <gtest/gtest.h>

#include "core/ListWindow.h"
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "core/WindowRegistry.h"
#include "platform/ui/DesktopOpen.h"
#include "support/Xlsx.h"
#include "platform/db/dialect.h"
#include "platform/ui/FlexGrid.h"
#include "reports/frmGrid.h"
#include "shell/frmMD.h"
#include "support/TestDb.h"

using ListWindow = EmptyDbTest;

TEST_F(ListWindow, ListsThePassedQueryAndListsAnewWhenAskedAgain) {
  db::exec(db::Query::trusted("CREATE TABLE T (A INTEGER, B " + db::dialect::textType() + ")"));
  db::exec(db::Query("INSERT INTO T (A, B) VALUES (1, 'one'), (2, NULL), (3, 'three')"));
  db::registerNames({"A", "B"});

  auto* w = qobject_cast<frmGrid*>(listwindow::Show(db::Query("SELECT A, B FROM T ORDER BY A")));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "List");
  FlexGrid* g = w->findChild<FlexGrid*>("GRD");
  ASSERT_EQ(g->rows(), 4);
  EXPECT_EQ(g->rowTexts(0), QStringList({"S.NO", "A", "B"}));
  // Serial 2, A = 2, and the NULL in B shown as "0".
  EXPECT_EQ(g->rowTexts(2), QStringList({"2", "2", "0"}));

  // the open window lists the new query, its values bound
  EXPECT_EQ(listwindow::Show(db::Query("SELECT B FROM T WHERE A > ?", {2})), w);
  ASSERT_EQ(g->rows(), 2);
  // The serial counts the listed rows from 1; A was 3 in the table.
  EXPECT_EQ(g->rowTexts(1), QStringList({"1", "three"}));

  QStringList opened;
  ui::setFileOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  w->findChild<QPushButton*>("Command2")->click();  // "&Transfer to Excel"
  // The opener holds a reference to the local list, so it is taken out before that list goes.
  ui::setFileOpener({});
  ASSERT_EQ(opened.size(), 1);
  const testsupport::Sheet sheet = testsupport::readFirstSheet(opened[0]);
  EXPECT_EQ(sheet.at("B1").value, "B");
  EXPECT_EQ(sheet.at("B2").value, "three");

  listwindow::Show(db::Query("SELECT nothing FROM nowhere"));
  EXPECT_EQ(g->rows(), 1);  // a query that fails leaves the grid empty

  // a request without a query (the window opened by name) keeps the list
  listwindow::Show(db::Query("SELECT A FROM T"));
  ASSERT_EQ(g->rows(), 4);
  EXPECT_EQ(windows::open("frmGrid"), w);
  EXPECT_EQ(g->rows(), 4);
}

TEST_F(ListWindow, ExitInTheMainWindowLeavesNoEmptyFrameBehind) {
  db::exec(db::Query::trusted("CREATE TABLE T (A INTEGER)"));
  db::exec(db::Query("INSERT INTO T (A) VALUES (1), (2)"));
  db::registerNames({"A"});
  auto* md = new frmMD();
  md->resize(1024, 700);
  md->show();
  QMdiArea* area = md->mdi();
  ASSERT_TRUE(area->subWindowList().isEmpty());

  for (int round = 0; round < 2; ++round) {  // closed, it opens again as new
    SCOPED_TRACE(round);
    // QPointers turn null when their object is destroyed, so the checks after "E&xit" can look at
    // them without touching freed memory.
    QPointer<QWidget> w = listwindow::Show(db::Query("SELECT A FROM T ORDER BY A"));
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(area->subWindowList().size(), 1);
    QPointer<QMdiSubWindow> frame = area->subWindowList().first();
    EXPECT_EQ(frame->widget(), w.data());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(w->findChild<FlexGrid*>("GRD")->rows(), 3);

    w->findChild<QPushButton*>("Command1")->click();  // "E&xit"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(w.isNull());
    // With the name gone from the registry, the next round's Show makes a new window.
    EXPECT_EQ(windows::find(listwindow::kName), nullptr);
  }
  delete md;
}
