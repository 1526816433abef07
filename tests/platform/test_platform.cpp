/*
 * Exercises the scripted answers to boxes, the system folder, the clock, the cell grid and the
 * busy pointer, through their outward calls alone. The active script, the clock, the folder's
 * environment variable and the override cursor belong to the whole process, so what a test changes
 * must be put back before the next one runs. Scripts and busy pointers do that as their scope
 * ends; the clock and the variable are saved and restored by hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <optional>
#include <QFile>

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"

TEST(UiScript, AnswersInOrderAndRecordsWhatWasShown) {
  ui::Script s;
  // The button goes to the first MsgBox and the typed text to the first InputBox; both are used up
  // there, so the four later calls get the defaults.
  s.answer(ui::No).type("42");
  EXPECT_EQ(ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts"), ui::No);
  EXPECT_EQ(ui::InputBox("Enter code", "Access"), "42");
  // nothing scripted: first button, empty input, cancelled dialog
  EXPECT_EQ(ui::MsgBox("Record Saved", ui::Information, "Save"), ui::Ok);
  EXPECT_EQ(ui::MsgBox("Delete?", ui::YesNo), ui::Yes);
  EXPECT_EQ(ui::InputBox("again"), "");
  EXPECT_EQ(ui::OpenFileName("Open", "*.png"), "");

  ASSERT_EQ(s.shown().size(), 6u);
  EXPECT_EQ(s.shown()[0].title, "Accounts");
  // The call passed YesNo and Question in one value; icon() leaves the buttons out.
  EXPECT_EQ(s.shown()[0].icon(), unsigned(ui::Question));
  EXPECT_EQ(s.shown()[2].text, "Record Saved");
  EXPECT_EQ(s.shown()[2].icon(), unsigned(ui::Information));
  EXPECT_EQ(s.shown()[3].title, ui::appTitle());  // a box without a title gets the program's
  EXPECT_TRUE(s.sawText("Record Saved"));
  // Three is the number of message boxes among the six entries.
  EXPECT_EQ(s.texts().size(), 3);
}

TEST(UiScript, NestedScriptsRestoreTheOuterOne) {
  ui::Script outer;
  {
    ui::Script inner;
    ui::MsgBox("inner");
    EXPECT_EQ(inner.shown().size(), 1u);
  }
  ui::MsgBox("outer");
  ASSERT_EQ(outer.shown().size(), 1u);
  EXPECT_EQ(outer.shown()[0].text, "outer");
}

TEST(Paths, SysPathFromEnvironmentEndsWithSlash) {
  const QByteArray old = qgetenv("KORVANI_SYSPATH");
  qputenv("KORVANI_SYSPATH", "/tmp/korvani-x/");
  EXPECT_EQ(paths::sysPath(), "/tmp/korvani-x/");
  EXPECT_EQ(paths::sysFile("VSS/PrtSet.mmc"), "/tmp/korvani-x/VSS/PrtSet.mmc");
  qputenv("KORVANI_SYSPATH", old);
  EXPECT_TRUE(paths::ensureWritable());
}

TEST(Paths, UnwritableSysPathIsReported) {
  const QByteArray old = qgetenv("KORVANI_SYSPATH");
  // /dev/null is no folder, so nothing can be created beneath it, whatever rights the test runs
  // with.
  qputenv("KORVANI_SYSPATH", "/dev/null/korvani");
  QString err;
  EXPECT_FALSE(paths::ensureWritable(&err));
  EXPECT_FALSE(err.isEmpty());
  qputenv("KORVANI_SYSPATH", old);
}

TEST(Clock, FixedAndAdvanced) {
  const QDateTime saved = Clock::now();
  Clock::setFixed(QDateTime(QDate(2025, 1, 31), QTime(23, 59, 30)));
  EXPECT_EQ(Clock::today(), QDate(2025, 1, 31));
  // 23:59:30 plus 60 seconds is 00:00:30 on 1 February, over the end of both day and month.
  Clock::advance(60);
  EXPECT_EQ(Clock::today(), QDate(2025, 2, 1));
  Clock::reset();
  EXPECT_FALSE(Clock::isFixed());
  EXPECT_GE(Clock::now().date().year(), 2024);
  Clock::setFixed(saved);
}

TEST(FlexGrid, AddressesCellsAndWidthsInTwips) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(4);
  g.setTextMatrix(0, 1, "Code");
  g.setTextMatrix(2, 3, "x");
  g.setTextMatrix(9, 9, "ignored");  // outside the grid: no crash, no growth
  EXPECT_EQ(g.textMatrix(0, 1), "Code");
  EXPECT_EQ(g.textMatrix(2, 3), "x");
  EXPECT_EQ(g.textMatrix(1, 1), "");
  EXPECT_EQ(g.rows(), 3);
  g.setColWidth(1, 1500);
  EXPECT_EQ(g.colWidth(1), 1500);
  g.setColWidth(0, 0);
  EXPECT_EQ(g.colWidth(0), 0);
  EXPECT_TRUE(g.isColumnHidden(0));
}

TEST(BusyPointer, NestsGivesThePointerBackOnceAndOnAThrow) {
  const auto busy = [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; };
  ASSERT_FALSE(busy());
  {
    ui::BusyPointer outer;
    EXPECT_TRUE(busy());
    {
      ui::BusyPointer inner;
      inner.end();
      inner.end();  // once only: the outer one still holds it
      EXPECT_TRUE(busy());
    }
    EXPECT_TRUE(busy());
    // Made with false it takes no hold, so its destruction must not release the outer one's.
    const ui::BusyPointer off(false);
    EXPECT_TRUE(busy());
  }
  EXPECT_FALSE(busy());
  try {
    // Unwinding destroys this before the handler runs, which is what gives the pointer back.
    ui::BusyPointer work;
    throw std::runtime_error("the work failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(busy());
}

// A message box put up during a long act (no script answering it): an arrow
// over it, the busy pointer again once it is answered.
TEST(BusyPointer, AMessageBoxShownMeanwhileHasTheArrow) {
  ui::BusyPointer busy;
  std::optional<Qt::CursorShape> whileShown;
  // The zero timer can fire only once MsgBox runs its own event loop, so the box is already up;
  // accept() then ends that loop, which would otherwise wait for a user.
  QTimer::singleShot(0, [&] {
    if (QApplication::overrideCursor()) whileShown = QApplication::overrideCursor()->shape();
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  ui::MsgBox("Completed", ui::OkOnly, "Data");
  EXPECT_EQ(whileShown, Qt::ArrowCursor);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}
