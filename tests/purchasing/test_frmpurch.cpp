#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "documents/Money.h"
#include "documents/PartyDetail.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "purchasing/RegisterPurchasing.h"
#include "purchasing/frmPurch.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

TEST(PurchaseMoney, UnitCostNetAndAverage) {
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
  EXPECT_NEAR(money::AveragedCost(75, 10, 80, 20), 78.3333, 1e-4);
  EXPECT_DOUBLE_EQ(money::AveragedCost(75, 10, 80, 0), 75);   // no stock: the line's own
  EXPECT_DOUBLE_EQ(money::AveragedCost(0, 0, 80, 20), 80);    // bonus only: the stock's
}

class Purch : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectPurchStock.SV, SectPurchStock.Rpt, SectPurchStock.Edt, SectOtherAccounts.Rpt})
      SetRight(r, true);
    build::User(3, "asad");
    build::User(4, "bilal");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    build::Supplier(5).name("Getz Pharma").address("Karachi").add();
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
    press(box(w, "txtCode"), Qt::Key_Return);
    if (tp) box(w, "txtTP")->setText(QString::number(*tp));
    box(w, "txtQty")->setText(QString::number(qty));
    box(w, "txtBonus")->setText(QString::number(bon));
    box(w, "txtSTP")->setText(QString::number(stp));
    press(box(w, "txtSTP"), Qt::Key_Return);
  }
  static QStringList work(const char* column, qint64 uid = 3) {
    QStringList out;
    QSqlQuery q = db::exec(db::Query::trusted(
        QString("SELECT sno, code, %1 FROM TempPurch WHERE UID = ? AND compN = 'PC1' ORDER BY sno").arg(column),
        {uid}));
    while (q.next())
      out << QString("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
  }
  static QStringList column(FlexGrid* g, const QString& caption) {
    int c = 0;
    while (c < g->cols() && g->textMatrix(0, c) != caption) ++c;
    QStringList out;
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
  EXPECT_EQ(box(w, "txtSno")->text(), "2");
  EXPECT_EQ(box(w, "txtCode")->text(), "");

  // bonus only: the stock's cost stands, the Cost cell the discounted TP
  typeLine(w, "A1", 0, 5, 85);
  EXPECT_EQ(column(w.grid(), "Cost"), (QStringList{"90.00", "75.00"}));
  EXPECT_EQ(column(w.grid(), "S.No"), (QStringList{"2", "1"}));

  const int shown = int(s.shown().size());
  typeLine(w, "B2", 0, 0, 70);
  ASSERT_GT(int(s.shown().size()), shown);
  EXPECT_EQ(s.last()->text, "Enter Quantity Please");
  EXPECT_EQ(s.last()->title, "Quantity");
  EXPECT_EQ(RecCount("TempPurch"), 2);
}

TEST_F(Purch, AdvanceTaxCountsOnlyThisUsersWorkRows) {
  InfoSet(InfoCell::FilerTaxRate, "1");
  InfoSet(InfoCell::NonFilerTaxRate, "2");
  startup::LoadMachineFiles();
  {
    ui::Script quiet;
    LoadOptionsHidden();
  }
  // another user's unsaved line on this computer
  db::exec({"INSERT INTO TempPurch (sno, code, Name, STP, Qty, Bon, Stax, Net, UID, compN) "
            "VALUES (1, 'C3', 'Calpol', 500, 10, 0, 0, 300, 4, 'PC1')"});
  frmPurch w;
  ui::Script s;
  EXPECT_EQ(w.findChild<QRadioButton*>("Option3")->text(), "Filer: 1 %");
  w.findChild<QCheckBox*>("Check3")->click();
  w.findChild<QRadioButton*>("Option3")->click();
  typeLine(w, "A1", 10, 2, 120);
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "960.00");
  EXPECT_EQ(box(w, "Text18")->text(), "12.60");  // 1 % of 120 x 10 + 5 x 12
  EXPECT_EQ(box(w, "Text19")->text(), "972.60");
  w.findChild<QRadioButton*>("Option4")->click();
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
  s.answer(ui::Yes);
  press(g, Qt::Key_Delete);
  EXPECT_EQ(s.last()->text, "Do you want to delete this item?");
  EXPECT_EQ(column(g, "S.No"), (QStringList{"2", "1"}));
  EXPECT_EQ(column(g, "Code"), (QStringList{"C3", "A1"}));
  EXPECT_EQ(g->rows(), 16);  // an empty row given back

  // C3 changed through its S.No
  box(w, "txtSno")->setText("2");
  press(box(w, "txtSno"), Qt::Key_Return);
  EXPECT_TRUE(w.LineEditMode);
  EXPECT_EQ(box(w, "txtCode")->text(), "C3");
  box(w, "txtQty")->setText("4");
  press(box(w, "txtSTP"), Qt::Key_Return);
  EXPECT_FALSE(w.LineEditMode);
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:10", "2:C3:4"}));
  EXPECT_EQ(column(g, "Qty"), (QStringList{"4", "10"}));
  EXPECT_EQ(box(w, "txtSno")->text(), "3");

  // F9 in the code box deletes that line's work row only
  typeLine(w, "B2", 1, 0, 60);
  db::exec({"INSERT INTO TempPurch (sno, code, Qty, UID, compN) VALUES (9, 'B2', 7, 3, 'PC1')"});
  box(w, "txtCode")->setText("B2");
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F9);
  EXPECT_EQ(s.last()->text, "Do you want to delete this item from the invoice?");
  EXPECT_EQ(work("Qty"), (QStringList{"1:A1:10", "2:C3:4", "9:B2:7"}));
  db::exec({"DELETE FROM TempPurch WHERE sno = 9"});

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
  EXPECT_EQ(work("Qty"), QStringList{"1:B2:1"});
}

TEST_F(Purch, LoadOrderReplacesTheLinesWithTheTickedOrders) {
  db::exec({"INSERT INTO SuppOM (CRD, rndt, DAT, SID, UID) VALUES (12345, 'R1', ?, 5, 3)", {QDate(2026, 12, 1)}});
  db::exec({"INSERT INTO SuppOM (CRD, rndt, DAT, SID, UID) VALUES (7, 'R2', ?, 5, 3)", {QDate(2026, 12, 1)}});
  for (int i : {1, 2})
    db::exec({"INSERT INTO SuppOrder (SNO, Code, Name, Batch, TP, Disc, Stax, Cost, STP, Qty, Bon, Net, CRD, PCost) "
              "VALUES (?, ?, ?, '0', 50, 0, 0, 45, 60, ?, 0, ?, 12345, 40)",
              {i, i == 1 ? "B2" : "C3", i == 1 ? "Brufen" : "Calpol", i * 2, 100.0 * i}});
  frmPurch w;
  ui::Script s;
  typeLine(w, "A1", 10, 0, 120);
  typeLine(w, "B2", 3, 0, 60);
  typeLine(w, "C3", 2, 0, 36);
  w.findChild<QPushButton*>("Command9")->click();
  auto* list = w.findChild<QListWidget*>("List2");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "12345      Getz Pharma    Karachi");
  w.findChild<QPushButton*>("Command10")->click();
  EXPECT_EQ(s.last()->text, "No Order is selected");
  EXPECT_EQ(s.last()->title, "Order No.");
  EXPECT_EQ(column(w.grid(), "Code").size(), 3);

  list->item(0)->setCheckState(Qt::Checked);
  w.findChild<QPushButton*>("Command10")->click();
  EXPECT_EQ(column(w.grid(), "S.No"), (QStringList{"2", "1"}));
  EXPECT_EQ(column(w.grid(), "Code"), (QStringList{"C3", "B2"}));
  EXPECT_EQ(work("Net"), (QStringList{"1:B2:100", "2:C3:200"}));
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "300.00");
  EXPECT_EQ(box(w, "txtSno")->text(), "3");
  EXPECT_FALSE(w.findChild<QWidget*>("Frame8")->isVisible());
}

TEST_F(Purch, SupplierLookupStatementAndTheMainWindowsOpener) {
  build::Supplier(6).name("Getwell").add();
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
  // the beginning of a name lists the matches (and the General supplier)
  t1->setText("Get");
  press(t1, Qt::Key_Return);
  EXPECT_TRUE(w->findChild<QWidget*>("Frame2")->isVisible());
  auto* list = w->findChild<DataGrid*>("DG");
  list->setCell(1, 0);  // Getz Pharma, after the General supplier
  press(list, Qt::Key_Return);
  EXPECT_EQ(t1->text(), "5");
  EXPECT_FALSE(w->findChild<QWidget*>("Frame2")->isVisible());

  w->findChild<QPushButton*>("Command7")->click();
  EXPECT_EQ(s.last()->text, "User Right Restrictions. Cannot proceed.");
  EXPECT_EQ(s.last()->title, "User Rights");
  typeLine(*w, "A1", 10, 2, 120);
  testsupport::grabToPng(w, "frmPurch");
  windows::unload(w);
}

}  // namespace

namespace {

class PurchSave : public Purch {
 protected:
  // The acceptance card: one line of A1 in the new batch B1.
  void typeCard(frmPurch& w, bool onCash) {
    QLineEdit* t1 = box(w, "Text1");
    t1->setText("5");
    press(t1, Qt::Key_Return);
    w.findChild<QRadioButton*>(onCash ? "Option1" : "Option2")->click();
    box(w, "txtCode")->setText("A1");
    press(box(w, "txtCode"), Qt::Key_Return);
    box(w, "txtBatch")->setText("B1");
    box(w, "txtQty")->setText("10");
    box(w, "txtBonus")->setText("2");
    box(w, "txtSTP")->setText("120");
    press(box(w, "txtSTP"), Qt::Key_Return);
  }
};

TEST_F(PurchSave, ASavedCardMovesStockAveragesCostAndPostsTheSupplier) {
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
    EXPECT_DOUBLE_EQ(a.value(1).toDouble(), onCash ? 960 : 0);
    EXPECT_DOUBLE_EQ(a.value(2).toDouble(), onCash ? 0 : 960);
    EXPECT_EQ(a.value(3).toString(), QString::number(crd) + ": Purchase from Getz Pharma (5)");
    EXPECT_EQ(RecCount("TempPurch"), 0);
    EXPECT_FALSE(w.findChild<QPushButton*>("Command2")->isEnabled());
    EXPECT_EQ(w.findChild<QLabel*>("Label1_1")->text(), "New Balance");
  }
  // the two cards: the batch and the item took both, the cost was averaged
  // on the first (20 at 80 and 10 at 75) and again on the second
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Code = 'A1' AND Batch = 'B1'"})), 20);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "Bon", {"Code = 'A1' AND Batch = 'B1'"})), 4);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "OpQty", {"Code = 'A1' AND Batch = 'B1'"})), 0);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"})), 40);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Bonus", {"Code = 'A1'"})), 4);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = 5"})), 960);  // debit then cash
}

TEST_F(PurchSave, TheFirstCardAveragesTheItemCostAndBadSuppliersAreRefused) {
  frmPurch w;
  ui::Script s;
  typeCard(w, false);
  QLineEdit* t1 = box(w, "Text1");
  for (auto [typed, text] : {std::pair{"", "Enter Supplier Code Please"},
                             std::pair{"99", " Supplier with code 99 does not exist."}}) {
    t1->setText(typed);
    press(box(w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(s.last()->text, text);
    EXPECT_EQ(s.last()->title, "Supplier");
  }
  EXPECT_EQ(RecCount("PurchM"), 0);
  t1->setText("5");
  s.answer(ui::No);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_EQ(RecCount("PurchM"), 0);
  EXPECT_EQ(RecCount("TempPurch"), 1);
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_EQ(RecCount("PurchM"), 1);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Cost", {"Code = 'A1'"})), 78.33);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'A1'"})), 30);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = 5"})), 960);

  // the supplier's statement shows the posting and the closing balance
  report::Preview* p = SupplierStatement(5, "Getz Pharma");
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  EXPECT_TRUE(page.contains("Supplier : 5 / Getz Pharma")) << page.toStdString();
  EXPECT_TRUE(page.contains("1: Purchase from Getz Pharma (5)")) << page.toStdString();
  EXPECT_TRUE(page.contains("Rs : 960.00")) << page.toStdString();
  p->close();
}

}  // namespace
