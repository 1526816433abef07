/*
 * Tests purchasing from the bare cost arithmetic up to two workers saving cards at once. A line
 * typed into the boxes goes to the grid and to a work row in TempPurch together; F5 turns the card
 * into rows of PurchM, Purchase and SuppAcc, moves BatchExpiry, Stock and the supplier's balance,
 * and empties the work rows. Opening a saved card fills grid and work rows again. The fixtures
 * build on one another: Purch has the records and typing helpers, PurchSave a complete card,
 * PurchLoad saving and reopening. Item A1, with 20 in stock at 80, gives the figures 75, 78.33 and
 * 960 that keep returning.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/Ledger.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/MachineFiles.h"
#include "core/Options.h"
#include "core/Startup.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/Money.h"
#include "documents/PartyDetail.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "purchasing/PurchaseSave.h"
#include "purchasing/RegisterPurchasing.h"
#include "purchasing/frmPurch.h"
#include "purchasing/frmPurchShort.h"
#include "platform/clock.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Workers.h"

using testsupport::press;

namespace {

TEST(PurchaseMoney, UnitCostNetAndAverage) {
  // First case: 100 less 10 % is 90, ten units cost 900, and spread over the 12 units received
  // that is 75 each. The tax of 5 a unit is due on all 12, so the net is 900 + 60 = 960. Without a
  // paid quantity the unit cost is 0 and just the tax remains, 5 x 5 = 25.
  struct Case {
    const char* what;
    double tp, disc, qty, bon, stax;
    double u, net;
  } cases[] = {
      {"bonus lowers the unit cost, tax on bonus units too", 100, 10, 10, 2, 5, 75, 960},
      {"bonus only: no unit cost, tax on the bonus", 100, 10, 0, 5, 5, 0, 25},
      {"nothing at all", 100, 0, 0, 0, 0, 0, 0},
      {"plain", 40, 0, 3, 0, 0, 40, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(money::PurchaseUnitCost(c.tp, c.disc, c.qty, c.bon), c.u);
    EXPECT_DOUBLE_EQ(money::PurchaseLineNet(c.tp, c.disc, c.qty, c.bon, c.stax), c.net);
  }
  // Weighted by quantity: (10 x 75 + 20 x 80) / 30 = 78.3333. The result has no end in decimals,
  // hence the tolerance.
  EXPECT_NEAR(money::AveragedCost(75, 10, 80, 20), 78.3333, 1e-4);
  EXPECT_DOUBLE_EQ(money::AveragedCost(75, 10, 80, 0), 75);   // no stock: the line's own
  EXPECT_DOUBLE_EQ(money::AveragedCost(0, 0, 80, 20), 80);    // bonus only: the stock's
}

class Purch : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // what an earlier test of the process left is not this test's: a
    // preview still open, a clock set to another day
    for (QWidget* t : QApplication::topLevelWidgets())
      if (qobject_cast<report::Preview*>(t)) delete t;
    // Dates expected below, such as 16-Dec-2026 and an expiry of Dec-2029, follow from this fixed
    // day.
    Clock::setFixed(testsupport::kFixedNow);
    for (Right r : {SectPurchStock.SV, SectPurchStock.Rpt, SectPurchStock.Edt, SectOtherAccounts.Rpt})
      SetRight(r, true);
    // The second user exists so that work rows of somebody else can lie beside those of user 3.
    build::User(3, "asad");
    build::User(4, "bilal");
    // User and computer name together mark whose work rows are whose; the work() helper filters by
    // the same two values.
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    build::Supplier(5).name("Getz Pharma").address("Karachi").add();
    // The one item with stock. Its trade price, discount and tax fill the boxes once the code is
    // entered, so a test that types just quantity, bonus and sale price still gets 100, 10 % and
    // 5.
    build::Item("A1").name("Amoxil").tp(100).cost(80).stp(120).disc(10).stax(5).opening(20).add();
    build::Item("B2").name("Brufen").tp(50).cost(40).stp(60).opening(0).add();
    build::Item("C3").name("Calpol").tp(30).cost(25).stp(36).opening(0).add();
  }
  static QLineEdit* box(frmPurch& w, const char* name) { return w.findChild<QLineEdit*>(name); }
  // A line typed as a user does: the code and Enter, then the boxes, Enter
  // in the sale price.
  static void typeLine(frmPurch& w, const QString& code, int qty, int bon, double stp,
                       std::optional<double> tp = std::nullopt) {
    box(w, "txtCode")->setText(code);
    // Enter looks the item up and fills the boxes, so this must come before the figures below or
    // they would be overwritten.
    press(box(w, "txtCode"), Qt::Key_Return);
    // Without a price of its own the line keeps the item's trade price.
    if (tp) box(w, "txtTP")->setText(QString::number(*tp));
    box(w, "txtQty")->setText(QString::number(qty));
    box(w, "txtBonus")->setText(QString::number(bon));
    box(w, "txtSTP")->setText(QString::number(stp));
    // Enter in the sale price is what checks the line and takes it into grid and work rows.
    press(box(w, "txtSTP"), Qt::Key_Return);
  }
  static QStringList work(const char* column, qint64 uid = 3) {
    QStringList out;
    // A column name cannot be bound as a parameter, so it is put into the text; the callers pass
    // literals. The user number is bound.
    QSqlQuery q = db::exec(db::Query::trusted(
        QString("SELECT sno, code, %1 FROM TempPurch WHERE UID = ? AND compN = 'PC1' ORDER BY sno").arg(column),
        {uid}));
    while (q.next())
      out << QString("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
  }
  static QStringList column(FlexGrid* g, const QString& caption) {
    // The column is found by its caption in the header row, so the tests do not depend on the
    // column order.
    int c = 0;
    while (c < g->cols() && g->textMatrix(0, c) != caption) ++c;
    QStringList out;
    // Blank filler rows have no serial number in column 0 and are skipped. The newest line stands
    // at the top, so the values come back in the reverse order of typing.
    for (int r = 1; r < g->rows(); ++r)
      if (!g->textMatrix(r, 0).isEmpty()) out << g->textMatrix(r, c);
    return out;
  }
};

TEST_F(Purch, CostAveragingRefusesASalePriceAtOrBelowCostAndTheNetTaxesBonus) {
  frmPurch w;
  ui::Script s;
  EXPECT_EQ(w.windowTitle(), "Purchase Section");
  EXPECT_EQ(w.findChild<QPushButton*>("Command3")->text(), "&Pint    (F4)");
  // TP 100, Disc 10 (the item's), Qty 10, Bonus 2, S.Tax 5; 20 in stock at 80
  typeLine(w, "A1", 10, 2, 78);
  // 78 is above the line's own unit cost of 75 but below the averaged (20 x 80 + 10 x 75) / 30 =
  // 78.33, and it is the average that counts. 79 passes further down.
  EXPECT_EQ(s.last()->text, "Sale TP should not be less than Cost Price");
  EXPECT_EQ(s.last()->title, ui::appTitle());  // no title of its own
  EXPECT_TRUE(column(w.grid(), "Code").isEmpty());
  EXPECT_EQ(RecCount("TempPurch"), 0);
  EXPECT_EQ(box(w, "txtCode")->text(), "A1");  // the line stays in the boxes

  box(w, "txtSTP")->setText("79");
  press(box(w, "txtSTP"), Qt::Key_Return);
  EXPECT_EQ(column(w.grid(), "Net Amount"), QStringList{"960.00"});
  EXPECT_EQ(column(w.grid(), "Cost"), QStringList{"75.00"});
  EXPECT_EQ(column(w.grid(), "PCost"), QStringList{"80.00"});
  EXPECT_EQ(column(w.grid(), "CRD"), QStringList{"1"});
  EXPECT_EQ(work("Net"), QStringList{"1:A1:960"});
  // A line that was taken moves the serial number on and empties the code box for the next one.
  EXPECT_EQ(box(w, "txtSno")->text(), "2");
  EXPECT_EQ(box(w, "txtCode")->text(), "");

  // bonus only: the stock's cost stands, the Cost cell the discounted TP
  typeLine(w, "A1", 0, 5, 85);
  // 100 less 10 % gives 90.00 in the cell. The sale price of 85 is still accepted, because it is
  // compared with the stock's cost of 80.
  EXPECT_EQ(column(w.grid(), "Cost"), (QStringList{"90.00", "75.00"}));
  EXPECT_EQ(column(w.grid(), "S.No"), (QStringList{"2", "1"}));

  // The number of messages is noted first, since last() would otherwise return the earlier refusal
  // if no new one came.
  const int shown = int(s.shown().size());
  typeLine(w, "B2", 0, 0, 70);
  ASSERT_GT(int(s.shown().size()), shown);
  EXPECT_EQ(s.last()->text, "Enter Quantity Please");
  EXPECT_EQ(s.last()->title, "Quantity");
  EXPECT_EQ(RecCount("TempPurch"), 2);
}

TEST_F(Purch, HostileNumbersAreStoredAsShownOrRefused) {
  const QString tooMany = "Quantity can not be more than 9,999,999.";
  // A case ends in one of two ways: with refused set, that message is shown and no work row is
  // written; with refused empty, tp and qty are what the work row must hold.
  struct Case {
    const char* box;  // the box given the hostile text; the line is A1, TP 100, quantity 10, sale price 120
    QString text;
    bool pasted;
    QString refused;
    double tp, qty;   // what the line holds when taken
    QString told;     // what a paste refused whole says (the box keeps its figure)
  } cases[] = {
      {"txtQty", QString(20, '9'), false, tooMany, 0, 0},
      {"txtQty", QString(10000, '9'), true, tooMany, 0, 0},
      {"txtQty", "1e+20", true, {}, 100, 10, "\"1e+20\" is not a whole number."},  // never 120
      {"txtQty", "5\U0001F600", false, {}, 100, 5},
      {"txtQty", "9999999", false, {}, 100, 9999999},
      {"txtTP", "1.2.3", false, {}, 1.23, 10},  // the second point refused as a key
      {"txtTP", QString(10000, '9'), true, "Amount can not be more than 9,999,999,999.", 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(QString("%1 %2 %3").arg(k.box, k.text.left(24), k.pasted ? "pasted" : "typed").toStdString());
    // The cases share user and computer, so the row of the case before would be counted again.
    db::exec({"DELETE FROM TempPurch"});
    frmPurch w;
    ui::Script s;
    box(w, "txtCode")->setText("A1");
    press(box(w, "txtCode"), Qt::Key_Return);
    // The boxes get good figures first, so that the one box named by the case is the sole reason
    // for a refusal.
    box(w, "txtTP")->setText("100");
    box(w, "txtQty")->setText("10");
    box(w, "txtBonus")->setText("0");
    box(w, "txtSTP")->setText("120");
    QLineEdit* b = box(w, k.box);
    // A paste goes over the selected text and not into an emptied box: when it is refused whole,
    // the old figure has to be there still, which is how "1e+20" ends with quantity 10.
    k.pasted ? b->selectAll() : b->clear();
    // Typing sends single keys, and a key that does not fit is dropped by itself: "1.2.3" becomes
    // 1.23.
    k.pasted ? testsupport::pasteText(b, k.text) : testsupport::typeKeys(b, k.text);
    press(box(w, "txtSTP"), Qt::Key_Return);
    if (!k.told.isEmpty()) EXPECT_TRUE(s.sawText(k.told)) << s.texts().join('|').toStdString();
    if (!k.refused.isEmpty()) {
      // A refused line has left nothing to compare, so the case ends after the count.
      EXPECT_TRUE(s.sawText(k.refused)) << s.texts().join('|').toStdString();
      EXPECT_EQ(RecCount("TempPurch"), 0);
      continue;
    }
    QSqlQuery q = db::exec({"SELECT TP, Qty FROM TempPurch"});
    ASSERT_TRUE(q.next()) << s.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), k.tp);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), k.qty);
    // the grid shows what is stored, and the save reads the grid back to it
    EXPECT_EQ(column(w.grid(), "Qty"), QStringList{QString::number(qint64(k.qty))});
    EXPECT_DOUBLE_EQ(Val(column(w.grid(), "TP").value(0)), k.tp);
    // Default number formatting would turn 9999999 into 1e+07, and the figure read back from such
    // a cell would no longer be the one stored.
    for (int c = 0; c < w.grid()->cols(); ++c) EXPECT_FALSE(w.grid()->textMatrix(1, c).contains("e+")) << c;
  }
}

TEST_F(Purch, AdvanceTaxCountsOnlyThisUsersWorkRows) {
  InfoSet(InfoCell::FilerTaxRate, "1");
  InfoSet(InfoCell::NonFilerTaxRate, "2");
  // The rates must be stored and the options loaded before the window is made, because the caption
  // "Filer: 1 %" is checked right after that.
  startup::LoadMachineFiles();
  {
    // Takes up messages shown while loading, in a block of its own so that they do not mix with
    // those of the test.
    ui::Script quiet;
    LoadOptionsHidden();
  }
  // another user's unsaved line on this computer
  db::exec({"INSERT INTO TempPurch (sno, code, Name, STP, Qty, Bon, Stax, Net, UID, compN) "
            "VALUES (1, 'C3', 'Calpol', 500, 10, 0, 0, 300, 4, 'PC1')"});
  frmPurch w;
  ui::Script s;
  EXPECT_EQ(w.findChild<QRadioButton*>("Option3")->text(), "Filer: 1 %");
  // Check3 turns the advance tax on; Option3 takes the filer's rate and Option4 the non-filer's.
  w.findChild<QCheckBox*>("Check3")->click();
  w.findChild<QRadioButton*>("Option3")->click();
  typeLine(w, "A1", 10, 2, 120);
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "960.00");
  // Calpol's 500 x 10 of the other user would add another 50.00 if that row were counted.
  EXPECT_EQ(box(w, "Text18")->text(), "12.60");  // 1 % of 120 x 10 + 5 x 12
  EXPECT_EQ(box(w, "Text19")->text(), "972.60");
  w.findChild<QRadioButton*>("Option4")->click();
  // At 2 % the same base of 1260 gives 25.20, and 960 + 25.20 = 985.20.
  EXPECT_EQ(box(w, "Text18")->text(), "25.20");
  EXPECT_EQ(box(w, "Text19")->text(), "985.20");
  EXPECT_EQ(work("Qty", 4), QStringList{"1:C3:10"});  // the other user's line stays
}

TEST_F(Purch, DeletedAndChangedLinesKeepGridAndWorkRowsInStepAndComeBackOnRestore) {
  frmPurch w;
  ui::Script s;
  typeLine(w, "A1", 10, 0, 120);
  typeLine(w, "B2", 3, 0, 60);
  typeLine(w, "C3", 2, 0, 36);
  FlexGrid* g = w.grid();
  EXPECT_EQ(column(g, "Code"), (QStringList{"C3", "B2", "A1"}));

  g->setCell(2, 0);  // B2
  // The answer is put in before the key, because the question is asked and answered while the key
  // press is being handled.
  s.answer(ui::Yes);
  press(g, Qt::Key_Delete);
  EXPECT_EQ(s.last()->text, "Do you want to delete this item?");
  // The serial numbers close up after a deletion: C3 was 3 and is now 2.
  EXPECT_EQ(column(g, "S.No"), (QStringList{"2", "1"}));
  EXPECT_EQ(column(g, "Code"), (QStringList{"C3", "A1"}));
  EXPECT_EQ(g->rows(), 16);  // an empty row given back

  // C3 changed through its S.No
  box(w, "txtSno")->setText("2");
  // Enter in the serial number box fetches that line into the boxes and sets LineEditMode; the
  // next Enter in the sale price then replaces the line instead of adding one.
  press(box(w, "txtSno"), Qt::Key_Return);
  EXPECT_TRUE(w.LineEditMode);
  EXPECT_EQ(box(w, "txtCode")->text(), "C3");
  box(w, "txtQty")->setText("4");
  press(box(w, "txtSTP"), Qt::Key_Return);
  EXPECT_FALSE(w.LineEditMode);
  // The work row of C3 is changed in place and keeps its number 2.
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:10", "2:C3:4"}));
  EXPECT_EQ(column(g, "Qty"), (QStringList{"4", "10"}));
  EXPECT_EQ(box(w, "txtSno")->text(), "3");

  // F9 in the code box deletes that line's work row only
  typeLine(w, "B2", 1, 0, 60);
  // A stray second row of B2 that the grid does not know. It shows that F9 deletes by serial
  // number and not by code, which would take both.
  db::exec({"INSERT INTO TempPurch (sno, code, Qty, UID, compN) VALUES (9, 'B2', 7, 3, 'PC1')"});
  box(w, "txtCode")->setText("B2");
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F9);
  EXPECT_EQ(s.last()->text, "Do you want to delete this item from the invoice?");
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:10", "2:C3:4", "9:B2:7"}));
  // The stray row has done its work and would otherwise come back with the restore below.
  db::exec({"DELETE FROM TempPurch WHERE sno = 9"});

  // F12 empties the screen and leaves the work rows, which Command8 then reads back in their old
  // order.
  press(w.findChild<QPushButton*>("Command5"), Qt::Key_F12);
  EXPECT_TRUE(column(g, "Code").isEmpty());
  EXPECT_EQ(RecCount("TempPurch"), 2);  // a clear keeps them for Restore
  w.findChild<QPushButton*>("Command8")->click();
  EXPECT_EQ(column(g, "Code"), (QStringList{"C3", "A1"}));
  EXPECT_EQ(column(g, "S.No"), (QStringList{"2", "1"}));
  EXPECT_EQ(box(w, "Text1")->text(), "0");
  EXPECT_EQ(w.findChild<QLabel*>("Label6")->text(), "N");
  EXPECT_EQ(box(w, "txtSno")->text(), "3");

  // with lines on screen the restore asks first; No keeps them
  s.answer(ui::No);
  w.findChild<QPushButton*>("Command8")->click();
  EXPECT_EQ(s.last()->text, "The current Purchase is not saved. Do you want to load unsaved Purchase?");
  EXPECT_EQ(s.last()->title, "Not Saved");
  EXPECT_EQ(column(g, "Code").size(), 2);

  // the first line of the next card drops the abandoned one's rows
  press(box(w, "txtCode"), Qt::Key_F12);
  typeLine(w, "B2", 1, 0, 60);
  // Clearing with F12 deleted nothing; the rows of A1 and C3 went when the new card got its first
  // line, which is therefore number 1.
  EXPECT_EQ(work("Qty"), QStringList{"1:B2:1"});
}

TEST_F(Purch, LoadOrderReplacesTheLinesWithTheTickedOrders) {
  // Two orders for the list: 12345 gets the two lines below, order 7 has none and stays unticked.
  db::exec({"INSERT INTO SuppOM (CRD, rndt, DAT, SID, UID) VALUES (12345, 'R1', ?, 5, 3)", {QDate(2026, 12, 1)}});
  db::exec({"INSERT INTO SuppOM (CRD, rndt, DAT, SID, UID) VALUES (7, 'R2', ?, 5, 3)", {QDate(2026, 12, 1)}});
  for (int i : {1, 2})
    db::exec({"INSERT INTO SuppOrder (SNO, Code, Name, Batch, TP, Disc, Stax, Cost, STP, Qty, Bon, Net, CRD, PCost) "
              "VALUES (?, ?, ?, '0', 50, 0, 0, 45, 60, ?, 0, ?, 12345, 40)",
              {i, i == 1 ? "B2" : "C3", i == 1 ? "Brufen" : "Calpol", i * 2, 100.0 * i}});
  // The card starts with three lines and the order brings two, so a line that was not replaced
  // would show up in the lists.
  frmPurch w;
  ui::Script s;
  typeLine(w, "A1", 10, 0, 120);
  typeLine(w, "B2", 3, 0, 60);
  typeLine(w, "C3", 2, 0, 36);
  w.findChild<QPushButton*>("Command9")->click();
  auto* list = w.findChild<QListWidget*>("List2");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "12345      Getz Pharma    Karachi");
  // With no order ticked the button gives a message and leaves the three lines as they were.
  w.findChild<QPushButton*>("Command10")->click();
  EXPECT_EQ(s.last()->text, "No Order is selected");
  EXPECT_EQ(s.last()->title, "Order No.");
  EXPECT_EQ(column(w.grid(), "Code").size(), 3);

  list->item(0)->setCheckState(Qt::Checked);
  w.findChild<QPushButton*>("Command10")->click();
  EXPECT_EQ(column(w.grid(), "S.No"), (QStringList{"2", "1"}));
  EXPECT_EQ(column(w.grid(), "Code"), (QStringList{"C3", "B2"}));
  // The work rows are replaced along with the grid; their net amounts of 100 and 200 make the
  // 300.00 of the total.
  EXPECT_EQ(work("Net"), (QStringList{"1:B2:100", "2:C3:200"}));
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "300.00");
  EXPECT_EQ(box(w, "txtSno")->text(), "3");
  EXPECT_FALSE(w.findChild<QWidget*>("Frame8")->isVisible());
}

TEST_F(Purch, SupplierLookupStatementAndTheMainWindowsOpener) {
  build::Supplier(6).name("Getwell").add();
  // windows::open finds a window by its registered name, so the registration has to come first.
  registerPurchasingWindows();
  auto* w = qobject_cast<frmPurch*>(windows::open("frmPurch"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windows::open("frmPurch"), w);  // one card at a time
  ui::Script s;
  QLineEdit* t1 = box(*w, "Text1");
  t1->setText("5");
  press(t1, Qt::Key_Return);
  EXPECT_EQ(box(*w, "Text2")->text(), "Getz Pharma");
  EXPECT_EQ(box(*w, "Text10")->text(), "Karachi");
  EXPECT_EQ(box(*w, "Text3")->text(), "0");
  // the beginning of a name lists the matches only, never the General supplier
  t1->setText("Get");
  press(t1, Qt::Key_Return);
  EXPECT_TRUE(w->findChild<QWidget*>("Frame2")->isVisible());
  auto* list = w->findChild<DataGrid*>("DG");
  ASSERT_EQ(list->rows(), 2);  // Getz Pharma and Getwell, by code
  // Enter in the list takes the chosen row's code into Text1 and closes the list.
  list->setCell(0, 0);
  press(list, Qt::Key_Return);
  EXPECT_EQ(t1->text(), "5");
  EXPECT_FALSE(w->findChild<QWidget*>("Frame2")->isVisible());

  w->findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(s.last()->text, "User Right Restrictions. Cannot proceed.");
  EXPECT_EQ(s.last()->title, "User Rights");
  typeLine(*w, "A1", 10, 2, 120);
  testsupport::grabToPng(w, "frmPurch");
  // The window came from the registry and is given back through it, not deleted here.
  windows::unload(w);
}

}  // namespace

namespace {

class PurchSave : public Purch {
 protected:
  // The acceptance card: one line of A1 in the new batch B1.
  void typeCard(frmPurch& w, bool onCash) {
    // The supplier comes first, and Enter looks the code up; an empty or unknown code is refused
    // at saving.
    QLineEdit* t1 = box(w, "Text1");
    t1->setText("5");
    press(t1, Qt::Key_Return);
    // Option1 is a cash purchase, Option2 one on debit.
    w.findChild<QRadioButton*>(onCash ? "Option1" : "Option2")->click();
    box(w, "txtCode")->setText("A1");
    press(box(w, "txtCode"), Qt::Key_Return);
    box(w, "txtBatch")->setText("B1");
    // Discount and tax are left as the item sets them, so the line comes to 960 net at a unit cost
    // of 75.
    box(w, "txtQty")->setText("10");
    box(w, "txtBonus")->setText("2");
    box(w, "txtSTP")->setText("120");
    press(box(w, "txtSTP"), Qt::Key_Return);
  }
};

TEST_F(PurchSave, ASavedCardMovesStockAveragesCostAndPostsTheSupplier) {
  // The order of the two cards matters: the cash card starts from the stock and the averaged cost
  // that the debit card left.
  for (bool onCash : {false, true}) {
    SCOPED_TRACE(onCash);
    frmPurch w;
    ui::Script s;
    typeCard(w, onCash);
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    ASSERT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
    EXPECT_EQ(s.last()->text, "Do you want to save these records?");
    const qint64 crd = box(w, "Text4")->text().toLongLong();
    QSqlQuery l = db::exec({"SELECT Net, Cost, PQty, PCost, Batch FROM Purchase WHERE CRD = ?", {crd}});
    ASSERT_TRUE(l.next());
    EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 960);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 75);
    // the stock before the card: 20 at 80, then 30 at the averaged 78.33
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), onCash ? 30 : 20);
    EXPECT_DOUBLE_EQ(l.value(3).toDouble(), onCash ? 78.33 : 80);
    QSqlQuery a = db::exec({"SELECT BillTot, Credit, Debit, Details FROM SuppAcc WHERE RefNo = ? AND LOC = 1", {crd}});
    ASSERT_TRUE(a.next());
    EXPECT_DOUBLE_EQ(a.value(0).toDouble(), 960);
    // The whole bill goes to one side of the ledger: Credit when paid in cash, Debit when it is
    // owed. BillTot holds it in both cases.
    EXPECT_DOUBLE_EQ(a.value(1).toDouble(), onCash ? 960 : 0);
    EXPECT_DOUBLE_EQ(a.value(2).toDouble(), onCash ? 0 : 960);
    EXPECT_EQ(a.value(3).toString(), QString::number(crd) + ": Purchase from Getz Pharma (5)");
    EXPECT_EQ(RecCount("TempPurch"), 0);
    // The save button is off after a save, so the same card cannot be stored twice by another
    // click.
    EXPECT_FALSE(w.findChild<QPushButton*>("Command2")->isEnabled());
    EXPECT_EQ(w.findChild<QLabel*>("Label1(1)")->text(), "New Balance");
  }
  // the two cards: the batch and the item took both, the cost was averaged
  // on the first (20 at 80 and 10 at 75) and again on the second
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Code = 'A1' AND Batch = 'B1'"})), 20);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "Bon", {"Code = 'A1' AND Batch = 'B1'"})), 4);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "OpQty", {"Code = 'A1' AND Batch = 'B1'"})), 0);
  // 20 at the start plus 10 from each card; the bonus units are kept in a field of their own, 2 +
  // 2.
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"})), 40);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Bonus", {"Code = 'A1'"})), 4);
  // The debit card raises the balance by 960; the cash card is settled at once and leaves it
  // there.
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = 5"})), 960);  // debit then cash
}

// F5 on a card without lines does nothing, in both layouts: no message, no
// question, nothing stored; the card stays open for its lines.
TEST_F(PurchSave, F5OnAnEmptyCardDoesNothing) {
  // Takes a plain QWidget, so the same steps serve both layouts; the trace names the one that
  // failed.
  auto pressF5 = [](QWidget& w) {
    SCOPED_TRACE(w.objectName().toStdString());
    ui::Script s;
    auto* t1 = w.findChild<QLineEdit*>("Text1");
    t1->setText("5");
    press(t1, Qt::Key_Return);
    // F5 is pressed in the code box and in the supplier box, so neither place may start a save.
    for (const char* at : {"txtCode", "Text1"}) press(w.findChild<QLineEdit*>(at), Qt::Key_F5);
    EXPECT_EQ(s.texts(), QStringList());
    EXPECT_EQ(RecCount("PurchM"), 0);
    EXPECT_TRUE(w.findChild<QPushButton*>("Command2")->isEnabled());
  };
  {
    frmPurch w;
    pressF5(w);
  }
  {
    frmPurchShort w;
    pressF5(w);
  }
}

TEST_F(PurchSave, TheFirstCardAveragesTheItemCostAndBadSuppliersAreRefused) {
  frmPurch w;
  ui::Script s;
  typeCard(w, false);
  QLineEdit* t1 = box(w, "Text1");
  // The card already has a line, so it is the supplier that stops the save. The message for an
  // unknown code begins with a space.
  for (auto [typed, text] : {std::pair{"", "Enter Supplier Code Please"},
                             std::pair{"99", " Supplier with code 99 does not exist."}}) {
    t1->setText(typed);
    press(box(w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(s.last()->text, text);
    EXPECT_EQ(s.last()->title, "Supplier");
  }
  EXPECT_EQ(RecCount("PurchM"), 0);
  t1->setText("5");
  // Answering No stores nothing and keeps the work row, so the second F5 can save the same card.
  s.answer(ui::No);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_EQ(RecCount("PurchM"), 0);
  EXPECT_EQ(RecCount("TempPurch"), 1);
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_EQ(RecCount("PurchM"), 1);
  // (20 x 80 + 10 x 75) / 30 = 78.333, stored with two decimals.
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Cost", {"Code = 'A1'"})), 78.33);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"})), 30);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = 5"})), 960);

  // the supplier's statement shows the posting and the closing balance
  report::Preview* p = SupplierStatement(5, "Getz Pharma");
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  EXPECT_TRUE(page.contains("Supplier : 5 / Getz Pharma")) << page.toStdString();
  // The 1 in front is the number of the card, the first in this database.
  EXPECT_TRUE(page.contains("1: Purchase from Getz Pharma (5)")) << page.toStdString();
  EXPECT_TRUE(page.contains("Rs : 960.00")) << page.toStdString();
  p->close();
}

// Business type "Distribution (Batch Expiry)": Enter in the batch box opens
// the expiry picker, Enter in the picker takes its month and goes on to the
// retail price, Enter in CDisc sets the trade price from the retail price
// less CDisc; the card stores batch, month and prices.
TEST_F(PurchSave, BatchAndExpiryEntryPicksTheMonthAndPricesFromTheRetailPrice) {
  // the business type as the options keep it, in its machine file
  startup::LoadMachineFiles();
  // The file and the options loaded from it outlast this test, so the old content is read before
  // it is replaced and put back at the end.
  const QStringList kept = machinefiles::read("VSS/Softwr.mmc");
  // Writing the file changes nothing in the running options; GeneralSettings reads it again.
  const auto applyStyle = [](const QStringList& file) {
    machinefiles::write("VSS/Softwr.mmc", file);
    ui::Script quiet;
    Opt().GeneralSettings();
  };
  applyStyle({"1"});
  ASSERT_TRUE(Opt().BatchMode());
  {
    frmPurch w;
    // A child of a window that is not shown never counts as visible, so the picker's checks need
    // the window on screen.
    w.show();
    ui::Script s;
    QLineEdit* t1 = box(w, "Text1");
    t1->setText("5");
    press(t1, Qt::Key_Return);
    box(w, "txtCode")->setText("A1");
    press(box(w, "txtCode"), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), box(w, "txtBatch"));
    box(w, "txtBatch")->setText("N7");
    press(box(w, "txtBatch"), Qt::Key_Return);
    auto* dtp = w.findChild<QDateEdit*>("DTP");
    ASSERT_NE(dtp, nullptr);
    ASSERT_TRUE(dtp->isVisible());
    // The day is chosen off the first on purpose: just the month counts, shown as May-2028 and
    // stored as the first of May.
    dtp->setDate(QDate(2028, 5, 17));
    press(dtp, Qt::Key_Return);
    EXPECT_FALSE(dtp->isVisible());
    EXPECT_EQ(box(w, "txtExpDate")->text(), "May-2028");
    EXPECT_EQ(w.focusWidget(), box(w, "txtRetail"));
    box(w, "txtRetail")->setText("200");
    press(box(w, "txtRetail"), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), box(w, "txtCdisc"));
    box(w, "txtCdisc")->setText("15");
    press(box(w, "txtCdisc"), Qt::Key_Return);
    // 200 less 15 % is 170.
    EXPECT_DOUBLE_EQ(Val(box(w, "txtTP")->text()), 170);
    EXPECT_EQ(w.focusWidget(), box(w, "txtTP"));
    box(w, "txtQty")->setText("10");
    box(w, "txtBonus")->setText("0");
    // The discount that came with the item is cleared, so that 170 is the price of the line.
    box(w, "txtDisc")->setText("0");
    box(w, "txtSTP")->setText("210");
    press(box(w, "txtSTP"), Qt::Key_Return);
    EXPECT_EQ(column(w.grid(), "ExpDate"), QStringList{"May-2028"});
    ASSERT_EQ(column(w.grid(), "TP").size(), 1);
    EXPECT_DOUBLE_EQ(Val(column(w.grid(), "TP").front()), 170);
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    ASSERT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
    QSqlQuery l = db::exec({"SELECT Batch, Expiry, Retail, CDisc, TP, Qty FROM Purchase WHERE Code = 'A1'"});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), "N7");
    EXPECT_EQ(l.value(1).toDate(), QDate(2028, 5, 1));
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 200);
    EXPECT_DOUBLE_EQ(l.value(3).toDouble(), 15);
    EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 170);
    EXPECT_EQ(l.value(5).toLongLong(), 10);
    QSqlQuery b = db::exec({"SELECT ExpDate, Qty, TP FROM BatchExpiry WHERE Code = 'A1' AND Batch = 'N7'"});
    ASSERT_TRUE(b.next());
    EXPECT_EQ(b.value(0).toDate(), QDate(2028, 5, 1));
    EXPECT_EQ(b.value(1).toLongLong(), 10);
    EXPECT_DOUBLE_EQ(b.value(2).toDouble(), 170);
  }
  applyStyle(kept);
}

}  // namespace

namespace {

class PurchLoad : public PurchSave {
 protected:
  // Saves the acceptance card "On Debit"; its number.
  qint64 saveCard(frmPurch& w, ui::Script& s) {
    // The supplier is charged 960 by this card, and batch B1 holds 10 units and 2 bonus units
    // afterwards.
    typeCard(w, false);
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    // ASSERT cannot be used in a function that returns a value, so the callers go on even after a
    // failed save.
    EXPECT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
    return box(w, "Text4")->text().toLongLong();
  }
  static void open(frmPurch& w, qint64 crd) {
    w.findChild<QPushButton*>("Command4")->click();  // Edit: the number box unlocked
    box(w, "Text4")->setText(QString::number(crd));
    // Enter in the unlocked number box loads the card.
    press(box(w, "Text4"), Qt::Key_Return);
  }
  static double num(const char* table, const char* column, const char* where) {
    QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT %1 FROM %2 WHERE %3").arg(column, table, where)));
    // -1 stands for no row found, so a 0 in a check also proves that the row is there.
    return q.next() ? ValNum(q.value(0)) : -1;
  }
};

TEST_F(PurchLoad, ALoadedCardChangedToAnotherBatchMovesStockByTheDifferenceAndKeepsItsLedgerRow) {
  frmPurch w;
  ui::Script s;
  const qint64 crd = saveCard(w, s);
  // Entry and SNO are noted before the change, to show afterwards that the ledger row was updated
  // and not replaced by a new one.
  QSqlQuery a = db::exec({"SELECT Entry, SNO FROM SuppAcc WHERE RefNo = ? AND LOC = 1", {crd}});
  ASSERT_TRUE(a.next());
  const qint64 entry = a.value(0).toLongLong(), sno = a.value(1).toLongLong();
  // Ends the read before the window writes to the same table.
  a.finish();
  const QString rndt = ValText(GetValue("PurchM", "RNDT", {"CRD = ?", {crd}}));

  open(w, crd);
  ASSERT_TRUE(w.EditMode);
  EXPECT_FALSE(w.SavedState);
  EXPECT_EQ(w.findChild<QLabel*>("Label6")->text(), "N");
  EXPECT_EQ(box(w, "Text1")->text(), "5");
  EXPECT_EQ(box(w, "Text2")->text(), "Getz Pharma");
  EXPECT_EQ(box(w, "Text5")->text(), "16-Dec-2026");
  EXPECT_EQ(w.findChild<QLabel*>("Label9")->text(), rndt);
  EXPECT_TRUE(w.findChild<QRadioButton*>("Option4")->isChecked());  // stored without the tax
  EXPECT_EQ(column(w.grid(), "Batch"), QStringList{"B1"});
  // No expiry was typed; the card got one 36 months after the fixed day in December 2026.
  EXPECT_EQ(column(w.grid(), "ExpDate"), QStringList{"Dec-2029"});
  EXPECT_EQ(column(w.grid(), "Net Amount"), QStringList{"960.00"});
  EXPECT_EQ(column(w.grid(), "Cost"), QStringList{"75.00"});
  EXPECT_EQ(column(w.grid(), "CRD"), QStringList{QString::number(crd)});
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "960.00");
  EXPECT_EQ(work("Qty"), QStringList{"1:A1:10"});
  EXPECT_EQ(num("TempPurch", "SID", "UID = 3"), 5);
  EXPECT_EQ(num("TempPurch", "CRD", "UID = 3"), crd);
  // OldLines keeps the card as it was stored. Saving needs these figures to move stock by the
  // difference between old and new lines.
  ASSERT_EQ(w.OldLines.size(), 1u);
  EXPECT_EQ(w.OldLines[0].batch, "B1");
  EXPECT_EQ(w.OldLines[0].qty, 10);
  EXPECT_EQ(w.LedgerEntry, entry);
  EXPECT_EQ(w.LedgerSNO, sno);
  EXPECT_EQ(box(w, "txtSno")->text(), "2");
  testsupport::grabToPng(&w, "frmPurch-loaded");

  // the line to batch B2, quantity 6; a sale price of 76 is above the unit
  // cost, which a loaded card checks alone
  box(w, "txtSno")->setText("1");
  press(box(w, "txtSno"), Qt::Key_Return);
  ASSERT_TRUE(w.LineEditMode);
  box(w, "txtBatch")->setText("B2");
  box(w, "txtQty")->setText("6");
  // 76 would fail against the averaged cost of 78.33. The unit cost of the changed line is 6 x 90
  // / 8 = 67.50, because the 2 bonus units stay.
  box(w, "txtSTP")->setText("76");
  press(box(w, "txtSTP"), Qt::Key_Return);
  ASSERT_FALSE(w.LineEditMode) << s.texts().join('|').toStdString();
  // 6 x 90 = 540, plus the tax of 5 on 8 units, gives 580.
  EXPECT_EQ(column(w.grid(), "Net Amount"), QStringList{"580.00"});
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  ASSERT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
  EXPECT_EQ(box(w, "Text4")->text().toLongLong(), crd);

  EXPECT_EQ(RecCount("PurchM"), 1);
  EXPECT_EQ(RecCount("Purchase"), 1);
  EXPECT_EQ(ValText(GetValue("Purchase", "Batch", {"CRD = ?", {crd}})), "B2");
  EXPECT_EQ(ValText(GetValue("PurchM", "RNDT", {"CRD = ?", {crd}})), rndt);
  // The batch row of B1 stays with nothing in it; a deleted row would give -1.
  EXPECT_EQ(num("BatchExpiry", "Qty", "Code = 'A1' AND Batch = 'B1'"), 0);
  EXPECT_EQ(num("BatchExpiry", "Bon", "Code = 'A1' AND Batch = 'B1'"), 0);
  EXPECT_EQ(num("BatchExpiry", "Qty", "Code = 'A1' AND Batch = 'B2'"), 6);
  // 30 less the old 10 plus the new 6.
  EXPECT_EQ(num("Stock", "Qty", "Code = 'A1'"), 26);
  EXPECT_DOUBLE_EQ(num("Stock", "Cost", "Code = 'A1'"), 78.33);  // a loaded card leaves the cost
  EXPECT_EQ(num("Stock", "STP", "Code = 'A1'"), 76);
  QSqlQuery b = db::exec({"SELECT Entry, SNO, BillTot, Debit, Credit FROM SuppAcc WHERE RefNo = ? AND LOC = 1", {crd}});
  ASSERT_TRUE(b.next());
  EXPECT_EQ(b.value(0).toLongLong(), entry);
  EXPECT_EQ(b.value(1).toLongLong(), sno);
  EXPECT_DOUBLE_EQ(b.value(2).toDouble(), 580);
  EXPECT_DOUBLE_EQ(b.value(3).toDouble(), 580);
  EXPECT_DOUBLE_EQ(b.value(4).toDouble(), 0);
  b.finish();
  // Still one ledger row, so the balance below is 580 and not 960 + 580.
  EXPECT_EQ(RecCount("SuppAcc"), 1);
  EXPECT_DOUBLE_EQ(num("Supplier", "Balance", "SID = 5"), 580);
  EXPECT_EQ(RecCount("TempPurch"), 0);
  EXPECT_EQ(box(w, "Text3")->text(), "580");
}

// A mistyped card is corrected after its goods were issued: lowering the
// quantity is saved, the stock goes below zero and the supplier's ledger
// follows the card.
TEST_F(PurchLoad, ALoadedCardLoweredAfterItsGoodsWereIssuedIsSaved) {
  frmPurch w;
  ui::Script s;
  const qint64 crd = saveCard(w, s);
  ASSERT_EQ(num("Stock", "Qty", "Code = 'A1'"), 30);
  // 28 units leave from batch B1, which got just 10, so the batch stands at -18 while the item has
  // 2 left.
  build::Document(documents::Kind::TransferOut).line("A1", "B1", 28).post();
  ASSERT_EQ(num("Stock", "Qty", "Code = 'A1'"), 2);

  open(w, crd);
  box(w, "txtSno")->setText("1");
  press(box(w, "txtSno"), Qt::Key_Return);
  ASSERT_TRUE(w.LineEditMode);
  box(w, "txtQty")->setText("5");
  press(box(w, "txtSTP"), Qt::Key_Return);
  ASSERT_FALSE(w.LineEditMode) << s.texts().join('|').toStdString();
  // Messages up to here are forgotten, so the check for the stock warning looks at the save alone.
  s.clear();
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  ASSERT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
  EXPECT_FALSE(s.sawText("The item does not have sufficient stock. It has only : 2 quantity. You can not proceed."));
  EXPECT_EQ(num("Purchase", "Qty", "Code = 'A1'"), 5);
  // The card falls from 10 to 5, so the stock of 2 loses 5 more; the batch goes from -18 to -23 in
  // the same way.
  EXPECT_EQ(num("Stock", "Qty", "Code = 'A1'"), -3);
  EXPECT_EQ(num("BatchExpiry", "Qty", "Code = 'A1' AND Batch = 'B1'"), -23);
  // Ledger and balance are compared with the net amount stored in the line, so the three must
  // agree whatever the figure is.
  const double net = num("Purchase", "Net", "Code = 'A1'");
  EXPECT_LT(net, 960);
  EXPECT_DOUBLE_EQ(num("SuppAcc", "BillTot", "LOC = 1"), net);
  EXPECT_DOUBLE_EQ(num("Supplier", "Balance", "SID = 5"), net);
}

TEST_F(PurchLoad, AnOldCardIsRepairedOnLoadAndAMissingOneClearsTheWindow) {
  // a card of an older version: gaps in its line, a non-filer with tax,
  // no ledger row
  db::exec({"INSERT INTO PurchM (CRD, RNDT, Dat, SID, RefNo, Transport, Buillty, AdvT, FLRTyp, FlrRatio, AdvTax, UID) "
            "VALUES (7, 'OLDCARD', ?, 5, 'P-9', 'Daewoo', '44', 1, 2, 2, 4.8, 3)",
            {QDate(2026, 11, 2)}});
  // CDisc, Retail, PQty and Expiry are left out of the row; loading has to fill them.
  db::exec({"INSERT INTO Purchase (SNO, RNDT, Code, Name, Batch, TP, Disc, Stax, Cost, STP, Qty, Bon, Net, CRD, "
            "PCost) VALUES (1, 'OLDCARD', 'C3', 'Calpol', 'K1', 30, 0, 0, 30, 33, 8, 0, 240, 7, 25)"});
  frmPurch w;
  ui::Script s;
  open(w, 7);
  ASSERT_TRUE(w.EditMode) << s.texts().join('|').toStdString();
  EXPECT_EQ(box(w, "Text9")->text(), "P-9");
  EXPECT_EQ(box(w, "Text7")->text(), "Daewoo");
  EXPECT_EQ(box(w, "Text8")->text(), "44");
  EXPECT_EQ(box(w, "Text5")->text(), "02-Nov-2026");
  EXPECT_TRUE(w.findChild<QCheckBox*>("Check3")->isChecked());
  EXPECT_TRUE(w.findChild<QRadioButton*>("Option4")->isChecked());
  // Loading writes the missing values into the stored row itself: CDisc and PQty become 0, and
  // Retail takes the line's own sale price of 33, not the item's present 36.
  EXPECT_EQ(num("Purchase", "CDisc", "CRD = 7"), 0);
  EXPECT_EQ(num("Purchase", "Retail", "CRD = 7"), 33);
  EXPECT_EQ(num("Purchase", "PQty", "CRD = 7"), 0);
  EXPECT_EQ(column(w.grid(), "ExpDate"), QStringList{"Dec-2029"});  // today + 36 months
  EXPECT_EQ(column(w.grid(), "STP"), QStringList{"36.00"});          // the item's present price
  // 0 means that the card has no ledger row yet, so saving has to add one.
  EXPECT_EQ(w.LedgerEntry, 0);

  // saved, the card gets a ledger row of its own numbers
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  ASSERT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
  EXPECT_GT(num("SuppAcc", "Entry", "RefNo = 7 AND LOC = 1"), 0);
  EXPECT_EQ(num("SuppAcc", "SNO", "RefNo = 7 AND LOC = 1"), 1);
  // The card keeps its own date and does not move to the day it was saved again.
  EXPECT_EQ(ValText(GetValue("PurchM", "Dat", {"CRD = 7"})).left(10), "2026-11-02");

  // no such card: said, and the window is a new card again
  open(w, 99);
  EXPECT_EQ(s.last()->text, "Record does not exist");
  EXPECT_EQ(s.last()->title, "Record?");
  EXPECT_FALSE(w.EditMode);
  // The next free number is one above the highest card, 7.
  EXPECT_EQ(box(w, "Text4")->text(), "8");
}

TEST_F(PurchLoad, AFailedLedgerPostingLeavesEverythingAsItWas) {
  // The trigger makes the ledger insert fail in the middle of a save, after which no part of the
  // card may remain. PostgreSQL needs a function for it, SQLite takes the statement in the trigger
  // itself.
  if (testdb::isPostgres()) {
    db::exec({"CREATE FUNCTION refuse_ledger() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'ledger is closed'; END; "
              "$$ LANGUAGE plpgsql"});
    db::exec({"CREATE TRIGGER refuse_ledger BEFORE INSERT ON SuppAcc FOR EACH ROW EXECUTE FUNCTION refuse_ledger()"});
  } else {
    db::exec({"CREATE TRIGGER refuse_ledger BEFORE INSERT ON SuppAcc BEGIN SELECT RAISE(ABORT, 'ledger is closed'); "
              "END"});
  }
  frmPurch w;
  ui::Script s;
  typeCard(w, false);
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_TRUE(s.last()->text.contains("ledger is closed")) << s.last()->text.toStdString();
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_FALSE(w.SavedState);
  EXPECT_TRUE(w.findChild<QPushButton*>("Command2")->isEnabled());
  // The work row and the grid line are still there, so the user can save again without typing the
  // card anew.
  EXPECT_EQ(work("Qty"), QStringList{"1:A1:10"});
  EXPECT_EQ(column(w.grid(), "Code"), QStringList{"A1"});
  // Counts cannot be negative, so a sum of 0 means that the three tables are empty.
  EXPECT_EQ(RecCount("PurchM") + RecCount("Purchase") + RecCount("SuppAcc"), 0);
  EXPECT_EQ(RecCount("BatchExpiry", {"Code = 'A1' AND Batch = 'B1'"}), 0);
  EXPECT_EQ(num("Stock", "Qty", "Code = 'A1'"), 20);
  // The cost is back at 80 and not at the averaged 78.33, so the item's row was rolled back with
  // the rest.
  EXPECT_EQ(num("Stock", "Cost", "Code = 'A1'"), 80);
  EXPECT_EQ(num("Stock", "STP", "Code = 'A1'"), 120);
  EXPECT_EQ(num("Supplier", "Balance", "SID = 5"), 0);

  // the trigger gone, the same card saves once
  db::exec(db::Query::trusted(testdb::isPostgres() ? "DROP TRIGGER refuse_ledger ON SuppAcc" : "DROP TRIGGER refuse_ledger"));
  // The earlier answer was used up by the failed save, and the question is asked again.
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
  EXPECT_EQ(RecCount("PurchM"), 1);
  EXPECT_EQ(num("Supplier", "Balance", "SID = 5"), 960);
}

TEST_F(PurchLoad, ThePrintedCardShowsItsLinesAndTotalsAndAFailureIsShown) {
  InfoSet(InfoCell::FilerTaxRate, "1");
  startup::LoadMachineFiles();
  {
    ui::Script quiet;
    LoadOptionsHidden();
  }
  frmPurch w;
  ui::Script s;
  typeCard(w, false);
  // Text8 prints as the Builty No. and Text9 as the Pur. #, which the list of wanted texts looks
  // for.
  box(w, "Text8")->setText("321");
  box(w, "Text9")->setText("INV-77");
  const qint64 crd = [&] {
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    return box(w, "Text4")->text().toLongLong();
  }();
  ASSERT_TRUE(w.SavedState) << s.texts().join('|').toStdString();
  press(box(w, "txtCode"), Qt::Key_F8);
  report::Preview* p = nullptr;
  // F8 hands no pointer back, so the preview is looked for among the open top-level windows.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(t)) p = pv;
  ASSERT_TRUE(p) << s.texts().join('|').toStdString();
  EXPECT_EQ(p->windowTitle(), "Purchase Report");
  const QString page = report::pageTexts(p->document()).join('\n');
  for (const QString& want :
       {QString("PURCHASE REPORT"), QString("SUPPLIER:"), QString("5 / Getz Pharma"), QString("Card No:"),
        QString::number(crd), QString("16-Dec-2026"), QString("Builty No:"), QString("321"), QString("Pur. #:"),
        QString("INV-77"), QString("Amoxil"), QString("B1"), QString("Dec-2029"), QString("100.00"),
        QString("960.00"), QString("T O T A L :"), QString("Advance Tax:"), QString("0.00"),
        QString("G R A N D   T O T A L :")})
    EXPECT_TRUE(page.contains(want)) << want.toStdString() << "\n" << page.toStdString();
  testsupport::savePng(report::renderPage(p->document(), 0, 110), "rptPurch");
  // Deleted at once, because the check after the failed print expects no preview among the
  // windows.
  delete p;

  // a failure shows its text and no preview
  db::exec({"ALTER TABLE Purchase RENAME TO PurchaseGone"});
  // With the table renamed the print has nothing to read. The messages are cleared so that last()
  // can only be the new error.
  s.clear();
  w.findChild<QPushButton*>("Command3")->click();
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->title, "Error");
  for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<report::Preview*>(t));
  // The table gets its name back, so that nothing later meets the changed schema.
  db::exec({"ALTER TABLE PurchaseGone RENAME TO Purchase"});
}

TEST_F(PurchLoad, TheClockTimerLetsGridsBeLeftUpwardsAndTilesOnce) {
  int tiled = 0, menus = 0;
  // Both hooks are replaced by counters that refer to local variables. The window lives in the
  // inner block and is gone before the hooks are reset below.
  entrylook::tile = [&](QWidget*) { ++tiled; };
  entrylook::settingsMenu = [&](QWidget*, const QPoint&) { ++menus; };
  {
    frmPurch w;
    auto* t1 = w.findChild<QTimer*>("Timer1");
    ASSERT_TRUE(t1);
    EXPECT_TRUE(t1->isActive());
    App().GridExitUp = 1;
    // The signal is raised directly instead of waiting for the interval. Two rounds show that
    // tiling happens on the first one alone.
    for (int i = 0; i < 2; ++i) QMetaObject::invokeMethod(t1, "timeout");
    EXPECT_EQ(App().GridExitUp, 0);
    EXPECT_EQ(tiled, 1);
    // the right button pressed over the grid of the laid-out window
    w.show();
    QWidget* cells = w.grid()->viewport();
    // This local name hides the key helper press until the block ends.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(cells->mapToGlobal(QPoint(5, 5))),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // A scroll area gets its mouse events through the viewport, so the event is sent there and not
    // to the grid.
    QApplication::sendEvent(cells, &press);
    EXPECT_EQ(menus, 1);
  }
  // The lambdas refer to tiled and menus, which end with this test, so they must not stay in the
  // hooks.
  entrylook::tile = nullptr;
  entrylook::settingsMenu = nullptr;
}

// A card of one line of `code`, saved headless.
purchasing::PurchaseCard headlessCard(const QString& code, double grandTotal, bool onCash, qint64 uid = 3,
                                      const QString& compN = "PC1") {
  purchasing::PurchaseCard card;
  // The counter makes rndt differ from card to card in one process; the computer name in it keeps
  // two stations apart.
  static int drawn = 0;
  card.rndt = QString("H-%1-%2").arg(compN).arg(++drawn);
  card.dat = QDate(2026, 12, 16);
  card.sid = 5;
  card.supplierText = "Getz Pharma";
  card.onCash = onCash;
  // Not derived from the line, whose net is fixed at 100; that lets the rounding test pass a total
  // of its own.
  card.grandTotal = grandTotal;
  card.uid = uid;
  card.compN = compN;
  purchasing::PurchaseLine l;
  l.code = code;
  l.batch = "0";
  l.expiry = QDate(2029, 12, 1);
  l.qty = 2;
  l.tp = 50;
  l.stp = 60;
  l.net = 100;
  card.lines.push_back(l);
  return card;
}

TEST_F(PurchLoad, AHalfInTheGrandTotalPostsTheEvenWholeAmount) {
  // A half goes to the even neighbour: 960.50 posts 960 and 961.50 posts 962, while 960.51 is past
  // the half and posts 961. BillTot keeps the decimals.
  const struct {
    double total;
    bool onCash;
    double credit, debit;
  } cases[] = {{960.50, false, 0, 960}, {961.50, true, 962, 0}, {960.51, false, 0, 961}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    const qint64 crd = purchasing::SavePurchase(headlessCard("B2", c.total, c.onCash));
    QSqlQuery a = db::exec({"SELECT BillTot, Credit, Debit FROM SuppAcc WHERE RefNo = ? AND LOC = 1", {crd}});
    ASSERT_TRUE(a.next());
    EXPECT_DOUBLE_EQ(a.value(0).toDouble(), c.total);
    EXPECT_DOUBLE_EQ(a.value(1).toDouble(), c.credit);
    EXPECT_DOUBLE_EQ(a.value(2).toDouble(), c.debit);
  }
}

// One station saving new cards for supplier 5 through the save function.
int purchaseStation(int index) {
  for (int n = 0; n < 15; ++n) {
    try {
      // Each station has its own item, user and computer name; what the two share is the supplier
      // and the drawing of numbers.
      purchasing::SavePurchase(
          headlessCard(index == 0 ? "B2" : "C3", 100, false, 3 + index, QString("PC%1").arg(index)));
    } catch (const std::exception& e) {
      // An exception is turned into the return code 1, which is what the test can see of a worker;
      // the text goes to stderr.
      std::fprintf(stderr, "station %d: %s\n", index, e.what());
      return 1;
    }
  }
  return 0;
}
// Registers the function under the name that the test passes to runWorkers, so the two strings
// must stay equal.
const testsupport::RegisterWorker kPurchaseStation("purchase-station", purchaseStation);

TEST_F(PurchLoad, TwoStationsSavingNewCardsAtOnceDrawDistinctNumbers) {
  const std::vector<int> codes = testsupport::runWorkers("purchase-station", 2);
  EXPECT_EQ(codes, (std::vector<int>{0, 0}));
  // Two stations with 15 cards each. A number drawn twice would make one of the distinct counts
  // below fall short of 30.
  EXPECT_EQ(RecCount("PurchM"), 30);
  EXPECT_EQ(DistinctCount("PurchM", "CRD"), 30);
  EXPECT_EQ(DistinctCount("SuppAcc", "Entry"), 30);
  EXPECT_EQ(DistinctCount("SuppAcc", "SNO", {"SID = 5"}), 30);
  EXPECT_EQ(DistinctCount("SuppAcc", "RefNo"), 30);
  // 30 debit cards of 100 each; a posting lost between the two stations would leave the balance
  // lower.
  EXPECT_DOUBLE_EQ(num("Supplier", "Balance", "SID = 5"), 3000);
  // 15 cards with 2 units each, for one item per station.
  EXPECT_EQ(num("Stock", "Qty", "Code = 'B2'"), 30);
  EXPECT_EQ(num("Stock", "Qty", "Code = 'C3'"), 30);
}

}  // namespace
