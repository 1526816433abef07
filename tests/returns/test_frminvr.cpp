/*
 * Drives the sale return window frmInvR with keys and clicks against a test database, then checks
 * boxes, grid, messages and stored rows. A typed line goes from the boxes to a TempSR row of this
 * user and computer and into the grid; F5 turns those rows into InvR, InvoiceR, CustAcc and stock
 * changes. SaleReturn sets up users, rights and three items and has the helpers that type and read
 * back; SaleReturnSave adds customers, a ledger and sale invoices for pulling, saving, editing and
 * printing. ui::Script supplies the answers and keeps the messages, so an answer is set before the
 * key that raises its question. A test opens the window before it uses a helper that reaches for a
 * box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "documents/Posting.h"
#include "documents/ui/PanelBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "returns/RegisterReturns.h"
#include "returns/frmInvR.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/HostileNumbers.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

// Fixed, not the real date, because expected texts spell out days: 16-Dec-2026 is today here and
// 26-Nov-26 is today less 20.
const QDate kToday = testsupport::kFixedNow.date();

class SaleReturn : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    // Only these three rights are granted after the clearing, so a test that needs a refusal gets
    // it without further setup, and one that needs the profit right has to set it itself.
    for (Right r : {SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt}) SetRight(r, true);
    build::User(3, "asad");
    build::User(4, "bilal");
    App().CurUID = 3;
    // Has to be the same text as the compN value in work() and otherUsersLine(), otherwise the
    // rows the window writes would not be found.
    App().LocalPCName = "PC1";
    testsupport::prepareCounterEntry();
    Opt().setAllowBonusNoQty(false);
    // S.Price, TP and cost differ within each item, so a value taken from the wrong column shows
    // up in a comparison. Of the three only A1 is given a sales tax.
    build::Item("A1").name("Amoxil").stp(100).tp(90).cost(80).stax(5).opening(40).add();
    build::Item("B2").name("Brufen").stp(60).tp(50).cost(40).opening(10).add();
    build::Item("C3").name("Calpol").stp(36).tp(30).cost(25).opening(10).add();
  }
  void TearDown() override {
    // The window goes before the database fixture is torn down. Deleting a null pointer does
    // nothing, so a test that never opened a window ends here as well.
    delete w;
    DbTest::TearDown();
  }
  // Hands the new window to w, which TearDown deletes. It does not free an earlier one, so a test
  // that opens a second window deletes the first itself.
  frmInvR* open() {
    w = new frmInvR;
    w->resize(1280, 760);
    w->show();
    QApplication::setActiveWindow(w);
    return w;
  }
  template <class T = QLineEdit>
  T* c(const char* name) {
    // findChild matches the type as well as the object name, so a right name with the wrong class
    // also gives null. EXPECT is used because ASSERT can't stand in a function that returns a
    // value; the message carries the name asked for.
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  QString sb(const char* bar, int n) { return c<PanelBar>(bar)->text(n); }
  void enter(const char* box, const QString& text) {
    // setText replaces the whole content and emits textChanged but not textEdited; the Return that
    // follows is what submits the box.
    c(box)->setText(text);
    press(c(box), Qt::Key_Return);
  }
  // A line typed as a user does: the code and Enter, then the boxes, Enter
  // in the discount.
  void typeLine(const QString& code, int qty, int bon, double disc, std::optional<double> stp = std::nullopt) {
    enter("txtCode", code);
    // Without a price the one that Enter in the code box has filled in stays. The sales tax is
    // never typed here, so it too is the looked-up one.
    if (stp) c("txtSTP")->setText(QString::number(*stp));
    c("txtQty")->setText(QString::number(qty));
    c("txtBonus")->setText(QString::number(bon));
    enter("txtDisc", QString::number(disc));
  }
  // This user's work rows on PC1: "sno:code:column".
  static QStringList work(const char* column, qint64 uid = 3) {
    QStringList out;
    // A column name can't be bound as a parameter, so it is put into the text and comes from
    // literals in the tests; the user id is bound. Ordering by sno makes the list comparable as a
    // whole, and a gap or a double number becomes visible.
    QSqlQuery q = db::exec(db::Query::trusted(
        QString("SELECT sno, code, %1 FROM TempSR WHERE UID = ? AND compN = 'PC1' ORDER BY sno").arg(column), {uid}));
    while (q.next())
      out << QString("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
  }
  // Finds the column by its caption in row 0 and returns its values from top to bottom, which is
  // newest line first. The grid keeps blank rows below the lines, so rows with an empty first
  // column are skipped; an empty list means a grid without lines.
  QStringList column(const QString& caption) {
    FlexGrid* g = w->grid();
    int col = 0;
    while (col < g->cols() && g->textMatrix(0, col) != caption) ++col;
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
      if (!g->textMatrix(r, 0).isEmpty()) out << g->textMatrix(r, col);
    return out;
  }
  // Another user's unsaved line on this computer, which nothing here may touch.
  static void otherUsersLine() {
    // The row has the same computer name and line number 1 as this user's first line and differs
    // in UID, so a statement that filters on compN or sno alone would hit it.
    db::exec({"INSERT INTO TempSR (sno, code, Name, STP, Qty, Bon, Stax, Net, UID, compN) "
              "VALUES (1, 'C3', 'Calpol', 500, 10, 0, 0, 5000, 4, 'PC1')"});
  }
  frmInvR* w = nullptr;
};

}  // namespace

TEST_F(SaleReturn, OpensFromTheRegistryWithItsGridButtonsAndNumberForecast) {
  // Return 7 is the highest on file, so the window has to forecast 8 while HighestDocNo stays 7.
  db::exec({"INSERT INTO InvR (InvNo, Dat, CID, SMID, SRID) VALUES (7, ?, 1, 0, 0)", {kToday}});
  // Set before the window is opened, since Label12 is checked without any further action.
  Opt().setCashRecovery(CashRecovery::AlwaysOnCredit);
  registerReturnsWindows();
  // Goes through the registry instead of open(), but the pointer still lands in w so that TearDown
  // deletes the window.
  w = qobject_cast<frmInvR*>(windows::open("frmInvR"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Sale Return");
  EXPECT_EQ(c<QLabel>("LbSec")->text(), "Sale Return");
  EXPECT_EQ(c("Text4")->text(), "8");
  EXPECT_EQ(w->HighestDocNo, 7);
  EXPECT_EQ(c<QLabel>("Label9")->text().size(), 20);
  EXPECT_EQ(c<QLabel>("Label6")->text(), "S");
  EXPECT_EQ(c<QLabel>("Label12")->text(), "Credit");
  EXPECT_EQ(c<QLabel>("Label1(1)")->text(), "Prev. Balance");
  EXPECT_EQ(c<QRadioButton>("Option1")->text(), "Filer: 0.5 %");
  EXPECT_EQ(c<QRadioButton>("Option2")->text(), "Non Filer: 1 %");
  EXPECT_EQ(c<QLabel>("Label3")->text(), "0.00");
  for (const char* b : {"Text18", "Text19", "Text13"}) EXPECT_EQ(c(b)->text(), "0.00") << b;
  EXPECT_EQ(c<QPushButton>("Command5")->text(), "&Clear  (F12)");
  EXPECT_EQ(c<QPushButton>("Command9")->text(), "&Load Inv");
  EXPECT_EQ(c<QPushButton>("Command3")->text(), "&Pint    (F4)");
  EXPECT_FALSE(c<QPushButton>("Command6")->isEnabled());  // no Credit Debit reports right
  FlexGrid* g = w->grid();
  ASSERT_EQ(g->cols(), 13);
  EXPECT_EQ(g->rows(), 16);
  EXPECT_EQ(g->textMatrix(0, 4), "S.Price");
  EXPECT_EQ(g->textMatrix(0, 12), "TP");
  // The last three columns exist but have no width: they carry values with the line that the user
  // doesn't see.
  for (int col : {10, 11, 12}) EXPECT_EQ(g->colWidth(col), 0);
  EXPECT_EQ(sb("SB1", 1), "Cst:");
  EXPECT_EQ(sb("SB2", 1), "Track:");

  // Up is the previous return, Down the next; neither past the ends
  ui::Script s;
  // 1 is the lower end, so Up has to leave the number there and show no message.
  c("Text4")->setText("1");
  press(c("Text4"), Qt::Key_Up);
  EXPECT_EQ(c("Text4")->text(), "1");
  EXPECT_TRUE(s.shown().empty());

  // Ledger and accounts need the Credit Debit rights
  c<QPushButton>("Command7")->click();
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "User Right Restrictions. Cannot proceed.");
  EXPECT_EQ(s.last()->title, "User Rights");

  // "Use Track Rate" is kept at every click
  c<QCheckBox>("Check1")->click();
  EXPECT_EQ(InfoNum(InfoCell::UseTrackRate), 1);
  c<QCheckBox>("Check1")->click();
  EXPECT_EQ(InfoNum(InfoCell::UseTrackRate), 0);
}

TEST_F(SaleReturn, LineNetProfitLossQuestionAndTheBonusOnlyLine) {
  open();
  ui::Script s;
  // STP 100, Qty 10, Bonus 2, Disc 10, S.Tax 5, cost 80
  s.answer(ui::No);
  // Net is 100 x 10 less 10 % = 900, plus tax 5 on all 12 units including the bonus = 960. Profit
  // leaves the tax out but charges the cost of the bonus units too: 900 - 80 x 12 = -60, hence the
  // question.
  typeLine("A1", 10, 2, 10);
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "There is loss of Rs: -60.00. Do you want to continue?");
  // The second button, No, is the default, so a stray Enter doesn't accept a loss.
  EXPECT_EQ(s.last()->style & ui::DefaultButton2, ui::DefaultButton2);
  EXPECT_EQ(c("txtNet")->text(), "960.00");
  EXPECT_EQ(c("txtDisc")->text(), "10.00");
  // After No the line stays in the boxes with the focus in the discount, and neither the table nor
  // the grid has it. That is why one more Enter is enough below to offer the same line again.
  EXPECT_EQ(w->focusWidget(), c("txtDisc"));
  EXPECT_EQ(RecCount("TempSR"), 0);
  EXPECT_TRUE(column("Code").isEmpty());

  s.answer(ui::Yes);
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_EQ(work("Net"), QStringList{"1:A1:960"});
  EXPECT_EQ(work("Profit"), QStringList{"1:A1:-60"});
  EXPECT_EQ(work("Cost"), QStringList{"1:A1:80"});
  EXPECT_EQ(work("TP"), QStringList{"1:A1:90"});
  // Each work row carries the key the window holds in Rndt; the same key later ties the saved
  // header, lines and ledger row together.
  EXPECT_EQ(work("RNDT"), QStringList{"1:A1:" + w->Rndt});
  EXPECT_EQ(column("Net Amount"), QStringList{"960.00"});
  EXPECT_EQ(column("Profit"), QStringList{"-60"});
  EXPECT_EQ(column("Quantity"), QStringList{"10"});
  EXPECT_EQ(column("Disc"), QStringList{"10.00"});
  EXPECT_EQ(c<QLabel>("Label3")->text(), "960.00");
  // An accepted line moves the number on, empties the code and puts the focus back there, ready
  // for the next item.
  EXPECT_EQ(c("txtSno")->text(), "2");
  EXPECT_EQ(c("txtCode")->text(), "");
  EXPECT_EQ(w->focusWidget(), c("txtCode"));
  EXPECT_FALSE(w->SavedState);

  // quantity 0 with a bonus: refused unless the option allows it
  s.clear();
  typeLine("B2", 0, 2, 0);
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "Enter Quantity please.");
  EXPECT_EQ(s.last()->title, "Quantity");
  EXPECT_EQ(RecCount("TempSR"), 1);
  // Switched while the window is open and the refused line is still in its boxes, so the option
  // has to be read when the line is entered, not when the window opens.
  Opt().setAllowBonusNoQty(true);
  s.clear();
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_TRUE(s.shown().empty());  // no loss question either
  EXPECT_EQ(work("Net"), (QStringList{"1:A1:960", "2:B2:0"}));
  // Nothing is charged for the 2 bonus units, but their cost counts: 0 - 40 x 2 = -80. The line is
  // taken without the loss question all the same.
  EXPECT_EQ(work("Profit"), (QStringList{"1:A1:-60", "2:B2:-80"}));
  // nothing at all is still refused
  typeLine("C3", 0, 0, 0);
  EXPECT_EQ(s.last()->text, "Enter Quantity please.");
  EXPECT_EQ(RecCount("TempSR"), 2);
}

TEST_F(SaleReturn, AdvanceTaxOnTheUndiscountedAmountOfThisUsersLinesOnly) {
  // Added before the first line is typed, because the first line of a new return clears old work
  // rows and must leave these alone.
  otherUsersLine();
  build::Customer(5).name("Ali Traders").filer(true).add();
  open();
  c<QCheckBox>("Check3")->setChecked(true);
  enter("Text1", "5");
  // The customer's filer flag picks the rate by itself; the user has not touched the buttons yet.
  EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked());
  ui::Script s;
  // STP 100, Qty 10, Disc 10, S.Tax 0 (typed over the item's), cost 80
  enter("txtCode", "A1");
  // Typed after Enter in the code box, since that lookup fills in the item's 5 and would overwrite
  // an earlier 0.
  c("txtStax")->setText("0");
  c("txtQty")->setText("10");
  c("txtBonus")->setText("0");
  enter("txtDisc", "10");
  // Profit is 900 - 80 x 10 = 100, so there is no loss to ask about.
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(c<QLabel>("Label3")->text(), "900.00");
  // The base is the amount before discount: 100 x 10 = 1000 at 0.5 % is 5.00, where the discounted
  // 900 would give 4.50. The payable sum is then 900 + 5 = 905.
  EXPECT_EQ(c("Text18")->text(), "5.00");
  EXPECT_EQ(c("Text19")->text(), "905.00");
  c<QRadioButton>("Option2")->click();
  // Changing the rate recalculates at once from the same base, 1 % of 1000, without a line being
  // entered again.
  EXPECT_EQ(c("Text18")->text(), "10.00");
  EXPECT_EQ(work("CID"), QStringList{"1:A1:5"});
  // the other user's row is neither cleared by the first line nor stamped
  EXPECT_EQ(work("Qty", 4), QStringList{"1:C3:10"});
  QSqlQuery other = db::exec({"SELECT CID FROM TempSR WHERE UID = 4"});
  ASSERT_TRUE(other.next());
  // The row was inserted without a customer and has to stay so, although customer 5 was stamped on
  // this user's line.
  EXPECT_EQ(other.value(0).toLongLong(), 0);

  // Clear takes this user's rows only
  c<QPushButton>("Command5")->click();
  EXPECT_TRUE(work("Qty").isEmpty());
  EXPECT_EQ(work("Qty", 4), QStringList{"1:C3:10"});
  EXPECT_EQ(w->focusWidget(), c("Text1"));
}

TEST_F(SaleReturn, TrackRatePricesTheLineAndAShortItemSoldAgainAsksFirst) {
  build::Customer(12).name("Rehman").add();
  build::Item("S1").name("Sulpha").stp(10).set("IsShort", 1).add();
  // The newer rate is inserted first, so code that simply takes the last row found would come up
  // with 90 instead of 95.
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (12, 'A1', 95, 5, ?, 3)",
            {kToday.addDays(-20)}});
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (12, 'A1', 90, 0, ?, 2)",
            {kToday.addDays(-40)}});
  // With a window of 7 days the sales made 3 days and 1 day ago count and the one 10 days ago
  // doesn't, which gives the 2 in the question and 15-Dec-2026 as the newest date.
  InfoSet(InfoCell::ShortItemWindow, 7);
  for (auto [no, days] : {std::pair{30, 3}, std::pair{31, 1}, std::pair{29, 10}}) {
    db::exec({"INSERT INTO InvM (InvNo, Dat, CID, SMID, SRID) VALUES (?, ?, 12, 0, 0)", {no, kToday.addDays(-days)}});
    db::exec({"INSERT INTO Invoice (Invno, Code, Qty, Bon, NET, Profit) VALUES (?, 'S1', 1, 0, 10, 0)", {no}});
  }
  // Stored before the window opens, which has to start with Check1 ticked because of it.
  InfoSet(InfoCell::UseTrackRate, 1);
  open();
  ASSERT_TRUE(c<QCheckBox>("Check1")->isChecked());
  enter("Text1", "12");
  ui::Script s;
  // Typed in lower case: the lookup finds the item and puts the stored spelling of the code into
  // the box.
  enter("txtCode", "a1");
  EXPECT_EQ(c("txtCode")->text(), "A1");
  EXPECT_EQ(c("txtName")->text(), "Amoxil");
  // A track rate is shown as a plain number, whereas the item's own price further down appears
  // with two decimals.
  EXPECT_EQ(c("txtSTP")->text(), "95");
  EXPECT_EQ(c("txtDisc")->text(), "5");
  EXPECT_EQ(c("txtStax")->text(), "5.00");
  EXPECT_EQ(c("txtBatch")->text(), "0");
  EXPECT_EQ(c<QLabel>("Label13")->text(), "40");
  EXPECT_EQ(c<QLabel>("Label6")->text(), "N");
  EXPECT_EQ(sb("SB2", 1), "S.Track : 95 (5) - 26-Nov-26 : Inv # 3");
  EXPECT_EQ(sb("SB1", 3), "Qty : 40");
  EXPECT_EQ(w->focusWidget(), c("txtSTP"));
  EXPECT_TRUE(s.shown().empty());

  // unticked: the item's price
  c<QCheckBox>("Check1")->click();
  enter("txtCode", "A1");
  EXPECT_EQ(c("txtSTP")->text(), "100.00");

  // a short item sold twice within the 7 days asks with the newest date
  for (const char* b : {"txtName", "txtSTP", "txtQty", "txtDisc"}) c(b)->clear();
  s.answer(ui::No);
  enter("txtCode", "S1");
  // Exactly one message: both recent sales are gathered in a single question.
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->text,
            "There is a sale of this item to the customer 2 Time(s) \nOn Date : 15-Dec-2026. Do you want to continue?");
  EXPECT_EQ(s.last()->style & ui::DefaultButton2, ui::DefaultButton2);
  EXPECT_EQ(c("txtName")->text(), "");
  EXPECT_EQ(c("txtSTP")->text(), "");
  s.answer(ui::Yes);
  enter("txtCode", "S1");
  EXPECT_EQ(c("txtName")->text(), "Sulpha");
}

TEST_F(SaleReturn, CustomerListAndAnItemThatIsNotInStock) {
  build::Customer(21).name("Ali Traders").filer(true).set("CNIC", "35202-1").set("NTN", "N-1").add();
  build::Customer(22).name("Ali Medical").filer(false).set("CNIC", "35202-2").set("NTN", "N-2").add();
  // Begins with the very characters typed below. If "_" were handled as the LIKE wildcard, the two
  // other names would match as well and the list would open.
  build::Customer(23).name("Al_i Store").add();
  db::exec({"DELETE FROM Customer WHERE CID = 0"});
  open();
  // "_" is a character like any other: one customer, taken at once
  enter("Text1", "Al_");
  EXPECT_EQ(c("Text2")->text(), "Al_i Store");
  enter("Text1", "Ali");
  auto* panel = c<QGroupBox>("Frame2");
  ASSERT_FALSE(panel->isHidden());
  DataGrid* dg = c<DataGrid>("DG");
  ASSERT_EQ(dg->rows(), 2);
  EXPECT_EQ(dg->text(1, 1), "Ali Medical");
  dg->setCell(1, 0);
  press(dg, Qt::Key_Return);
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(c("Text1")->text(), "22");
  EXPECT_EQ(c("Text2")->text(), "Ali Medical");
  // A customer who is not a filer selects the second rate and colours the frame; both follow from
  // the choice in the list alone.
  EXPECT_TRUE(c<QRadioButton>("Option2")->isChecked());
  EXPECT_TRUE(c<QFrame>("Shape6")->styleSheet().contains("#ffc0c0"));
  EXPECT_EQ(c<QLabel>("Label17")->text(), "35202-2 / N-2");
  EXPECT_EQ(c("Text7")->text(), "0");
  EXPECT_EQ(c("Text10")->text(), "General");
  EXPECT_EQ(w->focusWidget(), c("txtCode"));

  // Esc closes the list and goes back to the customer box
  enter("Text1", "Ali");
  press(dg, Qt::Key_Escape);
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(w->focusWidget(), c("Text1"));

  // X9 is no item: Enter in the code box finds nothing and says nothing
  ui::Script s;
  // Puts the focus in the code box on purpose, so the check after Enter shows that a failed lookup
  // doesn't move it.
  c("txtCode")->setFocus();
  enter("txtCode", "X9");
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(w->focusWidget(), c("txtCode"));
  // A quantity is needed to get past the quantity check; only then does Enter in the discount
  // reach the message about the unknown item.
  c("txtQty")->setText("1");
  enter("txtDisc", "");
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "Item with code : X9 does not exist");
  EXPECT_EQ(s.last()->title, "No Item found");
  EXPECT_EQ(RecCount("TempSR"), 0);
}

TEST_F(SaleReturn, DeletingAMiddleLineRenumbersGridAndWorkRowsAndRefusesDoubles) {
  open();
  ui::Script s;
  // A price of 100 is above the cost of all three items, so no loss question gets in the way.
  for (const char* code : {"A1", "B2", "C3"}) typeLine(code, 1, 0, 0, 100);
  EXPECT_EQ(column("Code"), (QStringList{"C3", "B2", "A1"}));
  FlexGrid* g = w->grid();
  g->setCell(2, 0);
  s.answer(ui::Yes);
  press(g, Qt::Key_Delete);
  EXPECT_EQ(s.last()->text, "Do you want to delete this item?");
  EXPECT_EQ(column("S.No"), (QStringList{"2", "1"}));
  EXPECT_EQ(column("Code"), (QStringList{"C3", "A1"}));
  EXPECT_EQ(w->NextLineNo, 3);
  EXPECT_EQ(work("code"), (QStringList{"1:A1:A1", "2:C3:C3"}));
  // The deleted row is made up for by a blank one, so the grid keeps its height.
  EXPECT_EQ(g->rows(), 16);

  // line 2 is C3 now
  enter("txtSno", "2");
  EXPECT_TRUE(w->LineEditMode);
  EXPECT_EQ(c("txtCode")->text(), "C3");
  EXPECT_EQ(w->focusWidget(), c("txtSTP"));
  c("txtQty")->setText("4");
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:1", "2:C3:4"}));
  EXPECT_EQ(column("Quantity"), (QStringList{"4", "1"}));

  // A again: refused, in the code box and in the list
  s.clear();
  enter("txtCode", "A1");
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "This Item is already entered.");
  EXPECT_EQ(s.last()->title, "Double");
  EXPECT_EQ(c("txtName")->text(), "");

  // Ctrl+Del in the code box asks and deletes that line
  c("txtCode")->setText("C3");
  s.answer(ui::Yes);
  QTest::keyClick(c("txtCode"), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(s.last()->text, "Do you want to delete this item from the invoice?");
  EXPECT_EQ(column("Code"), QStringList{"A1"});
  EXPECT_EQ(work("code"), QStringList{"1:A1:A1"});
}

TEST_F(SaleReturn, SearchListShowsCostOnlyWithTheProfitRight) {
  // Gives the text "Amox" two matches; the list is tested with more than one item to choose from.
  build::Item("A2").name("Amoxil Forte").stp(120).tp(100).cost(85).add();
  open();
  ui::Script s;
  enter("txtCode", "Amox");
  ASSERT_FALSE(c<QWidget>("Frame4")->isHidden());
  DataGrid* list = c<DataGrid>("DGp2");
  ASSERT_EQ(list->rows(), 2);
  EXPECT_EQ(list->column("TP"), 2);
  // The cost column is still part of the list but has no width, so the value goes along with the
  // chosen item, as LineCost shows below.
  EXPECT_EQ(list->colWidth(list->column("Cost")), 0);
  list->setCell(1, 0);
  press(list, Qt::Key_Return);
  EXPECT_TRUE(c<QWidget>("Frame4")->isHidden());
  EXPECT_EQ(c("txtCode")->text(), "A2");
  EXPECT_EQ(c("txtSTP")->text(), "120.00");
  EXPECT_EQ(w->LineCost, 85);
  EXPECT_EQ(w->LineTP, 100);
  EXPECT_EQ(w->focusWidget(), c("txtSTP"));
  EXPECT_TRUE(s.shown().empty());

  // Granted while the window stays open; the next search already has to show the column, so the
  // right is looked at each time the list is filled.
  SetRight(SectProfitCost.SV, true);
  enter("txtCode", "Amox");
  EXPECT_GT(c<DataGrid>("DGp2")->colWidth(c<DataGrid>("DGp2")->column("Cost")), 0);
  press(c<DataGrid>("DGp2"), Qt::Key_Escape);
  EXPECT_TRUE(c<QWidget>("Frame4")->isHidden());
  EXPECT_EQ(w->focusWidget(), c("txtCode"));
}

TEST_F(SaleReturn, ScreenshotWithACustomerAndLines) {
  build::Customer(5).name("Ali Traders").address("Main Bazar, Multan").filer(true).add();
  open();
  ui::Script s;
  enter("Text1", "5");
  typeLine("A1", 10, 2, 5, 100);
  typeLine("B2", 3, 0, 0, 60);
  // Saves a picture of the filled window for viewing. The check only proves that an image came
  // out, not what is on it.
  const QImage img = testsupport::grabToPng(w, "frmInvR");
  EXPECT_FALSE(img.isNull());
}

TEST_F(SaleReturn, AWorkRowThatCannotBeWrittenLeavesTheLineInTheBoxes) {
  open();
  ui::Script s;
  typeLine("A1", 1, 0, 0, 100);
  // With the table under another name the insert of the next line fails as a real database error
  // would. The name is restored before the checks, since the retry needs the table again.
  db::exec({"ALTER TABLE TempSR RENAME TO TempSRGone"});
  typeLine("B2", 2, 0, 0, 70);
  db::exec({"ALTER TABLE TempSRGone RENAME TO TempSR"});
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->title, "Error");
  // The grid must not get ahead of the table: a line shown but not stored would be missing from
  // the save.
  EXPECT_EQ(column("Code"), QStringList{"A1"});
  EXPECT_EQ(c("txtCode")->text(), "B2");
  EXPECT_EQ(c("txtQty")->text(), "2");
  EXPECT_EQ(w->NextLineNo, 2);
  // the same line goes in once the table is back
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:1", "2:B2:2"}));
  EXPECT_EQ(column("Code"), (QStringList{"B2", "A1"}));
}

namespace {

QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  // Previews are windows of their own and not children of frmInvR, so they are looked for among
  // all top-level widgets of the application.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

QString previewText() {
  const QList<report::Preview*> p = previews();
  // Reads the first preview found, which is only definite when there is exactly one; the tests
  // assert that before calling.
  return p.isEmpty() ? QString() : report::pageTexts(p.first()->document()).join('\n');
}

void closePreviews() {
  // Deletes at once instead of closing, so a later count starts from zero. The loop runs over a
  // list already built, which the deletions don't change.
  for (report::Preview* p : previews()) delete p;
}

// Sale invoices 117 and 120 of customer 9, 118 of customer 7 (salesman 4,
// representative 2) with line A discounted 10 and line B; their lines come
// to 4875.56. Customer 7 owes 10000.
class SaleReturnSave : public SaleReturn {
 protected:
  void SetUp() override {
    SaleReturn::SetUp();
    build::User(1, "admin");
    Opt().setUseSalesman(true);
    Opt().setUseMedRep(true);
    // In this mode the printout of a credit customer waits until the amount paid back has been
    // entered.
    Opt().setCashRecovery(CashRecovery::OnPermission);
    db::exec({"INSERT INTO Salesman (SMID, Name) VALUES (4, 'Kashif')"});
    db::exec({"INSERT INTO SRep (SRID, Name) VALUES (2, 'Rizwan')"});
    build::Customer(7).name("Shifa Store").add();
    build::Customer(9).name("Noor Medical").add();
    // Starts the bonus stock at 0 so that the save test can compare it with the plain number 1.
    db::exec({"UPDATE Stock SET Bonus = 0"});
    // A1 is the one item with a batch, opened at 10 and no bonus, so its return has to move the
    // batch as well as the stock.
    build::Batch("A1", "X1").opening(10).openingBonus(0).add();
    db::exec({"INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, Debit, Balance, "
              "LOC, Ret) VALUES (1, 1, ?, 0, 7, 1, 'Opening', 0, 10000, 0, 0, 0, 0)",
              {QDate(2026, 1, 1)}});
    // Works out the customer's balance from the ledger row just inserted; the later figures all
    // start from this 10000.
    CustBalance(7);
    invoice(117, 9, 0, 0, {{1, "C3", "0", 36, 1, 0, 0, 0, 36, 25}});
    // A1 is 100 x 5 less 10 % = 450 plus tax 5 on 6 units = 480. With 120 for B2 and 4275.56 from
    // invoice 120 the two invoices make 4875.56.
    invoice(118, 7, 4, 2, {{1, "A1", "X1", 100, 5, 1, 10, 5, 480, 50}, {2, "B2", "0", 60, 2, 0, 0, 0, 120, 40}});
    invoice(120, 9, 0, 0, {{1, "C3", "0", 1425.19, 3, 0, 0, 0, 4275.56, 25}});
  }
  void TearDown() override {
    // Previews are not owned by the window, so they are deleted here, before the base class
    // deletes the window and closes the database.
    closePreviews();
    SaleReturn::TearDown();
  }
  struct InvLine {
    int sno;
    const char *code, *batch;
    double stp;
    int qty, bon;
    double disc, stax, net, cost;
  };
  // Writes header and lines straight into the tables without posting them, so stock and ledger
  // don't move. The one cost value fills both Cost and TP, and the name is built from the code,
  // "A1 name", to tell it from the item's own "Amoxil".
  static void invoice(qint64 no, qint64 cid, qint64 smid, qint64 srid, std::initializer_list<InvLine> lines) {
    db::exec({"INSERT INTO InvM (InvNo, Dat, CID, SMID, SRID) VALUES (?, ?, ?, ?, ?)", {no, kToday, cid, smid, srid}});
    for (const InvLine& l : lines)
      db::exec({"INSERT INTO Invoice (Invno, SNO, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, TP, Profit) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {no, l.sno, l.code, QString(l.code) + " name", l.batch, l.stp, l.qty, l.bon, l.stax, l.disc, l.net, l.cost,
                 l.cost, l.net - l.qty * l.cost}});
  }
  // Ticks the listed invoices of the import panel and presses OK.
  void pull(std::initializer_list<const char*> numbers) {
    c<QPushButton>("Command9")->click();
    QListWidget* list = c<QListWidget>("List2");
    // Matches the number with the blank after it, so that a shorter number can't tick a longer one
    // that begins alike. The ticks follow the list, whatever order the numbers are passed in.
    for (const char* n : numbers)
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(QString(n) + " ")) list->item(i)->setCheckState(Qt::Checked);
    c<QPushButton>("Command10")->click();
  }
  qint64 save(ui::Script& s) {
    s.answer(ui::Yes);
    press(c("txtCode"), Qt::Key_F5);
    // Without this check a failed save would go unnoticed here, because Text4 also holds a number,
    // the forecast, before anything is saved.
    EXPECT_TRUE(w->SavedState) << s.texts().join('|').toStdString();
    return c("Text4")->text().toLongLong();
  }
  static double stock(const char* code) { return ValNum(GetValue("Stock", "Qty", db::Query("Code = ?", {code}))); }
  // Qty / Bon of batch X1 of A1
  static QString batchX1() {
    QSqlQuery q = db::exec({"SELECT Qty, Bon FROM BatchExpiry WHERE Code = 'A1' AND Batch = 'X1'"});
    return q.next() ? q.value(0).toString() + "/" + q.value(1).toString() : QString();
  }
  static double balance(qint64 cid) { return ValNum(GetValue("Customer", "Balance", db::Query("CID = ?", {cid}))); }
  // BillTot, Ret, Debit, Credit, Details of the return's ledger row.
  static QString ledger(qint64 number) {
    // LOC 2 marks the ledger rows of sale returns. Rows are joined with line breaks, so a second
    // row posted for the same number makes the comparison fail instead of being overlooked.
    QSqlQuery q = db::exec({"SELECT BillTot, Ret, Debit, Credit, Details FROM CustAcc WHERE RefNo = ? AND LOC = 2",
                            {number}});
    QStringList rows;
    while (q.next())
      rows << QString("%1|%2|%3|%4|%5")
                  .arg(q.value(0).toDouble())
                  .arg(q.value(1).toDouble())
                  .arg(q.value(2).toDouble())
                  .arg(q.value(3).toDouble())
                  .arg(q.value(4).toString());
    return rows.join('\n');
  }
};

}  // namespace

TEST_F(SaleReturnSave, PullsTheChosenInvoicesLinesUnderTheLastOnesHeader) {
  open();
  ui::Script s;
  c<QPushButton>("Command9")->click();
  QListWidget* list = c<QListWidget>("List2");
  // All three invoices are listed, newest first: 120, 118, 117.
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "120      Noor Medical    16-Dec-2026");
  EXPECT_EQ(list->item(2)->text().left(3), "117");
  // OK with nothing ticked
  c<QPushButton>("Command10")->click();
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "No Invice is selected");
  EXPECT_EQ(s.last()->title, "Invoice No.");
  EXPECT_EQ(s.last()->style & ui::Information, ui::Information);
  // the filter: the 10 newest up to the number typed; nothing for 0 or text
  for (auto [typed, count] : {std::pair{"119", 2}, std::pair{"abc", 0}, std::pair{"0", 0}, std::pair{"120", 3}}) {
    // Only the text is set, no key is pressed, so the list has to follow each change of the box.
    c("Text14")->setText(typed);
    EXPECT_EQ(list->count(), count) << typed;
    EXPECT_EQ(c<QLabel>("Label5")->text(), QString::number(count)) << typed;
  }
  c<QPushButton>("Command11")->click();
  EXPECT_TRUE(c<QFrame>("Frame8")->isHidden());

  const QString keyBefore = w->Rndt;
  pull({"120", "118"});
  EXPECT_TRUE(c<QFrame>("Frame8")->isHidden());
  // Customer, salesman and representative come from 118, the last one ticked in the list, although
  // 120 contributes a line too.
  EXPECT_EQ(c("Text1")->text(), "7");
  EXPECT_EQ(c("Text2")->text(), "Shifa Store");
  EXPECT_EQ(c("Text8")->text(), "Kashif");
  EXPECT_EQ(c("Text10")->text(), "Rizwan");
  // by line number, newest on top; the discount shown as stored
  EXPECT_EQ(column("S.No"), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(column("Code"), (QStringList{"B2", "C3", "A1"}));
  EXPECT_EQ(column("Disc"), (QStringList{"0.00", "0.00", "10.00"}));
  EXPECT_EQ(c<QLabel>("Label3")->text(), "4875.56");
  EXPECT_EQ(work("Disc"), (QStringList{"1:A1:10", "2:C3:0", "3:B2:0"}));
  // A pull starts a new set of work rows under a new key, so they can't be mixed up with those of
  // the lines before.
  EXPECT_NE(w->Rndt, keyBefore);
  EXPECT_EQ(work("RNDT"), (QStringList{"1:A1:" + w->Rndt, "2:C3:" + w->Rndt, "3:B2:" + w->Rndt}));
  EXPECT_EQ(work("SMID"), (QStringList{"1:A1:4", "2:C3:4", "3:B2:4"}));
  EXPECT_EQ(w->SourceInvoiceList, "120,118");
  EXPECT_EQ(c<QLabel>("Label6")->text(), "N");
  EXPECT_EQ(w->NextLineNo, 4);
  testsupport::grabToPng(w, "frmInvR-pulled");

  // a second pull replaces lines, header and the invoice list
  pull({"117"});
  EXPECT_EQ(w->SourceInvoiceList, "117");
  EXPECT_EQ(c("Text1")->text(), "9");
  EXPECT_EQ(work("code"), QStringList{"1:C3:C3"});
  // The only message so far is the one about nothing being ticked; neither pull showed any.
  EXPECT_EQ(s.shown().size(), 1u);
}

TEST_F(SaleReturnSave, SavePostsStockLedgerAndBalanceThenPaidSplitsItAndAnEditKeepsItsNumbers) {
  otherUsersLine();
  open();
  ui::Script s;
  pull({"120", "118"});
  // Taken before the save, so the checks can work with differences and don't depend on the opening
  // stock.
  const double a = stock("A1"), b = stock("B2"), cc = stock("C3");
  const qint64 n = save(s);
  EXPECT_EQ(s.last()->text, "Do you want to save the Return?");
  EXPECT_EQ(s.last()->title, "Accounts");
  // Here Yes stays the default button, unlike in the questions about a loss or a short item.
  EXPECT_EQ(s.last()->style & ui::DefaultButton2, 0);
  ASSERT_GT(n, 0);
  const QString key = w->Rndt;
  QSqlQuery m = db::exec({"SELECT RNDT, Dat, CID, SMID, SRID, RefNo, AdvT, FLRTyp FROM InvR WHERE InvNo = ?", {n}});
  ASSERT_TRUE(m.next());
  EXPECT_EQ(m.value(0).toString(), key);
  EXPECT_EQ(m.value(1).toDate(), kToday);
  EXPECT_EQ(QString("%1 %2 %3 %4 %5 %6").arg(m.value(2).toString(), m.value(3).toString(), m.value(4).toString(),
                                              m.value(5).toString(), m.value(6).toString(), m.value(7).toString()),
            "7 4 2 0 0 0");
  QSqlQuery l = db::exec({"SELECT SNO, Code, RNDT, Disc FROM InvoiceR WHERE Invno = ? ORDER BY SNO", {n}});
  QStringList lines;
  while (l.next())
    lines << QString("%1:%2:%3:%4").arg(l.value(0).toString(), l.value(1).toString(),
                                        l.value(2).toString() == key ? "key" : "other", l.value(3).toString());
  EXPECT_EQ(lines, (QStringList{"1:A1:key:10", "2:C3:key:0", "3:B2:key:0"}));
  const QString details = QString("R.Inv: %1 (S.Inv:120,118)").arg(n);
  // The bill of 4875.56 is posted in whole rupees as 4876, and the invoices pulled are named in
  // the details.
  EXPECT_EQ(ledger(n), "4876|4876|0|0|" + details);
  QSqlQuery k = db::exec({"SELECT Entry, SNO, RNDT, SMID, Dat FROM CustAcc WHERE RefNo = ? AND LOC = 2", {n}});
  ASSERT_TRUE(k.next());
  const qint64 entry = k.value(0).toLongLong(), sno = k.value(1).toLongLong();
  EXPECT_EQ(entry, 2);
  EXPECT_EQ(sno, 2);
  EXPECT_EQ(k.value(2).toString(), key);
  EXPECT_EQ(k.value(3).toLongLong(), 4);
  k.finish();
  EXPECT_DOUBLE_EQ(stock("A1"), a + 5);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Bonus", db::Query("Code = 'A1'"))), 1);
  // The batch moves with the stock: 10 + 5 sold units and 0 + 1 bonus unit.
  EXPECT_EQ(batchX1(), "15/1");
  EXPECT_DOUBLE_EQ(stock("B2"), b + 2);
  EXPECT_DOUBLE_EQ(stock("C3"), cc + 3);
  // A return lowers what the customer owes: 10000 - 4876 = 5124.
  EXPECT_DOUBLE_EQ(balance(7), 5124);
  EXPECT_EQ(c("Text3")->text(), "5124");
  EXPECT_EQ(c<QLabel>("Label1(1)")->text(), "New Balance");
  EXPECT_EQ(c<QLabel>("Label3")->text(), "4876.00");
  EXPECT_FALSE(c<QPushButton>("Command2")->isEnabled());
  EXPECT_TRUE(work("code").isEmpty());
  EXPECT_EQ(work("Qty", 4), QStringList{"1:C3:10"});  // another user's line stays
  EXPECT_EQ(w->focusWidget(), c("Text13"));

  // "On Permission": the print waits for the amount paid back
  c<QPushButton>("Command3")->click();
  EXPECT_TRUE(previews().isEmpty());
  EXPECT_TRUE(w->PrintWaiting);
  c("Text13")->setText("500");
  // One Enter does two things: it splits the posted amount and releases the print that was
  // waiting.
  press(c("Text13"), Qt::Key_Return);
  // the grand total less the amount paid, to the cent
  EXPECT_EQ(ledger(n), "4876|4375.56|500|0|" + details);
  EXPECT_DOUBLE_EQ(balance(7), 5624);
  EXPECT_EQ(c("Text3")->text(), "5624");
  EXPECT_TRUE(w->PaidEntered);
  EXPECT_FALSE(w->PrintWaiting);
  ASSERT_EQ(previews().size(), 1);
  const QString page = previewText();
  for (const QString& want :
       {QString("I N V O I C E  R E T U R N"), QString("7 / Shifa Store"), QString("Inv No:\t%1").arg(n),
        QString("4/Kashif"), QString("A1 name"), QString("4,876\t.00"), QString("4875.56")})
    EXPECT_TRUE(page.contains(want)) << want.toStdString() << "\n" << page.toStdString();
  testsupport::savePng(report::renderPage(previews().first()->document(), 0, 110), "rptInvR1");
  closePreviews();

  // Edit: another return of the customer stays as it is
  const documents::Posted other =
      build::Document(documents::Kind::SaleReturn).party(7).line("C3", "0", 1).amount(36).post();
  const QString otherRow = ledger(other.number);
  // Moves the return to another day, so the edit can be seen to keep the document's own date and
  // not put in today's.
  db::exec({"UPDATE InvR SET Dat = ? WHERE InvNo = ?", {QDate(2026, 11, 30), n}});
  c<QPushButton>("Command4")->click();
  c("Text4")->setText(QString::number(n));
  // 13 is the code of the Enter key; it loads the return whose number was set in the box.
  w->Text4_KeyPress(13);
  ASSERT_TRUE(w->EditMode);
  EXPECT_EQ(c("Text13")->text(), "500");
  EXPECT_EQ(c("Text5")->text(), "30-Nov-2026");
  EXPECT_EQ(w->SourceInvoiceList, "120,118");
  EXPECT_EQ(work("code"), (QStringList{"1:A1:A1", "2:C3:C3", "3:B2:B2"}));
  // Loading puts the lines back into TempSR under the key of the saved return, not a new one.
  EXPECT_EQ(work("RNDT"), (QStringList{"1:A1:" + key, "2:C3:" + key, "3:B2:" + key}));
  EXPECT_EQ(column("Disc"), (QStringList{"0.00", "0.00", "10.00"}));
  c("Text4")->setText("99");  // typed, not loaded
  w->grid()->setCell(1, 0);   // B, on top
  s.answer(ui::Yes);
  press(w->grid(), Qt::Key_Delete);
  enter("txtSno", "1");
  ASSERT_EQ(c("txtCode")->text(), "A1");
  c("txtQty")->setText("3");
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:3", "2:C3:3"}));
  // The box reads 99 at this point, so getting n back shows that the save went to the loaded
  // return and set the number right again.
  EXPECT_EQ(save(s), n);
  QSqlQuery e = db::exec({"SELECT RNDT, Dat FROM InvR WHERE InvNo = ?", {n}});
  ASSERT_TRUE(e.next());
  EXPECT_EQ(e.value(0).toString(), key);
  EXPECT_EQ(e.value(1).toDate(), QDate(2026, 11, 30));
  e.finish();
  // An edit replaces the old lines. If it only added to them, the deleted B2 would still be on
  // file.
  EXPECT_EQ(RecCount("InvoiceR", db::Query("Invno = ?", {n})), 2);
  EXPECT_EQ(RecCount("InvoiceR", db::Query("Invno = ? AND Code = 'B2'", {n})), 0);
  // 90 x 3 + 5 x 4 = 290 for A, 4275.56 for C: 4565.56
  EXPECT_EQ(ledger(n), "4566|4065.56|500|0|" + details);
  QSqlQuery k2 = db::exec({"SELECT Entry, SNO, Dat FROM CustAcc WHERE RefNo = ? AND LOC = 2", {n}});
  ASSERT_TRUE(k2.next());
  // The ledger row keeps its entry and serial numbers, so the edit doesn't change its place in the
  // customer's account.
  EXPECT_EQ(k2.value(0).toLongLong(), entry);
  EXPECT_EQ(k2.value(1).toLongLong(), sno);
  EXPECT_EQ(k2.value(2).toDate(), kToday);
  k2.finish();
  EXPECT_DOUBLE_EQ(stock("B2"), b);  // B's stock back
  EXPECT_DOUBLE_EQ(stock("A1"), a + 3);
  // The first posting is undone before the new one counts: 10 + 3 units, not 15 + 3. The bonus of
  // 1 was not changed.
  EXPECT_EQ(batchX1(), "13/1");
  EXPECT_DOUBLE_EQ(stock("C3"), cc + 3 + 1);  // and the other return's unit
  EXPECT_EQ(ledger(other.number), otherRow);
  EXPECT_EQ(RecCount("InvoiceR", db::Query("Invno = ?", {other.number})), 1);
  // 4065.56 and the 500 paid make 4565.56, posted as 4566; less the 500 paid back that leaves 4066
  // off the opening balance.
  EXPECT_DOUBLE_EQ(balance(7), 10000 - 4066);
}

TEST_F(SaleReturnSave, AFailedSaveWritesNothingAndKeepsTheWorkRowsForRestore) {
  otherUsersLine();
  open();
  ui::Script s;
  press(c("txtCode"), Qt::Key_F5);  // no line: nothing at all
  EXPECT_TRUE(s.shown().empty());
  enter("Text1", "7");
  typeLine("B2", 2, 0, 0, 60);
  for (auto [typed, text] : {std::pair{"", "Enter Customer Code Please"},
                             std::pair{"99", " Customer with code 99 does not exist."}}) {
    c("Text1")->setText(typed);
    press(c("txtCode"), Qt::Key_F5);
    EXPECT_EQ(s.last()->text, text);
    EXPECT_EQ(s.last()->title, "Customer");
  }
  enter("Text1", "7");
  // paid before the first save: nothing is written yet, the save posts it
  c("Text13")->setText("20");
  // Enter in this box posts at once for a saved return, but here there is no ledger row yet to
  // split.
  press(c("Text13"), Qt::Key_Return);
  EXPECT_EQ(RecCount("CustAcc", db::Query("LOC = 2")), 0);

  // a second return row would break this index: the save fails at its ledger row
  db::exec({"INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, Debit, Balance, "
            "LOC, Ret) VALUES (1, 1, ?, 77, 9, 5, 'x', 0, 0, 0, 0, 2, 0)",
            {kToday}});
  // LOC 2 is already taken by the row inserted above, so the posting gets as far as the ledger and
  // fails there, which shows whether the earlier steps are taken back.
  db::exec({"CREATE UNIQUE INDEX UX_Test_OneReturn ON CustAcc (LOC)"});
  const double before = stock("B2");
  s.answer(ui::Yes);
  press(c("txtCode"), Qt::Key_F5);
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_FALSE(w->SavedState);
  EXPECT_TRUE(c<QPushButton>("Command2")->isEnabled());
  EXPECT_EQ(RecCount("InvR"), 0);
  EXPECT_EQ(RecCount("InvoiceR"), 0);
  // The opening entry and the row with RefNo 77, both put there by the tests; the failed return
  // left none.
  EXPECT_EQ(RecCount("CustAcc"), 2);
  EXPECT_DOUBLE_EQ(stock("B2"), before);
  EXPECT_EQ(work("Qty"), QStringList{"1:B2:2"});
  EXPECT_EQ(work("Qty", 4), QStringList{"1:C3:10"});
  db::exec({"DROP INDEX UX_Test_OneReturn"});

  // the window goes; a new one brings this user's lines back under the number shown
  delete w;
  // Cleared at once, so TearDown can't delete the old window a second time if opening the new one
  // fails.
  w = nullptr;
  open();
  const QString shown = c("Text4")->text();
  c<QPushButton>("Command8")->click();
  EXPECT_EQ(column("Code"), QStringList{"B2"});
  EXPECT_EQ(c("Text1")->text(), "7");
  EXPECT_EQ(c("Text2")->text(), "Shifa Store");
  EXPECT_EQ(c("Text4")->text(), shown);
  EXPECT_EQ(c<QLabel>("Label6")->text(), "N");
  // Typed again because the amount was only in the old window's box, not in the work rows.
  c("Text13")->setText("20");
  const qint64 n = save(s);
  // 60 x 2 = 120, of which 20 is paid back and 100 credited. The details name no sale invoices, as
  // the lines were typed and not pulled.
  EXPECT_EQ(ledger(n), QString("120|100|20|0|R.Inv: %1").arg(n));
  EXPECT_DOUBLE_EQ(stock("B2"), before + 2);
  EXPECT_EQ(work("Qty", 4), QStringList{"1:C3:10"});  // neither saved nor deleted
  // nothing left to restore
  c<QPushButton>("Command5")->click();
  c<QPushButton>("Command8")->click();
  EXPECT_EQ(s.last()->text, "Record does not exist");
  EXPECT_EQ(s.last()->title, "Record?");
}

TEST_F(SaleReturnSave, ACounterSaleCustomerPrintsAtOnceAndAnUnsavedPrintShowsThisUsersLines) {
  // Type 0 makes this a counter sale customer, for whom the printout doesn't wait for an amount
  // paid back even though the mode is still "On Permission".
  build::Customer(8).name("Counter").type(0).add();
  open();
  ui::Script s;
  enter("Text1", "8");
  typeLine("B2", 2, 0, 0, 60);
  // another station saves a return under the number this window shows
  const qint64 forecast = c("Text4")->text().toLongLong();
  // Takes the very number the open window forecasts, but for another customer and with C3 instead
  // of B2.
  const documents::Posted other = build::Document(documents::Kind::SaleReturn).party(9).line("C3", "0", 1).post();
  ASSERT_EQ(other.number, forecast);
  c<QPushButton>("Command3")->click();
  ASSERT_EQ(previews().size(), 1);
  EXPECT_TRUE(previewText().contains("Brufen")) << previewText().toStdString();
  // An unsaved return has to be printed from the work rows. Reading by the number shown would
  // print the other station's return.
  EXPECT_FALSE(previewText().contains("C3")) << previewText().toStdString();
  closePreviews();
  const qint64 n = save(s);
  // The number is settled at the save and not when the window opens, so it moves on by one instead
  // of colliding.
  EXPECT_EQ(n, forecast + 1);
  EXPECT_NE(w->focusWidget(), c("Text13"));
  c<QPushButton>("Command3")->click();
  ASSERT_EQ(previews().size(), 1);
  EXPECT_TRUE(previewText().contains(QString("Inv No:\t%1").arg(n))) << previewText().toStdString();
  EXPECT_TRUE(previewText().contains("Brufen")) << previewText().toStdString();
}

// The paid-back box reads a typed or pasted amount one way and holds it to
// the limit, at Enter as at the save.
TEST_F(SaleReturnSave, PaidBackBoxReadsEveryAmountOneWayWithinTheLimit) {
  open();
  ui::Script s;
  pull({"120"});
  // Twenty nines are far beyond the limit, and F5 is pressed without Enter in the box, so the save
  // itself has to check the amount before it writes.
  c("Text13")->setText(QString(20, QLatin1Char('9')));
  press(c("txtCode"), Qt::Key_F5);
  EXPECT_EQ(s.last()->text, "Amount can not be more than 9,999,999,999.");
  EXPECT_EQ(RecCount("InvR"), 0);
  c("Text13")->setText("0");
  const qint64 n = save(s);
  ASSERT_GT(n, 0);
  // Works on a saved return, since only then does Enter store the amount. The first function sets
  // Debit to NULL, so a value read back afterwards comes from the entry under test and not from an
  // earlier one; the second submits the box and the third reads the ledger row.
  testsupport::CheckHostileNumbers(
      {"paid back", c("Text13"), false, false,
       [n] { db::exec({"UPDATE CustAcc SET Debit = NULL WHERE RefNo = ? AND LOC = 2", {n}}); },
       [this] { press(c("Text13"), Qt::Key_Return); },
       [n] { return testsupport::StoredNumber({"SELECT Debit FROM CustAcc WHERE RefNo = ? AND LOC = 2", {n}}); }});
}
