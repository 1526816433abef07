/*
 * Drives the sale invoice window as a clerk would, by filling named boxes and pressing keys, then
 * compares boxes, grid, status panels and message boxes with the rows in a test database. Three
 * fixtures build on each other: the first opens the window and seeds the user, rights and counter
 * customer, the second adds an item, a customer and line typing, and the third adds saving and a
 * recorder in place of the printer. They share the window pointer, the options and the Info table.
 * Options, rights and Info cells that shape the window are set before it is opened, and a message
 * script has to exist before the step that raises a question.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/PrintEntry.h"
#include "documents/SaleHistory.h"
#include "documents/ui/PanelBar.h"
#include "platform/clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "sales/ReceivedAmount.h"
#include "sales/SaleLookups.h"
#include "sales/frmInv.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/HostileNumbers.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

// A fixed day, not the real one. Expected texts further down spell dates out in full, and those
// are offsets from this day, so moving the fixed clock breaks them.
const QDate kToday = testsupport::kFixedNow.date();

class SaleWindow : public DbTest {
 protected:
  // The base set-up comes first because the steps after it need the database. Rights are emptied
  // before three are granted, so a test can take one away and know that nothing else still allows
  // the action.
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    for (Right r : {SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt}) SetRight(r, true);
    db::exec({"INSERT INTO USR (UID, Name) VALUES (3, 'asad')"});
    // User 3 and computer PC1 are stamped on every work row the window writes; the line tests read
    // both values back.
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    testsupport::prepareCounterEntry();
    // Customer 0 is added only if the table lacks it, and the update then gives it a known name
    // and type in either case. The lookup test relies on that name when it types code 0.
    if (RecCount("Customer", {"CID = 0"}) == 0) build::Customer(0).add();
    db::exec({"UPDATE Customer SET Name = 'Counter Sale', Typ = 0 WHERE CID = 0"});
  }
  void TearDown() override {
    // The window goes before the database it works on. When a test has not opened one through the
    // fixture, the pointer is null and the delete does nothing.
    delete w;
    DbTest::TearDown();
  }
  // Overwrites the pointer without deleting the window it held, so a test that reopens within one
  // case deletes the old window first. The window is made active because focus and focus styling
  // are checked later.
  frmInv* open() {
    w = new frmInv;
    w->resize(1280, 760);
    w->show();
    QApplication::setActiveWindow(w);
    return w;
  }
  // Finds a child widget by object name, a line edit unless another type is given. A wrong name or
  // type is reported with the name and null is returned; EXPECT is used since ASSERT cannot stand
  // in a function that returns a value.
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  // Text of one panel of a named status bar, addressed by the same panel number the window uses.
  QString sb(const char* bar, int n) { return c<PanelBar>(bar)->text(n); }
  void enterCode(const QString& code) {
    c("txtCode")->setText(code);
    press(c("txtCode"), Qt::Key_Return);
  }
  // A saved invoice of a customer with lines (code, net), dated `dat`.
  static void sale(qint64 no, qint64 cid, const QDate& dat, std::vector<std::pair<QString, double>> lines) {
    // The rows are written straight to the tables, not through the window. Each line has quantity
    // 1, bonus 0 and profit 0, so a test that uses them can depend only on number, date, customer,
    // code and net.
    db::exec({"INSERT INTO InvM (InvNo, Dat, CID, SMID, SRID) VALUES (?, ?, ?, 0, 0)", {no, dat, cid}});
    for (auto& [code, net] : lines)
      db::exec({"INSERT INTO Invoice (Invno, Code, Qty, Bon, NET, Profit) VALUES (?, ?, 1, 0, ?, 0)", {no, code, net}});
  }
  // Owned by the fixture and null until open() has run.
  frmInv* w = nullptr;
};

}  // namespace

TEST_F(SaleWindow, NewInvoiceShowsNumberKeyRatesAndCounterSale) {
  build::Item("P1").name("Panadol").stp(100).add();
  build::Customer(9).name("Walk in").type(0).add();
  sale(41, 9, kToday, {{"P1", 500}});
  sale(40, 9, kToday.addDays(-1), {{"P1", 70}});  // another day: not counted
  // A return of the same day is taken off the day's figure: 500 sold less 120 returned gives the
  // 380 expected in the panel below. Yesterday's 70 stays out of it.
  db::exec({"INSERT INTO InvR (InvNo, Dat, CID, SMID, SRID) VALUES (7, ?, 9, 0, 0)", {kToday}});
  db::exec({"INSERT INTO InvoiceR (Invno, Code, Qty, Bon, NET) VALUES (7, 'P1', 1, 0, 120)"});

  open();
  EXPECT_EQ(w->windowTitle(), "Invoice Section");
  EXPECT_EQ(c<QLabel>("LbSec")->text(), "Sale Invoice");
  // One above the highest stored sale number, 41. The return numbered 7 has its own table and its
  // own numbering.
  EXPECT_EQ(c("Text4")->text(), "42");
  const QString key = c<QLabel>("Label9")->text();
  EXPECT_EQ(key.size(), 20);
  EXPECT_EQ(key, w->RNDT);
  // The document key must be new in both the invoice table and the ledger, since the same column
  // marks rows in each. A key found in either would tie this invoice to another document.
  EXPECT_EQ(RecCount("InvM", {"RNDT = ?", {key}}) + RecCount("CustAcc", {"RNDT = ?", {key}}), 0);
  EXPECT_EQ(c<QLabel>("Label6")->text(), "S");
  EXPECT_TRUE(c<QLabel>("Label6")->styleSheet().contains("#008000"));
  EXPECT_EQ(c<QRadioButton>("Option1")->text(), "Filer: 0.5 %");
  EXPECT_EQ(c<QRadioButton>("Option2")->text(), "Non Filer: 1 %");
  EXPECT_EQ(sb("SB2", 7), "C.S :380");
  EXPECT_EQ(c<FlexGrid>("MSF")->rows(), 16);
  EXPECT_EQ(c<FlexGrid>("MSF")->cols(), 13);
  EXPECT_EQ(c<FlexGrid>("MSF")->textMatrix(0, 9), "Net Amount");
  // Zero width hides these columns from the clerk, but they still hold text: the profit of a line
  // is read from column 11 in a later test.
  for (int col : {10, 11, 12}) EXPECT_EQ(c<FlexGrid>("MSF")->colWidth(col), 0);
  EXPECT_TRUE(c<QPushButton>("Command2")->isEnabled());
  EXPECT_EQ(c<QPushButton>("Command3")->text(), "&Pint");
  // the profit panels wait for the profit password
  for (int n : {1, 2, 4, 7}) EXPECT_TRUE(c<PanelBar>("SB1")->panel(n)->isHidden()) << n;
  w->ShowProfitPanels();
  EXPECT_FALSE(c<PanelBar>("SB1")->panel(7)->isHidden());

  // a new key at each clearing; the save button follows the save right
  SetRight(SectInvoice.SV, false);
  press(c("txtCode"), Qt::Key_F12);
  EXPECT_NE(c<QLabel>("Label9")->text(), key);
  EXPECT_FALSE(c<QPushButton>("Command2")->isEnabled());
  // no line entry without the save button
  build::Item("Z9").name("Zinc").add();
  // Z9 exists in the item table, so the empty name afterwards shows that entry was refused and not
  // that the lookup found nothing.
  enterCode("Z9");
  EXPECT_EQ(c("txtName")->text(), "");
  SetRight(SectInvoice.SV, true);
  // Granting the right alone does not bring the button back; the window reads it again when it is
  // cleared.
  press(c("txtCode"), Qt::Key_F12);
  EXPECT_TRUE(c<QPushButton>("Command2")->isEnabled());
}

// 0.1 has no exact binary form, so a rate held in single precision and printed with too many
// digits would read 0.100000001. The captions must show the shortest text that still means the
// same rate, and a whole rate shows no decimals.
TEST_F(SaleWindow, FilerRateCaptionsUseTheShortestSinglePrecisionText) {
  EXPECT_EQ(sales::RateCaption("Filer: ", 0.5), "Filer: 0.5 %");
  EXPECT_EQ(sales::RateCaption("Non Filer: ", 1), "Non Filer: 1 %");
  EXPECT_EQ(sales::RateCaption("Filer: ", 0.1), "Filer: 0.1 %");
  EXPECT_EQ(sales::RateCaption("Filer: ", 2.25), "Filer: 2.25 %");
}

// Follows the customer box through its outcomes: a code, a name with no match, a name with one
// match and a name with several. The customers are chosen so that balance, filer mark and phone
// differ, which shows at once when a header field is left over from the previous customer.
TEST_F(SaleWindow, CustomerLookupFillsTheHeaderOrListsTheMatches) {
  build::Customer(12).name("Rehman Medical").type(2).filer(false).address("Mall Road").contact("0300123").add();
  db::exec({"UPDATE Customer SET CNIC = '35202-1', NTN = '77' WHERE CID = 12"});
  // A ledger row with 5000 billed and nothing in debit or credit makes the customer's balance
  // 5000. Both the balance box and the balance after this sale show it, because no line has been
  // entered yet.
  db::exec({"INSERT INTO CustAcc (SNO, CID, Dat, BillTot, Debit, Credit, LOC) VALUES (1, 12, ?, 5000, 0, 0, 1)",
            {kToday}});
  build::Customer(13).name("Zafar Store").type(1).filer(true).add();
  open();
  QLineEdit* t1 = c("Text1");

  t1->setText("12");
  press(t1, Qt::Key_Return);
  EXPECT_EQ(t1->text(), "12");
  EXPECT_EQ(c("Text2")->text(), "Rehman Medical");
  EXPECT_EQ(c("Text15")->text(), "Rehman Medical");
  EXPECT_EQ(c("Text12")->text(), "Mall Road");
  EXPECT_EQ(c("Text3")->text(), "5000");
  EXPECT_EQ(c("Text16")->text(), "5000");
  EXPECT_TRUE(c<QRadioButton>("Option2")->isChecked());
  // The phone of a registered customer comes from the customer record and is locked; for the
  // counter customer further down the same box opens for typing.
  EXPECT_TRUE(c("Text17")->isReadOnly());
  EXPECT_EQ(c("Text17")->text(), "0300123");
  EXPECT_EQ(c<QLabel>("Label17")->text(), "35202-1 / 77");
  EXPECT_EQ(w->State.CustTyp, 2);
  // without salesman and representative options both become General
  EXPECT_EQ(c("Text7")->text(), "0");
  EXPECT_EQ(c("Text10")->text(), "General");

  // a filer is green
  t1->setText("13");
  press(t1, Qt::Key_Return);
  EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked());
  EXPECT_TRUE(c("Text17")->isReadOnly());

  // a name is never read as code 0: no name matches, nothing is taken
  t1->setText("Nobody");
  press(t1, Qt::Key_Return);
  EXPECT_EQ(t1->text(), "Nobody");
  // The header still shows the previous customer, so a failed lookup changes nothing. Reading the
  // text as a number would have given 0 and silently switched to the counter customer.
  EXPECT_EQ(c("Text2")->text(), "Zafar Store");
  EXPECT_TRUE(c<QFrame>("Frame2")->isHidden());
  t1->setText("0");
  press(t1, Qt::Key_Return);
  EXPECT_EQ(c("Text2")->text(), "Counter Sale");
  EXPECT_FALSE(c("Text17")->isReadOnly());  // a counter sale's phone can be typed

  // one name matches: it is taken at once, without the walk-in customer
  t1->setText("Rehman");
  press(t1, Qt::Key_Return);
  EXPECT_TRUE(c<QFrame>("Frame2")->isHidden());
  EXPECT_EQ(t1->text(), "12");
  EXPECT_EQ(c("Text2")->text(), "Rehman Medical");

  // two names match: only they are listed, the first highlighted
  build::Customer(14).name("rehman store").add();
  t1->setText("Rehman");
  press(t1, Qt::Key_Return);
  ASSERT_FALSE(c<QFrame>("Frame2")->isHidden());
  DataGrid* dg = c<DataGrid>("DG");
  // Matching ignores case, so "rehman store" is found by "Rehman". Zafar Store and the counter
  // customer stay out of the list.
  ASSERT_EQ(dg->rows(), 2);
  EXPECT_EQ(dg->text(0, 1), "Rehman Medical");
  EXPECT_EQ(dg->text(1, 1), "rehman store");
  press(dg, Qt::Key_Return);
  EXPECT_TRUE(c<QFrame>("Frame2")->isHidden());
  EXPECT_EQ(t1->text(), "12");
  t1->setText("Rehman");
  press(t1, Qt::Key_Return);
  // The list is fetched again by name after the second search, so the test does not count on the
  // earlier pointer still being the one on show.
  dg = c<DataGrid>("DG");
  EXPECT_EQ(dg->text(0, 3).toDouble(), 5000);
  dg->setCell(0, 0);
  press(dg, Qt::Key_Return);
  EXPECT_TRUE(c<QFrame>("Frame2")->isHidden());
  EXPECT_EQ(t1->text(), "12");
  EXPECT_EQ(c("Text16")->text(), "5000");

  // a wildcard is a character like any other
  t1->setText("%");
  // Passed raw into a LIKE pattern, the sign would match every customer and open the list. Taken
  // literally it matches none, so the text stays and no list appears.
  press(t1, Qt::Key_Return);
  EXPECT_TRUE(c<QFrame>("Frame2")->isHidden());
  EXPECT_EQ(t1->text(), "%");
}

// Both options are switched on before the window opens; without them the salesman and
// representative become 0 and General, as the customer test shows.
TEST_F(SaleWindow, SalesmanListTakesTheWholeIdAndName) {
  Opt().setUseSalesman(true);
  Opt().setUseMedRep(true);
  db::exec({"INSERT INTO Salesman (SMID, Name) VALUES (7, 'Akram'), (12345, 'Akbar')"});
  db::exec({"INSERT INTO SRep (SRID, Name) VALUES (3, 'Bilal Khan')"});
  open();
  QLineEdit* t7 = c("Text7");
  t7->setText("Ak");
  press(t7, Qt::Key_Return);
  auto* list = c<QListWidget>("List1");
  ASSERT_FALSE(list->isHidden());
  ASSERT_EQ(list->count(), 2);  // by name; a name never finds salesman 0
  // An entry is the id, four spaces and the name. The five-digit id guards against cutting the id
  // at a fixed width, which would store the wrong salesman.
  EXPECT_EQ(list->item(0)->text(), "12345    Akbar");
  EXPECT_EQ(list->item(1)->text(), "7    Akram");
  EXPECT_EQ(c("Text8")->text(), "..");
  press(list, Qt::Key_Return);
  EXPECT_EQ(t7->text(), "12345");
  EXPECT_EQ(c("Text8")->text(), "Akbar");
  EXPECT_TRUE(list->isHidden());

  // Digits are looked up as an id, so the name is filled in directly with no list to pick from.
  c("Text11")->setText("3");
  press(c("Text11"), Qt::Key_Return);
  EXPECT_EQ(c("Text10")->text(), "Bilal Khan");

  // The entry is split at the gap after the id, so a name that contains a space comes back whole.
  const sales::PartyRow r = sales::FromListEntry("7    Akram Ali");
  EXPECT_EQ(r.id, 7);
  EXPECT_EQ(r.name, "Akram Ali");
}

TEST_F(SaleWindow, WholeSaleCodeTakesTheTrackRateRefusesDoublesAndWarnsOnShortItems) {
  build::Item("A1").name("Amoxil").stp(100).cost(80).tp(90).opening(6).add();
  build::Item("A2").name("Amoxil Forte").stp(120).add();
  build::Item("S1").name("Sulpha").stp(10).set("IsShort", 1).add();
  build::Customer(12).name("Rehman").type(2).add();
  // Two earlier rates for the same customer and item: 95 less 5 from twenty days ago and 91 less 2
  // from forty days ago. The newer one must win, as the price box, discount box and track panel
  // confirm.
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (12, 'A1', 95, 5, ?, 3)",
            {kToday.addDays(-20)}});
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (12, 'A1', 91, 2, ?, 2)",
            {kToday.addDays(-40)}});
  // Cell 21 carries two settings in separate columns: this one switches the track rate and its
  // second column switches advance tax. The window takes them up when it opens, so the updates
  // come before open().
  db::exec({"UPDATE Info SET Vallu = '1' WHERE NBR = 21"});  // Use Track Rate
  db::exec({"UPDATE Info SET Vallu = '7' WHERE NBR = 17"});  // short items: 7 days
  sale(30, 12, kToday.addDays(-3), {{"S1", 10}});
  open();
  ASSERT_TRUE(c<QCheckBox>("Check1")->isChecked());
  c("Text1")->setText("12");
  press(c("Text1"), Qt::Key_Return);

  // From here the script catches message boxes, records them and supplies the answers. Without it
  // a question would wait for a real click.
  ui::Script s;
  enterCode("a1");
  // The code is typed in lower case and comes back as it is stored, so later comparisons with grid
  // and tables use one spelling.
  EXPECT_EQ(c("txtCode")->text(), "A1");
  EXPECT_EQ(c("txtName")->text(), "Amoxil");
  EXPECT_EQ(c("txtSTP")->text(), "95");
  EXPECT_EQ(c("txtDisc")->text(), "5");
  EXPECT_EQ(c("txtStax")->text(), "0.00");
  EXPECT_EQ(w->AvailableQty, 6);
  EXPECT_EQ(c<QLabel>("Label6")->text(), "N");
  EXPECT_TRUE(w->IsSaved);  // only the mark: no line yet
  EXPECT_EQ(w->focusWidget(), c("txtSTP"));
  EXPECT_EQ(sb("SB1", 3), "Qty : 6");
  EXPECT_EQ(sb("SB1", 7), "S.T:95(5) - 26-11-26:Inv:3");
  EXPECT_TRUE(s.shown().empty());

  // the item on a grid row: a new line of it is refused
  auto* msf = c<FlexGrid>("MSF");
  // The grid row and the next number are set by hand, without a work row. With S.No 2, the next
  // number, the entry counts as a new line and A1 is a double; with S.No 1 it is the existing
  // line, which may keep its own code.
  msf->setTextMatrix(1, 0, "1");
  msf->setTextMatrix(1, 1, "A1");
  w->NextSNo = 2;
  c("txtSno")->setText("2");
  enterCode("A1");
  ASSERT_NE(s.last(), nullptr);
  EXPECT_EQ(s.last()->text, "This Item is already entered.");
  EXPECT_EQ(s.last()->title, "Double");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
  // a line opened for editing may take it
  c("txtSno")->setText("1");
  s.clear();
  enterCode("A1");
  EXPECT_TRUE(s.shown().empty());

  // a short item sold 3 days ago within a 7-day window asks first; No stops
  c("txtSno")->setText("2");
  // The answer is queued before the code is entered because the question comes up during the
  // lookup itself. After No the code stays in its box, but name and price are not filled in.
  s.answer(ui::No);
  enterCode("S1");
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->text,
            "There is a sale of this item to the customer 1 Time(s) \nOn Date : 13-Dec-2026. Do you want to continue?");
  // The style packs buttons, icon and default into one number, so the default is masked out before
  // comparing. With the second button as default, a hasty Enter does not wave the sale through.
  EXPECT_EQ(s.last()->style & ui::DefaultButton2, ui::DefaultButton2);
  EXPECT_EQ(c("txtCode")->text(), "S1");
  EXPECT_NE(c("txtName")->text(), "Sulpha");

  // two matches open the search window
  s.clear();
  enterCode("Amox");
  ASSERT_FALSE(c<QFrame>("Frame4")->isHidden());
  EXPECT_EQ(c<QLabel>("Label8")->text(), "Records : 2");
  EXPECT_EQ(c("Text6")->text(), "Amox");
  // the search follows the typing; Enter on a row picks it
  c("Text6")->setText("Amoxil F");
  // Narrowing the search down to one record does not take it by itself; the clerk still confirms
  // it with Enter.
  EXPECT_EQ(c<QLabel>("Label8")->text(), "Records : 1");
  DataGrid* list = c<DataGrid>("DGp2");
  list->setCell(0, 0);
  press(list, Qt::Key_Return);
  EXPECT_TRUE(c<QFrame>("Frame4")->isHidden());
  EXPECT_EQ(c("txtCode")->text(), "A2");
  // A2 has no earlier sale to this customer, so even with the track rate on it falls back to its
  // own price, shown with two decimals, where the track rate above appeared as plain 95.
  EXPECT_EQ(c("txtSTP")->text(), "120.00");
  testsupport::grabToPng(w, "frmInv-wholesale");
}

// The Distribution style sells by batch. Three batches cover the cases of one near expiry, one far
// off and one with no stock; the second item has a single batch, so nothing is left to choose.
TEST_F(SaleWindow, DistributionBatchListTakesAPickedBatchAndBlinksItsMonth) {
  Opt().setSoftwareStyle(SoftwareStyle::Distribution);
  build::Item("D1").name("Disprin").stp(50).batch("X").add();
  build::Batch("D1", "A").opening(10).expiry(kToday.addMonths(2)).prices(40, 55).add();
  build::Batch("D1", "B").opening(5).expiry(kToday.addMonths(20)).prices(40, 52).add();
  build::Batch("D1", "C").opening(0).expiry(kToday.addMonths(20)).add();
  build::Item("E1").name("Entox").stp(30).batch("K").add();
  build::Batch("E1", "K1").opening(4).expiry(kToday.addMonths(30)).prices(20, 33).add();
  build::Customer(12).name("Rehman").type(2).add();
  open();
  c("Text1")->setText("12");
  press(c("Text1"), Qt::Key_Return);

  enterCode("D1");
  auto* exp = c<FlexGrid>("DGExp");
  ASSERT_FALSE(exp->isHidden());
  // One heading row and two batches. C holds nothing and is left out, and A, which expires sooner,
  // stands above B.
  ASSERT_EQ(exp->rows(), 3);
  EXPECT_EQ(exp->textMatrix(1, 2), "A");
  EXPECT_EQ(exp->textMatrix(2, 2), "B");
  EXPECT_EQ(exp->textMatrix(1, 3), QLocale::c().toString(kToday.addMonths(2), "MMM-yy"));
  EXPECT_TRUE(c<QLabel>("Label14")->text().startsWith("(A : 10 : "));
  exp->setCell(1, 2);
  press(exp, Qt::Key_Return);
  EXPECT_TRUE(exp->isHidden());
  EXPECT_EQ(c("txtBatch")->text(), "A");
  EXPECT_EQ(c<QLabel>("Label13")->text(), "10");
  // A picked batch brings its own price, 55, in place of the item's 50.
  EXPECT_EQ(c("txtSTP")->text(), "55");
  const QString month = QLocale::c().toString(kToday.addMonths(2), "MMM-yyyy");
  EXPECT_EQ(sb("SB2", 9), month);
  // The tick is called directly so the test need not wait for the timer. Each call swaps the month
  // text with an empty one, so two calls restore it.
  w->Timer3Tick();
  EXPECT_EQ(sb("SB2", 9), "");
  w->Timer3Tick();
  EXPECT_EQ(sb("SB2", 9), month);
  testsupport::grabToPng(w, "frmInv-distribution");

  // one batch: taken at once with the item's own price
  press(c("txtCode"), Qt::Key_F12);
  c("Text1")->setText("12");
  press(c("Text1"), Qt::Key_Return);
  enterCode("E1");
  EXPECT_TRUE(exp->isHidden());
  EXPECT_EQ(c("txtBatch")->text(), "K1");
  // Batch K1 is priced 33, yet a batch that was not picked from the list leaves the item's own 30.
  EXPECT_EQ(c("txtSTP")->text(), "30.00");
  w->Timer3Tick();
  EXPECT_EQ(sb("SB2", 9), "");  // cleared: nothing blinks
}

// This layout drops the batch and bonus columns by giving them zero width and hides the matching
// entry boxes, while the code column becomes wider. Column numbers stay the same, so code that
// addresses cells by number works under every style.
TEST_F(SaleWindow, GeneralStoreLayoutHidesBatchAndBonus) {
  Opt().setSoftwareStyle(SoftwareStyle::GeneralStore);
  build::Item("G1").name("Soap").stp(80).add();
  open();
  auto* msf = c<FlexGrid>("MSF");
  EXPECT_EQ(msf->textMatrix(0, 3), "Detail");
  EXPECT_EQ(msf->colWidth(3), 0);
  EXPECT_EQ(msf->colWidth(6), 0);
  EXPECT_EQ(msf->colWidth(1), 2700);
  EXPECT_TRUE(c("txtBatch")->isHidden());
  EXPECT_TRUE(c("txtBonus")->isHidden());
  EXPECT_TRUE(c("Text11")->isHidden());
  EXPECT_FALSE(c("Text7")->isHidden());
  // Esc first: the single match stops in the quantity box
  press(c("txtCode"), Qt::Key_Escape);
  // The flag changes where the next lookup stops. For the same single match under the Retail
  // style, entered without Escape first, the line is finished at once with quantity 1.
  EXPECT_TRUE(w->ManualQty);
  enterCode("G1");
  EXPECT_EQ(w->focusWidget(), c("txtQty"));
  EXPECT_EQ(c("txtSTP")->text(), "80.00");
  testsupport::grabToPng(w, "frmInv-generalstore");
}

TEST_F(SaleWindow, PhoneColoursAndWarrantyLabels) {
  struct Case {
    const char* text;
    // No value means that no colour is given for that text, which differs from white. The number
    // holds blue, green and red from high to low, so 0xC0FFC0 reads the same either way but
    // 0xC0E0FF is red FF, green E0, blue C0.
    std::optional<unsigned> bgr;
  } cases[] = {{"0", std::nullopt}, {"03", 0xFFFFFF}, {"0412", 0xC0E0FF}, {"03001234567", 0xC0FFC0},
               {"04001234567", 0xC0E0FF}, {"030012345678", std::nullopt}};
  for (const Case& k : cases) {
    const auto colour = sales::PhoneColour(k.text);
    // Checked with ASSERT because the colour is dereferenced next, and that needs a value to be
    // present.
    ASSERT_EQ(colour.has_value(), k.bgr.has_value()) << k.text;
    if (colour) EXPECT_EQ(*colour, sales::VbColour(*k.bgr)) << k.text;
  }
  open();
  w->ChooseWarranty(2);
  EXPECT_EQ(Opt().WarrantyNote(), 2);
  EXPECT_FALSE(c<QFrame>("Shape4")->isHidden());
  EXPECT_TRUE(c<QFrame>("Shape2")->isHidden());
  // The choice is kept in the options and not just in the window, so it is put back to 0 at the
  // end.
  w->ChooseWarranty(0);
}

TEST_F(SaleWindow, ItemPanelsFollowFlagsRightsAndTradePrice) {
  build::Item("P1").name("Panadol").stp(12).cost(8).tp(10).disc(2.5).retail(14).pack(10).opening(7).add();
  build::Item("P0").name("Placebo").stp(12).disc(3).add();
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (4, 'P1', 11.5, 1, ?, 9)", {kToday}});
  documents::PanelFlags all{true, true, true, true, true, true, true};
  // The arguments are the item, one flag per panel, the right to see cost and profit, the profit
  // of the line and the customer whose last sale is wanted. Results are counted from 0, while the
  // window's panels are one higher: the quantity is sb1[2] here and panel 3 there.
  documents::ItemPanels p = documents::PanelsFor(items::Find("P1"), all, true, "4.5", 4);
  EXPECT_EQ(p.sb1[0], "Cst : 8.00");
  EXPECT_EQ(p.sb1[1], "Prof : 4.50");
  EXPECT_EQ(p.sb1[2], "Qty : 7");
  EXPECT_EQ(p.sb1[3], "Disc : 2.5 (40.0)");
  EXPECT_EQ(p.sb1[4], "Retail : 14");
  EXPECT_EQ(p.sb1[5], "Packing : 10");
  EXPECT_EQ(p.sb1[6], "S.T:11.5(1) - 16-12-26:Inv:9");
  EXPECT_EQ(p.lineProfit, "4.50");
  // without the right no cost or profit; a flag off empties its panel
  documents::PanelFlags some = all;
  some[4] = false;
  some[3] = false;
  // Two causes blank the panels here: the missing right empties cost and profit although their
  // flags are still on, and the flags empty discount and retail. Without a customer there is no
  // last sale, so trackSet stays false.
  p = documents::PanelsFor(items::Find("P1"), some, false, "4.5", std::nullopt);
  EXPECT_EQ(p.sb1[0], "");
  EXPECT_EQ(p.sb1[1], "");
  EXPECT_EQ(p.sb1[4], "");
  EXPECT_EQ(p.sb1[3], "");
  EXPECT_FALSE(p.trackSet);
  // a trade price of 0 shows the discount without a margin, whatever its flag
  p = documents::PanelsFor(items::Find("P0"), some, true, "", std::nullopt);
  // Flag 3 is still off in this call and the discount shows all the same, because a zero trade
  // price takes a separate path that does not consult it.
  EXPECT_EQ(p.sb1[3], "Disc : 3");
}

TEST_F(SaleWindow, RecentSalesCountLinesInTheWindowNewestFirst) {
  build::Item("S1").add();
  build::Customer(5).add();
  build::Customer(6).add();
  sale(10, 5, kToday.addDays(-10), {{"S1", 1}});
  sale(11, 5, kToday.addDays(-2), {{"S1", 1}, {"S1", 1}});
  sale(12, 6, kToday, {{"S1", 1}});
  documents::RepeatSales r = documents::RecentSales(5, "S1", kToday.addDays(-7));
  // Lines are counted, not invoices: number 11 holds the item twice and gives 2. Number 10 lies
  // before the seven-day start and number 12 belongs to another customer.
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.newest, kToday.addDays(-2));
  // "Do not Restrict" (-1) looks after today only
  EXPECT_EQ(documents::RecentSales(5, "S1", kToday.addDays(1)).count, 0);
}

// The window comes from the registry and not from the fixture, so the fixture's pointer stays null
// and the registry looks after its life. Opening by name twice must return the same window, or two
// half-entered invoices could exist side by side.
TEST_F(SaleWindow, RegisteredWindowOpensOnceAndAFailingClearShowsTheErrorOnTheSecondTry) {
  ASSERT_TRUE(windows::has("frmInv"));
  QWidget* a = windows::open("frmInv");
  ASSERT_TRUE(a);
  EXPECT_EQ(windows::open("frmInv"), a);
  EXPECT_EQ(a->objectName(), "frmInv");
  // A guarded pointer turns null when the widget is deleted, so it can be tested afterwards
  // without touching freed memory.
  QPointer<QWidget> first = a;

  ui::Script s;
  db::exec({"ALTER TABLE CustAcc RENAME TO CustAccGone"});  // no document key can be drawn
  press(a->findChild<QLineEdit*>("txtCode"), Qt::Key_F12);
  // Deferred deletes are not handled by processEvents when no event loop is running, so they are
  // sent explicitly. Several passes are needed because the window that replaces the first one
  // fails and closes too.
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  EXPECT_TRUE(first.isNull());  // reopened, and that failed again
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->title, "Error");
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  EXPECT_EQ(windows::find("frmInv"), nullptr);
}

// ---- line entry, totals and advance tax ----------------------------------------

namespace {

// Adds an item whose price, cost and sales tax give easy sums, and helpers that type whole lines.
// Of A1, 6 are on hand at cost 80 with a sales tax of 2 a unit.
class SaleLines : public SaleWindow {
 protected:
  void SetUp() override {
    SaleWindow::SetUp();
    build::Item("A1").name("Amoxil").stp(100).cost(80).tp(90).stax(2).opening(6).add();
    build::Customer(12).name("Rehman").type(2).add();
  }
  void customer(qint64 cid) {
    c("Text1")->setText(QString::number(cid));
    press(c("Text1"), Qt::Key_Return);
  }
  // Code, then Enter through price, quantity, bonus and discount.
  void typeLine(const QString& code, const QString& stp, const QString& qty, const QString& bon,
                const QString& disc) {
    enterCode(code);
    // The order follows the window: each Enter runs the check of its box, and the last one, in the
    // discount box, asks about a loss and writes the line. Enter is pressed in all four boxes even
    // when an earlier step has refused.
    for (auto [box, text] : {std::pair{"txtSTP", stp}, std::pair{"txtQty", qty}, std::pair{"txtBonus", bon},
                             std::pair{"txtDisc", disc}}) {
      c(box)->setText(text);
      press(c(box), Qt::Key_Return);
    }
  }
  // Counts the whole table, not just the rows of this invoice, so a test that opens several
  // windows has to empty it between cases.
  static qint64 workRows() { return RecCount("AutoSaveInv"); }
  // A new window under the style, with no work rows, customer 12 chosen and
  // item A1's line open at `stp`.
  void startLine(SoftwareStyle style, const QString& stp) {
    // Style first, since the window lays itself out by it on opening. The rows left by an earlier
    // case go as well, or the later count would include them.
    Opt().setSoftwareStyle(style);
    db::exec({"DELETE FROM AutoSaveInv"});
    delete w;
    open();
    customer(12);
    enterCode("A1");
    c("txtSTP")->setText(stp);
    press(c("txtSTP"), Qt::Key_Return);
  }
  // One grid column from the top, skipping the heading and rows without a serial number. The
  // newest line comes first. Columns used here are 0 serial number, 1 code, 4 price, 5 quantity, 8
  // discount, 9 net and 11 profit.
  QStringList column(int col) {
    QStringList out;
    auto* msf = c<FlexGrid>("MSF");
    for (int r = 1; r < msf->rows(); ++r)
      if (!msf->textMatrix(r, 0).isEmpty()) out << msf->textMatrix(r, col);
    return out;
  }
};

}  // namespace

TEST_F(SaleLines, AFinishedLineAsksTheLossAndIsWrittenWithItsStamps) {
  open();
  customer(12);
  ui::Script s;
  s.answer(ui::No);
  typeLine("A1", "100", "5", "1", "10");
  // 5 at 100 less 10 % is 450, and sales tax of 2 on 6 units, the bonus included, adds 12. The
  // cost counts the bonus too: 450 less 6 x 80 is the loss of 30 in the question.
  EXPECT_EQ(c("txtNet")->text(), "462");
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->text, "There is loss of Rs: -30.00. Do you want to continue?");
  // Refusing the loss leaves no trace in table or grid and keeps the figures in their boxes, so
  // the clerk can correct them and press Enter again.
  EXPECT_EQ(workRows(), 0);
  EXPECT_EQ(w->focusWidget(), c("txtDisc"));
  EXPECT_EQ(column(0), QStringList());

  s.answer(ui::Yes);
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_EQ(column(0), QStringList{"1"});
  EXPECT_EQ(column(9), QStringList{"462.00"});
  EXPECT_EQ(column(4), QStringList{"100.00"});
  EXPECT_EQ(column(8), QStringList{"10.00"});
  ASSERT_EQ(workRows(), 1);
  QSqlQuery q = db::exec({"SELECT SNO, Net, Profit, CID, SMID, SRID, Dat, RNDT, UID, CompN FROM AutoSaveInv"});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 462);
  EXPECT_DOUBLE_EQ(q.value(2).toDouble(), -30);
  EXPECT_EQ(q.value(3).toInt(), 12);
  EXPECT_EQ(q.value(4).toInt(), 0);
  EXPECT_EQ(q.value(5).toInt(), 0);
  EXPECT_EQ(q.value(6).toDate(), kToday);
  // Work rows are tied to their invoice by its document key. The user and computer alone would not
  // tell two open invoices apart.
  EXPECT_EQ(q.value(7).toString(), w->RNDT);
  EXPECT_EQ(q.value(8).toInt(), 3);
  EXPECT_EQ(q.value(9).toString(), "PC1");
  EXPECT_FALSE(w->IsSaved);
  EXPECT_EQ(c<QLabel>("Label6")->text(), "N");
  EXPECT_EQ(c("txtSno")->text(), "2");
  EXPECT_EQ(c("txtCode")->text(), "");
  EXPECT_EQ(c<QLabel>("Label3")->text(), "462.00");
}

// F12 is the Clear button wherever it is pressed: an unsaved invoice is
// dropped, work rows and all, only when the clerk says Yes.
TEST_F(SaleLines, F12AsksBeforeAnUnsavedInvoiceIsClearedWithItsWorkRows) {
  open();
  for (const char* from : {"txtCode", "txtQty", "MSF"}) {
    SCOPED_TRACE(from);
    customer(12);
    typeLine("A1", "100", "2", "0", "0");
    ASSERT_EQ(workRows(), 1);
    // Looked up as a plain widget because the grid is among the starting points and is no line
    // edit.
    QWidget* where = w->findChild<QWidget*>(from);
    ASSERT_TRUE(where);
    // Created after the line is typed, so it records just the question about clearing. The line
    // earns (100 - 80) x 2 = 40 and so raises no question of its own.
    ui::Script s;
    s.answer(ui::No);
    press(where, Qt::Key_F12);
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.last()->text, "The invoice is not saved. Do you want to refresh?");
    EXPECT_EQ(workRows(), 1);
    EXPECT_EQ(w->State.LineCount, 1);
    EXPECT_EQ(column(0), QStringList{"1"});
    s.answer(ui::Yes);
    press(where, Qt::Key_F12);
    EXPECT_EQ(workRows(), 0);
    EXPECT_EQ(w->State.LineCount, 0);
    EXPECT_EQ(column(0), QStringList());
    EXPECT_TRUE(w->IsSaved);
  }
  // a cleared invoice clears again without a question
  ui::Script s;
  press(c("txtCode"), Qt::Key_F12);
  EXPECT_TRUE(s.shown().empty());
}

TEST_F(SaleLines, StockAndQuantityChecksFollowStyleAndOptions) {
  struct Case {
    SoftwareStyle style;
    // The stock limit counts quantity and bonus together, so 6 plus 1 is refused just like 7 plus
    // 0 when 6 are on hand. Distribution refuses outright, WholeSale asks when the alert is on,
    // and a bonus without a quantity needs its own option.
    bool alert, bonusNoQty;
    const char *qty, *bon;
    QStringList texts;  // the boxes shown, answered Yes
    qint64 rows;        // lines written
  } cases[] = {
      {SoftwareStyle::Distribution, false, false, "7", "0",
       {"There are only 6 Items in this item.Cannot proceed."}, 0},
      {SoftwareStyle::Distribution, false, false, "6", "1",
       {"There are only 6 Items in this item.Cannot proceed."}, 0},
      // asked once at the quantity step, not again at the bonus or discount
      {SoftwareStyle::WholeSale, true, false, "7", "1",
       {"There are only 6 Items in this item. Do you want to proceed?"}, 1},
      {SoftwareStyle::WholeSale, false, true, "0", "2", {}, 1},
      {SoftwareStyle::WholeSale, false, false, "0", "2", {"Enter Quantity Please", "Enter Quantity please."}, 0},
  };
  for (const Case& k : cases) {
    Opt().setAlertNegativeStock(k.alert);
    Opt().setAllowBonusNoQty(k.bonusNoQty);
    ui::Script s;
    startLine(k.style, "200");
    c("txtQty")->setText(k.qty);
    press(c("txtQty"), Qt::Key_Return);
    c("txtBonus")->setText(k.bon);
    press(c("txtBonus"), Qt::Key_Return);
    c("txtDisc")->setText("0");
    press(c("txtDisc"), Qt::Key_Return);
    QStringList shown = s.texts();
    // A refused step can repeat its message at the next box. Folding repeats lets the table list
    // which messages appear, not how often.
    shown.removeDuplicates();
    EXPECT_EQ(shown, k.texts) << k.qty << "+" << k.bon;
    EXPECT_EQ(workRows(), k.rows) << k.qty << "+" << k.bon;
  }
}

TEST_F(SaleLines, HostileNumbersAreStoredAsShownAndBilledOrRefused) {
  // Far more digits than any number type holds exactly. The 10,000-digit text also checks that
  // length alone does no harm.
  const QString nines20(20, '9'), nines10k(10000, '9');
  const QString tooMany = "Quantity can not be more than 9,999,999.";
  const QString tooMuch = "Amount can not be more than 9,999,999,999.";
  struct Case {
    const char* box;  // the box given the hostile text; the others hold price 10, quantity 5
    QString text;
    bool pasted;
    QString refused;  // the message, empty when the line is taken
    double stp, qty;  // what the line holds then
    QString told;     // what a paste refused whole says (the box keeps its figure)
  } cases[] = {
      {"txtQty", "5\U0001F600", false, {}, 10, 5},
      {"txtQty", "7\U0001F600", true, {}, 10, 5, "\"7\U0001F600\" is not a whole number."},
      {"txtQty", nines20, false, tooMany, 0, 0},
      {"txtQty", nines10k, true, tooMany, 0, 0},
      {"txtQty", "10000000", false, tooMany, 0, 0},
      {"txtQty", "9999999", false, {}, 10, 9999999},
      // the second point is refused as a key; a paste is read whole
      {"txtSTP", "1.2.3", false, {}, 1.23, 5},
      {"txtSTP", "1.2.3", true, {}, 10, 5, "\"1.2.3\" is not a number."},
      {"txtSTP", "-20", true, {}, 10, 5, "\"-20\" is not a number."},
      {"txtSTP", "12.50", true, {}, 12.5, 5},
      {"txtSTP", nines10k, true, tooMuch, 0, 0},
      {"txtSTP", "99999999999", false, tooMuch, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(QString("%1 %2 %3").arg(k.box, k.text.left(24), k.pasted ? "pasted" : "typed").toStdString());
    db::exec({"DELETE FROM AutoSaveInv"});
    delete w;
    open();
    customer(12);
    // Price 10 lies below the cost of 80, so the loss question comes up as well; without the
    // automatic Yes, no line would be written.
    ui::Script s;  // every question answered Yes
    enterCode("A1");
    for (const char* box : {"txtSTP", "txtQty", "txtBonus", "txtDisc"}) {
      QLineEdit* b = c(box);
      b->setText(QString(box) == "txtSTP" ? "10" : QString(box) == "txtQty" ? "5" : "0");
      if (QString(box) == k.box) {
        // Pasting needs the old figure selected, so that it is replaced if the paste is accepted
        // and still there if it is refused. Typing starts from an empty box, otherwise the keys
        // would be added to the old figure.
        k.pasted ? b->selectAll() : b->clear();
        k.pasted ? testsupport::pasteText(b, k.text) : testsupport::typeKeys(b, k.text);
      }
      press(b, Qt::Key_Return);
    }
    if (!k.told.isEmpty()) EXPECT_TRUE(s.sawText(k.told)) << s.texts().join('|').toStdString();
    if (!k.refused.isEmpty()) {
      EXPECT_TRUE(s.sawText(k.refused)) << s.texts().join('|').toStdString();
      EXPECT_EQ(workRows(), 0);
      continue;
    }
    QSqlQuery q = db::exec({"SELECT STP, Qty, Net FROM AutoSaveInv"});
    ASSERT_TRUE(q.next()) << s.texts().join('|').toStdString();
    // stored as read, billed from the same reading
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), k.stp);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), k.qty);
    // The largest accepted quantity gives (10 + 2) x 9,999,999 = 119,999,988, large enough to
    // reveal a figure that turns to exponent form on its way to the table or the screen.
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), (k.stp + 2) * k.qty);  // the item's sales tax is 2 a unit
    // and shown as stored, never in exponent form
    EXPECT_EQ(Val(column(4).value(0)), k.stp);
    EXPECT_EQ(column(5), QStringList{QString::number(qint64(k.qty))});
    EXPECT_DOUBLE_EQ(Val(c<QLabel>("Label3")->text()), (k.stp + 2) * k.qty);
    // The loop passes over text columns such as the code too, so the item used here must not show
    // a letter e in the grid.
    for (int col = 1; col <= 9; ++col) EXPECT_FALSE(column(col).value(0).contains('e')) << col;
  }
}

// A quantity over the limit is refused once, at its own step: Enter in the
// bonus and discount boxes after it only takes the focus back, and a number
// refused as too large is never weighed against the stock ("Less Quantity").
// Enter in the quantity box itself says it again; corrected, the line goes on.
TEST_F(SaleLines, AQuantityOverTheLimitIsRefusedOnce) {
  const QString tooMany = "Quantity can not be more than 9,999,999.";
  for (SoftwareStyle style : {SoftwareStyle::Distribution, SoftwareStyle::WholeSale}) {
    SCOPED_TRACE(int(style));
    // With the alert on, a stock check of the huge quantity would add a second message, so a
    // single message proves that the limit stops the step before stock is looked at.
    Opt().setAlertNegativeStock(true);
    ui::Script s;
    startLine(style, "100");
    c("txtQty")->setText("99999999");
    for (const char* box : {"txtQty", "txtBonus", "txtDisc"}) press(c(box), Qt::Key_Return);
    EXPECT_EQ(s.texts(), QStringList{tooMany});
    EXPECT_EQ(w->focusWidget(), c("txtQty"));
    EXPECT_EQ(workRows(), 0);
    press(c("txtQty"), Qt::Key_Return);
    EXPECT_EQ(s.texts(), QStringList({tooMany, tooMany}));

    s.clear();
    c("txtQty")->setText("5");
    for (const char* box : {"txtQty", "txtBonus", "txtDisc"}) press(c(box), Qt::Key_Return);
    EXPECT_EQ(s.texts(), QStringList());
    EXPECT_EQ(workRows(), 1);
  }
}

TEST_F(SaleLines, TotalsAndAdvanceTaxOfThisInvoiceOnly) {
  build::Item("T1").name("Tonic").stp(200).cost(100).stax(5).opening(50).add();
  build::Customer(20).name("Filer Co").type(2).filer(true).add();
  db::exec({"INSERT INTO CustAcc (SNO, CID, Dat, BillTot, Debit, Credit, LOC) VALUES (1, 20, ?, 500, 0, 0, 1)",
            {kToday}});
  db::exec({"UPDATE Info SET Valu2 = '1' WHERE NBR = 21"});  // Apply Advance Tax
  open();
  ASSERT_TRUE(c<QCheckBox>("Check3")->isChecked());
  customer(20);
  typeLine("T1", "200", "10", "2", "10");
  // 10 at 200 less 10 % is 1800, and sales tax of 5 on 12 units adds 60. Advance tax is taken
  // before the discount: 0.5 % of 2000 + 60 is 10.30. The old balance of 500 plus 1870.30 is shown
  // as a whole number, 2370.
  EXPECT_EQ(c<QLabel>("Label3")->text(), "1860.00");
  EXPECT_EQ(c("Text18")->text(), "10.30");
  EXPECT_EQ(c("Text19")->text(), "1870.30");
  EXPECT_EQ(c("Text16")->text(), "2370");

  // another invoice's work rows on this computer do not count
  db::exec({"INSERT INTO AutoSaveInv (SNO, Code, STP, Qty, Bon, Stax, Net, UID, CompN, RNDT) "
            "VALUES (1, 'T1', 1000, 10, 0, 0, 10000, 3, 'PC1', 'OTHER')"});
  // The added row has the same user and computer but another document key. If it were counted, 0.5
  // % of its 10,000 would raise the tax by 50.
  w->CalcTotals();
  EXPECT_EQ(c("Text18")->text(), "10.30");

  c<QCheckBox>("Check3")->click();
  EXPECT_EQ(c("Text18")->text(), "0.00");
  EXPECT_EQ(c("Text19")->text(), "1860.00");
  // Unticking the box also stores the choice, so it becomes the default for windows opened later.
  EXPECT_EQ(InfoGet(InfoCell::ApplyAdvTaxDefault), "0");
  testsupport::grabToPng(w, "frmInv-totals");
}

// Grid and work table hold the same lines in opposite order: the grid has the newest on top, the
// table counts up from 1. Every edit or deletion has to reach both, since a save from mismatched
// copies would bill something other than what the clerk sees.
TEST_F(SaleLines, EditingAndDeletingKeepGridAndWorkRowsTogether) {
  build::Item("B1").name("Brufen").stp(50).cost(10).opening(10).add();
  build::Item("C1").name("Calpol").stp(30).cost(10).opening(10).add();
  open();
  customer(12);
  ui::Script s;
  typeLine("A1", "100", "2", "0", "0");
  typeLine("B1", "50", "4", "0", "0");
  typeLine("C1", "30", "1", "0", "0");
  EXPECT_EQ(column(0), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(column(1), (QStringList{"C1", "B1", "A1"}));
  testsupport::grabToPng(w, "frmInv-lines");

  // B to a larger quantity: a line of an invoice not yet saved has taken no
  // stock, so the limit is the 10 on hand, not 10 plus its own 4
  Opt().setSoftwareStyle(SoftwareStyle::Distribution);
  // The style was changed with the window already open, so the stock check has to read the option
  // when it runs. Enter on an existing serial number loads that line for editing.
  c("txtSno")->setText("2");
  press(c("txtSno"), Qt::Key_Return);
  EXPECT_TRUE(w->EditLineMode);
  EXPECT_EQ(c("txtCode")->text(), "B1");
  c("txtQty")->setText("11");
  press(c("txtQty"), Qt::Key_Return);
  EXPECT_EQ(s.last()->text, "There are only 10 Items in this item.Cannot proceed.");
  s.clear();
  c("txtQty")->setText("10");
  press(c("txtQty"), Qt::Key_Return);
  press(c("txtBonus"), Qt::Key_Return);
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_TRUE(s.texts().filter("Cannot proceed").isEmpty()) << s.texts().join("|").toStdString();
  EXPECT_EQ(column(5), (QStringList{"1", "10", "2"}));
  EXPECT_EQ(ValNum(GetValue("AutoSaveInv", "Qty", {"SNO = 2"})), 10);
  EXPECT_EQ(workRows(), 3);

  // deleting B: S.No 2, 1 from the top, work rows 1, 2 in line order
  s.answer(ui::Yes);
  // The argument is a grid row, not a serial number. Row 2 is B1 here; C1 then moves from serial
  // number 3 to 2 in grid and table, and the next new line is 3 instead of 4.
  w->DeleteGridLine(2);
  EXPECT_EQ(column(0), (QStringList{"2", "1"}));
  EXPECT_EQ(column(1), (QStringList{"C1", "A1"}));
  EXPECT_EQ(GetValue("AutoSaveInv", "Code", {"SNO = 2"}).toString(), "C1");
  EXPECT_EQ(w->NextSNo, 3);
  EXPECT_EQ(c<FlexGrid>("MSF")->rows(), 16);

  // with A open for editing, deleting C closes the edit and leaves A alone
  c("txtSno")->setText("1");
  press(c("txtSno"), Qt::Key_Return);
  c("txtQty")->setText("1");
  s.answer(ui::Yes);
  // Row 1 is C1, which has serial number 2 by now. The quantity 1 typed for A1 was never confirmed
  // with Enter, so closing the edit discards it and both copies keep 2.
  w->DeleteGridLine(1);
  EXPECT_FALSE(w->EditLineMode);
  EXPECT_EQ(c("txtCode")->text(), "");
  EXPECT_EQ(column(1), QStringList{"A1"});
  EXPECT_EQ(column(5), QStringList{"2"});
  EXPECT_EQ(workRows(), 1);
  EXPECT_EQ(ValNum(GetValue("AutoSaveInv", "Qty", {"SNO = 1"})), 2);
}

TEST_F(SaleLines, AFailedWorkRowWriteKeepsTheLineInTheFields) {
  build::Item("B1").name("Brufen").stp(50).cost(10).opening(10).add();
  db::exec({"UPDATE Info SET Valu2 = '1' WHERE NBR = 21"});  // Apply Advance Tax
  open();
  customer(12);
  ui::Script s;
  typeLine("B1", "50", "2", "0", "0");
  ASSERT_EQ(column(0), QStringList{"1"});
  const QString net = c<QLabel>("Label3")->text(), tax = c("Text18")->text(), grand = c("Text19")->text();
  ASSERT_EQ(net, "100.00");
  ASSERT_NE(tax, "0.00");

  // Renaming the table makes the next write fail while everything before it still works. The
  // figures noted above must survive, which shows that grid and totals change after the write has
  // succeeded and not before.
  db::exec({"ALTER TABLE AutoSaveInv RENAME TO AutoSaveGone"});
  s.clear();
  s.answer(ui::Yes);
  typeLine("A1", "100", "5", "1", "10");
  EXPECT_EQ(s.last()->text, "Try again.");
  EXPECT_EQ(s.last()->title, "Data Updation executed");
  EXPECT_EQ(column(1), QStringList{"B1"});
  EXPECT_EQ(c<QLabel>("Label3")->text(), net);
  EXPECT_EQ(c("Text18")->text(), tax);
  EXPECT_EQ(c("Text19")->text(), grand);
  EXPECT_EQ(c("txtCode")->text(), "A1");
  EXPECT_EQ(c("txtQty")->text(), "5");
  EXPECT_EQ(c("txtDisc")->text(), "10.00");
  EXPECT_EQ(c("txtSno")->text(), "2");
  db::exec({"ALTER TABLE AutoSaveGone RENAME TO AutoSaveInv"});

  // once the table is back the same Enter enters the line
  s.clear();
  // The fields still hold the complete line, so one more Enter repeats the last step. No row was
  // left behind by the failed attempt, hence two rows and not three.
  press(c("txtDisc"), Qt::Key_Return);
  EXPECT_EQ(column(1), (QStringList{"A1", "B1"}));
  EXPECT_EQ(workRows(), 2);
}

TEST_F(SaleLines, AFailedAdvanceTaxSumKeepsTheFiguresAndTellsOnce) {
  db::exec({"UPDATE Info SET Valu2 = '1' WHERE NBR = 21"});  // Apply Advance Tax
  open();
  customer(12);  // a non-filer: 1 %
  ui::Script s;
  typeLine("A1", "200", "2", "0", "0");
  ASSERT_TRUE(s.shown().empty()) << s.texts().join("|").toStdString();
  // Sales tax brings two at 200 to 404, and 1 % of that is 4.04. The filer rate of 0.5 % would
  // give 2.02, so a changed figure would reveal a total redrawn after a failed sum.
  ASSERT_EQ(c("Text18")->text(), "4.04");
  ASSERT_EQ(c("Text19")->text(), "408.04");

  db::exec({"ALTER TABLE AutoSaveInv RENAME TO AutoSaveGone"});
  c<QRadioButton>("Option1")->click();  // the filer rate would halve the tax
  w->CalcTotals();
  // The click and the direct call both meet the missing table, yet one message is shown. Totals
  // are worked out again often, and a box each time would block the clerk.
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_EQ(c<QLabel>("Label3")->text(), "404.00");
  EXPECT_EQ(c("Text18")->text(), "4.04");
  EXPECT_EQ(c("Text19")->text(), "408.04");
  EXPECT_EQ(c("Text16")->text(), "408");
  db::exec({"ALTER TABLE AutoSaveGone RENAME TO AutoSaveInv"});

  // the next sum that goes through shows the figures again, and a later
  // failure is told again
  w->CalcTotals();
  EXPECT_EQ(c("Text18")->text(), "2.02");
  EXPECT_EQ(c("Text19")->text(), "406.02");
  EXPECT_EQ(s.shown().size(), 1u);
  db::exec({"ALTER TABLE AutoSaveInv RENAME TO AutoSaveGone"});
  w->CalcTotals();
  // A successful sum resets the memory of having told, so this new failure is reported although it
  // is the same kind as the first.
  EXPECT_EQ(s.shown().size(), 2u);
  db::exec({"ALTER TABLE AutoSaveGone RENAME TO AutoSaveInv"});
}

TEST_F(SaleLines, RetailSingleMatchIsALineOfOneAtTheTrackRate) {
  Opt().setSoftwareStyle(SoftwareStyle::Retail);
  build::Item("R1").name("Rubber band").stp(25).cost(10).opening(5).add();
  db::exec({"INSERT INTO SaleTrack (CID, Code, TP, Disc, Dat, Invno) VALUES (12, 'R1', 22, 5, ?, 3)", {kToday}});
  db::exec({"UPDATE Info SET Vallu = '1' WHERE NBR = 21"});  // Use Track Rate
  open();
  customer(12);
  ui::Script s;
  enterCode("R1");
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(column(1), QStringList{"R1"});
  EXPECT_EQ(column(5), QStringList{"1"});
  // The rate comes from the last sale, 22 in place of the item's 25, but that sale's 5 % discount
  // is not taken along, so the net is also 22.00.
  EXPECT_EQ(column(4), QStringList{"22.00"});
  EXPECT_EQ(column(8), QStringList{"0.00"});  // the discount of a finished single match is 0
  EXPECT_EQ(column(9), QStringList{"22.00"});
  EXPECT_EQ(workRows(), 1);
  EXPECT_EQ(w->focusWidget(), c("txtCode"));
  EXPECT_EQ(c("txtSno")->text(), "2");
}

namespace {

// The sale window saving, printing and taking the received amount, with the
// print entry of the sale invoice recording what it is handed.
class SaleSaveWindow : public SaleLines {
 protected:
  void SetUp() override {
    SaleLines::SetUp();
    SetRight(SectProfitCost.SV, true);
    Opt().setCashRecovery(CashRecovery::AlwaysOnCredit);
    // The function holds a pointer to this fixture. It is removed in TearDown before the base
    // classes clean up, so nothing can call it once the fixture is gone.
    documents::RegisterPrintEntry("PrintInvoice", [this](const documents::PrintCall& call) {
      prints.push_back(call);
      return true;
    });
  }
  void TearDown() override {
    documents::ClearPrintEntries();
    SaleLines::TearDown();
  }
  // A column name cannot be a bound value, so it goes into the statement text; callers pass the
  // literals Debit and Credit. A missing ledger row gives -1, which keeps it apart from a stored
  // 0.
  static double ledger(const char* column, qint64 invNo) {
    QSqlQuery q = db::exec(Query::trusted(QString("SELECT %1 FROM CustAcc WHERE RefNo = ?").arg(column), {invNo}));
    return q.next() ? q.value(0).toDouble() : -1;
  }
  // Customer 12 buys two A1 typed through the window, saved by `key` with
  // the question answered Yes; the number of the saved invoice.
  qint64 saveTypedSale(int key) {
    customer(12);
    typeLine("A1", "100", "2", "0", "0");
    ui::Script s;
    s.answer(ui::Yes);
    press(c("txtCode"), key);
    // Expects exactly one invoice in the table, so this helper suits one use in a test. Its script
    // ends on return, and later questions need a new one.
    EXPECT_EQ(RecCount("InvM"), 1);
    return c("Text4")->text().toLongLong();
  }
  std::vector<documents::PrintCall> prints;
};

}  // namespace

TEST_F(SaleSaveWindow, F5SavesTheTypedLinesOnceAndClearingStartsAFreshInvoice) {
  open();
  customer(12);
  typeLine("A1", "100", "2", "0", "0");
  ASSERT_EQ(workRows(), 1);
  EXPECT_EQ(w->State.LineCount, 1);
  EXPECT_TRUE(c<QPushButton>("Command2")->isEnabled());

  // A marker text that a save has to replace. Without it, a panel that was right by chance would
  // hide a missing refresh.
  c<PanelBar>("SB3")->setText(3, "stale");
  ui::Script s;
  s.answer(ui::Yes);
  press(c("txtCode"), Qt::Key_F5);
  ASSERT_EQ(RecCount("InvM"), 1);
  QSqlQuery m = db::exec({"SELECT InvNo, CID, RNDT FROM InvM"});
  ASSERT_TRUE(m.next());
  EXPECT_EQ(c("Text4")->text(), m.value(0).toString());
  EXPECT_EQ(m.value(1).toInt(), 12);
  // The saved invoice keeps the key its work rows carried, while those rows are gone, so the lines
  // exist in one place only.
  EXPECT_EQ(m.value(2).toString(), w->RNDT);
  EXPECT_EQ(RecCount("Invoice"), 1);
  EXPECT_EQ(workRows(), 0);
  EXPECT_EQ(c<QLabel>("Label6")->text(), "S");
  EXPECT_EQ(c<QLabel>("Label6")->styleSheet(), "color: #008000");
  EXPECT_EQ(sb("SB3", 3), QString::number(sales::ProfitOfDay(kToday), 'f', 2));  // the day's profit
  EXPECT_FALSE(c<QPushButton>("Command2")->isEnabled());
  EXPECT_TRUE(w->State.IsSaved);
  EXPECT_TRUE(w->IsSaved);
  testsupport::grabToPng(w, "frmInv-saved");

  // neither the button nor the key saves it a second time
  c<QPushButton>("Command2")->click();
  // The key is tried apart from the button because a disabled button blocks just its own click;
  // the key has to respect the saved state itself.
  press(c("txtCode"), Qt::Key_F5);
  EXPECT_EQ(RecCount("InvM"), 1);
  EXPECT_EQ(RecCount("Invoice"), 1);

  // the received box takes digits only and shows the balance it leaves
  c("Text13")->setFocus();
  EXPECT_TRUE(c("Text13")->styleSheet().contains("color: black"));
  // The letter and the decimal point are dropped as they are typed, so four keys leave 50 and not
  // 5.
  QTest::keyClicks(c("Text13"), "5a.0");
  EXPECT_EQ(c("Text13")->text(), "50");
  EXPECT_EQ(c("Text16")->text(), sales::BalanceAfterPayment(sales::InvoiceForm{.balance = c("Text3")->text(),
                                                                                 .grandTotal = c("Text19")->text()},
                                                            "50"));

  // No question is expected here: the invoice is saved, so clearing loses nothing.
  press(c("txtCode"), Qt::Key_F12);
  EXPECT_EQ(w->State.LineCount, 0);
  EXPECT_FALSE(w->State.PrintWaiting);
  EXPECT_TRUE(w->State.IsSaved);
  EXPECT_TRUE(c<QPushButton>("Command2")->isEnabled());
  EXPECT_NE(c("Text4")->text(), m.value(0).toString());
}

// A line's profit and trade price keep their cents where single precision
// could not hold them (1,201 x 250.37 less 1,201 x 100 = 180,594.37).
TEST_F(SaleSaveWindow, ALinesProfitAndTradePriceKeepTheirCentsInLargeFigures) {
  build::Item("L1").name("Large").stp(250.37).cost(100).tp(250.37).opening(5000).add();
  open();
  customer(12);
  typeLine("L1", "250.37", "1201", "0", "0");
  ASSERT_EQ(workRows(), 1);
  QSqlQuery q = db::exec({"SELECT Profit, TP FROM AutoSaveInv"});
  ASSERT_TRUE(q.next());
  // At this size single precision moves in steps of 1/64, too coarse for cents. The tolerance
  // allows for rounding in the double-precision product.
  EXPECT_NEAR(q.value(0).toDouble(), 180594.37, 1e-6);
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 250.37);
  EXPECT_EQ(column(11), QStringList{"180594.37"});
  EXPECT_EQ(sb("SB3", 1), "180594.37");
  EXPECT_EQ(sb("SB3", 2), "180594.37");
  ui::Script s;
  s.answer(ui::Yes);
  press(c("txtCode"), Qt::Key_F5);
  QSqlQuery saved = db::exec({"SELECT Profit, TP FROM Invoice"});
  ASSERT_TRUE(saved.next());
  EXPECT_NEAR(saved.value(0).toDouble(), 180594.37, 1e-6);
  EXPECT_DOUBLE_EQ(saved.value(1).toDouble(), 250.37);
}

TEST_F(SaleSaveWindow, F4OnPermissionWaitsForTheReceivedAmountThenPostsItAndPrintsOnce) {
  Opt().setCashRecovery(CashRecovery::OnPermission);
  open();
  w->Timer1Tick();
  EXPECT_EQ(c<QLabel>("Label12")->text(), "Optional");
  const qint64 no = saveTypedSale(Qt::Key_F4);
  // The sale is stored, but with the amount still optional the print is held back until the
  // received box is settled, so the paper can show what was paid.
  EXPECT_TRUE(prints.empty());
  EXPECT_TRUE(w->State.PrintWaiting);
  EXPECT_EQ(w->focusWidget(), c("Text13"));
  EXPECT_EQ(c<QLabel>("Label6")->text(), "S");
  EXPECT_FALSE(c<QPushButton>("Command2")->isEnabled());

  c("Text13")->setText("500");
  press(c("Text13"), Qt::Key_Return);
  // Enter posts the amount to the ledger row of this invoice and then releases the waiting print,
  // once.
  EXPECT_DOUBLE_EQ(ledger("Debit", no), 500);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].docType, "INV");
  EXPECT_EQ(prints[0].number, no);
  EXPECT_FALSE(w->State.PrintWaiting);

  // F8 prints the stored invoice again through the same entry
  press(c("txtCode"), Qt::Key_F8);
  EXPECT_EQ(prints.size(), 2u);
}

// After a save "On hand" (Label13) shows what the item holds now, the two
// the invoice took gone from it; in the Distribution style, what the chosen
// batch holds.
TEST_F(SaleSaveWindow, OnHandShowsTheStockAfterTheSave) {
  build::Item("D1").name("Disprin").stp(50).cost(10).batch("A").add();
  build::Batch("D1", "A").opening(10).expiry(kToday.addMonths(20)).prices(40, 55).add();
  build::Batch("D1", "B").opening(5).expiry(kToday.addMonths(20)).prices(40, 52).add();
  auto holds = [](const char* sql) {
    QSqlQuery q = db::exec(db::Query::trusted(sql));
    return q.next() ? q.value(0).toLongLong() : -1;
  };
  for (SoftwareStyle style : {SoftwareStyle::WholeSale, SoftwareStyle::Distribution}) {
    SCOPED_TRACE(int(style));
    const bool batches = style == SoftwareStyle::Distribution;
    Opt().setSoftwareStyle(style);
    delete w;
    open();
    customer(12);
    ui::Script s;
    enterCode("D1");
    if (batches) {
      auto* exp = c<FlexGrid>("DGExp");
      exp->setCell(1, 2);
      press(exp, Qt::Key_Return);
      ASSERT_EQ(c("txtBatch")->text(), "A");
    }
    const char* held = batches ? "SELECT Qty + Bon FROM BatchExpiry WHERE Code = 'D1' AND Batch = 'A'"
                               : "SELECT Qty + Bonus FROM Stock WHERE Code = 'D1'";
    // Read afresh in each round because the first round's sale has already lowered the item's
    // stock. The expected change is then 2 in both styles, whatever the starting figure.
    const qint64 before = holds(held);
    EXPECT_EQ(c<QLabel>("Label13")->text(), QString::number(before));
    for (auto [box, text] : {std::pair{"txtSTP", "100"}, std::pair{"txtQty", "2"}, std::pair{"txtBonus", "0"},
                             std::pair{"txtDisc", "0"}}) {
      c(box)->setText(text);
      press(c(box), Qt::Key_Return);
    }
    ASSERT_EQ(workRows(), 1) << s.texts().join('|').toStdString();
    s.answer(ui::Yes);
    press(c("txtCode"), Qt::Key_F5);
    ASSERT_TRUE(w->State.IsSaved) << s.texts().join('|').toStdString();
    EXPECT_EQ(holds(held), before - 2);
    EXPECT_EQ(c<QLabel>("Label13")->text(), QString::number(before - 2));
  }
}

TEST_F(SaleSaveWindow, PrintBeforeTheAmountWaitsAndEscapeReceivesTheGrandTotal) {
  Opt().setCashRecovery(CashRecovery::OnPermission);
  open();
  const qint64 no = saveTypedSale(Qt::Key_F5);

  c<QPushButton>("Command3")->click();
  EXPECT_TRUE(prints.empty());
  EXPECT_EQ(w->focusWidget(), c("Text13"));

  press(c("Text13"), Qt::Key_Escape);
  // two at 100 with 2% sales tax
  EXPECT_EQ(c("Text19")->text(), "204.00");
  EXPECT_DOUBLE_EQ(ledger("Debit", no), 204);
  EXPECT_DOUBLE_EQ(ledger("Credit", no), 0);
  EXPECT_EQ(Val(c("Text13")->text()), 204);
  EXPECT_EQ(prints.size(), 1u);
}

TEST_F(SaleSaveWindow, TheTwoChoicesAreKeptAtEveryClickAndTheRuleLabelFollowsTheOption) {
  App().SmsMode = 1;
  App().SmsKey = "key";
  // Both cells start at 0, so the first click has to store 1 and the second 0. That shows the
  // choice is written at each click and not when the window closes.
  InfoSet(InfoCell::UseTrackRate, 0);
  InfoSet(InfoCell::SendSmsToCustomers, 0);
  open();
  for (const char* box : {"Check1", "Check2"}) {
    // Wrapped in a byte array because comparing two plain character pointers compares addresses,
    // not text.
    const InfoCell cell = QByteArray(box) == "Check1" ? InfoCell::UseTrackRate : InfoCell::SendSmsToCustomers;
    c<QCheckBox>(box)->click();
    EXPECT_EQ(InfoNum(cell), 1) << box;
    c<QCheckBox>(box)->click();
    EXPECT_EQ(InfoNum(cell), 0) << box;
  }
  Opt().setCashRecovery(CashRecovery::AlwaysOnCash);
  w->Timer1Tick();
  EXPECT_EQ(c<QLabel>("Label12")->text(), "Cash");
  EXPECT_EQ(c<QTimer>("Timer1")->interval(), 1000);
}

// The balance after payment counts no received amount that would be
// refused: with one past the limit it shows the balance of nothing received.
TEST_F(SaleSaveWindow, BalanceAfterCountsNoRefusedReceivedAmount) {
  Opt().setCashRecovery(CashRecovery::OnPermission);
  open();
  saveTypedSale(Qt::Key_F5);
  QLineEdit* received = c("Text13");
  received->clear();
  // Taken from the window with an empty received box, so the checks that follow depend on
  // differences and not on the price of the sale.
  const double nothingReceived = Val(c("Text16")->text());
  testsupport::typeKeys(received, "100");
  EXPECT_EQ(Val(c("Text16")->text()), nothingReceived - 100);
  // The second value is one more than the largest accepted amount. Counting either would show a
  // huge negative balance while the clerk is still typing.
  for (const QString& past : {QString(20, '9'), QString("10000000000")}) {
    SCOPED_TRACE(past.toStdString());
    received->clear();
    testsupport::typeKeys(received, past);
    EXPECT_EQ(Val(c("Text16")->text()), nothingReceived);
    ui::Script s;
    press(received, Qt::Key_Return);
    EXPECT_TRUE(s.sawText("Amount can not be more than 9,999,999,999."));
    EXPECT_EQ(Val(c("Text16")->text()), nothingReceived);
  }
}

// The received box reads a typed or pasted amount one way and holds it to
// the limit: twenty nines never post as 1e+20.
TEST_F(SaleSaveWindow, ReceivedBoxReadsEveryAmountOneWayWithinTheLimit) {
  Opt().setCashRecovery(CashRecovery::OnPermission);
  open();
  const qint64 no = saveTypedSale(Qt::Key_F5);
  testsupport::CheckHostileNumbers(
      {"received", c("Text13"), false, false,
       [no] { db::exec({"UPDATE CustAcc SET Debit = NULL WHERE RefNo = ?", {no}}); },
       [this] { press(c("Text13"), Qt::Key_Return); },
       [no] {
         // Checked whenever the stored amount is read: an oversized amount must not slip into the
         // credit side as a large negative number either.
         EXPECT_GE(ledger("Credit", no), -kMaxEntryAmount);
         return testsupport::StoredNumber({"SELECT Debit FROM CustAcc WHERE RefNo = ?", {no}});
       }});
}
