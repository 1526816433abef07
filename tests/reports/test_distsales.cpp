/*
 * Drives the distribution reports window and the daily invoice window through their widgets
 * against a test database, then checks the report rows, captions, printed bytes, workbook cells
 * and message boxes that result. The DistSales fixture signs in, writes the lookup rows and turns
 * LPT1 into a file in a temporary folder; Recovery and DailyInvoices add their own sales and
 * balances to it. A test writes its records first, opens a window, sets controls by name and
 * clicks, and only then reads what came out. The window last opened is shared through w, so open()
 * has to come before any control lookup.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/AppState.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/rawport.h"
#include "platform/report/Preview.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/distribution/DebtorReports.h"
#include "reports/DistTestSupport.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

using disttest::previews;
using disttest::shown;
using disttest::sql;

namespace {

// Gives the first column of the first row. A query without rows gives an invalid QVariant, which
// reads as 0 or as an empty text, so the checks for 0 below use COUNT, which returns a row in any
// case.
QVariant one(const QString& text, const QVariantList& args = {}) {
  QSqlQuery q = db::exec(db::Query::trusted(text, args));
  return q.next() ? q.value(0) : QVariant();
}

// Called between two clicks that produce the same report, so that the next shown() can only find
// the new preview. A layout pointer taken earlier has to be fetched again afterwards, as the tests
// do.
void closePreviews() {
  for (report::Preview* p : previews()) delete p;
}

// A column of every row of a rowset, as texts.
QStringList column(const report::Rowset& rows, const QString& name) {
  QStringList out;
  const int c = rows.column(name);
  for (const QVariantList& r : rows.rows) out << (c < 0 ? "<none>" : r[c].toString());
  return out;
}

// Clicks an Excel button and gives every text of the sheet handed to the
// desktop, row by row; empty when no sheet was handed on.
QStringList sheetTexts(QPushButton* button) {
  QStringList opened;
  // The opener stands in for the desktop and only notes the path. It holds a reference to the
  // local list, so it must be taken out again before this function returns.
  ui::setFileOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  button->click();
  ui::setFileOpener({});
  if (opened.size() != 1) return {};
  const testsupport::Sheet sheet = testsupport::readFirstSheet(opened[0]);
  QStringList out;
  // Each entry reads cell name, equals sign, value, for example "B2=275". The tests search with
  // patterns like "=90$", which match a whole cell value and not the end of 190. An empty list
  // would satisfy a "not there" check, so those are paired with a check for a value that must be
  // there.
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) out << it.key() + "=" + it.value().value;
  return out;
}

QByteArray golden(const char* name) {
  QFile f(QStringLiteral(KORVANI_TEST_DATA "/reports/data/") + name);
  // A missing file gives a marker text and not an empty array, because printed() is empty when
  // nothing was printed and the two would then compare as equal.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing golden file>");
}

// The date of the fixed test clock, 16 December 2026 as the expected captions show. Dates given as
// a few days back stay inside the default period, which starts on the first of that month.
const QDate kToday = testsupport::kFixedNow.date();

// Base for the tests of this window. It keeps the redirected printer port and the window under
// test, and offers helpers that find controls by object name and write sales and ledger rows
// directly into the tables.
class DistSales : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    disttest::signIn();
    // The business heading is written both to the application state and to the info cells, with
    // the same texts, so a report shows the same heading whichever of the two it reads.
    App().BusinessName = "Al-Noor Medicine Distributors";
    App().BusinessAddress1 = "12 Mall Road";
    App().BusinessAddress2 = "Lahore";
    InfoSet(InfoCell::BusinessName, "Al-Noor Medicine Distributors");
    InfoSet(InfoCell::BusinessAddress1, "12 Mall Road");
    InfoSet(InfoCell::BusinessAddress2, "Lahore");
    InfoSet(InfoCell::BusinessContact, "Tel 042-111");
    // Number 0 is the "General" entry in the region, area, representative, salesman and company
    // tables. The tests use it for sales that belong to nobody in particular and must not turn up
    // under a chosen person.
    for (const char* s : {"INSERT INTO Regn (RID, Name) VALUES (0, 'General')",
                          "INSERT INTO Regn (RID, Name) VALUES (1, 'North')",
                          "INSERT INTO Area (AID, RID, Name) VALUES (0, 0, 'General')",
                          "INSERT INTO Area (AID, RID, Name) VALUES (1, 1, 'Gulberg')",
                          "INSERT INTO Area (AID, RID, Name) VALUES (2, 1, 'Model Town')",
                          "INSERT INTO SRep (SRID, Name) VALUES (0, 'General')",
                          "INSERT INTO SRep (SRID, Name) VALUES (4, 'Bilal')",
                          "INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')",
                          "INSERT INTO Salesman (SMID, Name) VALUES (3, 'Aslam')",
                          "INSERT INTO Company (ID, Name) VALUES (0, 'General')",
                          "INSERT INTO Company (ID, Name) VALUES (1, 'Getz Pharma')",
                          "INSERT INTO Company (ID, Name) VALUES (2, 'Searle')",
                          "INSERT INTO Supplier (SID, Name) VALUES (1, 'Getz')"})
      db::tryExec(db::Query::trusted(s));
    port = dir.filePath("lpt1.prn");
    // From here on, output for LPT1 goes to this file, which printed() reads back. The file does
    // not exist until something is printed.
    rawport::setPortPath("LPT1", port);
  }
  // Previews and windows go before the database does. No event loop runs between tests, so pending
  // deferred deletions are carried out by hand; otherwise widgets could outlive the database they
  // were opened on.
  void TearDown() override {
    rawport::setPortPath("LPT1", "");
    closePreviews();
    windows::unload(QStringLiteral("frmDist"));
    windows::unload(QStringLiteral("frmDSaleInv"));
    windows::unload(QStringLiteral("frmGrid"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbTest::TearDown();
  }
  // Replaces w, so after a second open() the helpers look only in the newer window. The tab number
  // picks the page whose controls the test needs.
  QWidget* open(const char* name, int tab = 0) {
    w = windows::open(OpenRequest{name, tab, {}});
    return w;
  }
  // Searches all levels below the window, with a line edit as the default type. A name that is not
  // found is recorded as a failure and gives null, so the name has to match the object name in the
  // window exactly.
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  // Takes the first entry that starts with the given text. Entries begin with their number, so
  // callers pass it with a blank behind it: "3 " fits number 3 but not 30. Without a match the
  // selection stays as it was and the test fails.
  void choose(const char* combo, const QString& beginning) {
    auto* b = c<QComboBox>(combo);
    for (int i = 0; i < b->count(); ++i)
      if (b->itemText(i).startsWith(beginning)) return b->setCurrentIndex(i);
    ADD_FAILURE() << combo << " has no " << beginning.toStdString();
  }
  // Sets the state of every entry, so areas not named are deselected and an empty list clears the
  // selection. The number is the text before the first blank: "2   MODEL TOWN" gives 2.
  void selectAreas(const char* list, std::initializer_list<int> ids) {
    auto* l = c<QListWidget>(list);
    for (int i = 0; i < l->count(); ++i) {
      const int id = l->item(i)->text().section(' ', 0, 0).toInt();
      l->item(i)->setSelected(std::find(ids.begin(), ids.end(), id) != ids.end());
    }
  }
  QByteArray printed() const {
    QFile f(port);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A sale (or a return) of one line, under its own header.
  static void line(bool ret, int no, const QDate& d, int cid, int smid, int srid, const QString& code, int qty,
                   double tp, double net, double profit = 0) {
    // The header carries customer, salesman and representative, and the line below refers to it by
    // number. RNDT becomes "RS1" for sale 1 and "RR1" for return 1, because both kinds are
    // numbered independently and may share a number.
    sql(QString("INSERT INTO %1 (InvNo, RNDT, Dat, CID, SMID, SRID) VALUES (?, ?, ?, ?, ?, ?)")
            .arg(ret ? "InvR" : "InvM"),
        {no, QString("R%1%2").arg(ret ? "R" : "S").arg(no), d, cid, smid, srid});
    // Quantities and amounts of returns are stored positive too; the minus signs in the expected
    // reports come from the code under test. The sale price is 1.2 times the trade price, 9.6 for
    // 8, so a report that picks the wrong price gives another amount.
    sql(QString("INSERT INTO %1 (SNO, Invno, Code, Name, Qty, Bon, STP, TP, Disc, Stax, NET, Profit) "
                "VALUES (1, ?, ?, ?, ?, 0, ?, ?, 2, 1, ?, ?)")
            .arg(ret ? "InvoiceR" : "Invoice"),
        {no, code, "Line " + code, qty, tp * 1.2, tp, net, profit});
  }
  static void ledger(int sno, int cid, int ref, int loc, const QString& rndt, double bill, double credit, double debit,
                     double balance, int smid = 0, const QDate& d = kToday) {
    // One number fills SNO, EntSNO and Entry. In the rows the tests write, loc 1 goes with an
    // invoice, loc 2 with a return and loc 0 with a plain voucher; the amount received stands in
    // the debit.
    sql("INSERT INTO CustAcc (SNO, EntSNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, Debit, Balance, RNDT, "
        "SMID, LOC, CompN) VALUES (?, ?, ?, ?, ?, ?, 'x', ?, ?, ?, ?, ?, ?, ?, 'PC1')",
        {sno, sno, d, ref, cid, sno, bill, credit, debit, balance, rndt, smid, loc});
  }

  // The folder and everything printed into it are removed when the fixture is destroyed, so no
  // printout carries over to the next test.
  QTemporaryDir dir;
  QString port;
  QWidget* w = nullptr;
};

// ------------------------------------------------------------ salesman, rep

TEST_F(DistSales, SalesmanSaleAndReturnAtTradePriceListsReturnsFirstAtTheCurrentPrice) {
  // The item's current trade price is 10 while the lines are written with 8, which lets the
  // amounts tell the two price bases apart.
  build::Item("A").name("Amoxil").company(1).tp(10).retail(15).add();
  build::Customer(5).name("Rehman Store").area(1).add();
  build::Customer(6).name("Nadia Pharmacy").area(2).add();
  line(false, 1, kToday.addDays(-3), 5, 3, 0, "A", 4, 8, 40);
  line(false, 2, kToday.addDays(-2), 6, 3, 0, "A", 2, 8, 20);
  line(false, 3, kToday.addDays(-2), 6, 0, 0, "A", 9, 8, 90);  // another salesman
  line(true, 1, kToday.addDays(-1), 5, 3, 0, "A", 1, 8, 10);
  open("frmDist", 3);
  choose("Combo8", "3 ");
  choose("Combo7", "1 ");
  c<QRadioButton>("Option32")->setChecked(true);
  c<QPushButton>("Command11")->click();
  const report::Layout* r = shown("rptSalemanSale");
  ASSERT_TRUE(r);
  EXPECT_EQ(column(r->rows(), "InvNo"), QStringList({"1", "1", "2"}));
  // The return is negated and stands before the sales. Valued at 10, the quantities -1, 4 and 2
  // give -10, 40 and 20. Invoice 3 with its 9 pieces is missing because it belongs to salesman 0.
  EXPECT_EQ(column(r->rows(), "Qty"), QStringList({"-1", "4", "2"}));
  EXPECT_EQ(column(r->rows(), "NetVal"), QStringList({"-10", "40", "20"}));  // Stock.TP 10, not the line's 8
  EXPECT_EQ(r->find("Label1")->caption, "Salman : " + c<QComboBox>("Combo8")->currentText());
  EXPECT_EQ(r->find("Label14")->caption, " Based on : Trade Price    , Sale + Return");
  EXPECT_EQ(r->find("Label4")->caption, "Areas : All");
  EXPECT_EQ(r->find("Label3")->caption, "From : 01/12/2026  To : 16/12/2026");

  // "Only Sale" at TP values each line at its own trade price; areas narrow it.
  c<QRadioButton>("Option10")->setChecked(true);
  c<QCheckBox>("Check11")->setChecked(true);
  // Only customer 6 is in area 2. Of the chosen salesman's documents that leaves invoice 2, and
  // its 2 pieces at the line's own price of 8 give the 16 expected below.
  selectAreas("List1", {2});
  closePreviews();
  c<QPushButton>("Command11")->click();
  r = shown("rptSalemanSale");
  ASSERT_TRUE(r);
  EXPECT_EQ(column(r->rows(), "InvNo"), QStringList({"2"}));
  EXPECT_EQ(column(r->rows(), "NetVal"), QStringList({"16"}));
  EXPECT_EQ(r->find("Label4")->caption, "Area : 2   MODEL TOWN");
}

TEST_F(DistSales, PersonButtonsRefuseWithoutAPersonOrAnArea) {
  open("frmDist", 3);
  ui::Script s;
  c<QCheckBox>("Check11")->setChecked(true);
  // The area filter is on but nothing is selected, and this holds for every case below. The cases
  // with "zz" still expect the salesman message, so the person has to be checked before the areas.
  selectAreas("List1", {});
  struct Case {
    const char* text;  // typed into the search box
    const char* button;
    const char* message;
    const char* title;
  };
  const Case cases[] = {
      {"zz", "Command10", "Select a salesman please", "Salesman?"},
      {"zz", "Command15", "Select a salesman please", "Salesman?"},
      {"zz", "Command25", "Select a salesman please", "Salesman?"},
      {"", "Command11", "No Area is selected", "Area"},
      {"", "Command10", "No Area is selected", "Area"},
  };
  for (const Case& k : cases) {
    // "zz" fits no name, which leaves no person to choose; an empty text brings the full list back
    // and lets the area check be reached.
    c("Text5")->setText(k.text);
    // Cleared before each click, so that last() can only be a box raised by this button.
    s.clear();
    c<QPushButton>(k.button)->click();
    ASSERT_TRUE(s.last()) << k.button;
    EXPECT_EQ(s.last()->text, k.message) << k.button;
    EXPECT_EQ(s.last()->title, k.title) << k.button;
  }
  EXPECT_FALSE(shown("rptSalemanSale"));
  EXPECT_FALSE(windows::find("frmGrid"));

  // a salesman deleted after the list was filled
  c("Text5")->setText("");
  choose("Combo8", "3 ");
  // The list still shows the deleted salesman, so the button can only notice by looking him up in
  // the database again when it is clicked.
  sql("DELETE FROM Salesman WHERE SMID = 3");
  s.clear();
  c<QPushButton>("Command13")->click();
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "The selected Salesman does not exists");

  // the representative's Excel and list buttons check him too
  open("frmDist", 4);
  c("Text6")->setText("zz");
  for (const char* b : {"Command27", "Command17"}) {
    s.clear();
    c<QPushButton>(b)->click();
    ASSERT_TRUE(s.last()) << b;
    EXPECT_EQ(s.last()->text, "Select a S.Rep please");
    EXPECT_EQ(s.last()->title, "S. Rep?");
  }
}

TEST_F(DistSales, CashReceivedCountsInvoiceReceiptsOnlyWhenAsked) {
  build::Customer(5).name("Rehman Store").area(1).add();
  build::Customer(6).name("Nadia Pharmacy").area(2).add();
  ledger(1, 6, 0, 0, "", 0, 0, 300, 0, 3, kToday.addDays(-1));     // voucher receipt
  ledger(2, 5, 0, 0, "", 0, 0, 200, 0, 3, kToday.addDays(-1));     // voucher, same day, lower id
  ledger(3, 5, 7, 1, "X", 900, 0, 100, 800, 3, kToday.addDays(-2));  // received with an invoice
  ledger(4, 5, 8, 1, "Y", 500, 0, 0, 500, 3, kToday.addDays(-2));    // nothing received
  ledger(5, 5, 0, 0, "", 0, 0, 70, 0, 0, kToday.addDays(-1));       // another salesman
  open("frmDist", 3);
  choose("Combo8", "3 ");
  c<QPushButton>("Command13")->click();
  const report::Layout* r = shown("rptSMCash");
  ASSERT_TRUE(r);
  // Both receipts are from the same day and come in the order of the customer numbers, 5 before 6,
  // although they were written the other way round. The 100 received with invoice 7 is not counted
  // yet, and the 70 belongs to salesman 0.
  EXPECT_EQ(column(r->rows(), "Net"), QStringList({"200", "300"}));
  EXPECT_EQ(column(r->rows(), "ArName"), QStringList({"Gulberg", "Model Town"}));
  c<QCheckBox>("Check12")->setChecked(true);
  closePreviews();
  c<QPushButton>("Command13")->click();
  r = shown("rptSMCash");
  ASSERT_TRUE(r);
  // The 100 is a day older and so comes first. Invoice 8 stays out even now, since nothing was
  // received with it.
  EXPECT_EQ(column(r->rows(), "Net"), QStringList({"100", "200", "300"}));
  EXPECT_EQ(r->find("Label14")->caption, "From : 01/12/2026  To : 16/12/2026");
}

TEST_F(DistSales, RepresentativeSaleReportFollowsTheRepresentative) {
  build::Item("A").company(1).tp(10).add();
  build::Customer(5).area(1).add();
  line(false, 1, kToday, 5, 0, 4, "A", 3, 8, 30);
  line(false, 2, kToday, 5, 0, 0, "A", 5, 8, 50);
  line(true, 1, kToday, 5, 0, 4, "A", 1, 8, 10);
  open("frmDist", 4);
  choose("Combo9", "4 ");
  // Switches the company filter off, which the caption "Company : All" confirms below.
  c<QCheckBox>("Check16")->setChecked(false);
  c<QPushButton>("Command16")->click();
  const report::Layout* r = shown("rptSaleRepSale");
  ASSERT_TRUE(r);
  // The amounts are the lines' own net values, with the return negated and placed first. The 50 of
  // invoice 2 has representative 0 and must not appear.
  EXPECT_EQ(column(r->rows(), "Net"), QStringList({"-10", "30"}));
  EXPECT_EQ(r->find("Label13")->caption, "Company : All");
  EXPECT_EQ(r->find("Label14")->caption, "Sale + Return");
}

TEST_F(DistSales, ExcelButtonsHandThePersonsListsToTheSheet) {
  build::Item("A").name("Amoxil").company(1).tp(10).add();
  build::Customer(5).name("Rehman Store").area(1).add();
  // One sale carries both salesman 3 and representative 4, so the same document has to turn up on
  // both pages, while the sale of 90 may turn up on neither.
  line(false, 1, kToday, 5, 3, 4, "A", 4, 8, 40);
  line(false, 2, kToday, 5, 0, 0, "A", 9, 8, 90);  // nobody's
  ledger(1, 5, 0, 0, "", 0, 0, 275, 0, 3, kToday);
  ui::Script s;
  open("frmDist", 3);
  choose("Combo8", "3 ");
  choose("Combo7", "1 ");
  const QStringList sale = sheetTexts(c<QPushButton>("Command25"));
  EXPECT_FALSE(sale.filter(QRegularExpression("=Rehman Store$")).isEmpty()) << sale.join(' ').toStdString();
  EXPECT_TRUE(sale.filter(QRegularExpression("=90$")).isEmpty()) << sale.join(' ').toStdString();
  const QStringList cash = sheetTexts(c<QPushButton>("Command26"));
  EXPECT_FALSE(cash.filter(QRegularExpression("=275$")).isEmpty()) << cash.join(' ').toStdString();
  open("frmDist", 4);
  choose("Combo9", "4 ");
  c<QCheckBox>("Check16")->setChecked(false);
  const QStringList rep = sheetTexts(c<QPushButton>("Command27"));
  EXPECT_FALSE(rep.filter(QRegularExpression("=40$")).isEmpty()) << rep.join(' ').toStdString();
  EXPECT_TRUE(rep.filter(QRegularExpression("=90$")).isEmpty()) << rep.join(' ').toStdString();
  // Covers all three exports at once: none of them may raise a message box.
  EXPECT_EQ(s.texts(), QStringList());
}

// ------------------------------------------------------- debtors, recovery

class Recovery : public DistSales {
 protected:
  // Sets up a run of three invoices and customers that each stand for one rule: 7 and 10 owe money
  // without an invoice, 8 owes exactly 5, 9 has type 0 and 11 lies in area 0. The addresses are
  // chosen so that sorting by address differs from sorting by number.
  void SetUp() override {
    DistSales::SetUp();
    Opt().setBlankLinesAfterInvoice(2);
    build::Item("A").company(1).tp(10).add();
    // invoices 100 to 102; customer 6 also returned goods under number 101
    build::Customer(5).name("Rehman Store").area(1).address("Shop 4, Main Market").balance(1500).add();
    build::Customer(6).name("Nadia Pharmacy").area(2).address("Canal View").balance(250).add();
    build::Customer(7).name("Zafar Medicos").area(1).address("Allama Iqbal Town").balance(40).add();
    build::Customer(8).name("City Clinic").area(2).address("Barkat Market").balance(5).add();
    build::Customer(9).name("Counter Sale").area(1).address("Gulberg III").type(0).balance(900).add();
    build::Customer(10).name("Hafeez Chemist With A Long Name").area(1).address("Ferozepur Road Near The Big Bridge Corner")
        .balance(320.5).add();
    build::Customer(11).name("Out Of Area").area(0).address("Zaman Park").balance(77).add();
    // Written before the invoice of the same number and with a lower ledger number, so a lookup
    // that goes by the reference number alone could meet this row first.
    line(true, 101, kToday.addDays(-9), 6, 0, 0, "A", 1, 8, 60);
    ledger(1, 6, 101, 2, "RRR101", 0, 60, 0, 120);  // the return's row of the same number
    line(false, 100, kToday, 5, 0, 0, "A", 10, 8, 1000);
    ledger(2, 5, 100, 1, "RS100", 1000, 100, 100, 1000);
    line(false, 101, kToday, 6, 0, 0, "A", 5, 8, 250);
    ledger(3, 6, 101, 1, "RS101", 250, 0, 0, 250);
    line(false, 102, kToday, 5, 0, 0, "A", 5, 8, 500);
    ledger(4, 5, 102, 1, "RS102", 500, 0, 0, 1500);
    // another computer's rows, which must stay
    sql("INSERT INTO SaleSummary (SNO, CID, Name, CompN) VALUES (1, 99, 'OTHER', 'PC2')");
    sql("INSERT INTO General (SNO, Detail, A1, CompN) VALUES (1, 'OTHER', 5, 'PC2')");
  }
  // Opens the debtors page with the invoice range 100 to 102. Areas are left to the test, since
  // several checks depend on which are selected.
  void debtorsTab() {
    open("frmDist", 5);
    c("Text8")->setText("100");
    c("Text9")->setText("102");
  }
};

TEST_F(Recovery, RecoveryRowsTakeEachInvoicesOwnLedgerRow) {
  const auto invoices = recovery::Invoices({1, 2}, 100, 102);
  ASSERT_EQ(invoices.size(), 3u);
  recovery::WriteRecoveryRows(invoices, {1, 2}, true);
  QSqlQuery q = db::exec(db::Query("SELECT SNO, CID, Invno, BillTot, Rec, PrevB, TotB FROM SaleSummary "
                                   "WHERE CompN = 'PC1' ORDER BY SNO"));
  QStringList rows;
  while (q.next()) {
    QStringList r;
    for (int i = 0; i < 7; ++i) r << q.value(i).toString();
    rows << r.join(' ');
  }
  // The balance is given once per customer, on the last invoice. For customer 5 that is 102: the
  // ledger balance 1500 plus 0 received less the bill of 500 gives 1000 as the previous balance.
  // The customers without an invoice follow after the three invoices.
  EXPECT_EQ(rows, QStringList({"1 5 100 1000 100 0 0",          // PrevB, TotB only on 102
                               "2 6 101 250 0 0 250",           // the invoice's row, not the return's
                               "3 5 102 500 0 1000 1500",       // 1500 + 0 - 500
                               "4 7 0 0 0 0 40",                // no invoice, owes above 5
                               "5 10 0 0 0 0 320.5"}));         // counter sale 9, city clinic (5) left out
  EXPECT_EQ(one("SELECT Name FROM SaleSummary WHERE CompN = 'PC2'").toString(), "OTHER");
  // "Recovery Gereal Report" keeps the customers owing 5 or less out of its list only
  recovery::WriteRecoveryRows(invoices, {1, 2}, false);
  // Three invoices plus customers 7, 8 and 10 make six. The count also shows that a second run
  // replaces this computer's rows, as five and six together would be eleven.
  EXPECT_EQ(one("SELECT COUNT(*) FROM SaleSummary WHERE CompN = 'PC1'").toInt(), 6);
}

TEST_F(Recovery, DebtorListLeavesOutTheInvoicedAndPrintsByAddress) {
  debtorsTab();
  selectAreas("List3", {1, 2});
  ui::Script s;
  c<QPushButton>("Command14")->click();
  EXPECT_TRUE(s.shown().empty());
  const report::Layout* r = shown("rptAreaDebit");
  ASSERT_TRUE(r);
  // 5 and 6 bought in the run; 8 owes 5 (above 0); ordered by address
  EXPECT_EQ(column(r->rows(), "SNO"), QStringList({"7", "8", "10", "9"}));
  EXPECT_EQ(r->find("Label34")->caption, "SELECTED AREAS : 1   GULBERG,  2   MODEL TOWN");
  EXPECT_EQ(one("SELECT A1 FROM General WHERE CompN = 'PC2'").toInt(), 5);

  // no area chosen
  selectAreas("List3", {});
  s.clear();
  c<QPushButton>("Command14")->click();
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "No Area is selected");
  EXPECT_EQ(s.last()->title, "Area");
}

TEST_F(Recovery, DotMatrixListsMatchTheirGoldenFiles) {
  sql("UPDATE Customer SET Balance = 12.25 WHERE CID = 9");  // area 1's debtors: 7, 9 and 10
  debtorsTab();
  selectAreas("List3", {1});
  // Sends the lists to the printer port, so the bytes can be compared and no preview may open.
  c<QRadioButton>("Option13")->setChecked(true);
  ui::Script s;
  c<QPushButton>("Command14")->click();
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(printed(), golden("debtor_list.txt"));
  EXPECT_FALSE(shown("rptAreaDebit"));

  selectAreas("List3", {1, 2});
  c<QPushButton>("Command18")->click();
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(printed(), golden("recovery_slip.txt"));
  EXPECT_EQ(one("SELECT COUNT(*) FROM SaleSummary WHERE CompN = 'PC1'").toInt(), 0);  // the printer writes no rows

  // a port that cannot be opened: its error, nothing written
  QFile::remove(port);
  // The folder does not exist, so the port file cannot be created. The old printout is removed
  // first so that nothing of it is left to read.
  rawport::setPortPath("LPT1", dir.filePath("missing/lpt1.prn"));
  c<QPushButton>("Command18")->click();
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/lpt1.prn")));
}

TEST_F(Recovery, RecoverySlipShowsAreasWithTheirRows) {
  debtorsTab();
  EXPECT_EQ(c<QComboBox>("Combo11")->currentText(), "-1    All Regions");
  c<QCheckBox>("Check13")->setChecked(true);
  // Ticking the box selects every area, 0 included, which is why customer 11 appears in this test
  // and not in the others.
  EXPECT_EQ(c<QListWidget>("List3")->selectedItems().size(), 3);
  testsupport::grabToPng(w, "frmDist-debtors");
  c<QPushButton>("Command18")->click();
  const report::Layout* r = shown("rptRecovery");
  ASSERT_TRUE(r);
  EXPECT_EQ(column(r->parentRows(), "AreaName"), QStringList({"General", "Gulberg", "Model Town"}));
  // Rows follow their areas: 11 in General, then 5 twice for invoices 100 and 102, then 7 and 10
  // in Gulberg, and 6 in Model Town. Customer 8 owes only 5 and the counter sale is left out.
  EXPECT_EQ(column(r->rows(), "CID"), QStringList({"11", "5", "5", "7", "10", "6"}));
  EXPECT_EQ(r->find("Label2")->caption, "From Inv No: 100      To Inv No : 102");
  EXPECT_EQ(r->find("Label3")->caption, "Reporting Date : 16-Dec-2026");

  c<QPushButton>("Command28")->click();
  r = shown("rptAreaDebitGen");
  ASSERT_TRUE(r);
  // Customer 5 is listed once although he has two invoices, because only the row of his last
  // invoice carries a total balance.
  EXPECT_EQ(column(r->rows(), "CID"), QStringList({"7", "6", "10", "5", "11"}));  // TotB above 5, by address
}

TEST_F(Recovery, DebtorExcelHandsTheListOnAndClosesIt) {
  ui::Script s;
  debtorsTab();
  selectAreas("List3", {1, 2});
  const QStringList sheet = sheetTexts(c<QPushButton>("Command29"));
  EXPECT_FALSE(sheet.filter(QRegularExpression("=Zafar Medicos$")).isEmpty()) << sheet.join(' ').toStdString();
  EXPECT_TRUE(sheet.filter(QRegularExpression("=Rehman Store$")).isEmpty()) << sheet.join(' ').toStdString();
  // Carries out pending deletions, so that a list window that was closed is really gone before it
  // is looked up. A window that is still found must at least be hidden.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QWidget* list = windows::find("frmGrid");
  EXPECT_TRUE(!list || !list->isVisible());
  EXPECT_EQ(s.texts(), QStringList());
}

// ------------------------------------------------------------ company wise

TEST_F(DistSales, PurchaseAndSaleReportGivesEveryCompanyItsLine) {
  build::Item("A").company(1).tp(10).cost(7).qty(20).add();
  build::Item("B").company(2).tp(5).cost(2.5).qty(3).add();  // no movement
  build::Customer(5).area(1).add();
  sql("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, ?, 1)", {kToday});
  // Company 1 buys for 400 and returns 40, net 360. It sells for 120 and takes 12 back, net 108.
  // Invoice 2 is a month old and would add another 120 if the period were ignored.
  sql("INSERT INTO Purchase (CRD, Code, Qty, Bon, Net) VALUES (1, 'A', 50, 0, 400)");
  sql("INSERT INTO PRetM (CRD, Dat, SID) VALUES (1, ?, 1)", {kToday});
  sql("INSERT INTO PReturn (CRD, Code, Qty, Bon, Net) VALUES (1, 'A', 5, 0, 40)");
  line(false, 1, kToday, 5, 0, 0, "A", 10, 8, 120, 20.4);
  line(true, 1, kToday, 5, 0, 0, "A", 1, 8, 12, 2.2);
  line(false, 2, kToday.addMonths(-1), 5, 0, 0, "A", 10, 8, 120, 20);  // before the period
  sql("INSERT INTO Exp (SNO, Dat, Amount) VALUES (1, ?, 10.5)", {kToday});
  sql("INSERT INTO General (SNO, Detail, A1, CompN) VALUES (1, 'OTHER', 5, 'PC2')");
  open("frmDist", 6);
  c<QPushButton>("Command30")->click();
  const report::Layout* r = shown("cmpDet");
  ASSERT_TRUE(r);
  // Every company gets a line, even number 0, which has no items, and company 2, which only has
  // stock.
  EXPECT_EQ(column(r->rows(), "SNO"), QStringList({"0", "1", "2"}));
  EXPECT_EQ(column(r->rows(), "prch"), QStringList({"0", "400", "0"}));
  EXPECT_EQ(column(r->rows(), "PR"), QStringList({"0", "-40", "0"}));
  EXPECT_EQ(column(r->rows(), "NP"), QStringList({"0", "360", "0"}));
  EXPECT_EQ(column(r->rows(), "NS"), QStringList({"0", "108", "0"}));
  EXPECT_EQ(column(r->rows(), "profit"), QStringList({"0", "18", "0"}));   // 18.2 kept whole
  // Closing stock is quantity times cost: 20 x 7 is 140 for the first item, and 3 x 2.5 is 7.5,
  // shown as 8, for the second.
  EXPECT_EQ(column(r->rows(), "closing"), QStringList({"0", "140", "8"}));  // 7.5 rounds away
  EXPECT_EQ(r->find("Label2")->caption, "10.50");
  EXPECT_EQ(r->find("Label3")->caption, "7.70");  // 20.4 - 2.2 - 10.5, unrounded
  EXPECT_EQ(r->find("Label21")->caption, "From : 01/12/2026 To : 16/12/2026");
  EXPECT_EQ(one("SELECT Detail FROM General WHERE CompN = 'PC2'").toString(), "OTHER");
  EXPECT_FALSE(c<QProgressBar>("PGC")->isVisible());
}

TEST_F(DistSales, CustomerWiseSaleGroupsTheCompanysLinesByCustomer) {
  build::Item("A").company(1).tp(10).add();
  build::Item("B").company(2).tp(10).add();
  build::Customer(5).name("Rehman Store").area(1).add();
  build::Customer(6).name("Nadia Pharmacy").area(1).add();
  line(false, 1, kToday, 5, 0, 0, "A", 2, 8, 20);
  line(false, 2, kToday, 5, 0, 0, "B", 2, 8, 20);
  line(true, 3, kToday, 6, 0, 0, "A", 1, 8, 10);  // only a return
  open("frmDist", 6);
  choose("Combo18", "1 ");
  c<QPushButton>("Command43")->click();
  const report::Layout* r = shown("rptCompSale");
  ASSERT_TRUE(r);
  // Customer 6 has no sale but still forms a group, with his return as -10. The item of company 2
  // is left out, though customer 5 bought it.
  EXPECT_EQ(column(r->parentRows(), "CID"), QStringList({"5", "6"}));
  EXPECT_EQ(column(r->rows(), "NET"), QStringList({"20", "-10"}));
  EXPECT_EQ(r->find("Label2")->caption, "Company : Getz Pharma");
}

// ------------------------------------------------------ daily invoice summary

class DailyInvoices : public DistSales {
 protected:
  void SetUp() override {
    DistSales::SetUp();
    build::Item("A").name("Amoxil Capsules 500mg Box").company(1).tp(10).add();
    build::Item("B").name("Brufen").company(1).tp(10).add();
    build::Customer(5).name(" Rehman Store ").area(1).address("Shop 4, Main Market ").balance(1700).add();
    build::Customer(6).name("Nadia Pharmacy").area(2).address("Canal View").balance(-30).add();
    build::Customer(7).name("Zafar Medicos Limited").area(1).address("Allama Iqbal Town").balance(5).add();
    build::Customer(8).name("City Clinic").area(2).address("Barkat Market Lahore").balance(5.5).add();
    build::Customer(9).name("Tariq Stores").area(2).address("Township").balance(880.25).add();
    line(false, 1, kToday, 5, 0, 4, "A", 12, 8, 1150.4);
    // The second line of invoice 1 is inserted by hand, because line() would write another header
    // under the same number.
    sql("INSERT INTO Invoice (SNO, Invno, Code, Name, Qty, Bon, STP, TP, Disc, Stax, NET) "
        "VALUES (2, 1, 'B', 'Brufen', 3, 0, 15.5, 10, 0, 2.5, 46.5)");
    line(true, 2, kToday, 6, 0, 0, "A", 1, 8, 30);  // only a return
  }
};

TEST_F(DailyInvoices, ListsTheDaysBuyersAndTheOpenBalances) {
  open("frmDSaleInv");
  EXPECT_EQ(w->windowTitle(), "Saily Sale");
  auto* grid = c<FlexGrid>("MSH");
  // The grid counts its heading as a row, so three rows are two customers.
  ASSERT_EQ(grid->rows(), 3);
  EXPECT_EQ(grid->textMatrix(1, 1), "5");
  // The two lines give 1150.4 + 46.5 = 1196.9, rounded in the grid. The total below uses the
  // unrounded amounts: 1196.9 - 30 is 1166.90, where rounded ones would give 1167.
  EXPECT_EQ(grid->textMatrix(1, 4), "1197");
  EXPECT_EQ(grid->textMatrix(2, 4), "-30");  // only a return
  EXPECT_EQ(c<QLabel>("Label3")->text(), "1166.90");
  c<QRadioButton>("Option2")->click();
  // 7 owes exactly 5: not listed; 5 and 6 bought
  ASSERT_EQ(grid->rows(), 3);
  EXPECT_EQ(grid->textMatrix(1, 1), "8");
  EXPECT_EQ(grid->textMatrix(2, 1), "9");
  // a day without any sale lists every customer above 5
  c<QDateEdit>("DT")->setDate(kToday.addDays(-1));
  // With nobody having bought on that day, customers 5, 8 and 9 remain. Customer 6 has a credit
  // and customer 7 owes exactly 5.
  EXPECT_EQ(grid->rows(), 4);
  testsupport::grabToPng(w, "frmDSaleInv");
}

TEST_F(DailyInvoices, PPrintsTheSumUpAndTheOpenBalanceList) {
  open("frmDSaleInv");
  auto* grid = c<FlexGrid>("MSH");
  grid->setFocus();
  // The P key is sent to the grid, so it gets the focus and a current cell first.
  grid->setCurrentCell(1, 1);
  ui::Script s;
  testsupport::press(grid, Qt::Key_P);
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(printed(), golden("sumup_print.txt"));
  c<QRadioButton>("Option2")->click();
  testsupport::press(grid, Qt::Key_P);
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(printed(), golden("open_balances.txt"));

  // a port into a missing folder: the error, nothing written
  QFile::remove(port);
  rawport::setPortPath("LPT1", dir.filePath("missing/lpt1.prn"));
  testsupport::press(grid, Qt::Key_P);
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->title, "Error");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/lpt1.prn")));

  // a day without rows: nothing to sum up
  c<QRadioButton>("Option1")->click();
  c<QDateEdit>("DT")->setDate(kToday.addDays(-1));
  s.clear();
  testsupport::press(grid, Qt::Key_P);
  // The port still points into the missing folder, yet no port error appears. The empty list is
  // therefore noticed before the printer is opened, and it raises two boxes in this order.
  ASSERT_EQ(s.shown().size(), 2u);
  EXPECT_EQ(s.shown()[0].text, "Record does not exist");
  EXPECT_EQ(s.shown()[0].title, "No Record");
  EXPECT_EQ(s.shown()[1].text, "NO RECORD EXIST");
}

}  // namespace
