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
#include "core/Options.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "documents/ui/PanelBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "returns/RegisterReturns.h"
#include "returns/frmInvR.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

const QDate kToday = testsupport::kFixedNow.date();

class SaleReturn : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    for (Right r : {SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt}) SetRight(r, true);
    build::User(3, "asad");
    build::User(4, "bilal");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    for (int nbr = 17; nbr <= 23; ++nbr) db::tryExec({"INSERT INTO Info (NBR) VALUES (?)", {nbr}});
    InfoSet(InfoCell::FilerTaxRate, QStringLiteral("0.5"));
    InfoSet(InfoCell::NonFilerTaxRate, QStringLiteral("1.0"));
    Opt().Load();
    Opt().setSoftwareStyle(SoftwareStyle::WholeSale);
    Opt().setAllowDoubleItem(false);
    Opt().setAllowBonusNoQty(false);
    Opt().setUseSalesman(false);
    Opt().setUseMedRep(false);
    Opt().setFocusQty(false);
    Opt().setSearchOnEmptyCode(false);
    db::tryExec({"INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')"});
    db::tryExec({"INSERT INTO SRep (SRID, Name) VALUES (0, 'General')"});
    build::Item("A1").name("Amoxil").stp(100).tp(90).cost(80).stax(5).opening(40).add();
    build::Item("B2").name("Brufen").stp(60).tp(50).cost(40).opening(10).add();
    build::Item("C3").name("Calpol").stp(36).tp(30).cost(25).opening(10).add();
  }
  void TearDown() override {
    delete w;
    DbTest::TearDown();
  }
  frmInvR* open() {
    w = new frmInvR;
    w->resize(1280, 760);
    w->show();
    QApplication::setActiveWindow(w);
    return w;
  }
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  QString sb(const char* bar, int n) { return c<PanelBar>(bar)->text(n); }
  void enter(const char* box, const QString& text) {
    c(box)->setText(text);
    press(c(box), Qt::Key_Return);
  }
  // A line typed as a user does: the code and Enter, then the boxes, Enter
  // in the discount.
  void typeLine(const QString& code, int qty, int bon, double disc, std::optional<double> stp = std::nullopt) {
    enter("txtCode", code);
    if (stp) c("txtSTP")->setText(QString::number(*stp));
    c("txtQty")->setText(QString::number(qty));
    c("txtBonus")->setText(QString::number(bon));
    enter("txtDisc", QString::number(disc));
  }
  // This user's work rows on PC1: "sno:code:column".
  static QStringList work(const char* column, qint64 uid = 3) {
    QStringList out;
    QSqlQuery q = db::exec(db::Query::trusted(
        QString("SELECT sno, code, %1 FROM TempSR WHERE UID = ? AND compN = 'PC1' ORDER BY sno").arg(column), {uid}));
    while (q.next())
      out << QString("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
  }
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
    db::exec({"INSERT INTO TempSR (sno, code, Name, STP, Qty, Bon, Stax, Net, UID, compN) "
              "VALUES (1, 'C3', 'Calpol', 500, 10, 0, 0, 5000, 4, 'PC1')"});
  }
  frmInvR* w = nullptr;
};

}  // namespace

TEST_F(SaleReturn, OpensFromTheRegistryWithItsGridButtonsAndNumberForecast) {
  db::exec({"INSERT INTO InvR (InvNo, Dat, CID, SMID, SRID) VALUES (7, ?, 1, 0, 0)", {kToday}});
  Opt().setCashRecovery(CashRecovery::AlwaysOnCredit);
  registerReturnsWindows();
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
  for (int col : {10, 11, 12}) EXPECT_EQ(g->colWidth(col), 0);
  EXPECT_EQ(sb("SB1", 1), "Cst:");
  EXPECT_EQ(sb("SB2", 1), "Track:");

  // Up is the previous return, Down the next; neither past the ends
  ui::Script s;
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
  typeLine("A1", 10, 2, 10);
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "There is loss of Rs: -60.00. Do you want to continue?");
  EXPECT_EQ(s.last()->style & ui::DefaultButton2, ui::DefaultButton2);
  EXPECT_EQ(c("txtNet")->text(), "960.00");
  EXPECT_EQ(c("txtDisc")->text(), "10.00");
  EXPECT_EQ(w->focusWidget(), c("txtDisc"));
  EXPECT_EQ(RecCount("TempSR"), 0);
  EXPECT_TRUE(column("Code").isEmpty());

  s.answer(ui::Yes);
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_EQ(work("Net"), QStringList{"1:A1:960"});
  EXPECT_EQ(work("Profit"), QStringList{"1:A1:-60"});
  EXPECT_EQ(work("Cost"), QStringList{"1:A1:80"});
  EXPECT_EQ(work("TP"), QStringList{"1:A1:90"});
  EXPECT_EQ(work("RNDT"), QStringList{"1:A1:" + w->Rndt});
  EXPECT_EQ(column("Net Amount"), QStringList{"960.00"});
  EXPECT_EQ(column("Profit"), QStringList{"-60"});
  EXPECT_EQ(column("Quantity"), QStringList{"10"});
  EXPECT_EQ(column("Disc"), QStringList{"10.00"});
  EXPECT_EQ(c<QLabel>("Label3")->text(), "960.00");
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
  Opt().setAllowBonusNoQty(true);
  s.clear();
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_TRUE(s.shown().empty());  // no loss question either
  EXPECT_EQ(work("Net"), (QStringList{"1:A1:960", "2:B2:0"}));
  EXPECT_EQ(work("Profit"), (QStringList{"1:A1:-60", "2:B2:-80"}));
  // nothing at all is still refused
  typeLine("C3", 0, 0, 0);
  EXPECT_EQ(s.last()->text, "Enter Quantity please.");
  EXPECT_EQ(RecCount("TempSR"), 2);
}

TEST_F(SaleReturn, AdvanceTaxOnTheUndiscountedAmountOfThisUsersLinesOnly) {
  otherUsersLine();
  build::Customer(5).name("Ali Traders").filer(true).add();
  open();
  c<QCheckBox>("Check3")->setChecked(true);
  enter("Text1", "5");
  EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked());
  ui::Script s;
  // STP 100, Qty 10, Disc 10, S.Tax 0 (typed over the item's), cost 80
  enter("txtCode", "A1");
  c("txtStax")->setText("0");
  c("txtQty")->setText("10");
  c("txtBonus")->setText("0");
  enter("txtDisc", "10");
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(c<QLabel>("Label3")->text(), "900.00");
  EXPECT_EQ(c("Text18")->text(), "5.00");
  EXPECT_EQ(c("Text19")->text(), "905.00");
  c<QRadioButton>("Option2")->click();
  EXPECT_EQ(c("Text18")->text(), "10.00");
  EXPECT_EQ(work("CID"), QStringList{"1:A1:5"});
  // the other user's row is neither cleared by the first line nor stamped
  EXPECT_EQ(work("Qty", 4), QStringList{"1:C3:10"});
  QSqlQuery other = db::exec({"SELECT CID FROM TempSR WHERE UID = 4"});
  ASSERT_TRUE(other.next());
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
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (12, 'A1', 95, 5, ?, 3)",
            {kToday.addDays(-20)}});
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (12, 'A1', 90, 0, ?, 2)",
            {kToday.addDays(-40)}});
  InfoSet(InfoCell::ShortItemWindow, 7);
  for (auto [no, days] : {std::pair{30, 3}, std::pair{31, 1}, std::pair{29, 10}}) {
    db::exec({"INSERT INTO InvM (InvNo, Dat, CID, SMID, SRID) VALUES (?, ?, 12, 0, 0)", {no, kToday.addDays(-days)}});
    db::exec({"INSERT INTO Invoice (Invno, Code, Qty, Bon, NET, Profit) VALUES (?, 'S1', 1, 0, 10, 0)", {no}});
  }
  InfoSet(InfoCell::UseTrackRate, 1);
  open();
  ASSERT_TRUE(c<QCheckBox>("Check1")->isChecked());
  enter("Text1", "12");
  ui::Script s;
  enter("txtCode", "a1");
  EXPECT_EQ(c("txtCode")->text(), "A1");
  EXPECT_EQ(c("txtName")->text(), "Amoxil");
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
  c("txtCode")->setFocus();
  enter("txtCode", "X9");
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(w->focusWidget(), c("txtCode"));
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
  build::Item("A2").name("Amoxil Forte").stp(120).tp(100).cost(85).add();
  open();
  ui::Script s;
  enter("txtCode", "Amox");
  ASSERT_FALSE(c<QWidget>("Frame4")->isHidden());
  DataGrid* list = c<DataGrid>("DGp2");
  ASSERT_EQ(list->rows(), 2);
  EXPECT_EQ(list->column("TP"), 2);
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
  const QImage img = testsupport::grabToPng(w, "frmInvR");
  EXPECT_FALSE(img.isNull());
}

TEST_F(SaleReturn, AWorkRowThatCannotBeWrittenLeavesTheLineInTheBoxes) {
  open();
  ui::Script s;
  typeLine("A1", 1, 0, 0, 100);
  db::exec({"ALTER TABLE TempSR RENAME TO TempSRGone"});
  typeLine("B2", 2, 0, 0, 70);
  db::exec({"ALTER TABLE TempSRGone RENAME TO TempSR"});
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_EQ(column("Code"), QStringList{"A1"});
  EXPECT_EQ(c("txtCode")->text(), "B2");
  EXPECT_EQ(c("txtQty")->text(), "2");
  EXPECT_EQ(w->NextLineNo, 2);
  // the same line goes in once the table is back
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:1", "2:B2:2"}));
  EXPECT_EQ(column("Code"), (QStringList{"B2", "A1"}));
}
