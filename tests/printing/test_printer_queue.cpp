/*
 * Checks the stored queue of printers as the printer window, the printerq functions and the main
 * window's F6 action change it. The fixture puts its own printer list and command runner in place
 * of the machine's, so a test sees the printers it names and finds the commands in a list. The
 * tests then compare the rows of DefaultPrinter with the grid, the window caption and the current
 * printer in App(), which have to move together.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "platform/report/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "printing/PrinterQueue.h"
#include "printing/frmPrinter.h"
#include "shell/frmMD.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

namespace {

// Three installed printers, "Office Laser" the default; the commands the
// queue runs are kept instead of run.
class PrinterQueueTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The inventory is built from the fixture's fields at each call, so a test may change
    // defaultName between two windows.
    report::setPrinterSource([this] {
      report::PrinterInventory inv;
      for (const QString& n : installed) inv.printers.push_back({n});
      inv.defaultName = defaultName;
      return inv;
    });
    // The program goes in front of its arguments, which gives one whole command per entry; 0 is
    // reported back for each.
    options::SetCommandRunner([this](const QString& program, const QStringList& args) {
      ran << (QStringList{program} + args);
      return 0;
    });
  }
  void TearDown() override {
    // Both lambdas capture this, so they are dropped before the fixture is destroyed.
    report::setPrinterSource({});
    options::SetCommandRunner({});
    DbTest::TearDown();
  }

  // The queue as stored: "SNO name Def Typ" per row, in place order.
  static QStringList queue() {
    QStringList out;
    QSqlQuery r = db::exec({"SELECT SNO, PrinterName, Def, Typ FROM DefaultPrinter ORDER BY SNO"});
    // A NULL converts to 0 here, so a row without Typ ends in 0.
    while (r.next())
      out << QString("%1 %2 %3 %4").arg(r.value(0).toLongLong()).arg(r.value(1).toString()).arg(r.value(2).toInt())
                 .arg(r.value(3).toInt());
    return out;
  }
  static void selectInstalled(frmPrinter& w, const QString& name) {
    auto* list = w.findChild<QListWidget*>("List1");
    const auto found = list->findItems(name, Qt::MatchExactly);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
  }

  // The name with a semicolon and spaces shows that a name reaches the runner as one argument.
  QStringList installed{"Counter; rm -rf ~", "Office Laser", "EPSON TM-T20"};
  QString defaultName = "Office Laser";
  QList<QStringList> ran;
};

}  // namespace

TEST_F(PrinterQueueTest, WindowAddsTheDefaultPrinterRefusesDoublesAndRemovesWithRenumbering) {
  // Set up before the window, so a message shown while the window is being built would be noticed
  // too.
  ui::Script s;
  frmPrinter w;
  w.resize(1200, 600);
  w.show();
  auto* grid = w.findChild<FlexGrid*>("MSDP");
  // An empty queue takes the default printer as row 1, marked and current.
  EXPECT_EQ(queue(), QStringList({"1 Office Laser 1 1"}));
  EXPECT_EQ(grid->rowTexts(1).mid(1), QStringList({"1", "Office Laser", "True", "Full Page"}));
  EXPECT_EQ(grid->row(), 1);
  EXPECT_EQ(App().DefPrinterSNO, 1);
  EXPECT_EQ(App().DefPrinterName, "Office Laser");
  const QImage shot = testsupport::grabToPng(&w, "frmPrinter");
  const QRect typCell = grid->visualRect(grid->model()->index(1, 4));
  // The point lies 3 pixels inside the right edge of the type cell. It is mapped to the window,
  // because the shot shows the whole window, and then scaled to the image's device pixels.
  const QPoint at = grid->viewport()->mapTo(&w, typCell.center() + QPoint(typCell.width() / 2 - 3, 0));
  EXPECT_EQ(shot.pixelColor(at * shot.devicePixelRatio()), frmPrinter::MarkColour());
  EXPECT_TRUE(s.shown().empty());

  // The same printer again: refused, nothing changes.
  selectInstalled(w, "Office Laser");
  w.findChild<QPushButton*>("Command4")->click();
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.shown()[0].text, "Selected printer already exist. Cannot add again");
  EXPECT_EQ(s.shown()[0].title, "Printer exist");
  EXPECT_EQ(s.shown()[0].icon(), ui::Critical);
  EXPECT_EQ(queue(), QStringList({"1 Office Laser 1 1"}));

  // The kind stored as Typ follows the printer: 1 for Office Laser, 2 for EPSON TM-T20, 6 for the
  // Counter one. Adding leaves the default mark on row 1.
  for (const char* name : {"EPSON TM-T20", "Counter; rm -rf ~"}) {
    selectInstalled(w, name);
    w.Command4_Click();
  }
  EXPECT_EQ(queue(), QStringList({"1 Office Laser 1 1", "2 EPSON TM-T20 0 2", "3 Counter; rm -rf ~ 0 6"}));
  EXPECT_EQ(grid->rows(), 4);

  // Row 2 made the default: the machine's default, the mark, the state.
  grid->setCell(2, 2);
  w.Command6_Click();
  ASSERT_EQ(ran.size(), 1);
  EXPECT_EQ(ran[0], QStringList({"lpoptions", "-d", "EPSON TM-T20"}));
  EXPECT_EQ(queue(), QStringList({"1 Office Laser 0 1", "2 EPSON TM-T20 1 2", "3 Counter; rm -rf ~ 0 6"}));
  EXPECT_EQ(grid->textMatrix(2, 3), "True");
  EXPECT_EQ(App().DefPrinterSNO, 2);

  // Removing the marked row 2 of three marks row 1 and renumbers 1, 2.
  grid->setCell(2, 2);
  w.Command5_Click();
  EXPECT_EQ(queue(), QStringList({"1 Office Laser 1 1", "2 Counter; rm -rf ~ 0 6"}));
  EXPECT_EQ(App().DefPrinterSNO, 1);
  EXPECT_EQ(App().DefPrinterName, "Office Laser");
  EXPECT_EQ(ran.size(), 1);  // the machine's default stays

  // The last rows removed: nothing marked, no default row.
  for (int i = 0; i < 2; ++i) {
    // After a removal the remaining row is number 1 again, so the same cell serves twice; row 0 is
    // the header and remains.
    grid->setCell(1, 2);
    w.Command5_Click();
  }
  EXPECT_TRUE(queue().isEmpty());
  EXPECT_EQ(App().DefPrinterSNO, 0);
  EXPECT_EQ(grid->rows(), 1);
  w.Command5_Click();  // no row: nothing happens
  EXPECT_EQ(s.shown().size(), 1u);
}

TEST_F(PrinterQueueTest, OpeningMarksTheQueuedDefaultPrinterAndLeavesAnUnqueuedOne) {
  for (const char* n : {"EPSON TM-T20", "Office Laser"}) printerq::AddPrinter(n);
  // The mark is put on row 1 although the machine's default is Office Laser; opening the window
  // has to move it to row 2.
  printerq::MarkDefault(1);
  // A row stored before the kind was kept shows "Dot Matrix".
  db::exec({"UPDATE DefaultPrinter SET Typ = NULL WHERE SNO = 1"});
  {
    frmPrinter w;
    auto* grid = w.findChild<FlexGrid*>("MSDP");
    EXPECT_EQ(queue(), QStringList({"1 EPSON TM-T20 0 0", "2 Office Laser 1 1"}));
    EXPECT_EQ(App().DefPrinterSNO, 2);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->textMatrix(1, 4), "Dot Matrix");
  }
  defaultName = "Counter; rm -rf ~";
  App().DefPrinterSNO = 2;
  frmPrinter w;
  // The queue is not empty, so the unqueued default is not added: mark and number stay at 2 while
  // the name is the machine's.
  EXPECT_EQ(queue(), QStringList({"1 EPSON TM-T20 0 0", "2 Office Laser 1 1"}));
  EXPECT_EQ(App().DefPrinterSNO, 2);
  EXPECT_EQ(App().DefPrinterName, "Counter; rm -rf ~");
  EXPECT_TRUE(ran.isEmpty());
}

TEST_F(PrinterQueueTest, F6StepsThroughTheQueueAndSetsOnlyInstalledPrinters) {
  frmMD md;
  md.RefreshCommands();
  QAction* f6 = md.commandAction("mnuChDef");
  ASSERT_NE(f6, nullptr);
  ASSERT_TRUE(f6->isEnabled());
  EXPECT_EQ(f6->shortcut(), QKeySequence(Qt::Key_F6));
  f6->trigger();  // an empty queue: nothing
  EXPECT_TRUE(ran.isEmpty());

  for (const char* n : {"Counter; rm -rf ~", "Not Here", "Office Laser"}) printerq::AddPrinter(n);
  // The stored mark and the number in App() are set to the same row by hand. Row 3 is the last, so
  // the next step wraps round to row 1.
  printerq::MarkDefault(3);
  App().DefPrinterSNO = 3;
  f6->trigger();
  ASSERT_EQ(ran.size(), 1);
  EXPECT_EQ(ran[0], QStringList({"lpoptions", "-d", "Counter; rm -rf ~"}));
  EXPECT_EQ(App().DefPrinterSNO, 1);
  EXPECT_EQ(md.windowTitle(), "Tavin Korvani Retailer (V : 5.28)   (Printer : Counter; rm -rf ~ )");
  EXPECT_EQ(queue().join('|'), "1 Counter; rm -rf ~ 1 6|2 Not Here 0 6|3 Office Laser 0 1");

  // A printer of another station: nothing run, the mark and caption move.
  f6->trigger();
  EXPECT_EQ(ran.size(), 1);
  EXPECT_EQ(App().DefPrinterSNO, 2);
  EXPECT_EQ(md.windowTitle(), "Tavin Korvani Retailer (V : 5.28)   (Printer : Not Here )");
  EXPECT_EQ(queue().join('|'), "1 Counter; rm -rf ~ 0 6|2 Not Here 1 6|3 Office Laser 0 1");

  // Nothing marked at start: row 1.
  App().DefPrinterSNO = 0;
  // The step starts from App().DefPrinterSNO and not from the stored mark, which is on row 2 and
  // would lead to row 3. Row 1 is installed, so a second command runs.
  f6->trigger();
  EXPECT_EQ(App().DefPrinterSNO, 1);
  EXPECT_EQ(ran.size(), 2);
}
