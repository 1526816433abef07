/*
 * Checks the sale reports from stored documents to screen and paper: tests write invoices, returns
 * and purchases straight into the tables, open a window by name, set its options and compare
 * grids, labels and preview layouts with figures worked out by hand. Returns are stored with
 * positive amounts, so the minus signs expected come from the report code. SaleReports holds the
 * common set-up, and the fixtures derived from it add the documents of one window each. open() has
 * to run before c(), because it sets the window that c() searches. A test that prints again
 * deletes the earlier preview first, since previews are found by scanning top-level widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QValueAxis>

#include "core/AppState.h"
#include "core/GeneralRows.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/db/transaction.h"
#include "platform/rawport.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/sale/frmAdvTax.h"
#include "reports/sale/frmModSale.h"
#include "reports/sale/frmSale.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

// Taken from the fixed clock, so windows that start at today's date give the same figures whenever
// the tests run.
const QDate kToday = testsupport::kFixedNow.date();  // 16 Dec 2026

void sql(const QString& text, const QVariantList& args = {}) { db::exec(db::Query::trusted(text, args)); }

// One document line, in the field order the brace lists below rely on. net is the amount after the
// percentage discount, with bonus units free: 10 units at 100 less 5 percent make 950, whether or
// not 2 bonus units go with them.
struct Line {
  QString code;
  qint64 qty, bon;
  double stp, disc, net, profit;
};

// A sale invoice (or a sale return) with its lines, written as the save
// leaves them.
void saleDoc(bool ret, qint64 no, const QDate& dat, qint64 cid, const std::vector<Line>& lines, double advTax = 0) {
  // Returns have their own tables and their own numbers, so sale 1 and return 1 can stand side by
  // side; the S or R prefix keeps their RNDT values apart.
  sql(QString("INSERT INTO %1 (InvNo, RNDT, Dat, CID, SMID, SRID, AdvTax) VALUES (?, ?, ?, ?, 0, 0, ?)")
          .arg(ret ? "InvR" : "InvM"),
      {no, QString("%1%2").arg(ret ? "R" : "S").arg(no), dat, cid, advTax});
  // Lines are numbered from 1 within each document, in the order given.
  int sno = 0;
  for (const Line& l : lines)
    sql(QString("INSERT INTO %1 (SNO, Invno, Code, Name, STP, Qty, Bon, Disc, Net, Profit, TP, Cost) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)")
            .arg(ret ? "InvoiceR" : "Invoice"),
        {++sno, no, l.code, "Item " + l.code, l.stp, l.qty, l.bon, l.disc, l.net, l.profit});
}

void purchaseDoc(bool ret, qint64 crd, const QDate& dat, qint64 sid, const QString& code, qint64 qty, double net,
                 double advTax = 0) {
  sql(QString("INSERT INTO %1 (CRD, RNDT, Dat, SID, AdvTax) VALUES (?, ?, ?, ?, ?)").arg(ret ? "PRetM" : "PurchM"),
      {crd, QString("P%1%2").arg(ret).arg(crd), dat, sid, advTax});
  // A purchase has just this one line. TP is the net per unit, 700 / 10 = 70, and a quantity of 0
  // gives 0 instead of a division by zero.
  sql(QString("INSERT INTO %1 (SNO, CRD, Code, Name, Qty, Bon, TP, Net) VALUES (1, ?, ?, ?, ?, 0, ?, ?)")
          .arg(ret ? "PReturn" : "Purchase"),
      {crd, code, "Item " + code, qty, qty ? net / double(qty) : 0.0, net});
}

// Counts every preview still open, so expecting a size of 1 also shows that the click opened no
// second one.
QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

QString caption(report::Preview* p, const char* control) {
  const report::Control* c = p->layout().find(control);
  return c ? c->caption : QStringLiteral("<none>");
}

QStringList gridRow(FlexGrid* g, int r) {
  QStringList out;
  // Column 0 is skipped, so index 0 of the result is grid column 1.
  for (int c = 1; c < g->cols(); ++c) out << g->textMatrix(r, c);
  return out;
}

// Common ground of the four report fixtures. A derived SetUp calls this one first, then writes its
// documents; a test opens its window only after that, so the window finds the data in place.
class SaleReports : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    // The report rights are granted but not the one for profit. Tests that want profit shown set
    // SectProfitCost before opening the window.
    SetRight(SectInvoice.Rpt, true);
    SetRight(SectPurchStock.Rpt, true);
    build::User(1, "admin");
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    EnsureAllGeneralRows();
  }
  void TearDown() override {
    for (report::Preview* p : previews()) delete p;
    // All four names are unloaded whichever window the test opened, so a test needs no cleaning up
    // of its own. Previews are deleted before this, and deferred deletes are carried out after it.
    for (const char* n : {"frmSale", "frmAdvTax", "frmModSale", "DSale"}) windows::unload(QString::fromLatin1(n));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbTest::TearDown();
  }
  QWidget* open(const char* name) {
    // Kept in w for c(). Opening another window in the same test turns c() to the new one.
    w = windows::open(OpenRequest{name, -1, {}});
    return w;
  }
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    // Reports the missing name but does not stop the test, and the caller gets null.
    EXPECT_TRUE(x) << name;
    return x;
  }
  QWidget* w = nullptr;
};

// --- Sale report

class SaleReport : public SaleReports {
 protected:
  // Sale 1 and return 1 are the base of the figures below: net 950 + 50 - 285 = 715, units 12 + 1
  // - 4 = 9, profit 95 + 5 - 28.5 = 71.50, discount 50 - 15 = 35. Item B has no company, so a
  // query that needs one would lose its line.
  void SetUp() override {
    SaleReports::SetUp();
    sql("INSERT INTO Company (ID, Name) VALUES (1, 'Alpha Pharma')");
    sql("INSERT INTO Category (CTID, CName) VALUES (1, 'Tablets')");
    build::Item("A").name("Item A").company(1).category(1).add();
    build::Item("B").name("Item B").set("CMP", QVariant()).add();
    build::Customer(7).name("Rehman Store").add();
    build::Customer(8).name("Zafar Medical").add();
    saleDoc(false, 1, QDate(2026, 12, 10), 7, {{"A", 10, 2, 100, 5, 950, 95}, {"B", 1, 0, 50, 0, 50, 5}});
    saleDoc(true, 1, QDate(2026, 12, 12), 7, {{"A", 3, 1, 100, 5, 285, 28.5}});
  }
};

TEST_F(SaleReport, ListsAndTotalsCoverTheSameRowsReturnsLoweringThem) {
  open("frmSale");
  EXPECT_FALSE(c<QCheckBox>("Check10")->isEnabled());  // no right to see profit
  // Disabled until Command1 has filled the list; it is checked again after the listing.
  EXPECT_FALSE(c<QPushButton>("Command3")->isEnabled());
  EXPECT_EQ(c("Text4")->text(), "1");
  EXPECT_EQ(c("Text5")->text(), "1");
  c<QPushButton>("Command1")->click();
  auto* MSG = c<FlexGrid>("MSG");
  ASSERT_EQ(MSG->rows(), 4);  // the item without a company is listed too
  EXPECT_EQ(gridRow(MSG, 1), (QStringList{"10-12-26", "1", "A", "Item A", "12", "5", "950.00"}));
  // The return is stored as 3 units and 1 bonus at 285 and appears as -4 and -285.00.
  EXPECT_EQ(gridRow(MSG, 3), (QStringList{"12-12-26", "1", "A", "Item A", "-4", "5", "-285.00"}));
  EXPECT_EQ(c<QLabel>("lblNetV")->text(), "715.00");
  EXPECT_EQ(c<QLabel>("lblQtyV")->text(), "9");
  EXPECT_EQ(c<QLabel>("lblPD")->text(), "Total Disc:");
  EXPECT_EQ(c<QLabel>("lblPDV")->text(), "35.00");
  EXPECT_EQ(c<QLabel>("lblUnits")->text(), "Units : 9");
  EXPECT_TRUE(c<QPushButton>("Command3")->isEnabled());
  testsupport::grabToPng(w, "frmSale");

  // "Return" alone: negative units, amounts and totals
  c<QRadioButton>("Option4")->setChecked(true);
  // setChecked() emits no clicked signal, so the test asks for the new listing by clicking
  // Command1.
  c<QPushButton>("Command1")->click();
  ASSERT_EQ(MSG->rows(), 2);
  EXPECT_EQ(c<QLabel>("lblNetV")->text(), "-285.00");
  EXPECT_EQ(c<QLabel>("lblQtyV")->text(), "-4");

  // the company filter: item B drops out of list and totals alike
  c<QRadioButton>("Option5")->setChecked(true);
  c<QCheckBox>("chkCompany")->setChecked(true);
  auto* combo = c<QComboBox>("Combo2");
  // The entry is found by its stored company number, which keeps the test independent of the order
  // of the box.
  combo->setCurrentIndex(combo->findData(1));
  c<QPushButton>("Command1")->click();
  EXPECT_EQ(MSG->rows(), 3);
  // Item B's 50 is gone from the total: 715 - 50 = 665.
  EXPECT_EQ(c<QLabel>("lblNetV")->text(), "665.00");
}

TEST_F(SaleReport, SummarizedWithProfitAndAmountsOfTenMillion) {
  SetRight(SectProfitCost.SV, true);
  // 100000 units at 120 make twelve million, which a default number format would turn into
  // 1.2e+07. The grid has to show all digits.
  saleDoc(false, 2, QDate(2026, 12, 14), 8, {{"B", 100000, 0, 120, 0, 12000000, 1000}});
  open("frmSale");
  // The profit box starts out ticked because the right was granted before the window opened.
  EXPECT_TRUE(c<QCheckBox>("Check10")->isChecked());
  c<QPushButton>("Command1")->click();
  auto* MSG = c<FlexGrid>("MSG");
  ASSERT_EQ(MSG->rows(), 5);
  EXPECT_EQ(gridRow(MSG, 4).last(), "12000000.00");
  c<QRadioButton>("Option2")->setChecked(true);
  c<QPushButton>("Command1")->click();
  ASSERT_EQ(MSG->rows(), 3);
  // Summarizing nets sales and returns per item: A has 12 - 4 = 8 units, 95 - 28.5 = 66.50 profit
  // and 950 - 285 = 665.00 net.
  EXPECT_EQ(gridRow(MSG, 1), (QStringList{"A", "Item A", "8", "66.50", "665.00"}));
  EXPECT_EQ(gridRow(MSG, 2), (QStringList{"B", "Item B", "100001", "1005.00", "12000050.00"}));
  EXPECT_EQ(c<QLabel>("lblPD")->text(), "Net Profit :");
  // With profit shown, this pair of labels changes from discount to profit: 66.50 + 1005.00 =
  // 1071.50.
  EXPECT_EQ(c<QLabel>("lblPDV")->text(), "1071.50");
}

TEST_F(SaleReport, ReportsCarryTheirHeadingsFootersAndExpenses) {
  // One expense lies inside the default range of 1 to 16 December and one in another year. Only
  // the first may lower the profit: 71.50 - 40 = 31.50.
  sql("INSERT INTO Exp (SNO, Dat, Amount) VALUES (1, ?, 40), (2, ?, 1000)", {QDate(2026, 12, 5), QDate(2025, 1, 1)});
  SetRight(SectProfitCost.SV, true);
  open("frmSale");
  c<QCheckBox>("chkDate")->setChecked(true);
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "rptSale");
  EXPECT_EQ(p->layout().rows().rows.size(), 3u);
  EXPECT_EQ(caption(p, "Label10"), "From Date : 01-Dec-2026   To Date : 16-Dec-2026");
  EXPECT_EQ(caption(p, "Label11"), "Inv No #   All ");
  EXPECT_EQ(caption(p, "Label13"), "Company : All,   Supplier : All");
  EXPECT_EQ(caption(p, "Label17"), "Reporting Date : December 16, 2026");
  EXPECT_EQ(caption(p, "Label6"), "Sale + Return");
  EXPECT_EQ(caption(p, "Label18"), "715.00");
  EXPECT_EQ(caption(p, "Label20"), "71.50");
  EXPECT_EQ(caption(p, "Label23"), "40.00");  // the range's expenses only
  EXPECT_EQ(caption(p, "Label24"), "31.50");
  EXPECT_EQ(caption(p, "Label22"), "Units : 9");
  testsupport::savePng(report::renderPage(p->document(), 0, 96), "rptSale");
  delete p;

  // without profit: discounts, no expense lines; summarized layout
  c<QCheckBox>("Check10")->setChecked(false);
  c<QRadioButton>("Option2")->setChecked(true);
  c<QCheckBox>("chkCustomer")->setChecked(true);
  auto* combo = c<QComboBox>("Combo3");
  // Customer 7 owns all the fixture's documents, so this filter changes the heading while the
  // totals stay as they were.
  combo->setCurrentIndex(combo->findData(7));
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  p = previews().first();
  EXPECT_EQ(p->layout().name, "rptSale2");
  EXPECT_EQ(caption(p, "Head4"), "Disc");
  EXPECT_EQ(caption(p, "Label2"), "35.00");
  // The same control name holds different figures in the two layouts: Label20 is the profit in
  // rptSale and the units in rptSale2.
  EXPECT_EQ(caption(p, "Label20"), "Units : 9");
  // The customer's name is expected in capitals although it is stored as "Rehman Store".
  EXPECT_EQ(caption(p, "Label14"), "Customer : 7      REHMAN STORE,   Category : All");
}

// The printed totals are those of the lines themselves, not of the rows as
// rounded for showing: two items of a tenth of a cent over make a cent.
TEST_F(SaleReport, ReportTotalsAreTheUnroundedSumsOfTheLinesShown) {
  SetRight(SectProfitCost.SV, true);
  build::Item("C").name("Item C").add();
  build::Item("D").name("Item D").add();
  // Items C and D net 10.004 each, so the exact sum 715 + 20.008 prints as 735.01, while rows
  // rounded to 10.00 would give 735.00. The discount shows it the other way round: 0.006 each
  // makes 35.012 and prints 35.01, while two rows of 0.01 would give 35.02.
  saleDoc(false, 2, QDate(2026, 12, 15), 8,
          {{"C", 1, 0, 10.01, 0.05, 10.004, 1.004}, {"D", 1, 0, 10.01, 0.05, 10.004, 1.004}});
  open("frmSale");
  c<QCheckBox>("chkDate")->setChecked(true);
  // One run of the report: its options, the number of data rows expected, and the captions to
  // check. The captions have to suit the layout that detailed selects, because the two layouts
  // place the figures in different controls.
  struct Case {
    bool detailed, profit, empty;
    size_t rows;
    std::vector<std::pair<const char*, QString>> captions;
  };
  // Detailed reports have the fixture's three lines and the two new ones; summarized ones have the
  // items A, B, C and D. Profit is 71.50 + 2.008, printed as 73.51.
  const Case cases[] = {
      {true, true, false, 5, {{"Label18", "735.01"}, {"Label20", "73.51"}, {"Label22", "Units : 11"}}},
      {true, false, false, 5, {{"Label18", "735.01"}, {"Label20", "35.01"}}},
      {false, true, false, 4, {{"Label18", "735.01"}, {"Label2", "73.51"}, {"Label20", "Units : 11"}}},
      {false, false, false, 4, {{"Label18", "735.01"}, {"Label2", "35.01"}}},
      {true, true, true, 0, {{"Label18", "0.00"}, {"Label20", "0.00"}, {"Label22", "Units : 0"}}},
      {false, false, true, 0, {{"Label18", "0.00"}, {"Label2", "0.00"}, {"Label20", "Units : 0"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(QString("detailed %1, profit %2, empty %3").arg(k.detailed).arg(k.profit).arg(k.empty).toStdString());
    c<QRadioButton>(k.detailed ? "Option1" : "Option2")->setChecked(true);
    c<QCheckBox>("Check10")->setChecked(k.profit);
    // January 2020 lies before every document, so these cases check that a report without rows
    // prints zeros and not blanks.
    c<QDateEdit>("DTP1")->setDate(k.empty ? QDate(2020, 1, 1) : QDate(2026, 12, 1));
    c<QDateEdit>("DTP2")->setDate(k.empty ? QDate(2020, 1, 31) : kToday);
    c<QPushButton>("Command2")->click();
    ASSERT_EQ(previews().size(), 1);
    report::Preview* p = previews().first();
    EXPECT_EQ(p->layout().rows().rows.size(), k.rows);
    for (const auto& [label, text] : k.captions) EXPECT_EQ(caption(p, label), text) << label;
    // Even the report without rows must have a page to show.
    EXPECT_GE(p->pageCount(), 1);
    delete p;
  }
}

// A long report shows page 1 while its rows are still coming in, and ends
// as the report of the whole read: the same rows, pages and totals. The
// lines of sales and returns interleave by date, as the report orders them;
// the summarized report's items come in parts, in code order.
TEST_F(SaleReport, ReportShowsPageOneBeforeItsLastRowAndEndsAsTheWholeRead) {
  SetRight(SectProfitCost.SV, true);
  {
    db::Transaction tx;
    // Codes are padded to three digits so that their text order is their number order, I007 before
    // I010. Wrapping at 130 spreads the 600 consecutive lines over exactly the 130 items built.
    const auto code = [](qint64 i) { return QString("I%1").arg(i % 130, 3, 10, QChar('0')); };
    for (qint64 i = 0; i < 130; ++i) build::Item(code(i)).name("Item " + code(i)).add();
    // Numbers start at 2 because the fixture holds sale 1. n / 3 puts up to three invoices on a
    // day, and every tenth one gets a return of the same date, numbered 110 to 160, so sales and
    // returns mix in date order.
    for (qint64 n = 2; n < 62; ++n) {
      std::vector<Line> lines;
      // Quantities 1 to 10 at 10.25 each make 55 units and 563.75 an invoice.
      for (qint64 k = 1; k <= 10; ++k) lines.push_back({code(n * 10 + k), k, 0, 10, 5, 10.25 * double(k), 1.5});
      const QDate dat = QDate(2026, 11, 1).addDays(n / 3);
      saleDoc(false, n, dat, n % 2 ? 7 : 8, lines);
      if (n % 10 == 0) saleDoc(true, 100 + n, dat, 7, {{code(n), 1, 0, 10, 5, 10.25, 1.5}});
    }
    tx.commit();
  }
  open("frmSale");
  auto* sale = qobject_cast<frmSale*>(w);
  ASSERT_TRUE(sale);
  c<QCheckBox>("chkDate")->setChecked(true);
  c<QDateEdit>("DTP1")->setDate(QDate(2026, 11, 1));
  c<QDateEdit>("DTP2")->setDate(kToday);
  // rows is the full count that the finished report must reach, and units names the control with
  // the unit total, which differs between the layouts.
  struct Case {
    bool detailed, profit;
    size_t rows;
    const char* units;
  };
  // 600 lines and six returns, with the fixture's sale and return; 130
  // items and the fixture's two summed
  for (const Case& k : {Case{true, true, 609, "Label22"}, Case{true, false, 609, "Label22"},
                        Case{false, true, 132, "Label20"}}) {
    SCOPED_TRACE(QString("detailed %1, profit %2").arg(k.detailed).arg(k.profit).toStdString());
    c<QRadioButton>(k.detailed ? "Option1" : "Option2")->setChecked(true);
    c<QCheckBox>("Check10")->setChecked(k.profit);
    c<QPushButton>("Command2")->click();
    ASSERT_EQ(previews().size(), 1);
    report::Preview* p = previews().first();
    // The number of pages is not known while rows are still to come, so dots stand in its place.
    EXPECT_EQ(p->findChild<QLabel*>("lblPage")->text(), "Page 1 of ...");
    // Only the detailed report has to be unfinished at this point; nothing is demanded of the
    // summarized one.
    if (k.detailed) {
      EXPECT_FALSE(p->layout().rowsComplete());
      EXPECT_LT(p->layout().rows().rows.size(), k.rows);
    }

    const report::Document& doc = p->document();  // reads and lays out the rest
    ASSERT_TRUE(p->layout().rowsComplete());
    EXPECT_GT(doc.pageCount(), 1);
    // Sets the window's query up again and reads it in a single pass, as the reference for the
    // report that was read in parts.
    sale->BuildRepQry(true);
    report::Rowset whole = report::Rowset::fromQuery(sale->listQuery());
    ASSERT_EQ(whole.rows.size(), k.rows);
    // Compares the rows in order as well as in content. It has to come before whole is moved into
    // the reference layout.
    EXPECT_TRUE(p->layout().rows().rows == whole.rows);
    // A copy of the same layout, filled with the whole read and paginated on the same paper, must
    // print the same text on each page. Page breaks are covered by this too, not just the data.
    report::Layout reference = p->layout();
    reference.setData(std::move(whole));
    EXPECT_EQ(report::pageTexts(doc), report::pageTexts(report::paginate(reference, doc.paper)));
    // 60 sales of 563.75, six returns of 10.25, the fixture's 715
    EXPECT_EQ(caption(p, "Label18"), "34478.50");
    // 60 x 55 = 3300 units sold, less six returned, plus the fixture's 9.
    EXPECT_EQ(caption(p, k.units), "Units : 3303");
    delete p;
  }
}

// Read in parts split at an invoice date, the report has every line of the
// range once, those of invoices whose date was lost (a damaged old file)
// too: whether few or many invoices lack their date, and on the engine that
// sorts a missing date first as on the one that sorts it last.
TEST_F(SaleReport, ReportInPartsHasEveryLineOnceInvoicesWithoutADateToo) {
  // The numbers of invoices with and without a date. The cases range from a single undated invoice
  // to more undated than dated ones.
  struct Case {
    int dated, undated;
  };
  // Runs on from case to case, so no invoice number comes back after its invoice was deleted.
  qint64 next = 2;
  for (const Case& k : {Case{11, 1}, Case{12, 10}, Case{3, 12}, Case{25, 14}}) {
    SCOPED_TRACE(QString("%1 dated, %2 without a date").arg(k.dated).arg(k.undated).toStdString());
    {
      db::Transaction tx;
      // Only sales above number 1 are removed. The fixture's sale and return stay and make up the
      // three extra lines counted below.
      sql("DELETE FROM Invoice WHERE Invno > 1");
      sql("DELETE FROM InvM WHERE InvNo > 1");
      // the undated spread among the dated, in number and in date
      const int all = k.dated + k.undated;
      for (int i = 0; i < all; ++i, ++next) {
        // True each time the rounded-down share of undated invoices steps up, which happens
        // exactly k.undated times. With 3 dated and 12 undated, i = 1 gives 24 / 15 = 1 against 12
        // / 15 = 0, so it is undated; the dated ones are i = 0, 5 and 10.
        const bool undated = (i + 1) * k.undated / all != i * k.undated / all;
        // Dates repeat after 20 invoices, so the case with 39 has two invoices on most of its days
        // and equal dates can meet a split.
        saleDoc(false, next, QDate(2026, 11, 1).addDays(i % 20), 7,
                {{"A", 1, 0, 100, 0, 100, 10}, {"B", 2, 0, 50, 0, 100, 4}});
        // saleDoc writes a date each time, so it is taken away afterwards.
        if (undated) sql("UPDATE InvM SET Dat = NULL WHERE InvNo = ?", {next});
      }
      tx.commit();
    }
    open("frmSale");
    auto* sale = qobject_cast<frmSale*>(w);
    ASSERT_TRUE(sale);
    c<QRadioButton>("Option1")->setChecked(true);
    c<QPushButton>("Command2")->click();
    ASSERT_EQ(previews().size(), 1);
    report::Preview* p = previews().first();
    // Asking for the document makes the preview read its remaining rows, which the next check
    // depends on.
    p->document();
    ASSERT_TRUE(p->layout().rowsComplete());
    sale->BuildRepQry(true);
    const report::Rowset whole = report::Rowset::fromQuery(sale->listQuery());
    // every sale and return line of the range: the fixture's three, two per invoice
    ASSERT_EQ(whole.rows.size(), size_t(3 + 2 * (k.dated + k.undated)));
    // Turns each row into one string and sorts them, so the comparison ignores the order of lines
    // with equal dates. Repeated lines stay in the list, so one shown twice or left out makes the
    // lists differ. NULL is written out to tell it from an empty text.
    const auto keyed = [](const std::vector<QVariantList>& rows) {
      QStringList out;
      for (const QVariantList& row : rows) {
        QStringList cells;
        for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        out << cells.join('|');
      }
      out.sort();
      return out;
    };
    const std::vector<QVariantList>& shown = p->layout().rows().rows;
    EXPECT_EQ(keyed(shown), keyed(whole.rows));
    // dated lines in date order, the undated after them
    const int dated = whole.column(QStringLiteral("Dated"));
    // A default QDate is null and sorts before any valid date, so the first dated line passes the
    // comparison.
    QDate previous;
    bool undatedSeen = false;
    int undatedLines = 0;
    for (const QVariantList& row : shown) {
      const QVariant d = row.at(dated);
      if (d.isNull()) {
        undatedSeen = true;
        ++undatedLines;
        continue;
      }
      EXPECT_FALSE(undatedSeen) << "a dated line after an undated one";
      EXPECT_LE(previous, d.toDate());
      previous = d.toDate();
    }
    EXPECT_EQ(undatedLines, 2 * k.undated);
    delete p;
    // The window is closed and its deferred delete carried out, so the next case starts with a new
    // one and its default options.
    windows::unload(QStringLiteral("frmSale"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(SaleReport, CustomerInvoicesPrintTheInvoiceRecordToLpt1) {
  const QString port = QDir::temp().filePath("korvani-salerep-lpt1.txt");
  // An old file is removed first because its absence is later taken to mean that nothing was
  // printed. The printer port is then pointed at this path.
  QFile::remove(port);
  rawport::setPortPath("LPT1", port);
  saleDoc(false, 2, QDate(2026, 12, 14), 7, {{"A", 1, 0, 100, 0, 100, 10}, {"A", 2, 0, 100, 0, 200.5, 20}});
  open("frmSale");
  auto* button = c<QPushButton>("Command5");
  // The button needs both the customer and the date box ticked; the customer alone is not enough.
  EXPECT_FALSE(button->isEnabled());
  c<QCheckBox>("chkCustomer")->setChecked(true);
  EXPECT_FALSE(button->isEnabled());
  c<QCheckBox>("chkDate")->setChecked(true);
  EXPECT_TRUE(button->isEnabled());
  auto* combo = c<QComboBox>("Combo3");
  {
    // This script has its own scope, so the one for the successful print starts with no message
    // recorded.
    ui::Script s;
    combo->setCurrentIndex(combo->findData(8));
    button->click();
    ASSERT_TRUE(s.last());
    EXPECT_EQ(s.last()->text, "No Invoice Recoreded for the customer");
    EXPECT_EQ(s.last()->title, "Invoice");
    EXPECT_FALSE(QFileInfo::exists(port));
  }
  ui::Script s;
  combo->setCurrentIndex(combo->findData(7));
  button->click();
  EXPECT_TRUE(s.shown().empty());
  // The expected output lies beside this source and is located through __FILE__. Neither file is
  // opened in text mode, so line ends and control bytes have to match too.
  QFile printed(port), golden(QFileInfo(__FILE__).dir().filePath("data/invoice_record.txt"));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(printed.readAll(), golden.readAll());
  rawport::setPortPath("LPT1", "");
  QFile::remove(port);
}

TEST_F(SaleReport, QuickSearchWritesTheChosenRowIntoItsBox) {
  open("frmSale");
  c<QCheckBox>("chkCustomer")->setChecked(true);
  auto* combo = c<QComboBox>("Combo3");
  combo->setCurrentIndex(0);
  // A letter typed on the box opens the search field Text3 with that letter in it and lists the
  // matches below.
  QTest::keyClicks(combo, "Z");
  auto* Text3 = c("Text3");
  auto* MSF = c<FlexGrid>("MSF");
  EXPECT_FALSE(Text3->isHidden());
  EXPECT_EQ(Text3->text(), "Z");
  // The heading and a single match.
  ASSERT_EQ(MSF->rows(), 2);
  EXPECT_EQ(MSF->textMatrix(1, 2), "Zafar Medical");
  EXPECT_EQ(combo->currentData().toLongLong(), combo->itemData(0).toLongLong());  // the key did not reach it
  press(Text3, Qt::Key_Return);  // to the list
  press(MSF, Qt::Key_Return);    // chosen
  EXPECT_EQ(combo->currentText(), "8      Zafar Medical");
  EXPECT_TRUE(Text3->isHidden());
  EXPECT_TRUE(MSF->isHidden());

  // the item box: its code, and the name label following it
  c<QCheckBox>("chkItem")->setChecked(true);
  // The first letter is typed in Text1 and opens the search; the rest goes to Text3. Together they
  // read "Item b", which finds Item B whatever the case.
  QTest::keyClicks(c("Text1"), "I");
  QTest::keyClicks(Text3, "tem b");
  ASSERT_EQ(MSF->rows(), 2);
  MSF->setCurrentCell(1, 1);
  press(MSF, Qt::Key_Return);
  EXPECT_EQ(c("Text1")->text(), "B");
  EXPECT_EQ(c<QLabel>("Label1")->text(), "Item B");
  // The search is opened once more from the customer box, to show that Escape closes it and clears
  // its text.
  QTest::keyClicks(combo, "q");
  press(c("Text3"), Qt::Key_Escape);
  EXPECT_TRUE(Text3->isHidden());
  EXPECT_TRUE(Text3->text().isEmpty());
}

// --- Advance tax

class AdvTax : public SaleReports {
 protected:
  // Customer 1234567 has both a sale of 1000 with tax 10 and a return of 200 with tax 2. Invoice 6
  // belongs to customer 9, so that the party filter has something to leave out.
  void SetUp() override {
    SaleReports::SetUp();
    sql("INSERT INTO Company (ID, Name) VALUES (1, 'Alpha Pharma')");
    build::Item("A").company(1).add();
    build::Customer(1234567).name("Filer Khan").filer(true).set("CNIC", "35202-1234567-1").add();
    build::Customer(9).name("Abid").add();
    build::Supplier(3).name("Getz").address("Karachi").add();
    saleDoc(false, 5, QDate(2026, 12, 10), 1234567, {{"A", 10, 0, 100, 0, 1000, 100}}, 10);
    saleDoc(true, 2, QDate(2026, 12, 11), 1234567, {{"A", 2, 0, 100, 0, 200, 20}}, 2);
    saleDoc(false, 6, QDate(2026, 12, 11), 9, {{"A", 1, 0, 100, 0, 100, 10}}, 1);
    purchaseDoc(false, 4, QDate(2026, 12, 9), 3, "A", 10, 700, 7);
    purchaseDoc(true, 1, QDate(2026, 12, 10), 3, "A", 1, 70, 0.7);
  }
  // Takes a page by its position among the tabs; the sale page is 0. The window has to be open
  // already.
  AdvTaxTab* page(int i) { return qobject_cast<AdvTaxTab*>(w->findChild<QTabWidget*>("SST")->widget(i)); }
};

TEST_F(AdvTax, SaleAndReturnTogetherNetTheFooterAndLeaveNoInvoiceRange) {
  open("frmAdvTax");
  // The upper ends of the ranges start at the highest number in use: sale invoice 6 and purchase
  // card 4.
  EXPECT_EQ(c("Text5")->text(), "6");
  EXPECT_EQ(c("Text2")->text(), "4");
  EXPECT_TRUE(c<QCheckBox>("Check1")->isChecked());
  EXPECT_FALSE(c<QCheckBox>("Check2")->isChecked());
  auto* party = c<QComboBox>("Combo1");
  EXPECT_EQ(party->itemText(0), "Abid      9");
  EXPECT_EQ(party->currentIndex(), party->count() - 1);  // the blank item last, chosen
  EXPECT_TRUE(party->currentText().isEmpty());

  // Ticked beforehand, to show that Option3 both clears the invoice range and disables it.
  c<QCheckBox>("Check2")->setChecked(true);
  c<QRadioButton>("Option3")->setChecked(true);
  EXPECT_FALSE(c<QCheckBox>("Check2")->isChecked());
  EXPECT_FALSE(c<QCheckBox>("Check2")->isEnabled());
  party->setCurrentIndex(party->findData(1234567));
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "rptAdvTax");
  const auto& rows = p->layout().rows().rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][5].toString(), "Filer");
  // The return, stored as 200 with tax 2, is listed negative so that it lowers the footer.
  EXPECT_DOUBLE_EQ(rows[1][7].toDouble(), -200);
  EXPECT_DOUBLE_EQ(rows[1][8].toDouble(), -2);
  EXPECT_EQ(caption(p, "Label15"), "Customer : Filer Khan      1234567");
  EXPECT_EQ(caption(p, "Label14"), "Invices : All");
  EXPECT_EQ(caption(p, "Label13"), "Type : Sale and Return");
  // The footer is searched for in the printed text: 1000 - 200 = 800.00 and tax 10 - 2 = 8.00.
  const QString page = report::pageTexts(p->document()).join('\n');
  EXPECT_TRUE(page.contains("800.00")) << page.toStdString();
  EXPECT_TRUE(page.contains("8.00"));
  EXPECT_TRUE(page.contains("Advance Tax on Sale"));
  testsupport::grabToPng(w, "frmAdvTax");
  testsupport::savePng(report::renderPage(p->document(), 0, 96), "rptAdvTax");
}

TEST_F(AdvTax, HeadingsOfEachCriterionAndThePurchasePage) {
  open("frmAdvTax");
  AdvTaxTab* sale = page(0);
  c<QDateEdit>("DTP1")->setDate(QDate(2024, 3, 1));
  c<QDateEdit>("DTP2")->setDate(QDate(2024, 3, 31));
  // Build() returns the headings and the query without opening a preview, so several criteria can
  // be checked one after the other.
  AdvTaxTab::Built b = sale->Build();
  EXPECT_EQ(b.date, "Date From : 01-Mar,2024   To : 31-Mar,2024");
  EXPECT_EQ(b.party, "Customers : All");
  EXPECT_EQ(b.type, "Type : Sale Only");
  // With the date box cleared the March 2024 range no longer applies, and the December invoices
  // can be found.
  c<QCheckBox>("Check1")->setChecked(false);
  c<QCheckBox>("Check2")->setChecked(true);
  c("Text4")->clear();  // an empty box starts the range at 0
  c("Text5")->setText("5");
  b = sale->Build();
  EXPECT_EQ(b.date, "Date : All ");
  EXPECT_EQ(b.numbers, "From Inv # 0 To : 5");
  // The range 0 to 5 takes in invoice 5 and leaves out invoice 6.
  EXPECT_EQ(report::Rowset::fromQuery(b.query).rows.size(), 1u);

  // purchases and their returns, both positive, the card range on both
  c<QRadioButton>("Option4")->setChecked(true);
  EXPECT_TRUE(c<QCheckBox>("Check3")->isEnabled());
  c<QPushButton>("CMD1")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "rptAdvTaxPurch");
  ASSERT_EQ(p->layout().rows().rows.size(), 2u);
  EXPECT_DOUBLE_EQ(p->layout().rows().rows[1][5].toDouble(), 70);
  EXPECT_EQ(caption(p, "Label15"), "Supplier : All");
  EXPECT_EQ(caption(p, "Label14"), "Cards : All");
  EXPECT_EQ(caption(p, "Label13"), "Type : Purchase and Return");
}

TEST_F(AdvTax, ReportButtonsFollowTheirSectionsRights) {
  // Taken away before opening, while the sale section keeps its right from SetUp, so the two
  // buttons must differ.
  SetRight(SectPurchStock.Rpt, false);
  open("frmAdvTax");
  EXPECT_TRUE(c<QPushButton>("Command2")->isEnabled());
  EXPECT_FALSE(c<QPushButton>("CMD1")->isEnabled());
}

// --- Sale by category and month

class ModSale : public SaleReports {
 protected:
  // In 2026 company 2 sold 10 + 2 = 12 of T1 with 3 returned, and 5 of S1. X1 of company 1 and the
  // 2025 sale must stay out of those figures. The General row marked PC2 plays another computer's
  // data, which has to survive.
  void SetUp() override {
    SaleReports::SetUp();
    sql("INSERT INTO Company (ID, Name) VALUES (1, 'Alpha Pharma'), (2, 'Beta Labs')");
    sql("INSERT INTO Category (CTID, CName) VALUES (1, 'Tablets'), (2, 'Syrups')");
    build::Item("T1").company(2).category(1).add();
    build::Item("S1").company(2).category(2).add();
    build::Item("X1").company(1).category(1).add();
    build::Customer(7).add();
    saleDoc(false, 1, QDate(2026, 1, 5), 7, {{"T1", 10, 2, 10, 0, 100, 10}, {"X1", 4, 0, 10, 0, 40, 4}});
    saleDoc(true, 1, QDate(2026, 1, 20), 7, {{"T1", 3, 0, 10, 0, 30, 3}});
    saleDoc(false, 2, QDate(2026, 2, 3), 7, {{"S1", 5, 0, 10, 0, 50, 5}});
    saleDoc(false, 3, QDate(2025, 2, 3), 7, {{"S1", 9, 0, 10, 0, 90, 9}});
    sql("INSERT INTO General (SNO, Des, A1, CompN) VALUES (1, 'Theirs', 5, 'PC2')");
  }
  // Values are stored by series, then by group: series 0 is the sale, 1 the return and 2 the net.
  std::vector<double> set(const frmModSale::ChartData& d, int s) { return d.values[size_t(s)]; }
};

TEST_F(ModSale, FiguresPerCategoryOfTheTickedMonthsThroughThisComputersRows) {
  auto* f = qobject_cast<frmModSale*>(open("frmModSale"));
  ASSERT_TRUE(f);
  EXPECT_EQ(c<QComboBox>("Combo1")->currentText(), "Beta Labs      2");  // the third company
  EXPECT_EQ(c<QComboBox>("Combo2")->currentText(), "2026");
  auto* months = c<QListWidget>("List1");
  // The two months that have sales in 2026 are the only ones listed.
  ASSERT_EQ(months->count(), 2);
  EXPECT_EQ(months->item(0)->text(), "January");
  EXPECT_EQ(months->item(1)->checkState(), Qt::Checked);
  frmModSale::ChartData d = f->chartData();
  // A group "AAA" of zeros stands before the categories in the chart and in the General rows. The
  // grid and the printed rows leave it out.
  EXPECT_EQ(d.groups, (QStringList{"AAA", "Tablets", "Syrups"}));
  EXPECT_EQ(set(d, 0), (std::vector<double>{0, 12, 5}));
  EXPECT_EQ(set(d, 1), (std::vector<double>{0, 3, 0}));
  EXPECT_EQ(set(d, 2), (std::vector<double>{0, 9, 5}));
  // The figures pass through General under this computer's name, with A1, B1 and C1 for sale,
  // return and net: 12, 3 and 9 for tablets.
  QSqlQuery q = db::exec({"SELECT Des, A1, B1, C1 FROM General WHERE CompN = 'PC1' ORDER BY SNO"});
  QStringList mine;
  while (q.next()) mine << QString("%1 %2 %3 %4").arg(q.value(0).toString()).arg(q.value(1).toDouble())
                               .arg(q.value(2).toDouble()).arg(q.value(3).toDouble());
  EXPECT_EQ(mine, (QStringList{"AAA 0 0 0", "Tablets 12 3 9", "Syrups 5 0 5"}));
  QSqlQuery theirs = db::exec({"SELECT COUNT(*) FROM General WHERE CompN = 'PC2' AND Des = 'Theirs' AND A1 = 5"});
  ASSERT_TRUE(theirs.next());
  EXPECT_EQ(theirs.value(0).toInt(), 1);
  testsupport::grabToPng(w, "frmModSale");
  auto* series = qobject_cast<QBarSeries*>(f->chart()->chart()->series().value(0));
  ASSERT_TRUE(series);
  EXPECT_EQ(series->barSets().value(0)->color(), QColor(153, 31, 121));
  EXPECT_EQ(series->barSets().value(2)->color(), QColor(132, 195, 28));
  auto* grid = c<FlexGrid>("MSHG");
  ASSERT_EQ(grid->rows(), 3);
  EXPECT_EQ(grid->textMatrix(1, 1), "Tablets");

  // February alone
  months->item(0)->setCheckState(Qt::Unchecked);
  // After the change of months the figures are read again by clicking Command1.
  c<QPushButton>("Command1")->click();
  d = f->chartData();
  EXPECT_EQ(d.groups, (QStringList{"AAA", "Syrups"}));
  EXPECT_EQ(set(d, 0), (std::vector<double>{0, 5}));
  c<QPushButton>("LaVolpeButton10")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "rptSaleMod");
  EXPECT_EQ(caption(p, "Label2"), "Months :  February");
  EXPECT_EQ(caption(p, "Label1"), "Company : Beta Labs,   Year : 2026");
  ASSERT_EQ(p->layout().rows().rows.size(), 1u);
  // The report carries the chart as a picture, and an image is expected on the clipboard as well.
  EXPECT_FALSE(p->layout().find("Image1")->picture.isNull());
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  testsupport::savePng(report::renderPage(p->document(), 0, 96), "rptSaleMod");
  delete p;

  // no month ticked: the whole year
  months->item(1)->setCheckState(Qt::Unchecked);
  c<QPushButton>("Command1")->click();
  EXPECT_EQ(f->chartData().groups, (QStringList{"AAA", "Tablets", "Syrups"}));
  c<QPushButton>("LaVolpeButton10")->click();
  ASSERT_EQ(previews().size(), 1);
  EXPECT_EQ(caption(previews().first(), "Label2"), "Months : All");
}

TEST_F(ModSale, ACategoryOnlyReturnedShowsItsNetBarBelowZero) {
  // January: syrups were only taken back
  saleDoc(true, 2, QDate(2026, 1, 25), 7, {{"S1", 4, 0, 10, 0, 40, 4}});
  auto* f = qobject_cast<frmModSale*>(open("frmModSale"));
  ASSERT_TRUE(f);
  // Leaves only January ticked, where syrups have a return of 4 and no sale: 0 - 4 = -4. A
  // category list drawn from sales alone would miss them.
  c<QListWidget>("List1")->item(1)->setCheckState(Qt::Unchecked);
  c<QPushButton>("Command1")->click();
  const frmModSale::ChartData d = f->chartData();
  ASSERT_EQ(d.groups, (QStringList{"AAA", "Tablets", "Syrups"}));
  EXPECT_EQ(set(d, 2), (std::vector<double>{0, 9, -4}));
  // The axis must reach from the lowest bar, -4, to the highest, 12, or the negative bar would be
  // cut off.
  auto* y = qobject_cast<QValueAxis*>(f->chart()->chart()->axes(Qt::Vertical).value(0));
  ASSERT_TRUE(y);
  EXPECT_LE(y->min(), -4);
  EXPECT_GE(y->max(), 12);
  testsupport::grabToPng(w, "frmModSale-returned-only");
}

TEST_F(ModSale, RowsAndColumnsSwapAndTheYearBoxTakesNoTyping) {
  auto* f = qobject_cast<frmModSale*>(open("frmModSale"));
  ASSERT_TRUE(f);
  // Kept for comparison: swapping once exchanges groups and series, and swapping again must
  // restore both exactly.
  const frmModSale::ChartData before = f->chartData();
  c<QPushButton>("LaVolpeButton2")->click();
  const frmModSale::ChartData swapped = f->chartData();
  EXPECT_EQ(swapped.groups, (QStringList{"Sale", "SReturn", "NetSale"}));
  EXPECT_EQ(swapped.series, before.groups);
  // Series 1 is now the category Tablets, with its sale, return and net side by side.
  EXPECT_EQ(swapped.values[1], (std::vector<double>{12, 3, 9}));
  c<QPushButton>("LaVolpeButton2")->click();
  const frmModSale::ChartData back = f->chartData();
  EXPECT_EQ(back.groups, before.groups);
  EXPECT_EQ(back.values, before.values);

  auto* year = c<QComboBox>("Combo2");
  QTest::keyClicks(year->lineEdit(), "19");
  EXPECT_EQ(year->currentText(), "2026");
  // the arrow keys choose another year of the list
  year->setCurrentIndex(year->findText("2026"));
  // Goes up unless 2026 stands first in the list, so an arrow key has somewhere to move whichever
  // way the years are sorted.
  QTest::keyClick(year, year->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
  EXPECT_NE(year->currentText(), "2026");
  // Choosing a year or a company refreshes months and figures at once, with no click on Command1.
  year->setCurrentIndex(year->findText("2025"));
  auto* months = c<QListWidget>("List1");
  ASSERT_EQ(months->count(), 1);
  EXPECT_EQ(months->item(0)->text(), "February");
  EXPECT_EQ(f->chartData().groups, (QStringList{"AAA", "Syrups"}));
  // another company sold nothing then: only the empty group
  auto* company = c<QComboBox>("Combo1");
  company->setCurrentIndex(company->findData(1));
  EXPECT_EQ(f->chartData().groups, (QStringList{"AAA"}));
  EXPECT_EQ(c<FlexGrid>("MSHG")->rows(), 1);
}

// --- Daily sale

class DailySale : public SaleReports {
 protected:
  // Sale 4 and return 4 share number, date and customer, which the report later joins into one
  // row. Sale 3, earlier in the month, sets the month's figures apart from today's. saleDoc writes
  // no Txt, so it is filled in afterwards for all sales.
  void SetUp() override {
    SaleReports::SetUp();
    sql("INSERT INTO Company (ID, Name) VALUES (1, 'Alpha Pharma')");
    build::Item("A").company(1).add();
    build::Customer(7).name("Rehman Store").add();
    build::Supplier(2).name("Getz").add();
    saleDoc(false, 4, kToday, 7, {{"A", 5, 0, 100, 0, 500, 50}});
    saleDoc(true, 4, kToday, 7, {{"A", 1, 0, 100, 0, 100, 10}});
    saleDoc(false, 3, QDate(2026, 12, 2), 7, {{"A", 2, 0, 100, 0, 200, 20}});
    purchaseDoc(false, 1, kToday, 2, "A", 10, 300);
    sql("UPDATE InvM SET Txt = 'Rehman Store'");
  }
};

TEST_F(DailySale, TodaysTotalsSummaryAndPurchases) {
  SetRight(SectProfitCost.SV, true);
  open("DSale");
  const auto text = [this](const char* name) { return c<QLabel>(name)->text(); };
  EXPECT_EQ(text("Label2(0)"), "Gross Slae :     500");
  EXPECT_EQ(text("Label2(1)"), "Gross Profit : :     50");
  EXPECT_EQ(text("Label2(2)"), "Gross Sale Return :     -100");
  EXPECT_EQ(text("Label2(3)"), "Gross Profit Return :     -10");
  // Today's sale less its return: 500 - 100 = 400, and for the profit 50 - 10 = 40.
  EXPECT_EQ(text("Label2(14)"), "400");
  EXPECT_EQ(text("Label2(15)"), "40");
  EXPECT_EQ(text("LblPurch"), "Gross Purchase :     300");
  EXPECT_EQ(text("Label2(24)"), "300");
  EXPECT_EQ(text("Label3"), "December 16, 2026");
  auto* DG = c<FlexGrid>("DG");
  ASSERT_EQ(DG->rows(), 2);
  EXPECT_EQ(DG->textMatrix(1, 3), "Rehman Store");
  EXPECT_GT(DG->colWidth(5), 0);
  auto* GdRet = c<FlexGrid>("GdRet");
  ASSERT_EQ(GdRet->rows(), 2);
  EXPECT_EQ(GdRet->textMatrix(1, 6).toDouble(), -100);
  testsupport::grabToPng(w, "DSale");

  // this month, per invoice and then per line
  c<QRadioButton>("Option1(1)")->click();
  EXPECT_TRUE(c<QRadioButton>("Option2(0)")->isChecked());
  ASSERT_EQ(DG->rows(), 3);
  EXPECT_EQ(DG->textMatrix(2, 3), "Rehman Store");
  // Today's 500 and the 200 of 2 December.
  EXPECT_EQ(text("Label2(0)"), "Gross Slae :     700");
  // Period and level of detail are separate choices, so changing one must keep the other. Each
  // invoice has a single line, so the row count stays at 3, while column 3 changes from the
  // customer's name to the item code.
  c<QRadioButton>("Option2(1)")->click();
  EXPECT_TRUE(c<QRadioButton>("Option1(1)")->isChecked());
  ASSERT_EQ(DG->rows(), 3);
  EXPECT_EQ(DG->textMatrix(2, 3), "A");

  // Hide / Show the gross lines
  auto* hide = c<QLabel>("Label9");
  // A QLabel has no click(), so a real mouse event is sent to it.
  QTest::mouseClick(hide, Qt::LeftButton);
  EXPECT_EQ(hide->text(), "Show");
  EXPECT_TRUE(c<QLabel>("Label2(0)")->isHidden());
  EXPECT_TRUE(c<QLabel>("Label2(2)")->isHidden());
  QTest::mouseClick(hide, Qt::LeftButton);
  EXPECT_EQ(hide->text(), "Hide");
  EXPECT_FALSE(c<QLabel>("Label2(0)")->isHidden());
}

// The profit labels are hidden and the profit columns get a width of 0 in both grids, while the
// gross sale stays visible.
TEST_F(DailySale, WithoutTheProfitRightNoProfitIsShown) {
  open("DSale");
  for (const char* l : {"Label2(1)", "Label2(3)", "Label2(5)", "Label2(13)", "Label2(15)"})
    EXPECT_TRUE(c<QLabel>(l)->isHidden()) << l;
  EXPECT_EQ(c<FlexGrid>("DG")->colWidth(5), 0);
  EXPECT_EQ(c<FlexGrid>("GdRet")->colWidth(5), 0);
  EXPECT_FALSE(c<QLabel>("Label2(0)")->isHidden());
}

TEST_F(DailySale, ReportHeadingAndRowsByPeriod) {
  open("DSale");
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "rptDsale");
  EXPECT_EQ(caption(p, "Label1"), "Today :16-Dec-2026");
  // a sale and a return of one number, date and customer: one row
  ASSERT_EQ(p->layout().rows().rows.size(), 1u);
  // Sale less return in the joined row, 500 - 100.
  EXPECT_DOUBLE_EQ(p->layout().rows().rows[0][4].toDouble(), 400);
  delete p;
  c<QRadioButton>("Option1(2)")->click();
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  p = previews().first();
  EXPECT_EQ(caption(p, "Label1"), "From : 01/12/2026  To : 16/12/2026");
  EXPECT_EQ(p->layout().rows().rows.size(), 3u);  // date-wise keeps them apart
  delete p;
  c<QRadioButton>("Option1(1)")->click();
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  EXPECT_EQ(caption(previews().first(), "Label1"), "This Month : Dec-2026");
  // Sale 3 is one row, and sale 4 joined with its return is the other.
  EXPECT_EQ(previews().first()->layout().rows().rows.size(), 2u);
}

}  // namespace
