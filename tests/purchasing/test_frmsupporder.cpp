/*
 * Checks the order money formulas, then types supplier orders key by key into the order window and
 * follows them through the database. Lines being typed stand in TempSO per user and computer, and
 * the autosave copies them to AutoSaveSO. Saving writes a header to SuppOM and lines to SuppOrder,
 * updates the item's cost in Stock and empties both working tables, but moves no stock. The tests
 * then load an order by its number, restore an autosaved one and pull a saved one into a purchase.
 * A ui::Script records the messages shown and supplies the answers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/WindowRegistry.h"
#include "documents/Money.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "purchasing/RegisterPurchasing.h"
#include "purchasing/SupplierOrders.h"
#include "purchasing/frmPurch.h"
#include "purchasing/frmSuppOrder.h"
#include "support/Builders.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using namespace gridwork;
using testsupport::press;

namespace {

TEST(OrderMoney, NetUnitCostAndTheItemsCost) {
  // 5 x 100 less 10% is 450, and the tax adds 10. Bonus units play no part in the net.
  EXPECT_DOUBLE_EQ(money::OrderLineNet(100, 10, 5, 2), 460);
  // The unit cost spreads the paid amount over paid and bonus units: 8 x 90 / 10 = 72, and 2 x 100
  // / 3 = 66.667 after rounding to three decimals. With no units at all there is nothing to divide
  // by, so the discounted price stands.
  struct Case {
    const char* what;
    double tp, disc, qty, bon;
    double unit;
  } units[] = {
      {"bonus lowers it, three decimals", 100, 10, 8, 2, 72},
      {"thirds", 100, 0, 2, 1, 66.667},
      {"nothing ordered: the discounted price", 100, 10, 0, 0, 90},
  };
  for (const Case& c : units) EXPECT_DOUBLE_EQ(money::OrderUnitCost(c.tp, c.disc, c.qty, c.bon), c.unit) << c.what;
  // The arguments are the unit cost, the ordered quantity, the old cost, the stock captured with
  // the line and the stock now. The old cost counts only when there is stock to weigh it with;
  // otherwise the new unit cost is taken.
  EXPECT_DOUBLE_EQ(money::OrderedCost(72, 8, 80, 20, 20), 77.714);  // (20 x 80 + 8 x 72) / 28
  EXPECT_DOUBLE_EQ(money::OrderedCost(72, 8, 80, 20, 0), 72);       // no stock now
  EXPECT_DOUBLE_EQ(money::OrderedCost(72, 0, 80, -3, 5), 72);       // captured stock and qty not above 0
}

class SuppOrder : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The rights are granted before a test creates its window.
    for (Right r : {SectPurchStock.SV, SectPurchStock.Rpt, SectPurchStock.Edt, SectOtherAccounts.Rpt})
      SetRight(r, true);
    build::User(3, "asad");
    build::User(4, "bilal");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    build::Supplier(5).name("Getz Pharma").address("Karachi").add();
    // A1 is the only item with opening stock, 20 at a cost of 80, so only its cost becomes an
    // average. C3 and C33 have names with the same beginning, for the search test.
    build::Item("A1").name("Amoxil").tp(100).cost(80).stp(120).batch("B7").opening(20).add();
    build::Item("B2").name("Brufen").tp(50).cost(40).stp(60).opening(0).add();
    build::Item("C3").name("Calpol").tp(30).cost(25).stp(36).opening(0).add();
    build::Item("C33").name("Calpol Plus").tp(30).cost(25).stp(36).opening(0).add();
  }
  static QLineEdit* box(frmSuppOrder& w, const char* name) { return w.findChild<QLineEdit*>(name); }
  static QLabel* label(frmSuppOrder& w, const char* name) { return w.findChild<QLabel*>(name); }
  // Setting the text alone does not finish the entry; Enter does, as for a user.
  static void supplier(frmSuppOrder& w, const QString& code) {
    box(w, "Text1")->setText(code);
    press(box(w, "Text1"), Qt::Key_Return);
  }
  // A line as a user types it: the code and Enter (which lands on TP), then
  // TP, Qty, Bon, Stax, Disc by Enter; Disc finishes it. The sale price is
  // reached with the mouse.
  static void typeLine(frmSuppOrder& w, int row, const QString& code, double tp, int qty, int bon, double disc,
                       std::optional<double> stp = std::nullopt, double stax = 0) {
    DataGrid* g = w.grid();
    g->setCell(row, Code);
    g->setText(row, Code, code);
    press(g, Qt::Key_Return);
    // An ASSERT leaves only this helper, not the calling test. It stops the keys that follow from
    // landing in the wrong cells.
    ASSERT_EQ(g->col(), int(TP)) << code.toStdString();
    if (stp) g->setText(row, STP, QString::number(*stp));
    // Enter acts on the current cell, so the walk through the line is started from TP.
    g->setCell(row, TP);
    g->setText(row, TP, QString::number(tp));
    press(g, Qt::Key_Return);
    g->setText(row, Qty, QString::number(qty));
    press(g, Qt::Key_Return);
    g->setText(row, Bon, QString::number(bon));
    press(g, Qt::Key_Return);
    g->setText(row, Stax, QString::number(stax));
    press(g, Qt::Key_Return);
    // Confirms that the four Enters went from TP over Qty, Bon and Stax to Disc; Enter on Disc
    // finishes the line.
    ASSERT_EQ(g->col(), int(Disc));
    g->setText(row, Disc, QString::number(disc));
    press(g, Qt::Key_Return);
  }
  static QVariant stock(const QString& code, db::Sql column) {
    return GetValue("Stock", column, db::Query("Code = ?", {code}));
  }
  // Working rows belong to a user on a computer, so both are matched. PC1 is the name set in
  // SetUp.
  static qint64 ownRows(db::Sql table, qint64 uid = 3) {
    return RecCount(table, db::Query("UID = ? AND compN = 'PC1'", {uid}));
  }
};

TEST_F(SuppOrder, ANewOrderHolds101RowsAndFinishingTheLastAddsOneRow) {
  frmSuppOrder w;
  DataGrid* g = w.grid();
  EXPECT_EQ(ownRows("TempSO"), kClearedRows);
  EXPECT_EQ(g->rows(), kClearedRows);
  // GridRowCount is one less than the number of rows: 100 for 101 rows here, and 101 for 102
  // further down.
  EXPECT_EQ(w.GridRowCount, 100);
  EXPECT_EQ(label(w, "Label6")->text(), "S");
  EXPECT_EQ(box(w, "Text4")->text(), "1");
  EXPECT_EQ(box(w, "Text7")->text(), "0");
  EXPECT_EQ(label(w, "Label9")->text().size(), 20);
  // the grid shows the order's columns in its order
  QStringList shown;
  // Walks the header by visual position and maps each position to its logical column, because the
  // columns may be shown in another order than they are stored. Hidden ones are left out.
  for (int v = 0; v < g->cols(); ++v) {
    const int c = g->horizontalHeader()->logicalIndex(v);
    if (!g->isColumnHidden(c)) shown << g->heading(c);
  }
  EXPECT_EQ(shown.join(' '), "S.No Code Name Batch TP Qty Bon Stax Disc STP Net Crd PQty PCost");

  ui::Script s;
  typeLine(w, 0, "A1", 100, 5, 3, 10, std::nullopt, 2);
  EXPECT_EQ(g->text(0, Net), "460.00");  // whatever the bonus
  EXPECT_EQ(g->text(0, Batch), "B7");
  // The item's stock and cost are captured into the line when the code is entered.
  EXPECT_EQ(g->text(0, PQty), "20");
  EXPECT_EQ(g->text(0, PCost), "80.00");
  EXPECT_EQ(label(w, "Label3")->text(), "460.00");
  // Label6 turns from "S" to "N" once a line is typed; saving sets it back to "S".
  EXPECT_EQ(label(w, "Label6")->text(), "N");
  EXPECT_EQ(g->row(), 1);

  // lines 2 to 99 stand in the rows already, line 100 is typed
  for (int sno = 2; sno <= 99; ++sno)
    db::exec({"UPDATE TempSO SET code = ?, Name = 'X', Qty = 1, Net = 1 WHERE SNO = ? AND UID = 3",
              {"X" + QString::number(sno), sno}});
  // The rows were changed behind the grid's back, so it has to read them again.
  g->rebind();
  typeLine(w, 99, "B2", 50, 1, 0, 0);
  EXPECT_EQ(RecCount("TempSO", db::Query("SNO = 101 AND UID = 3")), 1);
  EXPECT_EQ(g->rows(), 101);
  typeLine(w, 100, "C3", 30, 1, 0, 0);
  EXPECT_EQ(g->rows(), 102);
  EXPECT_EQ(g->text(101, SNO), "102");
  EXPECT_EQ(w.GridRowCount, 101);
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
}

TEST_F(SuppOrder, BadInputIsRefusedAndNothingIsSaved) {
  frmSuppOrder w;
  // The window must be shown, since the visibility and focus checks below depend on it.
  w.show();
  DataGrid* g = w.grid();
  ui::Script s;
  typeLine(w, 0, "A1", 100, 8, 2, 10);
  // Qty 0 stays on Qty; TP 0 on TP
  g->setCell(1, Code);
  g->setText(1, Code, "B2");
  press(g, Qt::Key_Return);
  g->setText(1, TP, "0");
  press(g, Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "Enter Trade Price please");
  EXPECT_EQ(s.last()->title, "TP");
  EXPECT_EQ(g->col(), int(TP));
  // a price or a tax past the limit stays in its cell
  for (int col : {int(TP), int(Stax)}) {
    g->setCell(1, col);
    // Twenty nines are far past the limit named in the message.
    g->setText(1, col, QString(20, '9'));
    press(g, Qt::Key_Return);
    EXPECT_EQ(s.last()->text, "Amount can not be more than 9,999,999,999.");
    EXPECT_EQ(g->col(), col);
    // The refused text is replaced so that it cannot disturb the next check.
    g->setText(1, col, col == int(TP) ? "0" : "");
  }
  g->setCell(1, TP);
  g->setText(1, TP, "50");
  press(g, Qt::Key_Return);
  g->setText(1, Qty, "0");
  press(g, Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "Enter Quantity please");
  EXPECT_EQ(s.last()->title, "Qty");
  EXPECT_EQ(g->col(), int(Qty));
  // the same item on a second line
  g->setCell(2, Code);
  // Lower case on purpose: "a1" must be recognised as the A1 already in row 0. The refused line is
  // emptied and the cursor stays on Code.
  g->setText(2, Code, "a1");
  press(g, Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "This Item is already entered.");
  EXPECT_EQ(s.last()->title, "Double");
  EXPECT_EQ(g->text(2, Code), "");
  EXPECT_EQ(g->text(2, Name), "");
  EXPECT_EQ(g->col(), int(Code));
  // a name that begins several items' names opens the search, taken literally
  g->setText(2, Code, "Calpol");
  press(g, Qt::Key_Return);
  auto* search = w.findChild<QLineEdit*>("Text6");
  ASSERT_TRUE(search->isVisible());
  // Calpol and Calpol Plus. This grid's rows() does not count a heading.
  EXPECT_EQ(w.findChild<DataGrid*>("DGp2")->rows(), 2);
  // "_" stands for one character in SQL LIKE, so as a wildcard it would still find "Calpol Plus".
  // No rows proves that it is taken literally.
  search->setText("Calpol_");
  EXPECT_EQ(w.findChild<DataGrid*>("DGp2")->rows(), 0);
  // while the search stays open, Enter moving on in the grid goes back to it
  g->setCell(0, Qty);
  press(g, Qt::Key_Return);
  EXPECT_EQ(w.focusWidget(), search);
  EXPECT_EQ(g->col(), int(Qty));
  press(search, Qt::Key_Escape);

  s.clear();
  w.Save();
  EXPECT_EQ(s.last()->text, "Enter Supplier Code Please");
  EXPECT_EQ(s.last()->title, "Supplier");
  // Set without Enter, so Save itself has to look the supplier up.
  box(w, "Text1")->setText("99");
  w.Save();
  EXPECT_EQ(s.last()->text, " Supplier with code 99 does not exist.");
  EXPECT_EQ(s.last()->title, "Supplier");
  box(w, "Text1")->setText("5");
  // Answering No must leave both order tables empty and the save button enabled.
  s.answer(ui::No);
  w.Save();
  EXPECT_EQ(s.last()->text, "Do you want to save these records?");
  EXPECT_EQ(RecCount("SuppOM"), 0);
  EXPECT_EQ(RecCount("SuppOrder"), 0);
  EXPECT_TRUE(w.findChild<QPushButton*>("Command2")->isEnabled());
}

// A trade price typed with a second point is refused on either engine: the
// line keeps its price, and the saved order neither stores it as 0 nor
// works the item's cost out from 0.
TEST_F(SuppOrder, ATradePriceWithASecondPointIsRefusedAndTheCostStays) {
  frmSuppOrder w;
  w.show();
  DataGrid* g = w.grid();
  supplier(w, "5");
  g->setCell(0, Code);
  g->setText(0, Code, "A1");
  press(g, Qt::Key_Return);
  ASSERT_EQ(g->col(), int(TP));
  // The price comes from the item's Stock record when the code is entered.
  const QString price = g->text(0, TP);
  ASSERT_EQ(price.toDouble(), 100);
  testsupport::ExpectCellRefusesNumber(g, 0, TP, "12.5.3");
  // the line finished with the price it kept
  press(g, Qt::Key_Return);
  g->setText(0, Qty, "10");
  press(g, Qt::Key_Return);
  press(g, Qt::Key_Return);  // Bon
  press(g, Qt::Key_Return);  // Stax
  ASSERT_EQ(g->col(), int(Disc));
  press(g, Qt::Key_Return);
  ui::Script s;
  s.answer(ui::Yes);
  w.Save();
  EXPECT_EQ(ValNum(GetValue("SuppOrder", "TP", db::Query("Code = 'A1'"))), 100);
  // the cost the kept price of 100 gives: ten at 100 beside twenty at 80
  EXPECT_DOUBLE_EQ(ValNum(stock("A1", "Cost")), money::OrderedCost(100, 10, 80, 20, 20));
}

TEST_F(SuppOrder, SavingSetsTheItemsCostOnceAndALoadedOrderLeavesUnchangedItemsAlone) {
  frmSuppOrder w;
  ui::Script s;
  supplier(w, "5");
  EXPECT_EQ(box(w, "Text2")->text(), "Getz Pharma (Karachi )");
  EXPECT_EQ(box(w, "Text3")->text(), "0");  // walked anew from an empty ledger
  db::exec({"UPDATE Supplier SET Balance = 1500 WHERE SID = 5"});  // a voucher meanwhile
  // The sale price of 110 differs from the item's 120, so its write to Stock can be seen later.
  typeLine(w, 0, "A1", 100, 8, 2, 10, 110);
  typeLine(w, 1, "B2", 50, 4, 0, 0);
  box(w, "Text7")->setText("R-9");
  // Called directly, so the test need not wait for the timer.
  w.AutoSaveTimer();
  EXPECT_EQ(ownRows("AutoSaveSO"), 2);
  EXPECT_EQ(RecCount("AutoSaveSO", db::Query("SID = 5")), 2);
  s.clear();
  press(w.grid(), Qt::Key_F5);
  ASSERT_EQ(s.texts(), QStringList{"Do you want to save these records?"});
  EXPECT_EQ(unsigned(s.last()->style) & unsigned(ui::DefaultButton2), 0u);  // Yes is the default

  const qint64 crd = box(w, "Text4")->text().toLongLong();
  EXPECT_EQ(crd, 1);
  QSqlQuery line = db::exec({"SELECT Cost, PQty, PCost, RNDT, SNO, Net FROM SuppOrder WHERE CRD = ? AND Code = 'A1'", {crd}});
  ASSERT_TRUE(line.next());
  // 8 x 90 spread over 10 units with the bonus gives 72.
  EXPECT_DOUBLE_EQ(line.value(0).toDouble(), 72);
  EXPECT_EQ(line.value(1).toLongLong(), 20);
  EXPECT_DOUBLE_EQ(line.value(2).toDouble(), 80);
  // The line carries the key shown in Label9, which ties it to its header.
  EXPECT_EQ(line.value(3).toString(), label(w, "Label9")->text());
  EXPECT_EQ(line.value(4).toLongLong(), 1);
  EXPECT_DOUBLE_EQ(line.value(5).toDouble(), 720);
  // The bonus lowers the unit cost but is not part of the weight: (20 x 80 + 8 x 72) / 28, with 8
  // and not 10.
  EXPECT_DOUBLE_EQ(stock("A1", "Cost").toDouble(), 77.714);
  EXPECT_DOUBLE_EQ(stock("A1", "STP").toDouble(), 110);
  EXPECT_DOUBLE_EQ(stock("B2", "Cost").toDouble(), 50);  // no stock: the unit cost
  EXPECT_EQ(stock("A1", "Qty").toLongLong(), 20);        // no stock moved
  EXPECT_EQ(RecCount("SuppAcc"), 0);
  EXPECT_EQ(ownRows("TempSO"), 0);
  EXPECT_EQ(ownRows("AutoSaveSO"), 0);
  EXPECT_EQ(GetValue("SuppOM", "RefNo", db::Query("CRD = ?", {crd})).toString(), "R-9");
  // The box said 0 when the supplier was entered. After saving it shows the balance as it stands
  // in the Supplier table now.
  EXPECT_EQ(box(w, "Text3")->text(), "1500");
  EXPECT_EQ(label(w, "Label1")->text(), "New Balance");
  EXPECT_EQ(label(w, "Label6")->text(), "S");
  EXPECT_FALSE(w.findChild<QPushButton*>("Command2")->isEnabled());
  // the grid shows the lines but takes nothing: F9 asks nothing, F5 saves nothing
  EXPECT_EQ(w.grid()->text(0, Code), "A1");
  EXPECT_FALSE(w.LinesEditable);
  s.clear();
  w.grid()->setCell(0, Code);
  press(w.grid(), Qt::Key_F9);
  press(w.grid(), Qt::Key_F5);
  EXPECT_TRUE(s.shown().empty());

  // a purchase since moved the cost; an older header lost its key
  db::exec({"UPDATE Stock SET Cost = 76 WHERE Code = 'A1'"});
  db::exec({"UPDATE SuppOM SET rndt = NULL WHERE CRD = ?", {crd}});
  w.findChild<QPushButton*>("Command4")->click();
  box(w, "Text4")->setText(QString::number(crd));
  press(box(w, "Text4"), Qt::Key_Return);
  EXPECT_TRUE(w.IsEditing);
  EXPECT_EQ(label(w, "Label6")->text(), "N");
  EXPECT_EQ(box(w, "Text7")->text(), "R-9");
  EXPECT_EQ(w.grid()->text(1, Code), "B2");
  // 720 for A1 and 4 x 50 = 200 for B2.
  EXPECT_EQ(label(w, "Label3")->text(), "920.00");
  // B2's line changes, A1's does not; only the reference changes besides
  w.grid()->setCell(1, Qty);
  w.grid()->setText(1, Qty, "6");
  // The line counts as finished on Enter in Disc, so the cursor is moved there after the quantity
  // is changed.
  w.grid()->setCell(1, Disc);
  press(w.grid(), Qt::Key_Return);
  // Stock arriving after the line captured its 0 must not bring the old cost into B2's
  // calculation.
  db::exec({"UPDATE Stock SET Qty = 10 WHERE Code = 'B2'"});
  box(w, "Text7")->setText("R-10");
  w.Save();
  // The loaded order is updated in place: same number, still one header and two lines.
  EXPECT_EQ(box(w, "Text4")->text().toLongLong(), crd);
  EXPECT_EQ(RecCount("SuppOM"), 1);
  EXPECT_EQ(RecCount("SuppOrder", db::Query("CRD = ?", {crd})), 2);
  EXPECT_DOUBLE_EQ(stock("A1", "Cost").toDouble(), 76);
  EXPECT_DOUBLE_EQ(stock("B2", "Cost").toDouble(), 50);  // captured PQty 0: the unit cost
  EXPECT_EQ(GetValue("SuppOM", "RefNo", db::Query("CRD = ?", {crd})).toString(), "R-10");
  // Saving gives the header a new key of 20 characters in place of the missing one.
  EXPECT_EQ(GetValue("SuppOM", "rndt", db::Query("CRD = ?", {crd})).toString().size(), 20);
  EXPECT_EQ(GetValue("SuppOrder", "Qty", db::Query("CRD = ? AND Code = 'B2'", {crd})).toLongLong(), 6);

  // the order prints as stored
  w.Print();
  report::Preview* p = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(t)) p = pv;
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  // B2 now counts 6 x 50 = 300, and with A1's 720 the total is 1,020.
  for (const char* t : {"PURCHASE ORDER", "5 / Getz Pharma", "Amoxil", "Brufen", "720.00", "300.00", "1,020.00"})
    EXPECT_TRUE(page.contains(t)) << t << "\n" << page.toStdString();
  EXPECT_EQ(p->windowTitle(), "Purchase Report");
  // The preview is a top-level window of its own, so the test deletes it.
  delete p;

  // and a missing number says so, keeping the number
  box(w, "Text4")->setText("7");
  press(box(w, "Text4"), Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "Record does not exist");
  EXPECT_EQ(s.last()->title, "Record?");
  EXPECT_EQ(box(w, "Text4")->text(), "7");
  EXPECT_FALSE(w.IsEditing);
}

TEST_F(SuppOrder, RestoreTakesThisUsersCopyWithTheItemsPresentStock) {
  ui::Script quiet;
  {
    // The window is destroyed at the end of the block without saving, which leaves only the
    // autosaved copy behind.
    frmSuppOrder crashed;
    supplier(crashed, "5");
    typeLine(crashed, 0, "A1", 100, 8, 2, 10);
    crashed.AutoSaveTimer();
  }
  // Changed after the autosave, so the restored line shows whether it takes the captured figures
  // or the present ones.
  db::exec({"UPDATE Stock SET Qty = 30, Bonus = 4, Cost = 82 WHERE Code = 'A1'"});
  // another user of this computer finds nothing of his own
  App().CurUID = 4;
  {
    frmSuppOrder other;
    ui::Script s;
    other.findChild<QPushButton*>("Command8")->click();
    EXPECT_EQ(s.texts(), QStringList{"Record does not exist"});
    EXPECT_EQ(s.last()->title, "Record?");
  }
  App().CurUID = 3;
  frmSuppOrder w;
  ui::Script s;
  // An unsaved line makes the window ask before it replaces the order.
  typeLine(w, 0, "B2", 50, 1, 0, 0);
  s.answer(ui::Yes);
  w.findChild<QPushButton*>("Command8")->click();
  EXPECT_EQ(s.texts().first(), "The current SuppOrder is not saved. Do you want to load unsaved SuppOrder?");
  DataGrid* g = w.grid();
  EXPECT_EQ(g->text(0, Code), "A1");
  // 30 in stock plus 4 bonus units.
  EXPECT_EQ(g->text(0, PQty), "34");
  EXPECT_EQ(g->text(0, PCost), "82.00");
  // The B2 line typed before is replaced, not kept behind the restored one.
  EXPECT_EQ(g->text(1, Code), "");
  EXPECT_EQ(box(w, "Text1")->text(), "5");
  EXPECT_EQ(label(w, "Label6")->text(), "N");
  // A restored copy counts as a new order, not as a saved one being changed.
  EXPECT_FALSE(w.IsEditing);
  EXPECT_EQ(label(w, "Label3")->text(), "720.00");
  EXPECT_EQ(label(w, "Label2")->text(), "Total : (Rs)");
}

TEST_F(SuppOrder, DeletingALineRenumbersAndThePurchasePullsTheSavedOrder) {
  registerPurchasingWindows();
  auto* w = qobject_cast<frmSuppOrder*>(windows::open("frmSuppOrder"));
  ASSERT_NE(w, nullptr);
  // Opening the window again returns the one that is already open.
  EXPECT_EQ(windows::open("frmSuppOrder"), w);
  ui::Script s;
  supplier(*w, "5");
  // 8 x 90 = 720 plus 8 of tax gives 728.
  typeLine(*w, 0, "A1", 100, 8, 2, 10, 110, 1);
  typeLine(*w, 1, "C3", 30, 2, 0, 0);
  // 4 x 50 less 5% gives 190; the bonus unit does not change the net.
  typeLine(*w, 2, "B2", 50, 4, 1, 5);
  DataGrid* g = w->grid();
  s.answer(ui::Yes);
  g->setCell(1, Code);
  press(g, Qt::Key_F9);
  EXPECT_EQ(s.last()->text, "Are you sure to delete this item from the List?");
  // The line below moves up and takes number 2, so the numbering has no gap.
  EXPECT_EQ(g->text(1, Code), "B2");
  EXPECT_EQ(g->text(1, SNO), "2");
  EXPECT_EQ(label(*w, "Label3")->text(), "918.00");  // 728 + 190
  testsupport::grabToPng(w, "frmSuppOrder");
  press(g, Qt::Key_F5);
  const qint64 crd = box(*w, "Text4")->text().toLongLong();
  EXPECT_EQ(RecCount("SuppOrder", db::Query("CRD = ?", {crd})), 2);
  // The order window is closed first, so the purchase can only take the order from the saved
  // tables.
  windows::unload(w);

  frmPurch p;
  p.findChild<QPushButton*>("Command9")->click();
  auto* list = p.findChild<QListWidget*>("List2");
  ASSERT_EQ(list->count(), 1);
  list->item(0)->setCheckState(Qt::Checked);
  p.findChild<QPushButton*>("Command10")->click();
  // The pulled lines land in this user's working table for purchases, with quantity, price and net
  // as ordered and without the deleted C3.
  QSqlQuery work = db::exec({"SELECT code, Qty, TP, Net FROM TempPurch WHERE UID = 3 ORDER BY sno"});
  QStringList got;
  while (work.next())
    got << QString("%1:%2:%3:%4")
               .arg(work.value(0).toString())
               .arg(work.value(1).toLongLong())
               .arg(work.value(2).toDouble())
               .arg(work.value(3).toDouble());
  EXPECT_EQ(got, (QStringList{"A1:8:100:728", "B2:4:50:190"}));
}

}  // namespace
