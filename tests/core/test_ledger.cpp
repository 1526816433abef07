/*
 * Checks the running balances of customers and suppliers, the document keys, and the stock
 * quantities worked out from openings and movements. Tests write raw account or movement rows,
 * call the routine that recomputes, and then read the stored figures back, so the recomputation
 * must come before the reads. Several tests first store stale figures such as 99 or 999, which
 * shows that a result was written and not merely left there. Where the same figure can be reached
 * by two routes, both are held to the same number.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/StockProcs.h"
#include "core/Views.h"
#include "platform/db/transaction.h"
#include "support/Builders.h"
#include "support/TestDb.h"

namespace {
// Values go in args and are bound to the question marks; only the statement text itself is marked
// trusted.
void sql(const QString& text, const QVariantList& args = {}) { db::exec(Query::trusted(text, args)); }
}  // namespace

using LedgerTest = DbTest;
using StockTest = DbTest;

TEST_F(LedgerTest, CustomerAndSupplierWalks) {
  // rowBalance is expected on the last account row, unrounded. stored is the figure in Customer
  // and returned the result of CustBalance, both rounded to whole units.
  struct Case {
    const char* what;
    QList<QVariantList> rows;  // Dat, Entry, SNO, BillTot, Credit, Debit, Ret, LOC
    double rowBalance, stored, returned;
  };
  // Charges add and receipts subtract. A return row (LOC 2) takes off Ret and ignores its BillTot:
  // 1000 - 300 = 700. In the voucher case entry 7 is inserted first but walked last: entry 3 gives
  // 500 - 20 = 480, then entry 7 adds 50 to make 530. Walked in insertion order, its row would
  // hold 50.
  const Case customers[] = {
      {"sale 1000.4 paid 200", {{"2026-01-01", 1, 1, 1000.4, 0, 200, 0, 1}}, 800.4, 800, 800},
      {"half rounds up", {{"2026-01-01", 1, 1, 1000.5, 0, 200, 0, 1}}, 800.5, 801, 801},
      {"negative half away from zero", {{"2026-01-01", 1, 1, 0, 0, 800.5, 0, 0}}, -800.5, -801, -801},
      {"sale and return",
       {{"2026-01-01", 1, 1, 1000, 0, 0, 0, 1}, {"2026-01-02", 2, 2, 300, 0, 0, 300, 2}}, 700, 700, 700},
      {"voucher charge and receipt by entry on one day",
       {{"2026-01-05", 7, 2, 0, 50, 0, 0, 0}, {"2026-01-05", 3, 1, 0, 500, 20, 0, 0}}, 530, 530, 530},
  };
  build::Customer(7).name("x").add();
  for (const Case& c : customers) {
    sql("DELETE FROM CustAcc");
    for (const QVariantList& r : c.rows)
      sql("INSERT INTO CustAcc (CID, Dat, Entry, SNO, BillTot, Credit, Debit, Ret, LOC) VALUES (7, ?, ?, ?, ?, ?, ?, ?, ?)",
          r);
    // This call writes the balances that the next checks read, so it has to stay ahead of them.
    EXPECT_EQ(CustBalance(7), c.returned) << c.what;
    EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 7"})), c.stored) << c.what;
    // The walk goes by date, entry and SNO, so the reverse order brings the row with the closing
    // balance to the front.
    QSqlQuery last = db::exec(Query("SELECT Balance FROM CustAcc ORDER BY Dat DESC, Entry DESC, SNO DESC"));
    ASSERT_TRUE(last.next());
    EXPECT_DOUBLE_EQ(last.value(0).toDouble(), c.rowBalance) << c.what;
  }
  build::Supplier(3).name("s").add();
  sql("INSERT INTO SuppAcc (SID, Dat, Entry, SNO, BillTot, Credit, Debit, Ret, Loc) VALUES "
      "(3, '2026-01-01', 1, 1, 500, 500, 0, 0, 1), (3, '2026-01-02', 2, 2, 0, 100.25, 0, 0, -1)");
  // For a supplier a credit lowers the balance, and nothing is rounded: 500 - 500 = 0, then 0 -
  // 100.25 = -100.25.
  EXPECT_DOUBLE_EQ(SuppBalance(3), -100.25);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = 3"})), -100.25);
  EXPECT_EQ(NextSuppAccSNO(3), 3);
  EXPECT_EQ(NextCustAccSNO(99), 1);
  EXPECT_EQ(SuppBalance(42), 0);
}

// Walking every party in one ordered read must leave what walking each one
// alone leaves: rows of several parties interleave by date, a party without
// rows gets 0, rows of a party that has no master row are not touched.
TEST_F(LedgerTest, EveryPartyWalkedAtOnceMatchesOneByOne) {
  build::Customer(1).name("a").balance(5).add();
  build::Customer(2).name("b").add();
  build::Customer(3).name("no rows").balance(40).add();
  // The Balance column starts out as Null, stale or already right, so the walk has to cope with
  // all three. Customer 9 has a row here but none in Customer.
  sql("INSERT INTO CustAcc (CID, Dat, Entry, SNO, BillTot, Credit, Debit, Ret, LOC, Balance) VALUES "
      "(2, '2026-01-01', 1, 1, 1000.5, 0, 0, 0, 1, NULL), (1, '2026-01-02', 2, 1, 0, 300, 0, 0, 0, 999), "
      "(2, '2026-01-03', 3, 2, 400, 0, 0, 400, 2, 600.5), (1, '2026-01-01', 4, 2, 0, 0, 50.25, 0, 0, NULL), "
      "(9, '2026-01-01', 5, 1, 0, 70, 0, 0, 0, 123)");
  build::Supplier(4).name("s").add();
  sql("INSERT INTO SuppAcc (SID, Dat, Entry, SNO, BillTot, Credit, Debit, Ret, Loc) VALUES "
      "(4, '2026-01-01', 1, 1, 500, 120.75, 0, 0, 1), (4, '2026-01-02', 2, 2, 0, 0, 10, 0, -1)");
  const QString rows = "SELECT CID, SNO, Balance FROM CustAcc ORDER BY CID, SNO";
  // Balances on account rows are compared as text, so a Null left behind reads as empty and
  // differs from a written 0.
  auto snapshot = [&] {
    QStringList out;
    for (QSqlQuery q = db::exec(Query::trusted(rows)); q.next();)
      out << QString("%1/%2=%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    for (QSqlQuery q = db::exec(Query("SELECT CID, Balance FROM Customer ORDER BY CID")); q.next();)
      out << QString("C%1=%2").arg(q.value(0).toString()).arg(ValNum(q.value(1)));
    return out;
  };
  // The rollback puts the old balances back, so the walks one by one start from the same state.
  // Without it they would find the figures already corrected, and a walk that wrote nothing would
  // still match.
  db::Transaction tx;
  AllCustomerBalances();
  AllSupplierBalances();
  const QStringList together = snapshot();
  tx.rollback();
  for (qint64 cid : {1, 2, 3}) CustBalance(cid);
  EXPECT_EQ(together, snapshot());
  // Customer 1 goes by date, not by SNO: -50.25, then + 300 = 249.75, stored as 250. Customer 2
  // has 1000.5 - 400 = 600.5, stored as 601.
  EXPECT_TRUE(together.contains("C1=250")) << together.join(" ").toStdString();
  EXPECT_TRUE(together.contains("C2=601")) << together.join(" ").toStdString();
  EXPECT_TRUE(together.contains("C3=0")) << together.join(" ").toStdString();
  EXPECT_TRUE(together.contains("9/1=123")) << together.join(" ").toStdString();
  // The first supplier walk was rolled back, so it is run again: 500 - 120.75 + 10 = 389.25.
  AllSupplierBalances();
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = 4"})), 389.25);
}

TEST_F(LedgerTest, QcBalGivesEveryCustomerARow) {
  build::Customer(5).name("none").balance(77).add();
  build::Customer(6).name("some").add();
  // Customer 6 comes to 900 - 100 - 150 + 10 = 660; the 200 billed on the return row does not
  // count. Customer 5 has no rows, so its old 77 must become 0.
  sql("INSERT INTO CustAcc (CID, SNO, BillTot, Credit, Debit, Ret, LOC) VALUES (6, 1, 900, 0, 100, 0, 1), "
      "(6, 2, 200, 0, 0, 150, 2), (6, 3, 0, 10, 0, 0, 0)");
  CustBalFromQCBal(5);
  CustBalFromQCBal(6);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 5"})), 0);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 6"})), 660);
  EXPECT_EQ(ValNum(GetValue("QcBal", "Bal", {"CID = 5"})), 0);
}

TEST_F(LedgerTest, DocumentKeysAreFreeAndWellFormed) {
  // One key is already taken in CustAcc, so the search for a free one runs against a table with a
  // row.
  sql("INSERT INTO CustAcc (SNO, RNDT) VALUES (1, 'A0000000000000000000')");
  for (int i = 0; i < 50; ++i) {
    // Odd rounds name InvM as a second table to keep clear of, even rounds pass a blank in its
    // place. The key must start with a letter.
    const QString k = GenRNDT(20, "CustAcc", i % 2 ? "InvM" : " ");
    ASSERT_EQ(k.size(), 20);
    EXPECT_TRUE(k[0] >= 'A' && k[0] <= 'Z') << k.toStdString();
    for (QChar c : k) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << k.toStdString();
    EXPECT_EQ(RecCount("CustAcc", {"RNDT = ?", {k}}) + RecCount("InvM", {"RNDT = ?", {k}}), 0);
  }
  EXPECT_THROW(GenRNDT(20, "NoSuchTable", ""), db::Error);
}

TEST_F(StockTest, RecomputationFromOpeningAndEveryMovement) {
  build::Item("M1").name("item").opening(10).openingBonus(2).add();
  build::Item("M2").name("other").add();  // no opening quantity
  build::Batch("M1", "B1").opening(0).qty(99).add();
  build::Batch("M1", "B4").opening(4).qty(99).add();
  sql("INSERT INTO PurchM (RNDT) VALUES ('p')");
  sql("INSERT INTO InvM (RNDT) VALUES ('s')");
  sql("INSERT INTO InvR (RNDT) VALUES ('r')");
  // The lines below refer to their documents by number, so the numbers are read back from the
  // saved rows and not assumed.
  const qint64 crd = qint64(ValNum(GetValue("PurchM", "CRD")));
  const qint64 inv = qint64(ValNum(GetValue("InvM", "InvNo")));
  const qint64 ret = qint64(ValNum(GetValue("InvR", "InvNo")));
  sql("INSERT INTO Purchase (Code, Batch, Qty, Bon, CRD) VALUES ('M1', 'B1', 5, 1, ?)", {crd});
  sql("INSERT INTO Invoice (Code, Batch, Qty, Bon, Invno) VALUES ('m1', 'B1', 3, 1, ?)", {inv});
  sql("INSERT INTO InvoiceR (Code, Batch, Qty, Bon, Invno) VALUES ('M1', 'B1', 1, 0, ?)", {ret});
  sql("INSERT INTO TransOut (Code, Batch, Qty, Bon, RefNo) VALUES ('M1', 'B1', 2, 0, 1)");
  sql("INSERT INTO Invoice (Code, Batch, Qty, Bon, Invno) VALUES ('M2', '', 4, 0, ?)", {inv});

  UpdateQty("M1");
  UpdateQty("M2");
  UpdateQty("NOPE");
  // Opening 10 + 5 bought - 3 sold + 1 returned - 2 sent out = 11. The sale under m1 counts too,
  // so codes match in any case. Bonus is 2 + 1 - 1 = 2.
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'M1'"})), 11);
  EXPECT_EQ(ValNum(GetValue("Stock", "Bonus", {"Code = 'M1'"})), 2);
  EXPECT_EQ(ValNum(GetValue("Stock", "Qty", {"Code = 'M2'"})), -4);  // empty opening counts 0
  EXPECT_EQ(ValNum(GetValue("QNetQty", "NetQty", {"Code = 'M1'"})), 11);

  UpdateBatchQty("M1", "B1");
  UpdateBatchQty("M1", "B4");
  // Batch B1 has the same movements on an opening of 0, which gives 1. B4 has no movements and
  // falls back from 99 to its opening 4.
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Batch = 'B1'"})), 1);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Bon", {"Batch = 'B1'"})), 0);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Batch = 'B4'"})), 4);

  // the client-side path gives the same numbers, opening quantities included
  sql("UPDATE Stock SET Qty = 0, Bonus = 0");
  sql("UPDATE BatchExpiry SET Qty = 99, Bon = 99");
  // a line whose invoice was never saved counts neither in the view nor here
  sql("INSERT INTO Invoice (Code, Batch, Qty, Bon, Invno) VALUES ('M1', 'B9', 7, 0, 99999)");
  // Counting the 7 of the unsaved invoice would give 4 here.
  EXPECT_EQ(ValNum(GetValue("QNetQty", "NetQty", {"Code = 'M1'"})), 11);
  // This one call also rewrites the item's batches, which is why B1 and B4 are back from 99 to 1
  // and 4 below.
  EXPECT_EQ(UpdateStockQty("M1"), 11);
  EXPECT_EQ(ValNum(GetValue("Stock", "Bonus", {"Code = 'M1'"})), 2);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Batch = 'B1'"})), 1);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Batch = 'B4'"})), 4);
  EXPECT_EQ(UpdateStockQty("NOPE"), 0);

  sql("UPDATE BatchExpiry SET Qty = 99, Bon = 99");
  UpdateAllBatchQty();
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Batch = 'B1'"})), 1);
  EXPECT_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Batch = 'B4'"})), 4);
}

TEST_F(StockTest, SaleViewsSignReturnsAndKeepLinesWithoutItems) {
  build::Item("S1").name("item").company(0).category(0).tp(10).add();
  sql("INSERT INTO InvM (RNDT, CID, SRID, SMID, Dat) VALUES ('a', 0, 0, 0, '2026-03-04')");
  sql("INSERT INTO InvR (RNDT, CID, SRID, SMID, Dat) VALUES ('b', 0, 0, 0, '2026-03-05')");
  const qint64 inv = qint64(ValNum(GetValue("InvM", "InvNo")));
  const qint64 ret = qint64(ValNum(GetValue("InvR", "InvNo")));
  sql("INSERT INTO Invoice (Code, Name, Qty, Bon, Net, Invno) VALUES ('S1', 'item', 5, 1, 50, ?), "
      "('GONE', 'gone', 1, 0, 9, ?)",
      {inv, inv});
  sql("INSERT INTO InvoiceR (Code, Name, Qty, Bon, Net, Invno) VALUES ('S1', 'item', 2, 1, 20, ?)", {ret});
  // Three lines were entered but this view has two rows, while InvoiceDet has two for the two sale
  // lines, GONE among them.
  EXPECT_EQ(RecCount("SaleAndReturn"), 2);
  EXPECT_EQ(ValNum(GetValue("SaleAndReturn", "Qty", {"SaleType = 'R'"})), -2);
  EXPECT_EQ(ValNum(GetValue("SaleAndReturn", "categ", {"SaleType = 'R'"})), -1);
  // StockSale marks returns with categ 2, where SaleAndReturn uses -1. Its quantity is negative
  // but its bonus stays positive.
  EXPECT_EQ(ValNum(GetValue("StockSale", "Qty", {"categ = 2"})), -2);
  EXPECT_EQ(ValNum(GetValue("StockSale", "Bon", {"categ = 2"})), 1);
  EXPECT_EQ(RecCount("InvoiceDet"), 2);
  EXPECT_EQ(ValText(GetValue("QModSale", "MonthYr", {"SaleType = 'S'"})), "March-2026");
  EXPECT_EQ(ValText(GetValue("QGroupModSaleDet", "MNT")), "March");
  EXPECT_EQ(ValText(GetValue("QGroupModSaleDet", "Yr")), "2026");
  // 5 sold less 2 returned; the single GONE is not in it, or the figure would be 4.
  EXPECT_EQ(ValNum(GetValue("QGroupModSaleDet", "NSale")), 3);
}
