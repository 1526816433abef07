/*
 * Drives the transfer-in and transfer-out windows with the keys a user would press, then checks
 * the grid, the messages, the printed page and the stock figures in the database. The fixture puts
 * two items in stock, and typeLine enters one document line through the cells. Within a test the
 * steps build on each other: a saved transfer moves the stock and takes a number that later steps
 * print, reopen or edit. Answers to questions are queued in a ui::Script before the key that
 * raises them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "masters/RegisterMasters.h"
#include "masters/frmTransIn.h"
#include "masters/frmTransOut.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using gridwork::Col;

namespace {

using testsupport::press;

// Starting stock for each test is A1 with 9 and B2 with 20, both in batch B1 and without bonus;
// the quantities expected further down are worked out from these.
class TransferWindows : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectPurchStock.SV, SectPurchStock.Rpt}) SetRight(r, true);
    db::exec({"INSERT INTO USR (UID, Name) VALUES (3, 'asad')"});
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    // The item and its batch get the same opening quantity, so both levels agree before a
    // transfer. A1's 9 is the limit that the transfer-out test runs into.
    for (auto [code, qty] : {std::pair{"A1", 9}, std::pair{"B2", 20}}) {
      build::Item(code).name(QString("Tablet %1").arg(code)).batch("B1").opening(qty).openingBonus(0).add();
      build::Batch(code, "B1").opening(qty).openingBonus(0).add();
    }
  }
  // Types a line as the user does: code, Enter through the cells.
  void typeLine(DataGrid* g, int row, const QString& code, int qty, int bon) {
    g->setCell(row, Col::Code);
    g->setText(row, Col::Code, code);
    press(g, Qt::Key_Return);  // item found: on to Batch
    // A fatal assertion leaves only this helper, not the test that called it, so after a failure
    // here the following steps still run on a half-typed line.
    ASSERT_EQ(g->col(), int(Col::Batch)) << code.toStdString();
    press(g, Qt::Key_Return);
    ASSERT_EQ(g->col(), int(Col::Qty));
    g->setText(row, Col::Qty, QString::number(qty));
    press(g, Qt::Key_Return);
    ASSERT_EQ(g->col(), int(Col::Bon));
    g->setText(row, Col::Bon, QString::number(bon));
    // Enter on Bon finishes the line. An accepted line moves the grid to the next row; a refused
    // one leaves it on this cell, and callers check which of the two happened.
    press(g, Qt::Key_Return);
  }
  // Reads Stock.Qty alone, so bonus pieces don't show in this figure.
  static double stock(const char* code) { return ValNum(GetValue("Stock", "Qty", {"Code = ?", {code}})); }
};

}  // namespace

// One transfer is followed through its whole life: refused save, typing, refused print, save,
// print, clear.
TEST_F(TransferWindows, TransferInIsTypedSavedShownAndPrinted) {
  frmMD md;
  // Registration has to come before windows::open, which finds the window by its name.
  registerMastersWindows();
  QWidget* opened = windows::open("frmTransIn", -1);
  ASSERT_TRUE(opened);
  auto* w = qobject_cast<frmTransIn*>(opened);
  ASSERT_TRUE(w);
  (w->parentWidget() ? w->parentWidget() : w)->resize(1100, 700);
  auto* g = w->findChild<DataGrid*>("DG1");
  EXPECT_EQ(w->windowTitle(), "Transfer in Section");
  EXPECT_EQ(w->findChild<QLabel*>("LbSec")->text(), "Transfer In");
  EXPECT_EQ(g->rows(), 101);
  EXPECT_EQ(w->findChild<QLineEdit*>("Text4")->text(), "1");

  ui::Script s;
  press(g, Qt::Key_F5);  // nothing typed yet
  EXPECT_TRUE(s.sawText("Record is already saved."));
  typeLine(g, 0, "A1", 10, 0);
  // The code is typed in lower case on purpose: the item must still be found, as the name check
  // below shows.
  typeLine(g, 1, "b2", 4, 1);
  EXPECT_EQ(g->row(), 2);
  EXPECT_EQ(g->text(1, Col::Name), "Tablet B2");
  EXPECT_FALSE(w->IsSaved);
  EXPECT_EQ(w->findChild<QLabel*>("Label6")->text(), "N");
  w->findChild<QLineEdit*>("Text1")->setText("From branch");
  testsupport::grabToPng(w, "frmTransIn");
  press(g, Qt::Key_F8);
  EXPECT_EQ(s.last()->text, "The record is not saved. Can not print.");

  // The answer must be waiting before F5, because the key press runs the save and its question
  // before it returns.
  s.answer(ui::Yes);
  press(g, Qt::Key_F5);
  EXPECT_TRUE(w->IsSaved);
  // One TransIn row is stored for each line, both under number 1 and with the heading text from
  // Text1.
  EXPECT_EQ(RecCount("TransIn", {"RefNo = 1 AND ORG = 'From branch'"}), 2);
  // 9 in stock plus the 10 transferred in.
  EXPECT_EQ(stock("A1"), 19);
  EXPECT_EQ(stock("B2"), 24);  // the bonus goes to Stock.Bonus
  // saved: the grid still shows the lines and takes no typing
  EXPECT_EQ(g->text(0, Col::Code), "A1");
  ASSERT_TRUE(g->charFilter);
  EXPECT_TRUE(g->charFilter(Col::Qty, QChar('5')).isNull());
  // the View tab shows the last saved transfer after a Clear
  EXPECT_EQ(w->findChild<QLineEdit*>("Text3")->text(), "0");

  press(g, Qt::Key_F8);
  report::Preview* preview = nullptr;
  // The preview opens as a subwindow of the main window's MDI area, so it is looked for there.
  for (QMdiSubWindow* sub : md.mdi()->subWindowList())
    if (auto* p = qobject_cast<report::Preview*>(sub->widget())) preview = p;
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->windowTitle(), "Transfer In");
  const QString page = report::pageTexts(preview->document())[0];
  // The line prints 4 and bonus 1 as 5; the total of 15 is 10 from the first line plus these 5.
  for (const char* want : {"TRANSFER IN", "From branch", "16-Dec-2026", "T.Quantity",
                           "2\tB2\tTablet B2\t4\t1\t5\tB1", "15"})
    EXPECT_TRUE(page.contains(want)) << want << "\n" << page.toStdString();
  // Clearing moves the saved transfer to the view boxes and proposes the next number, 2.
  press(g, Qt::Key_F12);
  EXPECT_EQ(w->findChild<QLineEdit*>("Text3")->text(), "1");
  EXPECT_EQ(w->findChild<QLabel*>("Label12")->text(), "From branch");
  EXPECT_EQ(w->findChild<QLineEdit*>("Text4")->text(), "2");
}

TEST_F(TransferWindows, TransferOutRefusesAboveStockAndEditsKeepTheirNumber) {
  frmTransOut w;
  w.show();
  auto* g = w.findChild<DataGrid*>("DG1");
  EXPECT_TRUE(w.findChild<QRadioButton*>("Option1")->isChecked());
  ui::Script s;
  // 8 plus bonus 2 makes 10, one more than the 9 in stock: the bonus counts against the limit.
  typeLine(g, 0, "A1", 8, 2);
  EXPECT_TRUE(s.sawText("The item does not have sufficient stock. It has only : 9 quantity. You can not proceed."));
  EXPECT_EQ(s.last()->title, "Less Quantity");
  EXPECT_EQ(g->col(), int(Col::Bon));  // the cell stays
  // a refused line leaves the document as it was: Save says why it cannot
  // save, not that it is saved
  s.answer(ui::Yes);
  press(g, Qt::Key_F5);
  EXPECT_EQ(s.last()->text, "The item does not have sufficient stock. It has only : 9 quantity. You can not proceed.");
  EXPECT_FALSE(s.sawText("Record is already saved."));
  EXPECT_EQ(RecCount("TransOut"), 0);
  // Only the quantity changes. The bonus cell still holds 2, so Enter there checks 7 + 2 = 9,
  // which just fits.
  g->setCell(0, Col::Qty);
  g->setText(0, Col::Qty, "7");
  g->setCell(0, Col::Bon);
  press(g, Qt::Key_Return);
  EXPECT_EQ(g->row(), 1);
  w.findChild<QRadioButton*>("Option4")->click();
  s.answer(ui::Yes);
  press(g, Qt::Key_F5);
  EXPECT_EQ(ValText(GetValue("TransOut", "Typ", {"RefNo = 1"})), "Short Exp");
  // Only the 7 leaves Stock.Qty: 9 - 7 = 2.
  EXPECT_EQ(stock("A1"), 2);

  // a second transfer, then the first opened and edited
  press(g, Qt::Key_F12);
  typeLine(g, 0, "B2", 5, 0);
  s.answer(ui::Yes);
  press(g, Qt::Key_F5);
  auto* number = w.findChild<QLineEdit*>("Text4");
  press(g, Qt::Key_End);
  number->setText("1");
  press(number, Qt::Key_Return);
  EXPECT_TRUE(w.IsEditing);
  EXPECT_TRUE(w.findChild<QRadioButton*>("Option4")->isChecked());
  EXPECT_EQ(g->text(0, Col::Qty), "7");
  // 7 + 2 of the stored line come back, so 9 may go out again
  g->setCell(0, Col::Qty);
  g->setText(0, Col::Qty, "9");
  g->setCell(0, Col::Bon);
  g->setText(0, Col::Bon, "0");
  press(g, Qt::Key_Return);
  EXPECT_EQ(g->row(), 1);
  s.answer(ui::Yes);
  press(g, Qt::Key_F5);
  // Saving an edit keeps number 1 and leaves transfer 2 alone. A1 ends at 9 - 9 = 0 and B2 at 20 -
  // 5 = 15.
  EXPECT_EQ(number->text(), "1");
  EXPECT_EQ(RecCount("TransOut", {"RefNo = 1 AND Qty = 9"}), 1);
  EXPECT_EQ(RecCount("TransOut", {"RefNo = 2"}), 1);
  EXPECT_EQ(stock("A1"), 0);
  EXPECT_EQ(stock("B2"), 15);
}

// An opened transfer of 100 lines fills the cleared rows; the line typed
// into the blank row below gets a blank row of its own, with a serial no
// other row carries.
TEST_F(TransferWindows, ALineFinishedInTheLastRowGetsABlankRowBelow) {
  // With 100 stored lines the one blank row is the last of 101, at index 100.
  std::vector<transfers::Line> lines(100, {"B2", "Tablet B2", "B1", 1, 0});
  transfers::SaveTransfer(transfers::Direction::In, {"Opening", "", QDate(2026, 12, 1)}, lines, {},
                          gridwork::CurrentOwner());
  frmTransIn w;
  auto* number = w.findChild<QLineEdit*>("Text4");
  number->setText("1");
  press(number, Qt::Key_Return);
  auto* g = w.findChild<DataGrid*>("DG1");
  ASSERT_EQ(g->rows(), 101);
  EXPECT_EQ(w.GridRowCount, 101);
  EXPECT_EQ(w.findChild<QLineEdit*>("Text5")->text(), "01-Dec-2026");
  ui::Script s;
  typeLine(g, 100, "A1", 1, 0);
  ASSERT_EQ(g->rows(), 102);
  // Serials are the row index plus one, so the new row 101 carries 102.
  EXPECT_EQ(g->text(101, Col::SNO), "102");
  EXPECT_EQ(g->row(), 101);
  EXPECT_TRUE(s.shown().empty());
}
