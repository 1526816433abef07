/*
 * Drives the search window through its widgets: the tests seed a database with SQL and builders,
 * pick options and type codes, then read back grids, total labels and print previews. The fixture
 * opens frmSRCH for each test and keeps it in w, where c() finds widgets by object name. The item
 * page is open at the start, the customer page is tab 1 and the supplier page tab 2. Expected
 * totals follow from the few rows a test inserts, so a change to those rows means working out the
 * labels again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/AppState.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/db/database.h"
#include "platform/report/Preview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/search/frmSRCH.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

void sql(const QString& text, const QVariantList& args = {}) { db::exec(db::Query::trusted(text, args)); }

// A preview opens as a top-level window and no pointer comes back from the click, so the
// application's widgets are scanned. Previews left from an earlier step are counted too: delete
// them before expecting exactly one.
QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

// A sale line and its header (one line an invoice here).
void sale(qint64 no, qint64 cid, const QDate& dat, const QString& txt, const QString& code, qint64 qty, qint64 bon,
          double net, double profit = 0) {
  // Salesman 0 is the 'General' row seeded in SetUp, which is why the customer's sale list shows
  // "0" and "General".
  sql("INSERT INTO InvM (InvNo, Dat, CID, SMID, SRID, Txt) VALUES (?, ?, ?, 0, 0, ?)", {no, dat, cid, txt});
  sql("INSERT INTO Invoice (SNO, Invno, Code, Name, Batch, Qty, Bon, Net, Profit) VALUES (1, ?, ?, 'x', 'B1', ?, ?, "
      "?, ?)",
      {no, code, qty, bon, net, profit});
}

// Opens a fresh window for each test with all rights cleared. A test that needs a right sets it
// itself and lists again.
class SearchWindow : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    build::User(1, "admin");
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    // The order matters where rows refer to each other: Area carries a region number, and Customer
    // carries both an area and a region.
    for (const char* s : {"INSERT INTO Regn (RID, Name) VALUES (0, 'General')",
                          "INSERT INTO Company (ID, Name) VALUES (0, 'General')",
                          "INSERT INTO Area (AID, RID, Name) VALUES (0, 0, 'General')",
                          "INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')",
                          "INSERT INTO Customer (CID, Name, AID, RID, Typ) VALUES (0, 'General', 0, 0, 0)"})
      db::tryExec(db::Query::trusted(s));  // the schema may hold them already
    w = qobject_cast<frmSRCH*>(windows::open({"frmSRCH", -1, {}}));
    // A fatal failure in SetUp makes gtest skip the test body, which would otherwise work on a
    // null window.
    ASSERT_TRUE(w);
  }
  // Previews go first, then the window. Objects queued with deleteLater() are then destroyed
  // explicitly, as no event loop runs here to do it, and the base fixture ends last.
  void TearDown() override {
    for (report::Preview* p : previews()) delete p;
    windows::unload(QStringLiteral("frmSRCH"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbTest::TearDown();
  }
  template <class T = QLineEdit>
  T* c(const char* name) {
    // A missing or differently typed widget fails the test under its name, but null is still
    // returned. T defaults to QLineEdit, so a bare c("Text1") means a text box.
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  QString label(const char* name) { return c<QLabel>(name)->text(); }
  // Asks the window for its own focus widget rather than the application, so the answer does not
  // depend on the window being active.
  QString focused() const { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
  void period(const QDate& from, const QDate& to) {
    c<QDateEdit>("DT1")->setDate(from);
    c<QDateEdit>("DT2")->setDate(to);
  }
  // Types into the code box and presses Enter.
  void lookUp(const QString& text) {
    c("Text1")->setText(text);
    press(c("Text1"), Qt::Key_Return);
  }
  frmSRCH* w = nullptr;
};

// The December sales of 5 + 1 and 3 + 0 units give quantity 9 and amount 50 + 30 = 80. The
// November sale must stay out of that list yet count in the net position.
TEST_F(SearchWindow, ItemSaleListsThePeriodAndTheNetPositionCountsEverything) {
  build::Customer(5).name("Ali").add();
  build::Supplier(3).name("Getz").add();
  build::Item("P1").name("Panadol").opening(10).qty(14).add();
  sale(1, 5, QDate(2026, 12, 10), "Walk-in", "P1", 5, 1, 50);
  sale(2, 5, QDate(2026, 12, 20), "Ali", "P1", 3, 0, 30);
  sale(3, 5, QDate(2026, 11, 5), "", "P1", 7, 0, 70);  // before the period
  sql("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, ?, 3)", {QDate(2026, 11, 1)});
  sql("INSERT INTO Purchase (SNO, CRD, Code, Batch, Qty, Bon, Net) VALUES (1, 1, 'P1', 'B1', 20, 2, 200)");
  sql("INSERT INTO TransOut (SNO, RefNo, Code, Batch, Qty, Bon, Dat) VALUES (1, 1, 'P1', 'B1', 4, 0, ?)",
      {QDate(2026, 12, 1)});

  EXPECT_EQ(w->windowTitle(), "Search Record");
  EXPECT_EQ(c<QDateEdit>("DT1")->date(), QDate(2026, 11, 16));  // today less 30 days
  EXPECT_EQ(c<QDateEdit>("DT2")->date(), QDate(2026, 12, 16));
  EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked());
  lookUp("pan");  // the name's beginning, whatever its case
  EXPECT_EQ(c("Text1")->text(), "P1");
  EXPECT_EQ(label("Label4"), "Panadol");
  EXPECT_EQ(focused(), "Command1");

  period(QDate(2026, 12, 1), QDate(2026, 12, 31));
  c<QPushButton>("Command1")->click();
  FlexGrid* msg = c<FlexGrid>("MSG");
  // FlexGrid counts its heading row, so two sales make three rows and data starts at row 1.
  ASSERT_EQ(msg->rows(), 3);
  // The last cell is quantity plus bonus, 5 + 1 = 6. The invoice's text stands in brackets because
  // it differs from the customer's name.
  EXPECT_EQ(msg->rowTexts(1), (QStringList{"1", "10-12-26", "1", "5", "Ali(Walk-in)", "5", "1", "6"}));
  EXPECT_EQ(msg->textMatrix(2, 4), "Ali");  // the invoice's text is the name: the name alone
  EXPECT_EQ(label("Label7"), "Quantity : 9");
  EXPECT_EQ(label("Label8"), "Amount  :     80.00");
  EXPECT_EQ(w->SearchKind(), search::ItemSale);
  EXPECT_NEAR(msg->colWidth(4), 6000, 15);  // twips, kept in whole pixels
  testsupport::grabToPng(w, "frmSRCH-item");

  // the net position hides the list and counts all history
  c<QRadioButton>("Option5")->click();
  EXPECT_TRUE(msg->isHidden());
  EXPECT_TRUE(c<QLabel>("Label7")->isHidden());
  // Opening 10, purchases 20 + 2 = 22, sales 6 + 3 + 7 = 16 and the TransOut quantity 4. The 14 is
  // the quantity given to the item, not a balance of the others, which would be 10 + 22 - 16 - 4 =
  // 12.
  const QStringList expected = {"10", "22", "0", "16", "0", "14", "4", "0"};
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(label(QString("NetItem%1").arg(i + 1).toLatin1()), expected[i]) << i;
  // nothing to print for a net position
  c<QPushButton>("Command3")->click();
  EXPECT_TRUE(previews().isEmpty());

  c<QRadioButton>("Option1")->click();
  EXPECT_FALSE(msg->isHidden());
  c<QPushButton>("Command3")->click();
  ASSERT_EQ(previews().size(), 1);
  const report::Layout& r = previews().first()->layout();
  EXPECT_EQ(r.name, "rptSaleSRCH");
  EXPECT_EQ(r.find("Label9")->caption, "S A L E");
  EXPECT_EQ(r.find("Label1")->caption, "P1--Panadol");
  EXPECT_EQ(r.find("Label3")->caption, "From : 01/12/2026  To :31/12/2026");
  EXPECT_EQ(r.find("Label7")->caption, "Customer details");
  EXPECT_EQ(r.find("Function1")->field.toUpper(), "TQTY");
  ASSERT_EQ(r.rows().rows.size(), 2u);
  const int tq = r.rows().column("TQty");
  // Adding both rows, 6 + 3, keeps the check independent of the order in which they come.
  EXPECT_EQ(r.rows().rows[0][tq].toInt() + r.rows().rows[1][tq].toInt(), 9);

  // a purchase list names its supplier
  for (report::Preview* p : previews()) delete p;
  // The period is set before the option because clicking the option lists at once. The only
  // purchase, 20 + 2 units, is dated 1 November.
  period(QDate(2026, 11, 1), QDate(2026, 11, 30));
  c<QRadioButton>("Option3")->click();
  ASSERT_EQ(msg->rows(), 2);
  EXPECT_EQ(msg->textMatrix(1, 4), "Getz");
  EXPECT_EQ(label("Label7"), "Quantity : 22");
  c<QPushButton>("Command3")->click();
  ASSERT_EQ(previews().size(), 1);
  EXPECT_EQ(previews().first()->layout().find("Label9")->caption, "P U R C H A S E");
  EXPECT_EQ(previews().first()->layout().find("Label7")->caption, "Supplier Details");
}

// The two postings of 300 are alike in every column. A query that merged equal rows would show one
// of them and a debit total of 300 instead of 600.
TEST_F(SearchWindow, CustomerLedgerKeepsEqualRowsAndTheLookupsTakeTextLiterally) {
  build::Customer(7).name("Rehman Store").add();
  for (int i = 0; i < 2; ++i)
    sql("INSERT INTO CustAcc (CID, SNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Balance, LOC) VALUES "
        "(7, 4, 4, ?, 0, 'Received', 0, 0, 300, 600, 0)",
        {QDate(2026, 12, 5)});
  sql("INSERT INTO CustAcc (CID, SNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Balance, LOC, Ret) VALUES "
      "(7, 5, 5, ?, 3, 'Return', 40, 0, 0, 560, 2, 40)",
      {QDate(2026, 12, 6)});
  w->tabs()->setCurrentIndex(1);
  EXPECT_EQ(focused(), "Text1");
  lookUp("7");
  EXPECT_EQ(label("Label4"), "Rehman Store");
  c<QRadioButton>("Option8")->click();
  FlexGrid* msc = c<FlexGrid>("MSC");
  ASSERT_EQ(msc->rows(), 4);  // both postings of 300 and the return
  EXPECT_EQ(msc->textMatrix(3, 3), "Return");
  EXPECT_EQ(label("Label10"), "Debit  : 600.00");
  EXPECT_EQ(w->SearchKind(), search::CustLedger);

  // a text that is no number searches names only: never customer 0 "General"
  ui::Script script;
  lookUp("Zq");
  ASSERT_TRUE(script.last());
  EXPECT_EQ(script.last()->text, "Record does not exist");
  EXPECT_EQ(script.last()->title, "Search");
  EXPECT_EQ(script.last()->icon(), unsigned(ui::Critical));

  // "%" is a character of the name, not a wildcard
  build::Customer(8).name("O'%Deal").add();
  build::Customer(9).name("O'%Mart").add();
  build::Customer(10).name("O'Brien").add();
  // Customers 8 and 9 match and O'Brien must not; the quote has to pass through the query unharmed
  // as well. Several matches open a grid to choose from instead of filling the box.
  lookUp("O'%");
  DataGrid* dg = c<DataGrid>("DG");
  ASSERT_FALSE(dg->isHidden());
  ASSERT_EQ(dg->rows(), 2);
  // This grid counts from 0 without a heading, so row 1 is the second match, customer 9.
  dg->setCell(1, 0);
  press(dg, Qt::Key_Return);
  EXPECT_TRUE(dg->isHidden());
  EXPECT_EQ(c("Text1")->text(), "9");
  EXPECT_EQ(label("Label4"), "O'%Mart");
  lookUp("O'");
  ASSERT_FALSE(dg->isHidden());
  press(dg, Qt::Key_Escape);
  EXPECT_TRUE(dg->isHidden());
  EXPECT_EQ(focused(), "Text1");

}

// Without the right the figure 12.50 is still in its cell: a column width of 0 hides it on screen,
// and an invisible Text5 hides it on paper. Both have to follow the right.
TEST_F(SearchWindow, CustomerSaleHidesProfitWithoutTheRightOnScreenAndPaper) {
  build::Customer(7).name("Rehman Store").add();
  build::Item("P1").add();
  sale(1, 7, QDate(2026, 12, 10), "", "P1", 5, 0, 100, 12.5);
  sale(2, 7, QDate(2026, 12, 11), "", "P1", 1, 0, 20.25, 2);
  w->tabs()->setCurrentIndex(1);
  c("Text1")->setText("7");
  c<QRadioButton>("Option6")->click();
  FlexGrid* msc = c<FlexGrid>("MSC");
  ASSERT_EQ(msc->rows(), 3);
  EXPECT_EQ(msc->rowTexts(1), (QStringList{"1", "10-12-26", "1", "0", "General", "12.50", "100.00"}));
  EXPECT_EQ(label("Label10"), "Amount  :     120.25");
  EXPECT_EQ(msc->colWidth(5), 0);
  EXPECT_NEAR(msc->colWidth(6), 2000, 15);
  c<QPushButton>("Command3")->click();
  ASSERT_EQ(previews().size(), 1);
  const report::Layout& r = previews().first()->layout();
  EXPECT_EQ(r.name, "rptSRCHCust");
  EXPECT_FALSE(r.find("Text5")->visible);
  EXPECT_EQ(r.rows().columns.mid(0, 4).join(",").toLower(), "dated,salesman,smid,invno");

  SetRight(SectProfitCost.SV, true);
  // The right takes effect at the next listing. The option is already chosen, but click() signals
  // it again.
  c<QRadioButton>("Option6")->click();
  EXPECT_NEAR(msc->colWidth(5), 2000, 15);
  EXPECT_NEAR(msc->colWidth(6), 4000, 15);

  // the net position has no date limit; the whole balance keeps ".00"
  sql("UPDATE Customer SET Balance = 560 WHERE CID = 7");
  c<QRadioButton>("Option9")->click();
  EXPECT_TRUE(msc->isHidden());
  EXPECT_EQ(label("NetCust1"), "120.25");
  EXPECT_EQ(label("NetCust4"), "560.00");

  // a failing list says why
  sql("DROP VIEW StockSale");
  ui::Script script;
  c<QRadioButton>("Option7")->click();
  ASSERT_TRUE(script.last());
  EXPECT_EQ(script.last()->title, "Error");
}

// Two of the three postings count as money paid, 300 and the cash purchase of 1000, both held in
// Credit. The debit purchase has its 500 in Debit and is left out, hence two rows and 1300.
TEST_F(SearchWindow, SupplierPaymentsWaitForShowAndReadTheMoneyPaid) {
  build::Supplier(3).name("Getz").balance(1234.5).add();
  const QDate d(2026, 12, 10);
  sql("INSERT INTO SuppAcc (SID, SNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Balance, Loc) VALUES "
      "(3, 1, 1, ?, 0, 'Paid', 0, 300, 0, 0, -1), (3, 2, 2, ?, 5, 'Cash purchase', 1000, 1000, 0, 0, 1), "
      "(3, 3, 3, ?, 6, 'Debit purchase', 500, 0, 500, 0, 1)",
      {d, d, d});
  w->tabs()->setCurrentIndex(2);
  lookUp("3");
  EXPECT_EQ(label("Label4"), "Getz");
  c<QRadioButton>("Option12")->click();
  FlexGrid* msp = c<FlexGrid>("MSP");
  EXPECT_EQ(w->SearchKind(), 0);  // waits for "Show"
  c<QPushButton>("Command1")->click();
  ASSERT_EQ(msp->rows(), 3);
  EXPECT_EQ(msp->textMatrix(1, 3), "Paid");
  EXPECT_EQ(msp->textMatrix(1, 1), "10-Dec-2026");
  EXPECT_EQ(label("Label14"), "Amount  :     1300.00");
  EXPECT_EQ(w->SearchKind(), search::SuppPayments);
  testsupport::grabToPng(w, "frmSRCH-supplier");

  c<QRadioButton>("Option13")->click();  // at once
  EXPECT_EQ(label("NetSupp3"), "1300.00");
  // The balance is the one stored with the supplier, not one worked out from the three postings.
  EXPECT_EQ(label("NetSupp4"), "1234.50");
  // Choosing Option12 again without "Show" leaves nothing listed, so printing opens no preview.
  c<QRadioButton>("Option12")->click();
  c<QPushButton>("Command3")->click();
  EXPECT_TRUE(previews().isEmpty());
}

}  // namespace
