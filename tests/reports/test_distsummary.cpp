/*
 * Checks the summary and claim pages and the area-wise pivot of the distribution reports by
 * filling a test database, working the window's controls and reading the reports, grids, tables
 * and exported workbooks. Documents are written with document(), which reads item names from the
 * stock table, so items have to be added before they are sold. The DistSummary fixture supplies
 * lookup rows, one customer and control helpers; AreaPivotTest adds numbered areas and a helper
 * that generates the pivot. The pivot is stored per computer name, and one test switches that
 * name, so it is set back after each test. Some expected values come from a second calculation by
 * a database view instead of fixed numbers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

#include "core/AppState.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/distribution/AreaPivot.h"
#include "reports/distribution/DistSummary.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"
#include "reports/DistTestSupport.h"

// The "Summary" and "Claim" pages and the area-wise pivot of the
// distribution reports.
namespace {

using disttest::num;
using disttest::previews;
using disttest::shown;
using disttest::sql;

// All documents lie in December 2026, the month of the default period, so a test only has to give
// the day.
QDate day(int d) { return QDate(2026, 12, d); }

// A row of a shown report's data by its first column.
QVariant at(const report::Layout& r, const QString& key, const QString& column) {
  // A missing row or column gives a marker text instead of an error. Read as a number the marker
  // is 0, so it fails any comparison with another value.
  const int col = r.rows().column(column);
  for (const QVariantList& row : r.rows().rows)
    if (row[0].toString() == key) return col < 0 ? QVariant("<no column>") : row[col];
  return QVariant("<no row>");
}

// Fields are filled by position: code, quantity, bonus, sale price, discount, net amount, trade
// price, batch. Trailing ones may be left out, so {"X", 5, 1, 25} is five pieces and one bonus
// piece at 25.
struct Line {
  QString code;
  int qty, bon = 0;
  double stp = 0, disc = 0, net = 0, tp = 0;
  QString batch = "B1";
};

// Writes one header and its lines, numbered from 1 in the order given. Sales and returns go to
// separate tables and have number ranges of their own, so sale 1 and return 1 can exist together.
void document(bool ret, int no, int d, int cid, const std::vector<Line>& lines, int smid = 0) {
  const QString head = ret ? "InvR" : "InvM", body = ret ? "InvoiceR" : "Invoice";
  sql(QString("INSERT INTO %1 (InvNo, Dat, CID, SMID, SRID) VALUES (?, ?, ?, ?, 0)").arg(head), {no, day(d), cid, smid});
  int sno = 0;
  for (const Line& l : lines)
    sql(QString("INSERT INTO %1 (SNO, Invno, Code, Name, Batch, Qty, Bon, STP, Disc, NET, TP) "
                "VALUES (?, ?, ?, (SELECT Name FROM Stock WHERE Code = ?), ?, ?, ?, ?, ?, ?, ?)")
            .arg(body),
        {++sno, no, l.code, l.code, l.batch, l.qty, l.bon, l.stp, l.disc, l.net, l.tp});
}

// Fixture for the summary and claim tests and base of the pivot tests. It keeps the window opened
// last, which the control helpers search.
class DistSummary : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    disttest::signIn();
    for (const char* s : {"INSERT INTO Regn (RID, Name) VALUES (0, 'General')",
                          "INSERT INTO Area (AID, RID, Name, ShortName) VALUES (0, 0, 'General', 'GEN')",
                          "INSERT INTO SRep (SRID, Name) VALUES (0, 'General')",
                          "INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')",
                          "INSERT INTO Salesman (SMID, Name) VALUES (4, 'Aslam')",
                          "INSERT INTO Company (ID, Name) VALUES (0, 'General')",
                          "INSERT INTO Company (ID, Name) VALUES (1, 'Getz Pharma')",
                          "INSERT INTO Company (ID, Name) VALUES (2, 'Searle')"})
      db::tryExec(db::Query::trusted(s));
    // The one customer most documents are written for; he lies in area 0, so the lookup rows above
    // must come with him.
    build::Customer(1).name("Shifa").area(0).add();
  }
  // Previews and windows are removed, and pending deletions carried out, while the database is
  // still there. The computer name is restored here and not only in the test that changes it,
  // because a failed assertion leaves a test early.
  void TearDown() override {
    for (report::Preview* p : previews()) delete p;
    windows::unload(QStringLiteral("frmDist"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App().LocalPCName = "PC1";
    DbTest::TearDown();
  }
  // Must be called before c() or click(). Opening another page sets w again, so later lookups use
  // the window returned by that call.
  QWidget* open(int tab) {
    w = windows::open(OpenRequest{"frmDist", tab, {}});
    return w;
  }
  // Looks for a line edit unless another type is named. A name that is not found marks the test as
  // failed and gives null.
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  void click(const char* name) { c<QPushButton>(name)->click(); }
  void closePreviews() {
    for (report::Preview* p : previews()) delete p;
  }
  QWidget* w = nullptr;
};

// --- Summary

TEST_F(DistSummary, SummariesOfTheNumberRangeWithTheirHeadings) {
  build::Item("X").name("Xylo").company(1).tp(12).add();
  build::Item("Y").name("Yeast").company(1).tp(5).add();
  document(false, 10, 10, 1, {{"X", 5, 1, 25, 0, 10.40, 12}});
  document(false, 11, 10, 1, {{"X", 3, 0, 25, 0, 10.40, 12}}, 4);
  document(false, 12, 11, 1, {{"Y", 2, 0, 6, 0, 0, 5}});
  document(false, 13, 11, 1, {{"X", 50, 0, 25, 0, 500, 12}});  // outside the range
  document(true, 1, 12, 1, {{"X", 2, 1, 25, 0, 5, 12}});
  // Changed after the documents were written. The lines keep 12, so the amounts show whether the
  // current price or the stored one is used.
  sql("UPDATE Stock SET TP = 20 WHERE Code = 'X'");  // the summary values at today's price
  open(2);
  c("Text1")->setText("10");
  c("Text3")->setText("12");
  click("Command6");
  const report::Layout* r = shown("rptSaleStockSumm");
  ASSERT_TRUE(r);
  // One row for each of the two items. Invoice 13 with its 50 pieces is outside the range 10 to
  // 12.
  ASSERT_EQ(r->rows().rows.size(), 2u);
  EXPECT_EQ(at(*r, "X", "QTY").toDouble(), 8);
  EXPECT_EQ(at(*r, "X", "Bon").toDouble(), 1);
  EXPECT_EQ(at(*r, "X", "Total").toDouble(), 9);
  // Only the sold quantity is valued: 5 + 3 pieces at 20 give 160, while the bonus piece counts in
  // Total but not in the value.
  EXPECT_EQ(at(*r, "X", "TPVal").toDouble(), 160);
  EXPECT_EQ(at(*r, "X", "TP").toDouble(), 20);
  EXPECT_EQ(r->find("Label3")->caption, " From Inv # 10  To Inv # 12");
  EXPECT_EQ(r->find("Label4")->caption, "From : 01-Dec-2026  To : 16-Dec-2026");
  EXPECT_EQ(r->find("Label5")->caption, " ");
  EXPECT_EQ(r->find("Label1")->caption, "Sale Stock Summary");

  // invoices rounded to whole units before the total
  click("Command12");
  r = shown("rptInvSummary");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->rows().rows.size(), 3u);
  // Both invoices are 10.40 and become 10 before they are added, so the page shows 20.00 and not
  // 20.80. The total is not in the rowset, so it is looked for in the text of the rendered pages.
  EXPECT_EQ(at(*r, "10", "Net").toDouble(), 10);
  EXPECT_EQ(at(*r, "11", "Net").toDouble(), 10);
  const QString pages = report::pageTexts(report::paginate(*r)).join("\n");
  EXPECT_TRUE(pages.contains("20.00")) << pages.toStdString();
  EXPECT_TRUE(pages.contains("Store Incharge"));

  // a salesman: SummQry replaces the period, RetSummQry appends to it
  c<QCheckBox>("Check7")->setChecked(true);
  c<QComboBox>("Combo5")->setCurrentText("4      Aslam");
  // The preview of the previous run has the same name, so it is closed before the button is
  // clicked again.
  closePreviews();
  click("Command12");
  ASSERT_TRUE(shown("rptInvSummary"));
  // Of the three invoices in the range only number 11 was written with salesman 4.
  EXPECT_EQ(shown("rptInvSummary")->rows().rows.size(), 1u);
  EXPECT_EQ(shown("rptInvSummary")->find("Label4")->caption, "Salesman : 4      Aslam");
  // With this box off, the part of the caption in front of the comma is blank, which is why the
  // expected text starts with a blank and a comma.
  c<QCheckBox>("Check20")->setChecked(false);
  click("Command34");
  ASSERT_TRUE(shown("rptRetInvSummary"));
  EXPECT_EQ(shown("rptRetInvSummary")->find("Label4")->caption, " , Salesman : 4      Aslam");
  EXPECT_EQ(shown("rptRetInvSummary")->find("Label1")->caption, "Customer Sale Summary");
  c<QCheckBox>("Check7")->setChecked(false);

  // an emptied box counts 0: the range 0 to 12, no error
  ui::Script script;
  c("Text1")->clear();
  closePreviews();
  click("Command6");
  EXPECT_TRUE(script.shown().empty());
  ASSERT_TRUE(shown("rptSaleStockSumm"));
  // The wider range adds no document, so the quantity has to stay at 8.
  EXPECT_EQ(at(*shown("rptSaleStockSumm"), "X", "QTY").toDouble(), 8);
  EXPECT_EQ(shown("rptSaleStockSumm")->find("Label3")->caption, " From Inv # 0  To Inv # 12");

  // "Return": return numbers, return titles
  c<QRadioButton>("Option15")->setChecked(true);
  // Return numbers count separately from invoice numbers. The lower box is still empty, so the
  // range 0 to 1 finds return 1.
  c("Text3")->setText("1");
  closePreviews();
  click("Command6");
  r = shown("rptSaleStockSumm");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->find("Label1")->caption, "Sale Return Summary");
  EXPECT_EQ(at(*r, "X", "QTY").toDouble(), 2);
  click("Command9");
  ASSERT_TRUE(shown("rptSaleSmry"));
  EXPECT_EQ(shown("rptSaleSmry")->find("Label9")->caption, "R E T U R N   S U M M A R Y");
  // This summary counts bonus pieces in the quantity, 2 + 1, where the one before gives the 2
  // returned pieces alone.
  EXPECT_EQ(at(*shown("rptSaleSmry"), "X", "Qty").toDouble(), 3);
}

TEST_F(DistSummary, AllScopeDisablesTheQuantityButtonsAndItemSummaryNetsReturns) {
  build::Item("X").name("Xylo").company(1).tp(10).add();
  document(false, 1, 10, 1, {{"X", 6, 2, 12, 0, 72, 10}});
  document(true, 1, 11, 1, {{"X", 1, 1, 12, 0, 12, 10}});
  open(2);
  c("Text1")->setText("1");
  c("Text3")->setText("1");
  c<QRadioButton>("Option17")->setChecked(true);
  // These three buttons have no meaning for sales and returns together, so choosing that scope
  // must grey them out.
  for (const char* b : {"Command9", "Command23", "Command45"}) EXPECT_FALSE(c<QPushButton>(b)->isEnabled()) << b;
  click("Command32");
  const report::Layout* r = shown("rptSaleReturnSumm");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->rows().rows.size(), 1u);
  // Issued are 6 sold and 2 bonus pieces, 8 together. Less the 2 that came back 6 remain, and 6 x
  // 10 gives the value of 60.
  EXPECT_EQ(at(*r, "X", "TIssue").toDouble(), 8);
  EXPECT_EQ(at(*r, "X", "Ret").toDouble(), 2);  // returned quantity and bonus together
  EXPECT_EQ(at(*r, "X", "NtQt").toDouble(), 6);
  EXPECT_EQ(at(*r, "X", "TPVal").toDouble(), 60);

  click("Command6");  // switches to "Sale" first
  EXPECT_TRUE(c<QRadioButton>("Option16")->isChecked());
  for (const char* b : {"Command9", "Command23", "Command45"}) EXPECT_TRUE(c<QPushButton>(b)->isEnabled()) << b;
  ASSERT_TRUE(shown("rptSaleStockSumm"));
  // Now only the sale counts: 6 pieces, with neither the return taken off nor the bonus added.
  EXPECT_EQ(at(*shown("rptSaleStockSumm"), "X", "QTY").toDouble(), 6);
}

// The item summary sums sales and returns apart and adds them; it must
// give what grouping the issue/return view gives, row for row.
TEST_F(DistSummary, ItemSummaryEqualsTheViewsTotalsInEveryScope) {
  build::Item("X").name("Xylo").company(1).tp(10).add();
  build::Item("Y").name("Yeast").company(2).tp(4).add();
  build::Item("Z").name("Zinc").company(1).tp(7.5).add();
  // The documents mix both salesmen, two dates per kind and items that were only sold, only
  // returned or both, so that every case below leaves something out.
  document(false, 1, 10, 1, {{"X", 6, 2, 12, 0, 72, 10}, {"Y", 3, 0, 5, 0, 15, 4}}, 4);
  document(false, 2, 11, 1, {{"X", 1, 0, 12, 0, 12, 10}, {"Y", 2, 1, 5, 0, 10, 4}});
  document(true, 1, 11, 1, {{"X", 1, 1, 12, 0, 12, 10}, {"Z", 2, 0, 8, 0, 16, 7.5}}, 4);
  document(true, 3, 12, 1, {{"Y", 4, 2, 5, 0, 20, 4}});
  sql("UPDATE Invoice SET Bon = NULL WHERE Invno = 2 AND Code = 'X'");  // a bonus never entered
  // Turns a result into texts that can be compared directly. Null is written out, so it does not
  // pass for 0, and only the first 12 characters count, which hides differences in the last digits
  // of a floating-point sum.
  const auto rowsOf = [](const db::Query& q) {
    QList<QStringList> out;
    QSqlQuery r = db::exec(q);
    while (r.next()) {
      QStringList row;
      for (int i = 0; i < r.record().count(); ++i)
        row << (r.value(i).isNull() ? QStringLiteral("null") : r.value(i).toString().left(12));
      out << row;
    }
    return out;
  };
  struct Case {
    summary::Scope scope;
    std::optional<qint64> salesman;
    bool byDate;
  };
  // The range 1 to 3 covers every document. The cases add to it the kind, salesman 4, or the days
  // 11 and 12, which drop invoice 1 of day 10.
  for (const Case& k : {Case{summary::Scope::All, {}, false}, Case{summary::Scope::Sale, {}, false},
                        Case{summary::Scope::Return, {}, false}, Case{summary::Scope::All, 4, false},
                        Case{summary::Scope::All, {}, true}}) {
    summary::Criteria cr;
    cr.from = 1;
    cr.to = 3;
    cr.scope = k.scope;
    cr.salesman = k.salesman;
    cr.byDate = k.byDate;
    cr.dateFrom = day(11);
    cr.dateTo = day(12);
    // The expected rows come from grouping the view itself. Filters are appended in the order of
    // their parameters, and the grouping goes last because conditions may not follow it.
    db::Query view = db::Query::trusted(
        "SELECT Code, Name, TP, SUM(Qty) AS Qty, SUM(Bon) AS Bon, SUM(Qty + Bon) AS TIssue, SUM(Ret) + SUM(BRet) "
        "AS Ret, SUM(Qty + Bon - Ret - BRet) AS NtQt, SUM((Qty + Bon - Ret - BRet) * TP) AS TPVal "
        "FROM QSandRSummary WHERE InvNo BETWEEN 1 AND 3");
    if (k.scope != summary::Scope::All)
      view.append(" AND SaleType = ?", {k.scope == summary::Scope::Sale ? "S" : "R"});
    if (k.salesman) view.append(" AND SMID = ?", {*k.salesman});
    if (k.byDate) view.append(" AND Dat BETWEEN ? AND ?", {day(11), day(12)});
    view.append(" GROUP BY Code, Name, TP ORDER BY Name, Code");
    const QList<QStringList> want = rowsOf(view);
    // Two empty results would be equal as well, so each case must find at least one row to prove
    // something.
    EXPECT_FALSE(want.isEmpty());
    EXPECT_EQ(rowsOf(summary::Build(cr, false).itemSumm), want)
        << int(k.scope) << " salesman " << k.salesman.value_or(-1) << " by date " << k.byDate;
  }
}

TEST_F(DistSummary, BatchAndLocationSummariesAndTheirExport) {
  build::Item("X").name("Xylo").company(1).tp(10).set("Location", "Rack 1").add();
  build::Item("Y").name("Yeast").company(2).tp(4).set("Location", "Rack 9").add();
  document(false, 5, 10, 1, {{"X", 4, 1, 12, 0, 48, 10, "B1"}, {"X", 2, 0, 12, 0, 24, 10, "B2"}});
  document(false, 6, 10, 1, {{"X", 3, 0, 12, 0, 36.456, 10, "B1"}, {"Y", 1, 0, 5, 0, 5, 4, "Z"}});
  // One stale row of this computer and one of another: the first has to be replaced by the report,
  // the second has to survive it.
  sql("INSERT INTO General (SNO, Des, CompN) VALUES (1, 'keep', 'PC2'), (1, 'old', 'PC1')");
  open(2);
  c("Text1")->setText("5");
  c("Text3")->setText("6");
  click("Command45");
  const report::Layout* r = shown("rptSaleSmryBatch");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->isHierarchical());
  EXPECT_TRUE(r->unboundFields().isEmpty()) << r->unboundFields().join(",").toStdString();
  ASSERT_EQ(r->parentRows().rows.size(), 2u);
  EXPECT_EQ(r->parentRows().rows[0][2].toDouble(), 10);  // X: 5 + 2 + 3
  // The batches of X are added up across both invoices: B1 with 5 and 3 pieces, B2 with 2, and the
  // one batch of Y make three rows under two items.
  EXPECT_EQ(r->rows().rows.size(), 3u);
  EXPECT_EQ(r->find("CountItems")->caption, "2");
  const QString pages = report::pageTexts(report::paginate(*r)).join("\n");
  EXPECT_TRUE(pages.contains("Batch:")) << pages.toStdString();

  click("Command41");
  r = shown("rptSaleSmryLoc");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->find("Label12")->caption, "From Inv # 5  To Inv # 6");
  EXPECT_EQ(num("SELECT COUNT(*) FROM General WHERE CompN = 'PC1'"), 2);
  EXPECT_EQ(num("SELECT COUNT(*) FROM General WHERE CompN = 'PC2' AND Des = 'keep'"), 1);
  // The net amounts 48, 24 and 36.456 add up to 108.456, stored rounded to 108.46.
  EXPECT_EQ(num("SELECT B1 FROM General WHERE CompN = 'PC1' AND Des = 'Xylo'"), 108.46);
  EXPECT_EQ(at(*r, "1", "Des").toString(), "Xylo");  // Getz before Searle
  EXPECT_EQ(at(*r, "1", "Detail").toString(), "Rack 1");

  QStringList opened;
  // Collects the paths in the order of the clicks, so the first is the location list and the
  // second the other export. The opener refers to a local list and is removed right after the
  // clicks.
  ui::setFileOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  click("Command40");
  click("Command22");
  ui::setFileOpener({});
  ASSERT_EQ(opened.size(), 2);
  const testsupport::Sheet loc = testsupport::readFirstSheet(opened[0]);
  EXPECT_EQ(loc.at("F1").value.toLower(), "location");
  EXPECT_EQ(loc.at("F2").value, "Rack 1");
  EXPECT_EQ(testsupport::readFirstSheet(opened[1]).at("H1").value.toLower(), "tpval");
}

// --- Claims

TEST_F(DistSummary, DiscountClaimBetweenTheLimitsKeepsEveryLineAndNegatesReturns) {
  build::Item("X").name("Xylo").company(1).tp(50).add();
  build::Item("S").name("Searle Item").company(2).tp(20).add();
  // The limits on the page start at 3 and 10. The line at exactly 3 has no discount above the
  // lower limit and is not listed, while the one at exactly 10 is.
  document(false, 1, 5, 1, {{"X", 4, 0, 50, 3, 0, 50}, {"X", 6, 0, 50, 10, 0, 50}});
  document(false, 2, 6, 1, {{"X", 2, 0, 50, 5, 0, 50}, {"X", 2, 0, 50, 5, 0, 50}});
  document(false, 3, 6, 1, {{"S", 1, 0, 20, 8, 0, 20}});
  document(true, 1, 7, 1, {{"X", 6, 0, 50, 10, 0, 45}});
  open(1);
  c<QCheckBox>("Check5")->setChecked(false);
  click("Command5");
  FlexGrid* g = c<FlexGrid>("MSC");
  // The two lines at 5 % are identical in every field and must both stay, so the list may not
  // merge equal rows.
  ASSERT_EQ(g->rows(), 6);  // heading, the 10 % line, two 5 % lines, Searle's, the return
  EXPECT_EQ(g->textMatrix(0, 9).toLower(), "extra");
  EXPECT_EQ(g->textMatrix(1, 9), "7");
  // The extra is the discount above the lower limit, 10 less 3, and the claim applies it to price
  // and quantity.
  EXPECT_EQ(g->textMatrix(1, 10), "21");  // 50 x 7 / 100 x 6
  EXPECT_EQ(g->textMatrix(2, 8), "5");
  EXPECT_EQ(g->textMatrix(3, 8), "5");
  EXPECT_EQ(g->textMatrix(5, 6), "-6");   // the return, negated
  EXPECT_EQ(g->textMatrix(5, 7), "45");   // at the line's price
  // At the current price of 50 the return gives -21. At its own price of 45, which the list shows,
  // it would give -18.9.
  EXPECT_EQ(g->textMatrix(5, 10), "-21");  // valued at today's price
  EXPECT_EQ(g->colWidth(2), 2280);
  EXPECT_TRUE(c<QPushButton>("Command21")->isEnabled());

  click("Command4");
  const report::Layout* r = shown("rptDiscClaim");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->caption, "Percentage Claim Report");
  EXPECT_EQ(r->find("Label16")->caption, "Discount Exceeding within: 3 to 10,  ( * + *)");
  EXPECT_EQ(r->find("Label15")->caption, "Company :  All");
  EXPECT_EQ(r->find("Label11")->caption, "From : 01/12/2026  To : 16/12/2026");

  // one company, sales only, an empty lower limit counts 0
  c<QCheckBox>("Check5")->setChecked(true);
  c<QComboBox>("Combo6")->setCurrentText("1      Getz Pharma");
  // Leaves sales only. With the lower limit at 0, the four lines of company 1 with 3, 10, 5 and 5
  // % and the heading make five rows.
  c<QRadioButton>("Option7")->setChecked(true);
  c("Text2")->clear();
  click("Command5");
  EXPECT_EQ(g->rows(), 5);  // the 3 % line now counts, no return, no Searle
  // a lower limit above the upper one lists nothing
  c("Text2")->setText("12.5");
  click("Command5");
  // Only the heading is left, and without rows the button that exports this list is disabled.
  EXPECT_EQ(g->rows(), 1);
  EXPECT_FALSE(c<QPushButton>("Command21")->isEnabled());
}

TEST_F(DistSummary, BonusAndTradePriceClaims) {
  build::Item("X").name("Xylo").company(1).tp(20).add();
  // The first line has bonus pieces and a sale price below the trade price, the second has
  // neither. Each claim should therefore pick the first line alone and leave the second out.
  document(false, 3, 5, 1, {{"X", 10, 2, 18, 0, 0, 20}, {"X", 1, 0, 25, 0, 0, 20}});
  document(true, 2, 6, 1, {{"X", 5, 1, 18, 0, 0, 19}});
  open(1);
  c<QCheckBox>("Check5")->setChecked(false);
  c<QRadioButton>("Option5")->setChecked(true);
  ui::Script script;
  click("Command4");
  // A box raised here would explain a missing report, so its text is printed as a failure before
  // the report is looked up.
  for (const auto& b : script.shown()) ADD_FAILURE() << b.text.toStdString();
  const report::Layout* r = shown("rptBonClaim");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->rows().rows.size(), 2u);
  EXPECT_EQ(r->rows().columns[3].toLower(), "itemname");
  // Two bonus pieces at 20 give 40. The returned one is taken off at 19, the price on its own
  // line.
  EXPECT_EQ(r->rows().rows[0][7].toDouble(), 40);
  EXPECT_EQ(r->rows().rows[1][7].toDouble(), -19);  // the return at its own price
  EXPECT_EQ(r->find("Label13")->caption, "Company :  All,  ( * + *)");

  c<QRadioButton>("Option4")->setChecked(true);
  c<QRadioButton>("Option7")->setChecked(true);
  c<QCheckBox>("Check6")->setChecked(false);
  click("Command4");
  for (const auto& b : script.shown()) ADD_FAILURE() << b.text.toStdString();
  r = shown("rptTPS");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->rows().rows.size(), 1u);  // the line at 25 is above the price
  // Sold at 18 against a trade price of 20, each piece is 2 short, and 10 pieces make 20. The
  // return is left out because only sales are chosen.
  EXPECT_EQ(r->rows().rows[0][r->rows().column("Diff")].toDouble(), 2);
  EXPECT_EQ(r->rows().rows[0][r->rows().column("Total")].toDouble(), 20);
  EXPECT_EQ(r->find("Label12")->caption, " ");
  EXPECT_EQ(r->find("Label13")->caption, "Company :  All,  ( *)");
}

// --- Area-wise pivot

class AreaPivotTest : public DistSummary {
 protected:
  // Areas 1..n (short names A01..), one customer each, all in region 1.
  void areas(int n) {
    // Region 1 has to be there before the areas and customers that refer to it. The short names
    // are padded to two digits, "A01" to "A11", and the reports use them as column headings.
    sql("INSERT INTO Regn (RID, Name) VALUES (1, 'North')");
    for (int i = 1; i <= n; ++i) {
      sql("INSERT INTO Area (AID, RID, Name, ShortName) VALUES (?, 1, ?, ?)",
          {i, QString("Area %1").arg(i), QString("A%1").arg(i, 2, 10, QChar('0'))});
      build::Customer(100 + i).name(QString("C%1").arg(i)).area(i, 1).add();
    }
  }
  // Presses the generate button and notes the boxes it raised. The recorder lives only for this
  // call, so its results are copied out. When no box appears, lastBox keeps the text of an earlier
  // call, so shownBoxes tells whether it is current.
  void generate() {
    ui::Script script;
    click("Command7");
    shownBoxes = script.shown().size();
    if (shownBoxes) lastBox = script.last()->text;
  }
  size_t shownBoxes = 0;
  QString lastBox;
};

TEST_F(AreaPivotTest, ElevenAreasMakeTwoListsAndTheSecondShowsOneArea) {
  areas(11);
  build::Item("X").name("Xylo").company(1).tp(10).stp(12).cost(8).add();
  build::Item("R").name("Returned").company(1).tp(5).add();
  // Area i buys i pieces, 1 + 2 + ... + 11 = 66 in all, so every area column has a value of its
  // own. The bonus piece on each line must not be counted.
  for (int i = 1; i <= 11; ++i) document(false, i, 10, 100 + i, {{"X", i, 1, 12, 0, 0, 10}});
  document(true, 1, 11, 111, {{"R", 3, 0, 5, 0, 0, 5}});
  document(true, 2, 11, 111, {{"X", 1, 0, 12, 0, 0, 10}});
  open(0);
  c<QCheckBox>("Check2")->setChecked(false);
  generate();
  EXPECT_EQ(shownBoxes, 0u) << lastBox.toStdString();
  // A list holds ten areas, so the eleventh opens a second list. The chooser then offers 1 to 2
  // and stands on the last one.
  EXPECT_EQ(c<QLabel>("Label5")->text(), "Total Lists : 2");
  EXPECT_EQ(c("Text4")->text(), "2");
  EXPECT_EQ(c<QSpinBox>("UpD")->minimum(), 1);
  EXPECT_EQ(c<QSpinBox>("UpD")->maximum(), 2);
  // One stored row for each document line: eleven sales and two returns.
  EXPECT_EQ(num("SELECT COUNT(*) FROM AreaSale1 WHERE CompN = 'PC1'"), 13);
  EXPECT_EQ(num("SELECT A11 FROM Arsale WHERE Code = 'X'"), 10);  // 11 sold, 1 returned
  EXPECT_EQ(num("SELECT TPTotal FROM Arsale WHERE Code = 'X'"), 650);  // (66 - 1) x 10

  c<QRadioButton>("Option34")->setChecked(true);  // "All Products"
  click("Command8");
  const report::Layout* r = shown("rptAreaSale1");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->rows().columns.size(), 24);
  // The second list starts again at its first column, so area 11 stands there and the other nine
  // headings are blank.
  EXPECT_EQ(r->find("Area1")->caption, "A11");
  for (int i = 2; i <= 10; ++i) EXPECT_EQ(r->find(QString("Area%1").arg(i))->caption, "") << i;
  EXPECT_EQ(r->find("Label37")->caption, "List 2");
  EXPECT_EQ(r->find("Label41")->caption, "Region : -1    All Regions, ");
  EXPECT_EQ(r->find("Label34")->caption, "From Date : 01/Dec/2026   To : 16/Dec/2026, ");
  // The footer adds up the shown area over all items: X gives 100, and the returned R takes 15
  // off.
  EXPECT_EQ(r->find("AT1")->caption, "85");  // 10 x 10 less 3 x 5
  ASSERT_EQ(r->rows().rows.size(), 2u);
  EXPECT_EQ(at(*r, "R", "A11").toDouble(), -3);  // only returned: negative
  EXPECT_EQ(at(*r, "X", "TotalValP").toDouble(), 100);  // P.Total: this list's area
  EXPECT_EQ(at(*r, "X", "TotalVal").toDouble(), 650);   // G.Total: all areas

  // the sale price basis values the totals and the footer at it
  c<QRadioButton>("Option2")->setChecked(true);
  c<QRadioButton>("Option33")->setChecked(true);
  closePreviews();
  click("Command8");
  r = shown("rptAreaSale1");
  ASSERT_TRUE(r);
  // Item R was never sold, so this choice drops it, and the footer no longer has its 15 taken off.
  ASSERT_EQ(r->rows().rows.size(), 1u);  // "Sold Only"
  // At the sale price of 12 the 65 pieces are worth 780, and the 10 pieces of this list's area are
  // worth 120.
  EXPECT_EQ(at(*r, "X", "TotalVal").toDouble(), 780);
  EXPECT_EQ(r->find("AT1")->caption, "120");

  // another computer's generation leaves this one's pivot
  App().LocalPCName = "PC2";
  areapivot::Criteria other;
  other.base.byDate = true;
  other.base.from = other.base.to = day(30);
  // No document is dated on day 30, so this run finds nothing; the next one drops the date and
  // finds both items. Both work under the other computer's name.
  EXPECT_EQ(areapivot::Generate(other), areapivot::Outcome::NoLines);
  other.base.byDate = false;
  other.region = 1;
  EXPECT_EQ(areapivot::Generate(other), areapivot::Outcome::Done);
  EXPECT_EQ(num("SELECT COUNT(*) FROM Arsale WHERE CompN = 'PC2'"), 2);
  App().LocalPCName = "PC1";
  EXPECT_EQ(c<QLabel>("Label5")->text(), "Total Lists : 2");
  // Asked again under the first name, the stored pivot still has its two lists, although the other
  // computer emptied and refilled its own in between.
  EXPECT_EQ(areapivot::ListCount(), 2);
  closePreviews();
  click("Command8");
  ASSERT_TRUE(shown("rptAreaSale1"));
  EXPECT_EQ(shown("rptAreaSale1")->find("Area1")->caption, "A11");
  const QImage page = report::renderPage(report::paginate(*shown("rptAreaSale1")), 0, 96);
  testsupport::savePng(page, "rptAreaSale1");
}

TEST_F(AreaPivotTest, SixtyOneAreasAreRefusedAndNothingFoundEmptiesThePivot) {
  areas(61);
  build::Item("X").name("Xylo").company(1).tp(10).add();
  // Sixty areas with a sale are the most the pivot takes, six full lists of ten. Area 61 exists
  // already but does not count until it has a sale.
  for (int i = 1; i <= 60; ++i) document(false, i, 10, 100 + i, {{"X", 1, 0, 12, 0, 0, 10}});
  open(0);
  c<QCheckBox>("Check2")->setChecked(false);
  generate();
  EXPECT_EQ(c<QLabel>("Label5")->text(), "Total Lists : 6");
  document(false, 61, 10, 161, {{"X", 1, 0, 12, 0, 0, 10}});
  generate();
  EXPECT_EQ(lastBox, "The pivot holds at most 60 areas.");
  // The refusal has to come before the old pivot is cleared, so the six lists and their 60 rows
  // are still there.
  EXPECT_EQ(c<QLabel>("Label5")->text(), "Total Lists : 6");
  EXPECT_EQ(num("SELECT COUNT(*) FROM AreaSale1 WHERE CompN = 'PC1'"), 60);

  // All sales are from day 10, so a period starting on day 15 finds none. Unlike the refusal
  // above, this result does empty the stored pivot and disables the report button.
  c<QDateEdit>("DT1")->setDate(day(15));
  generate();
  EXPECT_EQ(lastBox, "No Sale Record found. Please Change the criteria");
  EXPECT_EQ(c<QLabel>("Label5")->text(), "Total Pages : 0");
  EXPECT_FALSE(c<QPushButton>("Command8")->isEnabled());
  EXPECT_EQ(c("Text4")->text(), "0");
  EXPECT_EQ(areapivot::ListCount(), 0);
}

TEST_F(AreaPivotTest, LoadShowsTheStoredListsAndARegionNarrowsTheLines) {
  areas(2);
  sql("INSERT INTO Regn (RID, Name) VALUES (2, 'South')");
  // This area belongs to region 2, away from the two that areas() made, so choosing the region
  // must leave exactly one sale.
  sql("INSERT INTO Area (AID, RID, Name, ShortName) VALUES (9, 2, 'Far', 'FAR')");
  build::Customer(9).name("Far Away").area(9, 2).add();
  build::Item("X").name("Xylo").company(1).tp(10).add();
  document(false, 1, 10, 101, {{"X", 2, 0, 12, 0, 0, 10}});
  document(false, 2, 10, 9, {{"X", 7, 0, 12, 0, 0, 10}});
  open(0);
  EXPECT_EQ(c<QLabel>("Label5")->text(), "Total Lists : 0");
  EXPECT_FALSE(c<QSpinBox>("UpD")->isEnabled());
  c<QCheckBox>("Check2")->setChecked(false);
  QComboBox* regions = c<QComboBox>("Combo17");
  regions->setCurrentIndex(regions->findText("2", Qt::MatchStartsWith));
  generate();
  EXPECT_EQ(num("SELECT COUNT(*) FROM RT WHERE CompN = 'PC1'"), 1);
  // The 7 pieces of the far area stand in the first column: columns are given out to the areas
  // found, not by area number.
  EXPECT_EQ(num("SELECT A1 FROM Arsale WHERE CompN = 'PC1'"), 7);
  windows::unload(QStringLiteral("frmDist"));
  // The old window has to be gone completely, so that the next open() builds a new one that can
  // only know the pivot from the stored tables.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  open(0);
  EXPECT_EQ(c<QLabel>("Label5")->text(), "Total Lists : 1");
  EXPECT_TRUE(c<QPushButton>("Command8")->isEnabled());
  EXPECT_EQ(c("Text4")->text(), "1");
  // A spin box moves a value below its minimum up to the minimum, so 0 becomes 1 and the shown
  // list number does not change.
  c<QSpinBox>("UpD")->setValue(0);  // the chooser stops at 1
  EXPECT_EQ(c("Text4")->text(), "1");
}

// --- Dates in the lists and their workbooks

TEST_F(DistSummary, ClaimAndInvoiceSummaryListsShowDatesAndExportDateCells) {
  build::Item("X").name("Xylo").company(1).tp(50).add();
  document(false, 1, 5, 1, {{"X", 6, 2, 50, 10, 0, 50}});
  // Has no discount and so stays out of the claim list, but appears in the invoice summary as the
  // second date.
  document(false, 2, 9, 1, {{"X", 2, 0, 40, 0, 80, 50}});
  QStringList opened;
  ui::setFileOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  // Spreadsheets store a date as the number of days since 30 December 1899. The 5th of December
  // 2026 is 46361, and the 9th is 4 more.
  const double serial5 = QDate(1899, 12, 30).daysTo(day(5));
  // the discount claim as its report prints the date
  open(1);
  c<QCheckBox>("Check5")->setChecked(false);
  click("Command5");
  FlexGrid* msc = c<FlexGrid>("MSC");
  ASSERT_GE(msc->rows(), 2);
  EXPECT_EQ(msc->textMatrix(1, 1), "05-12-26");
  click("Command21");
  // the invoice summary of both invoices
  open(2);
  c("Text1")->setText("1");
  c("Text3")->setText("2");
  // This button fills the list and also hands a workbook to the desktop, which makes it the second
  // path noted.
  click("Command24");
  FlexGrid* msg = c<FlexGrid>("MSG");
  ASSERT_EQ(msg->rows(), 3);
  EXPECT_EQ(msg->textMatrix(0, 2).toLower(), "dat");
  EXPECT_EQ(msg->textMatrix(1, 2), "5-Dec-26");
  EXPECT_EQ(msg->textMatrix(2, 2), "9-Dec-26");
  ui::setFileOpener({});
  ASSERT_EQ(opened.size(), 2);
  struct Case {
    int file;
    QString cell, format;
    double serial;
  };
  // Grid column 1 becomes sheet column B and column 2 becomes C, with the heading in row 1. Each
  // cell has to hold a real number with a date format, since a date written as text could not be
  // sorted or calculated with.
  for (const Case& k : {Case{0, "B2", "dd-mm-yy", serial5}, Case{1, "C2", "d-mmm-yy", serial5},
                        Case{1, "C3", "d-mmm-yy", serial5 + 4}}) {
    const testsupport::SheetCell cell = testsupport::readFirstSheet(opened[k.file]).at(k.cell);
    EXPECT_FALSE(cell.isText) << k.cell.toStdString();
    EXPECT_EQ(cell.numFmt, k.format) << k.cell.toStdString();
    EXPECT_DOUBLE_EQ(cell.value.toDouble(), k.serial) << k.cell.toStdString();
  }
}

// --- Pictures to look at

TEST_F(DistSummary, PictureOfTheSummaryPageWithAList) {
  build::Item("X").name("Xylo").company(1).tp(20).add();
  build::Item("Y").name("Yeast").company(1).tp(5).add();
  // Odd numbers sell X and even ones Y, with rising quantities, so the pictured list has varied
  // rows.
  for (int i = 1; i <= 6; ++i) document(false, i, 10, 1, {{i % 2 ? "X" : "Y", i, 1, 25, 0, 10.0 * i, 20}});
  open(2);
  c("Text1")->setText("1");
  c("Text3")->setText("6");
  // Filling the list also hands on a workbook, so the opener is replaced to keep a spreadsheet
  // program from starting during the test.
  ui::setFileOpener([](const QString&) { return true; });
  click("Command24");
  ui::setFileOpener({});
  EXPECT_EQ(c<FlexGrid>("MSG")->rows(), 7);
  // The size is fixed before the window is shown, so that pictures of different runs can be
  // compared.
  w->resize(1200, 760);
  w->show();
  EXPECT_FALSE(testsupport::grabToPng(w, "frmDist-summary").isNull());
}

}  // namespace
