// The distribution reports' General and SAS pages, and the report section's
// salesman, staff, bank and stock pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>

#include "accounts/Bank.h"
#include "core/AppState.h"
#include "core/InfoCells.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/paths.h"
#include "platform/report/Preview.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/distribution/DistSas.h"
#include "reports/DistTestSupport.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

namespace {

using disttest::previews;
using disttest::shown;
using disttest::sql;

// A day in December 2026, the month in which most of the fixtures' movements fall.
QDate dec(int d) { return QDate(2026, 12, d); }

// A column of a shown layout's rows, by name, as texts.
QStringList column(const report::Layout* r, const QString& name) {
  QStringList out;
  const int c = r->rows().column(name);
  for (const QVariantList& row : r->rows().rows) out << (c < 0 ? "<none>" : QString::number(row[c].toDouble()));
  return out;
}

QString caption(const report::Layout* r, const char* control) {
  const report::Control* c = r->find(control);
  return c ? c->caption : QStringLiteral("<none>");
}

// A file that can't be opened gives "<missing>", so it isn't mistaken for an empty one.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Serves both sales (InvM) and returns (InvR), which take the same columns. The salesman stays 0
// unless a test needs one.
void header(const char* head, int no, const QDate& d, qint64 cid, qint64 smid = 0) {
  sql(QString("INSERT INTO %1 (InvNo, Dat, CID, SMID, SRID) VALUES (?, ?, ?, ?, 0)").arg(head), {no, d, cid, smid});
}
// SNO is fixed at 1, so a document made here has a single line. STP is fixed at 19 as well, and
// NET is whatever the caller passes, without being worked out from quantity and price.
void line(const char* table, int no, const QString& code, int qty, int bon, double disc, double net,
          const QString& batch = QString()) {
  sql(QString("INSERT INTO %1 (Invno, SNO, Code, Batch, Qty, Bon, Disc, STP, NET) VALUES (?, 1, ?, ?, ?, ?, ?, 19, ?)")
          .arg(table),
      {no, code, batch, qty, bon, disc, net});
}

// Common ground for the report pages: the rights to open them and the regions, areas and companies
// their lists and joins draw on. Tests open a window with open() and then reach its controls
// through c(), which searches the window opened last.
class Reports : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Starts from no rights at all, so a page that needs more than the four granted next shows up
    // as a failure.
    ClearRights();
    for (Right r : {SectDistribution.SV, SectOtherAccounts.Rpt, SectBank.Rpt, SectEmployee.Rpt}) SetRight(r, true);
    build::User(1, "admin");
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    for (const char* s : {"INSERT INTO Regn (RID, Name) VALUES (0, 'General')",
                          "INSERT INTO Area (AID, RID, Name) VALUES (3, 0, 'Gulberg Town')",
                          "INSERT INTO Area (AID, RID, Name) VALUES (4, 0, 'Model Town')",
                          "INSERT INTO SRep (SRID, Name) VALUES (0, 'General')",
                          "INSERT INTO Company (ID, Name) VALUES (0, 'General')",
                          "INSERT INTO Company (ID, Name) VALUES (5, 'Orvel Pharma')",
                          "INSERT INTO Supplier (SID, Name) VALUES (1, 'Getz')"})
      db::tryExec(db::Query::trusted(s));  // a fresh database may hold some of them
    ui::setFileOpener([this](const QString& p) {
      opened << p;
      return true;
    });
  }
  // Previews are top-level windows outside the registry, so they are deleted one by one, while the
  // report windows are unloaded by name.
  void TearDown() override {
    ui::setFileOpener({});
    for (report::Preview* p : previews()) delete p;
    for (const char* n : {"frmDist", "frmReport", "frmBank"}) windows::unload(QString::fromLatin1(n));
    // Deletions put off with deleteLater wait for an event loop, which a test doesn't run. Sending
    // them here destroys those widgets before the base class cleans up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbTest::TearDown();
  }
  QWidget* open(const char* window, int tab) {
    // Replaces the window that c() searches. Controls of an earlier window have to be fetched
    // before the next one is opened.
    w = windows::open(OpenRequest{window, tab, {}});
    return w;
  }
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  // Items start with their number, followed by a space and more text, so only the first word is
  // compared: "5" doesn't match an item numbered 50. A number not in the list fails the test and
  // leaves the selection as it was.
  void choose(const char* combo, const QString& id) {
    auto* b = c<QComboBox>(combo);
    for (int i = 0; i < b->count(); ++i)
      if (b->itemText(i).section(' ', 0, 0) == id) return b->setCurrentIndex(i);
    ADD_FAILURE() << combo << " has no " << id.toStdString();
  }
  QWidget* w = nullptr;
  QStringList opened;
};

// --- SAS exports

class Sas : public Reports {
 protected:
  // The data mixes what belongs in the export of company 5 with what doesn't: an item and an
  // invoice of company 0, a customer whose area 99 isn't among those added, a long name and one
  // with a letter outside ASCII.
  void SetUp() override {
    Reports::SetUp();
    // Files from an earlier test would otherwise make the checks for missing files fail, or let a
    // comparison pass on old content.
    QDir(sas::Folder()).removeRecursively();
    build::Item("100001").name("Amoxicillin Trihydrate 500mg Capsules, Blister of Twenty Caps")
        .company(5).tp(20).batch("B-77").qty(40).bonus(5).add();
    build::Item("100002").name(QString::fromUtf8("Kaşe Tablets 250mg")).company(5).tp(12.5).batch("K1").qty(7).add();
    build::Item("200001").name("Other Firm's Syrup").company(0).qty(3).add();
    build::Customer(11).name("Counter Sale").type(0).address("Main Bazar").area(3).add();
    build::Customer(12).name("Rehman Medical Store").type(2).address("Shop 4, Mall Road").area(3).add();
    build::Customer(13).name("No Area").area(99).add();
    // The nets match a TP of 20 less 5 percent: 10 pieces make 190 and the 3 returned make 57. The
    // bonus pieces carry no price.
    header("InvM", 7, dec(10), 12);
    line("Invoice", 7, "100001", 10, 2, 5, 190, "B-77");
    header("InvR", 3, dec(12), 12);
    line("InvoiceR", 3, "100001", 3, 0, 5, 57, "B-77");
    header("InvM", 8, dec(13), 12);  // another firm's item
    line("Invoice", 8, "200001", 1, 0, 0, 10);
    // Stored before the window opens, because the page fills its code box from this cell.
    InfoSet(InfoCell::DistributorCode, "115");
    open("frmDist", 8);
    choose("Combo21", "5");
  }
  QByteArray golden(const char* name) {
    return readAll(QStringLiteral(KORVANI_TEST_DATA "/reports/data/sas/") + QLatin1String(name));
  }
};

TEST_F(Sas, TheThreeFilesEqualTheGoldenOnesAndTheFolderOpens) {
  ui::Script script;
  EXPECT_EQ(c("Text16")->text(), "115");
  // The order of clicks matters for the checks below: stock first, then invoices, then customers,
  // so message 1 is the one about the invoice file.
  for (const char* b : {"Command47", "Command48", "Command49"}) c<QPushButton>(b)->click();
  for (const char* f : {"115STOCK.txt", "115INV.txt", "115CUST.txt"})
    EXPECT_EQ(readAll(sas::Folder() + f), golden(f)) << f;
  ASSERT_EQ(script.shown().size(), 3u);
  EXPECT_EQ(script.shown()[1].title, "File Completed");
  EXPECT_TRUE(script.shown()[1].text.endsWith("115INV.txt file generated and populated successfully."));
  // The opener gets the folder, not the file, once for each export.
  EXPECT_EQ(opened, QStringList(3, sas::Folder()));
  testsupport::grabToPng(w, "dist-sas");
  // "Clear" writes the stock file anew
  QFile::remove(sas::Folder() + "115STOCK.txt");
  c<QPushButton>("Command46")->click();
  EXPECT_EQ(readAll(sas::Folder() + "115STOCK.txt"), golden("115STOCK.txt"));
}

TEST_F(Sas, BadCodesAndMissingCompanyLeaveFilesAndSettingsAlone) {
  ui::Script script;
  QLineEdit* code = c("Text16");
  code->setFocus();
  code->selectAll();
  // insert() checks the result against the box's validator, as typing does, so the refused text
  // leaves 115 in place. The setText() that follows skips the validator.
  code->insert("../x");  // as a paste
  EXPECT_EQ(code->text(), "115");
  code->setText("4711");
  // Sent by hand, since a window in a test can't count on real focus changes.
  QFocusEvent leave(QEvent::FocusOut);  // leaving the box stores the code
  QApplication::sendEvent(code, &leave);
  EXPECT_EQ(InfoGet(InfoCell::DistributorCode), "4711");

  // Makes a good file under the new code. Its bytes are kept, to show that the refused export
  // further down doesn't touch it.
  c<QPushButton>("Command48")->click();
  const QByteArray before = readAll(sas::Folder() + "4711INV.txt");
  c<QComboBox>("Combo21")->setCurrentIndex(0);  // the blank company
  c<QPushButton>("Command48")->click();
  EXPECT_EQ(script.last()->text, "Select a company please.");
  EXPECT_EQ(script.last()->title, "Company ??");
  EXPECT_EQ(readAll(sas::Folder() + "4711INV.txt"), before);

  // a stored code that is no code is refused by each export
  sql("UPDATE Info SET Valu3 = '../x' WHERE NBR = 4");
  // The page reads the code while opening, so the window is closed and opened again to pick up the
  // value written straight to the table.
  windows::unload("frmDist");
  open("frmDist", 8);
  c<QPushButton>("Command47")->click();
  EXPECT_EQ(script.last()->text, "Distributor code must be up to 8 digits.");
  EXPECT_EQ(script.last()->title, "Distributor Code");
  // Both paths lead to the folder above the export folder, where a code used unchecked in the file
  // name would have put the file.
  EXPECT_FALSE(QFile::exists(sas::Folder() + "../xSTOCK.txt"));
  EXPECT_FALSE(QFile::exists(QDir(sas::Folder()).filePath("../xSTOCK.txt")));
}

// Calls the writer directly instead of clicking, so the exception itself can be examined. Its text
// has to name the field the 16-digit quantity didn't fit.
TEST_F(Sas, ANumberTooWideStopsTheExportNamingTheField) {
  sql("UPDATE Stock SET Qty = 1234567890123456 WHERE Code = '100001'");
  try {
    sas::WriteStock("115", 5);
    FAIL() << "written";
  } catch (const sas::Refused& r) {
    EXPECT_TRUE(r.text.contains("CLBALANCE")) << r.text.toStdString();
  }
  // The folder was removed in SetUp, so a file here could only come from the refused export. None
  // may remain, not even a partial one.
  EXPECT_FALSE(QFile::exists(sas::Folder() + "115STOCK.txt"));
}

// --- General page

class General : public Reports {
 protected:
  // One customer in each of two areas, so a report limited to area 3 can be seen to leave out the
  // sales of area 4.
  void SetUp() override {
    Reports::SetUp();
    build::Customer(11).name("Akbar Store").area(3).add();
    build::Customer(12).name("Bilal Store").area(4).add();
  }
  void type(const char* option) { c<QRadioButton>(option)->setChecked(true); }
  // isVisible() would be false for each frame as long as the window itself isn't shown. isHidden()
  // asks only whether the frame was hidden on its own.
  bool visible(const char* frame) { return !c<QGroupBox>(frame)->isHidden(); }
  void report() { c<QPushButton>("LaVolpeButton9")->click(); }
  void period(const QDate& from, const QDate& to) {
    c<QDateEdit>("DTG1")->setDate(from);
    c<QDateEdit>("DTG2")->setDate(to);
  }
};

TEST_F(General, TypesShowTheirFramesAndDailyReportsProduceNothing) {
  open("frmDist", 7);
  struct Case {
    const char* option;
    QList<const char*> shownFrames;
  } cases[] = {{"Option18", {"Frame21"}},
               {"Option19", {"Frame21", "Frame20"}},
               {"Option20", {"Frame20"}},
               {"Option21", {"Frame22"}},
               {"Option23", {}},
               {"Option27", {"Frame23"}},
               {"Option29", {"Frame24"}}};  // the area hidden since the salesman type
  EXPECT_FALSE(c<QGroupBox>("Frame18")->isEnabled());
  // The order of the cases counts. Option29 leaves the area frame as the type before it had it, so
  // here it expects Frame24 alone, but chosen right after Option19 it would keep the area frame as
  // well.
  for (const Case& k : cases) {
    type(k.option);
    for (const char* f : {"Frame20", "Frame21", "Frame22", "Frame23", "Frame24"})
      EXPECT_EQ(visible(f), k.shownFrames.contains(f)) << k.option << " " << f;
  }
  EXPECT_TRUE(c<QGroupBox>("Frame18")->isEnabled());  // stays enabled
  // This type can be chosen, but its report button opens no preview.
  type("Option23");
  report();
  EXPECT_TRUE(previews().isEmpty());
}

TEST_F(General, CompanyStatementOpensAtStockLessMovementsAndClosesAtStock) {
  // The quantities have to agree with the movements below: 100 opening + 50 bought - 30 sold - 5
  // transferred out = 115 in stock.
  build::Item("C1").name("Cefspan").company(5).tp(10).set("OpQty", 100).qty(115).add();
  build::Item("C2").name("Other").company(0).tp(10).qty(5).add();
  sql("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, ?, 1)", {dec(3)});
  sql("INSERT INTO Purchase (CRD, Code, Qty, Bon) VALUES (1, 'C1', 50, 0)");
  header("InvM", 1, dec(4), 11);
  line("Invoice", 1, "C1", 30, 0, 0, 300);
  sql("INSERT INTO TransOut (RefNo, Dat, Code, Qty, Bon) VALUES (1, ?, 'C1', 5, 0)", {dec(5)});
  open("frmDist", 7);
  type("Option20");
  choose("Combo12", "5");
  period(dec(1), dec(16));
  report();
  const report::Layout* r = shown("rptCompSaleState");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->rows().rows.size(), 1u);  // the company's item alone
  // Worked back from the stock: 115 less the net movement of 15 gives 100, worth 1000 at a TP of
  // 10.
  EXPECT_EQ(column(r, "OpQty1"), QStringList{"100"});
  EXPECT_EQ(column(r, "Qty"), QStringList{"115"});
  EXPECT_EQ(column(r, "OPVal"), QStringList{"1000"});
  EXPECT_EQ(column(r, "SalV"), QStringList{"300"});
  EXPECT_EQ(caption(r, "Label3"), "Orvel Pharma");
  EXPECT_EQ(caption(r, "Label4"), "01-Dec-2026");
  EXPECT_EQ(caption(r, "Label7"), "16-Dec-2026");
  testsupport::savePng(report::renderPage(previews().last()->document(), 0, 110), "rptCompSaleState");
}

// Area 3 sells 10 pieces for 200 and takes back 4 for 80, which leaves 6 and 120. The invoice for
// the customer in area 4 would turn the 6 into 13 if the area were ignored.
TEST_F(General, SalesStatementsNetReturnsAndItemSaleKeepsToTheArea) {
  build::Item("100001").name("Brufen").company(5).tp(20).qty(50).add();
  header("InvM", 1, dec(2), 11);
  line("Invoice", 1, "100001", 10, 0, 0, 200);
  header("InvR", 1, dec(3), 11);
  line("InvoiceR", 1, "100001", 4, 0, 0, 80);
  header("InvM", 2, dec(4), 12);  // another area
  line("Invoice", 2, "100001", 7, 0, 0, 140);
  open("frmDist", 7);
  period(dec(1), dec(16));
  type("Option19");
  choose("Combo13", "3");
  choose("Combo12", "5");
  report();
  const report::Layout* r = shown("rptSaleStatement");
  ASSERT_TRUE(r);
  EXPECT_EQ(column(r, "NetQty"), QStringList{"6"});
  EXPECT_EQ(column(r, "NetSV"), QStringList{"120"});
  EXPECT_EQ(caption(r, "Label3"), "Gulberg Town");
  EXPECT_EQ(caption(r, "Label26"), "Orvel Pharma");
  testsupport::grabToPng(w, "dist-general");

  type("Option29");  // the area frame stays shown from the type before
  // Part of the name fills Combo16 with the matching items, so it has to be typed before one is
  // chosen.
  c("Text14")->setText("Bru");
  choose("Combo16", "100001");
  report();
  r = shown("rptAreaItemSale");
  ASSERT_TRUE(r);
  // Area 3 is still selected, so invoice 2 is absent. This report lists the sale itself, and its
  // quantity stays 10, not the net 6.
  EXPECT_EQ(column(r, "InvNo"), QStringList{"1"});
  EXPECT_EQ(column(r, "Qty"), QStringList{"10"});
}

// --- Stock page

class StockPage : public Reports {
 protected:
  // The stock of 108 fits the movements of the card test: 100 + 20 - 2 - 10. The opening bonus is
  // NULL on purpose, and the balances must still come out as numbers.
  void SetUp() override {
    Reports::SetUp();
    build::Customer(11).name("Akbar Store").area(3).add();
    build::Item("S1").name("Septran").set("OpQty", 100).set("OpBonus", QVariant()).qty(108).add();
  }
};

// The purchase of day 3 lies before the from date, so it goes into the opening balance: 100 + 20 =
// 120. On day 5 the sale brings it to 110 and the transfer to 108, although the transfer is stored
// first.
TEST_F(StockPage, CardOpensAtTheFromDateAndLeavesOtherComputersRows) {
  sql("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, ?, 1)", {dec(3)});
  sql("INSERT INTO Purchase (CRD, Code, Qty, Bon) VALUES (1, 'S1', 20, 0)");
  sql("INSERT INTO TransOut (RefNo, Dat, Code, Qty, Bon, Typ) VALUES (4, ?, 'S1', 2, 0, 'Damage')", {dec(5)});
  header("InvM", 9, dec(5), 11);
  line("Invoice", 9, "S1", 10, 0, 0, 100);
  // A row marked with another computer's name. The card is made on PC1, and the row must still be
  // there at the end.
  sql("INSERT INTO General (SNO, Des, CompN) VALUES (1, 'theirs', 'PC2')");
  open("frmReport", 10);
  c("Text4")->setText("S1");
  // Enter looks the code up and shows the item's name in Label10.
  testsupport::press(c("Text4"), Qt::Key_Return);
  EXPECT_EQ(c<QLabel>("Label10")->text(), "Septran");
  c<QDateEdit>("DTS1")->setDate(dec(5));
  c<QDateEdit>("DTS2")->setDate(dec(16));
  c<QPushButton>("Command30")->click();
  const report::Layout* r = shown("rptStockPosition");
  ASSERT_TRUE(r);
  EXPECT_EQ(column(r, "C1"), (QStringList{"120", "110", "108"}));  // the sale before the transfer on day 5
  // Row 0 is the opening balance, so the movements start at row 1.
  EXPECT_EQ(r->rows().rows[1][r->rows().column("Detail")].toString(), "Akbar Store");
  EXPECT_EQ(r->rows().rows[2][r->rows().column("Des")].toString(), "Transfer Out");
  EXPECT_EQ(caption(r, "Label1"), "Item : S1 / Septran");
  EXPECT_EQ(caption(r, "Label2"), "From : 05-12-2026 To : 16-12-2026");
  QSqlQuery theirs = db::exec(db::Query("SELECT Des FROM General WHERE CompN = 'PC2'"));
  ASSERT_TRUE(theirs.next());
  EXPECT_EQ(theirs.value(0).toString(), "theirs");
  testsupport::grabToPng(w, "stock-page");
}

TEST_F(StockPage, BatchDetailsSumEveryMovementOfEachBatch) {
  build::Batch("S1", "B1").set("OpQty", 50).set("OpBon", 5).add();
  // Dated almost two years before the sale, to show that batch totals take in old movements too.
  sql("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, ?, 1)", {QDate(2025, 1, 3)});
  sql("INSERT INTO Purchase (CRD, Code, Batch, Qty, Bon) VALUES (1, 'S1', 'B1', 20, 2)");
  header("InvM", 9, dec(5), 11);
  line("Invoice", 9, "S1", 10, 1, 0, 100, "B1");
  ui::Script script;
  open("frmReport", 10);
  // An unknown code is tried first and has to bring up a message.
  c("Text4")->setText("NOPE");
  c<QPushButton>("Command31")->click();
  EXPECT_EQ(script.last()->text, "Item with given code does not exist.");
  c("Text4")->setText("S1");
  c<QPushButton>("Command31")->click();
  EXPECT_EQ(c<QLabel>("Label20")->text(), "Net Qty : 66");
  FlexGrid* g = c<FlexGrid>("MSBQt");
  ASSERT_EQ(g->rows(), 2);
  // Each figure is quantity plus bonus: 50 + 5 opening, 20 + 2 bought and 10 + 1 sold, so 55 + 22
  // - 11 = 66. The grid's first column is left out of the comparison.
  EXPECT_EQ(g->rowTexts(1).mid(1), (QStringList{"B1", "55", "22", "0", "11", "0", "0", "0", "66"}));
}

// --- Salesman, bank

TEST_F(Reports, SalesmanReportListsReturnsFirstAndTotalsNet) {
  sql("INSERT INTO Salesman (SMID, Name) VALUES (3, 'Kashif')");
  build::Customer(11).area(3).add();
  build::Item("100001").name("Brufen").company(5).tp(20).add();
  header("InvM", 1, dec(2), 11, 3);
  line("Invoice", 1, "100001", 25, 0, 0, 500);
  header("InvR", 1, dec(3), 11, 3);
  line("InvoiceR", 1, "100001", 5, 0, 0, 100);
  ui::Script script;
  open("frmReport", 5);
  // Takes away the grid's current row, so the report has no salesman to work with and must ask for
  // one.
  c<FlexGrid>("MSDW")->setCurrentCell(-1, -1);
  c<QPushButton>("Command7")->click();
  EXPECT_EQ(script.last()->text, "Select a salesman Please.");
  // The start of the name is enough to select Kashif, so the same button now produces the report.
  c("Text7")->setText("Kas");
  c<QPushButton>("Command7")->click();
  const report::Layout* r = shown("rptsalemanSale2");
  ASSERT_TRUE(r);
  // Returns come first and carry a minus sign, so adding up the column gives the net sale of 500 -
  // 100 = 400.
  EXPECT_EQ(column(r, "Net"), (QStringList{"-100", "500"}));
  double total = 0;
  for (const QString& n : column(r, "Net")) total += n.toDouble();
  EXPECT_EQ(total, 400);
  EXPECT_EQ(caption(r, "Label1"), "SalesMan:3/Kashif");
  EXPECT_EQ(caption(r, "Label2"), "SALESMAN REPORT");
}

TEST_F(Reports, BankPageAndBankWindowAgree) {
  sql("INSERT INTO Bank (BSNO, Name) VALUES (2, 'HBL')");
  // Each row stores its running balance. Only the first is spelled out as std::tuple, and the
  // bracketed ones after it take the same type.
  for (auto [n, d, dep, bal] : {std::tuple{1, dec(1), 500.0, 500.0}, {2, dec(8), 200.0, 700.0}, {3, dec(12), 50.0, 750.0}})
    sql("INSERT INTO BStat (Nbr, BSNO, Dat, Detail, Deposite, Withdrawal, Bal) VALUES (?, 2, ?, 'x', ?, 0, ?)",
        {n, d, dep, bal});
  open("frmReport", 7);
  c<QDateEdit>("DTB1")->setDate(dec(5));
  c<QDateEdit>("DTB2")->setDate(dec(16));
  c<QPushButton>("Command12")->click();
  c<QPushButton>("Command13")->click();
  const report::Layout* r = shown("rptBankStat");
  ASSERT_TRUE(r);
  // The balance after the last entry before day 5, which is the 500 of day 1. Entries 2 and 3 fall
  // inside the period, so the grid has three rows with its heading.
  EXPECT_EQ(caption(r, "Label6"), "Opening Balance : 500");
  EXPECT_EQ(column(r, "SNO"), (QStringList{"2", "3"}));
  FlexGrid* page = c<FlexGrid>("MSR");
  EXPECT_EQ(page->rows(), 3);
  EXPECT_EQ(page->textMatrix(1, 2), "08-12-26");
  // the bank window shows the same statement
  const auto pageRows = page->rows();
  open("frmBank", 3);
  c<QDateEdit>("DT1")->setDate(dec(5));
  c<QDateEdit>("DT2")->setDate(dec(16));
  c<QPushButton>("Command12")->click();
  EXPECT_EQ(c<FlexGrid>("MSR")->rows(), pageRows);
  // Removes the report page's preview, so the one found next can only come from the bank window.
  // The layout in r goes with it and must not be read until r is set again.
  for (report::Preview* p : previews()) delete p;
  c<QPushButton>("Command13")->click();
  r = shown("rptBankStat");
  ASSERT_TRUE(r);
  EXPECT_EQ(caption(r, "Label6"), "Opening Balance : 500");
}

}  // namespace
