/*
 * Checks the distribution reports window, frmDist, from the outside: the tests write stock
 * movements with plain SQL, press the window's buttons, and compare the grid, the Stock table, the
 * report previews and the exported sheets with figures worked out by hand. The movement helpers
 * only insert rows, so stored quantities change when a button or UpdateQtyWhere recomputes them.
 * Distribution seeds the rows the helpers refer to and keeps the open window in w, which c, period
 * and cell depend on, so open comes before them. Tests usually insert their data before open
 * because loading fills the combos and lists.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "core/StockProcs.h"
#include "core/WindowRegistry.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/distribution/UnitWise.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"
#include "reports/DistTestSupport.h"

namespace {

using disttest::num;
using disttest::previews;
using disttest::shown;
using disttest::sql;

// Every movement falls in one month, so a test can speak of day numbers alone; d has to be a valid
// day of November, 1 to 30.
QDate day(int d) { return QDate(2026, 11, d); }

// The movements, each under a header of its day (transfers carry their own).
void purchase(int crd, int d, const QString& code, int qty, int bon = 0) {
  // Supplier 1 is a row that SetUp inserts. Stock.Qty is left alone here, as in the other movement
  // helpers.
  sql("INSERT INTO PurchM (CRD, Dat, SID) VALUES (?, ?, 1)", {crd, day(d)});
  sql("INSERT INTO Purchase (CRD, Code, Qty, Bon) VALUES (?, ?, ?, ?)", {crd, code, qty, bon});
}
void purchaseReturn(int crd, int d, const QString& code, int qty, int bon = 0) {
  // Returns have header and line tables of their own, so a return may use the same number as a
  // purchase: the recompute test uses 1 for both.
  sql("INSERT INTO PRetM (CRD, Dat, SID) VALUES (?, ?, 1)", {crd, day(d)});
  sql("INSERT INTO PReturn (CRD, Code, Qty, Bon) VALUES (?, ?, ?, ?)", {crd, code, qty, bon});
}
void sale(int inv, int d, const QString& code, int qty, int bon = 0) {
  // Customer 1 and sales rep 0 come from SetUp. NET is fixed at 12 a piece whatever the item's own
  // prices, so 5 sold gives 60; bonus pieces add nothing to it.
  sql("INSERT INTO InvM (InvNo, Dat, CID, SRID) VALUES (?, ?, 1, 0)", {inv, day(d)});
  sql("INSERT INTO Invoice (Invno, Code, Qty, Bon, NET) VALUES (?, ?, ?, ?, ?)", {inv, code, qty, bon, qty * 12.0});
}
void saleReturn(int inv, int d, const QString& code, int qty, int bon = 0) {
  // Quantity and NET are stored as positive numbers, and the reports subtract them. Sales of 2 and
  // returns of 3 therefore give a net of 24 - 36 = -12.
  sql("INSERT INTO InvR (InvNo, Dat, CID, SRID) VALUES (?, ?, 1, 0)", {inv, day(d)});
  sql("INSERT INTO InvoiceR (InvNo, Code, Qty, Bon, NET) VALUES (?, ?, ?, ?, ?)", {inv, code, qty, bon, qty * 12.0});
}
void transIn(int ref, int d, const QString& code, int qty, int bon = 0) {
  // A transfer carries its date on the line itself, so one insert is enough.
  sql("INSERT INTO TransIn (RefNo, Dat, Code, Qty, Bon) VALUES (?, ?, ?, ?, ?)", {ref, day(d), code, qty, bon});
}
void transOut(int ref, int d, const QString& code, int qty, int bon = 0) {
  sql("INSERT INTO TransOut (RefNo, Dat, Code, Qty, Bon) VALUES (?, ?, ?, ?, ?)", {ref, day(d), code, qty, bon});
}

// Shared ground for all the tests: a signed-in session, the master rows the movements point to,
// and shortcuts for driving the window.
class Distribution : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    disttest::signIn();
    // The ids matter to the tests: company 0 is the first entry of Combo1, so index 1 is Getz
    // Pharma, and supplier 1, customer 1 and sales rep 0 are the ones the movement helpers write.
    for (const char* s : {"INSERT INTO Regn (RID, Name) VALUES (0, 'General')",
                          "INSERT INTO Area (AID, RID, Name) VALUES (0, 0, 'General')",
                          "INSERT INTO SRep (SRID, Name) VALUES (0, 'General')",
                          "INSERT INTO Company (ID, Name) VALUES (0, 'General')",
                          "INSERT INTO Company (ID, Name) VALUES (1, 'Getz Pharma')",
                          "INSERT INTO Company (ID, Name) VALUES (2, 'Searle')",
                          "INSERT INTO Supplier (SID, Name) VALUES (1, 'Getz')"})
      db::tryExec(db::Query::trusted(s));
    build::Customer(1).add();
  }
  void TearDown() override {
    // The order matters: previews go first, then the window, and then the pending deferred deletes
    // are run by hand because no event loop is running to do it. All of this happens before the
    // base class takes down its part.
    for (report::Preview* p : previews()) delete p;
    windows::unload(QStringLiteral("frmDist"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbTest::TearDown();
  }
  QWidget* open(int tab = 0) {
    // Keeps the window for c, period and cell; tab is the page to start on, as the load test shows
    // with 3.
    w = windows::open(OpenRequest{"frmDist", tab, {}});
    return w;
  }
  // Finds a child widget by object name and type, a line edit unless told otherwise. A missing one
  // is reported by name and null is still returned, since a function with a return value cannot
  // use ASSERT_TRUE.
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  // The acceptance item: opening 100 at TP 10 (STP 12), stored 0, moved on
  // days 5 to 20.
  void itemX() {
    // With all movements counted the stock is 100 + 50 - 30 - 10 - 5 + 4 = 109. It is stored as 0
    // so that a test can tell whether a recompute has run.
    build::Item("X").name("Xylo").company(1).tp(10).stp(12).cost(8).set("GRP", "B").set("OpQty", 100).qty(0).add();
    purchase(1, 5, "X", 50);
    sale(1, 10, "X", 30);
    sale(2, 20, "X", 10);
    transOut(1, 12, "X", 5);
    transIn(1, 18, "X", 4);
  }
  void period(int from, int to, bool ticked = true) {
    // Check1 decides whether the two dates count at all; passing ticked as false still sets them,
    // which lets a test show that they are then ignored.
    c<QCheckBox>("Check1")->setChecked(ticked);
    c<QDateEdit>("DT1")->setDate(day(from));
    c<QDateEdit>("DT2")->setDate(day(to));
  }
  // The value of a column of MSF's row for an item, by the heading.
  QString cell(const QString& code, const QString& heading) {
    FlexGrid* g = c<FlexGrid>("MSF");
    // Row 0 holds the headings and column 1 the item code. Headings match in any case, and a
    // missing column or row comes back as a marker text, so the failed comparison says which of
    // the two was not found.
    int col = -1;
    for (int k = 0; k < g->cols(); ++k)
      if (g->textMatrix(0, k).compare(heading, Qt::CaseInsensitive) == 0) col = k;
    for (int r = 1; r < g->rows(); ++r)
      if (g->textMatrix(r, 1) == code) return col < 0 ? "<no column>" : g->textMatrix(r, col);
    return "<no row>";
  }
  QWidget* w = nullptr;
};

// UpdateQty, run item by item, supplies the expected figures, and the set-based UpdateQtyWhere has
// to arrive at the same ones.
TEST_F(Distribution, RecomputeOfAListGivesEachItemWhatUpdateQtyGives) {
  build::Item("M1").company(1).set("OpQty", 10).set("OpBonus", 2).add();
  build::Item("M2").company(1).add();  // no opening, no movement but a sale
  build::Item("M3").company(1).set("OpQty", 7).add();  // never moved
  build::Item("N1").company(2).set("OpQty", 5).add();  // not listed
  purchase(1, 3, "M1", 5, 1);
  purchaseReturn(1, 4, "M1", 1);
  sale(1, 5, "m1", 3, 1);  // the code in another case is the same item
  saleReturn(1, 6, "M1", 1);
  transIn(1, 7, "M1", 4, 2);
  transOut(1, 8, "M1", 2);
  sale(2, 9, "M2", 4);
  sale(3, 9, "N1", 1);
  // a line without its header counts, as it does for UpdateQty
  sql("INSERT INTO Invoice (Invno, Code, Qty, Bon) VALUES (999, 'M1', 1, 0)");

  QMap<QString, QPair<double, double>> expected;
  for (const char* code : {"M1", "M2", "M3"}) {
    UpdateQty(code);
    // Read back at once, because the stored values are overwritten with 77 before the second
    // method is tried.
    expected[code] = {ValNum(GetValue("Stock", "Qty", {"Code = ?", {code}})),
                      ValNum(GetValue("Stock", "Bonus", {"Code = ?", {code}}))};
  }
  EXPECT_EQ(expected["M1"].first, 10 + 5 - 1 - 3 + 1 + 4 - 2 - 1);
  // 77 is a result no item here can reach, so a row the recompute skips shows up. M3 would keep it
  // if only items with movements were updated, and M2 has to come out at -4, as stock may go below
  // zero.
  sql("UPDATE Stock SET Qty = 77, Bonus = 77");
  UpdateQtyWhere(db::Query("Stock.CMP = ?", {1}));
  for (const char* code : {"M1", "M2", "M3"}) {
    EXPECT_EQ(num("SELECT Qty FROM Stock WHERE Code = ?", {code}), expected[code].first) << code;
    EXPECT_EQ(num("SELECT Bonus FROM Stock WHERE Code = ?", {code}), expected[code].second) << code;
  }
  EXPECT_EQ(num("SELECT Qty FROM Stock WHERE Code = 'N1'"), 77);  // outside the list: untouched
  // An empty condition means the whole table, so N1 is now recomputed too: 5 - 1 = 4.
  UpdateQtyWhere({});
  EXPECT_EQ(num("SELECT Qty FROM Stock WHERE Code = 'N1'"), 4);
}

TEST_F(Distribution, ShowListRecomputesAndEveryStatementAgreesWithItself) {
  itemX();
  open();
  // Day 5 lies before the period, so the purchase joins the opening: 100 + 50 = 150. The sale of
  // 30 and the transfer out of 5 fall inside it, which gives a closing of 115, worth 1150 at TP
  // 10. Days 18 and 20 come after it and do not count.
  period(8, 15);
  c<QComboBox>("Combo1")->setCurrentIndex(1);  // 1      Getz Pharma
  EXPECT_FALSE(c<QPushButton>("Command19")->isEnabled());
  c<QPushButton>("Command1")->click();
  // The stored stock takes in every movement whatever the period, hence 109 here and 115 in the
  // grid.
  EXPECT_EQ(num("SELECT Qty FROM Stock WHERE Code = 'X'"), 109);
  const std::pair<const char*, const char*> list[] = {
      {"OpQty", "150"}, {"Pur", "0"},    {"Sale", "30"},   {"TrnOQ", "5"},   {"TrnNQ", "0"},
      {"ClQty", "115"}, {"ClVal", "1150"}, {"TP", "10"}, {"SRet", "0"}};
  for (const auto& [heading, value] : list) EXPECT_EQ(cell("X", heading), value) << heading;
  EXPECT_TRUE(c<QPushButton>("Command19")->isEnabled());
  EXPECT_EQ(c<FlexGrid>("MSF")->cols(), 21);  // the serial and 20 columns

  // statement 1: values at the price column, totals from the rows listed
  c<QPushButton>("Command3")->click();
  ASSERT_EQ(previews().size(), 1);
  const report::Layout& r1 = previews().first()->layout();
  EXPECT_EQ(r1.name, "rptUnitWise");
  ASSERT_EQ(r1.rows().rows.size(), 1u);
  const QVariantList& row = r1.rows().rows[0];
  EXPECT_EQ(row[r1.rows().column("OpVal")].toDouble(), 1500);
  EXPECT_EQ(row[r1.rows().column("NSaleVal")].toDouble(), 300);
  EXPECT_EQ(row[r1.rows().column("ClBon")].toDouble(), 0);
  // With a single row listed, the totals equal that row's values: 150 x 10, 30 x 10, and 5 x 10
  // for the transfer out.
  EXPECT_EQ(r1.find("OpVal")->caption, "1500");
  EXPECT_EQ(r1.find("SalVal")->caption, "300");
  EXPECT_EQ(r1.find("TROVal")->caption, "50");
  EXPECT_EQ(r1.find("Label21")->caption, "TP");
  EXPECT_EQ(r1.find("Label13")->caption, "From : 08/11/2026  To : 15/11/2026");
  EXPECT_EQ(r1.find("Label14")->caption, "Company : 1      Getz Pharma");
  EXPECT_EQ(r1.find("Label6")->caption, "Group : ");

  // the sale price values every column and heads it
  c<QRadioButton>("Option2")->setChecked(true);
  // The list is built again after the price option changes, and the same 115 pieces are now worth
  // 115 x 12 = 1380.
  c<QPushButton>("Command1")->click();
  EXPECT_EQ(cell("X", "ClVal"), "1380");
  EXPECT_EQ(cell("X", "TP"), "12");

  // statement 3: current stock and bonus as closing, whatever the period
  sql("UPDATE Stock SET OpBonus = 6");
  c<QPushButton>("Command38")->click();
  // Previews pile up until they are deleted, so the count is now 2 and the new one is looked up by
  // its name.
  ASSERT_EQ(previews().size(), 2);
  ASSERT_TRUE(shown("rptUnitWiseB"));
  const report::Layout& r3 = *shown("rptUnitWiseB");
  EXPECT_EQ(r3.rows().columns.size(), 24);
  EXPECT_EQ(r3.rows().rows[0][r3.rows().column("ClQty")].toDouble(), 115);  // 109 + 6
  EXPECT_EQ(r3.find("Label21")->caption, "STP");

  // without a period: all time; closing is the current stock, opening the
  // opening quantity
  period(16, 15, false);
  // The dates just set run backwards, but with the box cleared they are neither refused nor used.
  // Sales become 30 + 10 = 40.
  c<QRadioButton>("Option1")->setChecked(true);
  c<QPushButton>("Command1")->click();
  EXPECT_EQ(cell("X", "OpQty"), "100");
  EXPECT_EQ(cell("X", "Sale"), "40");
  EXPECT_EQ(cell("X", "ClQty"), "109");
  EXPECT_EQ(cell("X", "OpBon"), "6");
}

TEST_F(Distribution, DateTestRefusesOnlyAReversedTickedPeriod) {
  itemX();
  open();
  c<QComboBox>("Combo1")->setCurrentIndex(1);  // X's company
  // Has to exist before the buttons are pressed, as the test reads the messages they show from it.
  ui::Script script;
  period(16, 15);
  for (const char* button : {"Command1", "Command3", "Command42", "Command38"}) {
    // Clearing for each button makes the count of one apply to that button alone.
    script.clear();
    c<QPushButton>(button)->click();
    ASSERT_EQ(script.shown().size(), 1u) << button;
    EXPECT_EQ(script.last()->text, "Enter Correct date Range Please");
    EXPECT_EQ(script.last()->icon(), unsigned(ui::Critical));
  }
  // Still the 0 that itemX stored, so the refusal comes before any recompute, and no preview is
  // opened either.
  EXPECT_EQ(num("SELECT Qty FROM Stock WHERE Code = 'X'"), 0);
  EXPECT_TRUE(previews().isEmpty());
  script.clear();
  period(12, 12);  // a one-day period is a range
  c<QPushButton>("Command1")->click();
  EXPECT_TRUE(script.shown().empty());
  EXPECT_EQ(num("SELECT Qty FROM Stock WHERE Code = 'X'"), 109);
  // Both ends of the period are included: the transfer out on day 12 is found by a range from 12
  // to 12.
  EXPECT_EQ(cell("X", "TrnOQ"), "5");
}

TEST_F(Distribution, Report2FillsThisComputersGeneralRowsAndExportsWriteTheirHeadings) {
  itemX();
  build::Item("Y").name("Yeast").company(2).tp(5).set("GRP", "A").set("OpQty", 3).add();
  // The General table is shared between computers and told apart by CompN. The PC2 row has to
  // survive, while the old PC1 row has to give way to the new ones.
  sql("INSERT INTO General (SNO, A2, CompN) VALUES (1, 'keep', 'PC2')");
  sql("INSERT INTO General (SNO, A2, CompN) VALUES (1, 'old', 'PC1')");
  open();
  period(8, 15);
  // With Check2 cleared the company choice does not limit the report, so X and Y are both in it.
  c<QCheckBox>("Check2")->setChecked(false);
  c<QPushButton>("Command42")->click();
  // One row each for X and Y; a leftover 'old' row would make it 3.
  EXPECT_EQ(num("SELECT COUNT(*) FROM General WHERE CompN = 'PC1'"), 2);
  EXPECT_EQ(num("SELECT COUNT(*) FROM General WHERE CompN = 'PC2' AND A2 = 'keep'"), 1);
  EXPECT_EQ(num("SELECT A1 FROM General WHERE CompN = 'PC1' AND A2 = 'X'"), 150);
  EXPECT_EQ(num("SELECT V1 FROM General WHERE CompN = 'PC1' AND A2 = 'X'"), 1150);
  ASSERT_EQ(previews().size(), 1);
  const report::Layout& r = previews().first()->layout();
  EXPECT_EQ(r.name, "rptUnitWiseGr");
  EXPECT_TRUE(r.isHierarchical());
  EXPECT_EQ(r.parentRows().rows.size(), 2u);  // groups A and B
  // Y was added after X but its group comes first, so the parents are ordered by group and not by
  // insertion.
  EXPECT_EQ(r.parentRows().rows[0][0].toString(), "A");
  EXPECT_TRUE(r.unboundFields().isEmpty()) << r.unboundFields().join(", ").toStdString();

  QStringList opened;
  // Takes the place of opening the exported file on the desktop and notes its path. It is reset
  // after the two exports because the lambda holds a reference to the local list opened.
  ui::setFileOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  c<QPushButton>("Command39")->click();
  c<QPushButton>("Command20")->click();
  ui::setFileOpener({});
  ASSERT_EQ(opened.size(), 2);
  const testsupport::Sheet sheet = testsupport::readFirstSheet(opened[0]);
  EXPECT_EQ(sheet.at("A1").value, "S.NO");
  const char* headings[] = {"Code", "Grp",   "Name", "TP",  "OpQty", "Pur",   "PurB",  "PRet",     "PRetB", "Sale",
                            "SaleB", "SRet", "SRetB", "NSale", "NetB", "ClQty", "ClVal", "OpVal", "NSaleVal", "OpBon"};
  for (int k = 0; k < 20; ++k) {
    // Column A is the serial number, so the 20 headings run from B to U, and V1 has to be empty.
    const QString address = QString(QChar('B' + k)) + "1";
    EXPECT_EQ(sheet.at(address).value.toLower(), QString(headings[k]).toLower()) << address.toStdString();
  }
  EXPECT_FALSE(sheet.cells.contains("V1"));
  EXPECT_EQ(testsupport::readFirstSheet(opened[1]).at("Z1").value.toLower(), "clval");  // 25 columns
}

TEST_F(Distribution, LoadFillsThePagesAndPassesOverAnEmptyAreaTable) {
  // Loading also writes to the database, so this test first prepares rows for it to change: an
  // Info row holding only Vallu, and an item without a group.
  sql("DELETE FROM Info WHERE NBR = 4");
  sql("INSERT INTO Info (NBR, Vallu) VALUES (4, '042-1')");
  sql("INSERT INTO Salesman (SMID, Name) VALUES (3, 'Aslam')");
  sql("INSERT INTO Regn (RID, Name) VALUES (2, 'North')");
  build::Item("G1").set("GRP", QVariant()).add();
  build::Item("G2").set("GRP", "C").add();
  sql("DELETE FROM Area");
  open(3);
  EXPECT_EQ(w->windowTitle(), "Distribution Reports");
  ASSERT_EQ(c<QTabWidget>("SST")->count(), 9);
  EXPECT_EQ(c<QTabWidget>("SST")->currentIndex(), 3);
  EXPECT_EQ(c("Text16")->text(), "000");
  EXPECT_EQ(GetValue("Info", "Valu3", {"NBR = 4"}).toString(), "000");
  // The missing group was stored as A during the load. With G2 in group C, the two group combos
  // then start at the lowest and highest group, A and C.
  EXPECT_EQ(GetValue("Stock", "GRP", {"Code = 'G1'"}).toString(), "A");
  EXPECT_EQ(c<QComboBox>("Combo2")->currentText(), "A");
  EXPECT_EQ(c<QComboBox>("Combo3")->currentText(), "C");
  EXPECT_FALSE(c<QComboBox>("Combo2")->isEnabled());
  ASSERT_EQ(c<QComboBox>("Combo8")->count(), 2);  // after the empty area lists
  EXPECT_EQ(c<QComboBox>("Combo8")->itemText(1), "3      Aslam");
  EXPECT_EQ(c<QListWidget>("List1")->count(), 0);
  EXPECT_EQ(c<QComboBox>("Combo21")->itemText(0), " ");
  EXPECT_EQ(c<QComboBox>("Combo19")->currentText(), "A");
  EXPECT_EQ(c<QComboBox>("Combo20")->currentText(), "Z");
  EXPECT_EQ(c<QComboBox>("Combo17")->currentText(), "-1    All Regions");
  EXPECT_EQ(c<QComboBox>("Combo1")->currentText(), "0      General");
  EXPECT_EQ(c("Text1")->text(), "0");
  EXPECT_EQ(c("Text3")->text(), "0");
  EXPECT_EQ(c<QDateEdit>("DTSM1")->date(), QDate(2026, 12, 1));
  EXPECT_FALSE(c<QPushButton>("Command21")->isEnabled());

  // a list-only combo takes no typed character
  QComboBox* combo = c<QComboBox>("Combo1");
  testsupport::press(combo, Qt::Key_S);
  EXPECT_EQ(combo->currentText(), "0      General");

  // tab 5: today's invoices and every area of every region
  sql("INSERT INTO Area (AID, RID, Name) VALUES (5, 2, 'Gulberg'), (6, 0, 'Model Town')");
  // The invoices carry the test suite's fixed date, so they count as today's on whatever day the
  // tests run. They and the areas are added after open, which means page 5 has to read its data
  // when it is entered.
  sql("INSERT INTO InvM (InvNo, Dat, CID, SRID) VALUES (40, ?, 1, 0), (41, ?, 1, 0)",
      {testsupport::kFixedNow.date(), testsupport::kFixedNow.date()});
  c<QTabWidget>("SST")->setCurrentIndex(5);
  EXPECT_EQ(c("Text8")->text(), "40");
  EXPECT_EQ(c("Text9")->text(), "41");
  EXPECT_EQ(c<QComboBox>("Combo11")->currentText(), "-1    All Regions");
  ASSERT_EQ(c<QListWidget>("List3")->count(), 2);
  EXPECT_EQ(c<QListWidget>("List3")->item(0)->text(), "5   GULBERG");
  c<QComboBox>("Combo11")->setCurrentIndex(0);  // 0      General
  // Only Model Town belongs to region 0; Gulberg is in region 2 and drops out.
  ASSERT_EQ(c<QListWidget>("List3")->count(), 1);

  // a search box refills its combo with the names that begin with the text
  sql("INSERT INTO Customer (CID, Name) VALUES (8, 'Shifa Store'), (9, 'Bilal Shifa')");
  // Outer blanks and letter case do not matter, but position does: Bilal Shifa contains the text
  // without beginning with it and stays out.
  c("Text12")->setText("  shi ");
  ASSERT_EQ(c<QComboBox>("Combo14")->count(), 1);
  EXPECT_EQ(c<QComboBox>("Combo14")->itemText(0), "8      Shifa Store");

  c<QPushButton>("Command2")->click();
  // The closed window is destroyed by a deferred delete, which has to be run before the registry
  // is asked. From here on w no longer points to a window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(windows::find("frmDist"));
}

// Sales less returns per item, grouped under the item's group, first for one company and a period,
// then without either limit.
TEST_F(Distribution, GroupSaleListsTheTickedCompanysSoldItemsByGroup) {
  build::Item("A1").name("Amoxil").company(1).tp(10).set("GRP", "A").set("OpQty", 50).add();
  build::Item("A2").name("Augmentin").company(1).tp(20).set("GRP", "B").set("OpQty", 50).add();
  build::Item("A3").name("Never Sold").company(1).tp(20).set("GRP", "A").set("OpQty", 5).add();
  build::Item("S1").name("Searle Item").company(2).tp(20).set("GRP", "A").set("OpQty", 50).add();
  sale(1, 10, "A1", 5);
  sale(2, 11, "A2", 2);
  saleReturn(1, 12, "A2", 3);  // returns beyond the sales: negative
  sale(3, 10, "S1", 1);
  sale(4, 20, "A1", 7);  // outside the period
  // The movements were inserted by plain SQL, so this brings the stored quantities into line with
  // them.
  UpdateQtyWhere({});
  open();
  period(1, 15);
  c<QComboBox>("Combo1")->setCurrentIndex(1);
  c<QPushButton>("Command31")->click();
  ASSERT_EQ(previews().size(), 1);
  const report::Layout& r = previews().first()->layout();
  EXPECT_EQ(r.name, "Groupsale");
  EXPECT_TRUE(r.unboundFields().isEmpty());
  ASSERT_EQ(r.parentRows().rows.size(), 2u);  // company 1's groups A and B
  ASSERT_EQ(r.rows().rows.size(), 2u);       // no never-sold item, nothing of Searle
  const int code = r.rows().column("Code"), sold = r.rows().column("NetSale"), net = r.rows().column("Net");
  EXPECT_EQ(r.rows().rows[0][code].toString(), "A1");
  EXPECT_EQ(r.rows().rows[0][sold].toDouble(), 5);
  // A2 sold 2 and took back 3, giving -1 piece and a net of 24 - 36 = -12; the item is listed
  // although its result is negative.
  EXPECT_EQ(r.rows().rows[1][sold].toDouble(), -1);
  EXPECT_EQ(r.rows().rows[1][net].toDouble(), -12);
  EXPECT_EQ(r.find("Label13")->caption, "Company : 1      Getz Pharma");
  EXPECT_EQ(r.find("Label14")->caption, "From Date : 01 - Nov - 2026   To Date : 15 - Nov - 2026");
  EXPECT_EQ(r.find("Label15")->caption, "");
  const QStringList pages = report::pageTexts(report::paginate(r));
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_TRUE(pages.join("\n").contains("Total Group Values Rs.")) << pages.join("\n").toStdString();
  EXPECT_TRUE(pages.join("\n").contains("48.00"));  // grand total of Net: 60 - 12

  // no box ticked: every company and all time
  c<QCheckBox>("Check1")->setChecked(false);
  c<QCheckBox>("Check2")->setChecked(false);
  // Deleting the earlier preview makes the next one the first and only one. The reference r points
  // into the deleted preview and cannot be used after this.
  for (report::Preview* p : previews()) delete p;
  c<QPushButton>("Command31")->click();
  ASSERT_EQ(previews().size(), 1);
  // S1 of the other company joins A1 and A2. A3 is still missing, because it has no sale even over
  // all time.
  EXPECT_EQ(previews().first()->layout().rows().rows.size(), 3u);
  EXPECT_EQ(previews().first()->layout().find("Label13")->caption, "");
}

TEST_F(Distribution, PictureOfTheFirstPageWithAList) {
  itemX();
  // The number is padded to two digits, giving P00 to P11, so that the sale of P03 finds its item.
  // Prices and openings rise with i to give the rows different figures.
  for (int i = 0; i < 12; ++i)
    build::Item(QString("P%1").arg(i, 2, 10, QChar('0'))).company(1).tp(3 + i).set("OpQty", 10 * i).add();
  sale(5, 9, "P03", 4);
  open();
  period(1, 15);
  c<QCheckBox>("Check2")->setChecked(false);
  c<QPushButton>("Command1")->click();
  w->resize(1200, 760);
  w->show();
  const QImage img = testsupport::grabToPng(w, "frmDist-tab0");
  EXPECT_FALSE(img.isNull());
  // The heading row, the 12 P items and X.
  EXPECT_EQ(c<FlexGrid>("MSF")->rows(), 14);
  // and the first pages of the three statements, to look at
  for (const char* button : {"Command3", "Command42", "Command38"}) c<QPushButton>(button)->click();
  for (const char* name : {"rptUnitWise", "rptUnitWiseGr", "rptUnitWiseB"}) {
    // Checked before the pointer is followed. The pages are only saved as pictures, and their
    // content is not compared with anything.
    ASSERT_TRUE(shown(name)) << name;
    const report::Document doc = report::paginate(*shown(name));
    testsupport::savePng(report::renderPage(doc, 0, 96), name);
  }
}

}  // namespace
