/*
 * Exercises the stock list functions against a test database: deleting items, recomputing
 * quantities, building report queries, and the category and return type tables. The tests store
 * rows through addItem or plain SQL, call the function, and read the result back with RecCount or
 * column. The report tests also load the query into a layout and bind it by position, so a change
 * to a query's columns has to fit the layout too.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "masters/StockLists.h"
#include "masters/StockReports.h"
#include "platform/report/Render.h"
#include "support/Builders.h"
#include "support/TestDb.h"

using namespace stocklists;

namespace {

class StockLists : public DbTest {
 protected:
  // A zero sno is not passed on, which leaves the serial to the builder. A test that checks
  // serials must therefore give its own.
  void addItem(const QString& code, const QString& name, int qty, int bonus = 0, double tp = 10, int sno = 0,
               int cmp = 0, int minQty = 0) {
    build::Item it(code);
    it.name(name).company(cmp).opening(qty).bonus(bonus).tp(tp).cost(8).retail(12).stp(11).disc(0);
    it.category(0).minQty(minQty).pack(1);
    if (sno) it.sno(sno);
    it.add();
  }
  // Returns one column as text in the order the rows arrive, so comparing several rows relies on
  // the ordering in the query itself.
  QStringList column(const db::Query& q, int c = 0) {
    QStringList out;
    QSqlQuery r = db::exec(q);
    while (r.next()) out << r.value(c).toString();
    return out;
  }
};

}  // namespace

TEST_F(StockLists, DeleteRefusedWhileAnyRowUsesTheCode) {
  // one table per case: an item named only there cannot be deleted
  const char* const tables[] = {"Invoice",     "InvoiceR",  "Purchase",      "PReturn",  "TransIn",
                                "TransOut",    "BatchExpiry", "SuppOrder", "CustomerOrder", "InvoiceDM"};
  int n = 0;
  for (const char* t : tables) {
    const QString code = QString("U%1").arg(++n);
    addItem(code, QString("Used in %1").arg(t), 5);
    // A table name cannot be a bound value, so it is built into the SQL text and only the code is
    // bound.
    db::exec(Query::trusted(QString("INSERT INTO %1 (Code, Batch, Qty) VALUES (?, '0', 1)").arg(t), {code}));
    EXPECT_TRUE(ItemInUse(code)) << t;
    EXPECT_EQ(DeleteItem(code), DeleteOutcome::InUse) << t;
    EXPECT_EQ(RecCount("Stock", {"Code = ?", {code}}), 1) << t;
  }
}

TEST_F(StockLists, DeleteOfUnusedItemRenumbersSerials) {
  // serials with a gap and out of name order; the unused item 'B' goes
  addItem("A", "Zeta", 1, 0, 10, 3);
  addItem("B", "Alpha", 1, 0, 10, 5);
  addItem("C", "Beta", 1, 0, 10, 9);
  addItem("D", "Gamma", 1, 0, 10, 1);
  db::exec({"INSERT INTO Invoice (Code, Batch, Qty) VALUES ('A', '0', 1)"});
  EXPECT_FALSE(ItemInUse("b"));  // codes compare without case, as stored
  EXPECT_EQ(DeleteItem("B"), DeleteOutcome::Deleted);
  // Without B the old serials are D 1, A 3 and C 9. Renumbering closes the gaps but keeps that
  // order, where sorting by name would have put C first.
  EXPECT_EQ(column({"SELECT Code FROM Stock ORDER BY SNO"}), (QStringList{"D", "A", "C"}));
  EXPECT_EQ(column({"SELECT SNO FROM Stock ORDER BY SNO"}), (QStringList{"1", "2", "3"}));
}

TEST_F(StockLists, RefreshQuantitiesRecomputesEveryItem) {
  addItem("A", "One", 10);
  addItem("B", "Two", 4);
  db::exec({"UPDATE Stock SET Qty = 999, Bonus = 7"});
  db::exec({"INSERT INTO Invoice (Code, Batch, Qty, Bon) VALUES ('A', '0', 3, 1)"});
  EXPECT_EQ(RefreshAllQuantities(), 2);
  // The spoiled figures must not survive: A opened with 10 and sold 3, which leaves 7, and B
  // without movement returns to 4. Bonus is counted apart and may go below zero, as 0 - 1 for A.
  EXPECT_EQ(column({"SELECT Qty FROM Stock ORDER BY Code"}), (QStringList{"7", "4"}));
  EXPECT_EQ(column({"SELECT Bonus FROM Stock ORDER BY Code"}), (QStringList{"-1", "0"}));
}

TEST_F(StockLists, StockReportQueryAndHeading) {
  db::exec({"INSERT INTO Company (ID, Name) VALUES (12345, 'Long Id Co')"});
  db::exec({"INSERT INTO Company (ID, Name) VALUES (1, 'Short')"});
  addItem("A", "Amox", 3, 1, 2.5, 0, 12345);   // 4 < 5
  addItem("B", "Brufen", 5, 0, 3, 0, 12345);   // 5: not below
  addItem("C", "Calpol", 2, 2, 4, 0, 1);       // 4 < 5, other company
  addItem("D", "Disprin", 0, 0, 1, 0, 1, 3);   // 0 < 5, below minimum

  StockReportRequest r;
  r.byCompany = false;
  r.byQuantity = true;
  r.test = QtyTest::Less;
  r.value = "5";
  r.basis = ValueBasis::TP;
  ReportSpec s = BuildStockReportQuery(r);
  EXPECT_EQ(s.heading, " and (Qty+Bonus)<5 Based on Trade Price");
  report::Layout full = rptStock();
  full.setData(report::Rowset::fromQuery(s.query));
  // Fields take the query columns by their place, not by name. A field that finds no column shows
  // up in unboundFields.
  full.bindDetailByPosition();
  EXPECT_TRUE(full.unboundFields().isEmpty()) << full.unboundFields().join(',').toStdString();
  const report::Rowset& rows = full.rows();
  ASSERT_EQ(rows.rows.size(), 3u);
  const int net = rows.column("Net");
  // A is worth 2.5 x 4 = 10 and C 4 x 4 = 16, so bonus units are valued like the others.
  const QStringList expected[] = {{"A", "10"}, {"C", "16"}, {"D", "0"}};  // TP x (Qty+Bonus)
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows.rows[i][0].toString(), expected[i][0]);
    EXPECT_DOUBLE_EQ(rows.rows[i][size_t(net)].toDouble(), expected[i][1].toDouble()) << i;
  }

  // the whole company id is read, and a typed value cannot change the SQL
  struct Case {
    QtyTest test;
    QString value;
    ValueBasis basis;
    QStringList codes;
    QString headingEnd;
  } cases[] = {
      {QtyTest::Greater, "3", ValueBasis::Cost, {"A", "B"}, " and (Qty+Bonus)>3 Based on Cost Price"},
      {QtyTest::Equal, "4", ValueBasis::Retail, {"A"}, " and (Qty+Bonus)=4 Based on Retail Price"},
      {QtyTest::NotEqual, "4", ValueBasis::TP, {"B"}, " and (Qty+Bonus)<>4 Based on Trade Price"},
      {QtyTest::Greater, "0 OR 1=1", ValueBasis::TP, {"A", "B"}, " and (Qty+Bonus)>0 Based on Trade Price"},
  };
  for (const Case& c : cases) {
    StockReportRequest q;
    q.byCompany = true;
    // The number in front of the list text selects the company. Company 12345 has A with 4 on hand
    // and B with 5, which decides the codes of each case.
    q.companyText = "12345      Long Id Co";
    q.test = c.test;
    q.value = c.value;
    q.basis = c.basis;
    q.thermal = true;
    s = BuildStockReportQuery(q);
    EXPECT_EQ(column(s.query), c.codes) << c.headingEnd.toStdString();
    // In the last case the text after the leading 0 is dropped, so the heading shows >0 and the
    // list still stops at this company's two items.
    EXPECT_EQ(s.heading, "Company : 12345      Long Id Co" + c.headingEnd);
  }

  // thermal after full page: the thermal columns, Retail as the price column
  r.thermal = true;
  // r keeps its earlier settings, so value still says 5, but the Minimum test compares with each
  // item's own Minqty. D has 0 against 3 and is listed; A, B and C have more on hand than their
  // minimum of 0.
  r.basis = ValueBasis::Retail;
  r.byCategory = true;
  r.categoryText = "0  General";
  r.test = QtyTest::Minimum;
  s = BuildStockReportQuery(r);
  EXPECT_EQ(s.heading, " Category : 0  General and (Qty+Bonus)<=Minqty Based on Retail Price");
  report::Layout therm = rptStockTherm();
  therm.setData(report::Rowset::fromQuery(s.query));
  therm.bindDetailByPosition();
  EXPECT_EQ(therm.columns().mid(0, 6).join(',').toLower(), "code,name,retail,cost,qty,net");
  ASSERT_EQ(therm.rows().rows.size(), 1u);
  EXPECT_EQ(therm.rows().rows[0][0].toString(), "D");
}

TEST_F(StockLists, OtherReportsFitTheirLayouts) {
  // A has 3 + 1 = 4 against a minimum of 10 and B has 9 against 5, so only A is short.
  addItem("A", "Amox", 3, 1, 2.5, 0, 7, 10);
  addItem("B", "Brufen", 9, 0, 3, 0, 7, 5);
  for (bool thermal : {false, true}) {
    for (const ReportSpec& s : {AllItemsReport(thermal), MinQtyReport(thermal)}) {
      report::Layout l = thermal ? rptStockTherm() : rptStock();
      l.setData(report::Rowset::fromQuery(s.query));
      l.bindDetailByPosition();
      EXPECT_TRUE(l.unboundFields().isEmpty()) << s.heading.toStdString();
    }
  }
  EXPECT_EQ(column(MinQtyReport(false).query), QStringList{"A"});
  const ReportSpec order = OrderToCompanyReport("7      Seven");
  EXPECT_EQ(order.heading, "Company: 7      Seven");
  EXPECT_EQ(column(order.query, 3), QStringList{"6"});  // 10 - (3 + 1)
  report::Layout l = rptStockOrder();
  l.setData(report::Rowset::fromQuery(order.query));
  l.bindDetailByPosition();
  EXPECT_TRUE(l.unboundFields().isEmpty());
}

TEST_F(StockLists, SideTables) {
  // categories: one in use stays
  db::exec({"INSERT INTO Category (CTID, CName) VALUES (4, 'Tablets')"});
  addItem("A", "Amox", 1);
  EXPECT_TRUE(CategoryInUse(0));
  EXPECT_FALSE(CategoryInUse(4));
  // return types: created, renamed, and kept while a purchase return uses one
  EXPECT_EQ(NextReturnTypeId(), 1);
  SaveReturnType(1, "  Expired ");
  SaveReturnType(1, "Expired stock");
  SaveReturnType(2, "Damaged");
  // Type 0 is why the first free id was 1. Two saves under id 1 leave a single row with the later
  // name.
  EXPECT_EQ(column(ReturnTypesQuery(), 1).join('|'), "General|Expired stock|Damaged");  // 0 comes with the schema
  db::exec({"INSERT INTO PRetM (RNDT, SID, TypID) VALUES ('x', 1, 2)"});
  EXPECT_TRUE(ReturnTypeInUse(2));
  EXPECT_FALSE(ReturnTypeInUse(1));
  DeleteReturnType(1);
  EXPECT_EQ(column(ReturnTypesQuery()).join('|'), "0|2");
}
