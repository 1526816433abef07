/*
 * Builds small old-format files in memory, runs the import over them and compares the rows left in
 * the test database with figures worked out by hand. The table helpers supply the columns,
 * mastersFile and fullFile join them into whole files, and FillStaging loads such a file into the
 * Staging that RunImport reads. The masters run is checked for masters, opening balances and
 * quantities, the full run for documents, ledgers and registers. Expected rows are column values
 * joined by a bar, with NULL for an empty one, so the SELECT and the strings must keep the same
 * column order.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/StockProcs.h"
#include "maintenance/import/ImportRun.h"
#include "maintenance/import/Staging.h"
#include "platform/clock.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/OldFile.h"
#include "support/TableCounts.h"
#include "support/TestDb.h"

using namespace import;
using jet::Type;
using testsupport::lines;
using testsupport::rows;

namespace {

// Vallu and Vallu0 hold the same text in these rows, so a run gets the same value from either
// column.
jet::Table info() {
  return {"Info",
          {{"Nbr", Type::Long}, {"Vallu", Type::Text, 250}, {"Vallu0", Type::Text, 250}},
          {{1, "Shop", "Shop"}, {14, "Owner", "Owner"}, {15, "Road", "Road"}, {16, "Phone", "Phone"}}};
}

// A row must give 17 values in this column order. Stock and Bonus are the quantities in hand,
// OpStock and OPBonus the opening ones. The pairs must not be mixed up: a masters run with the
// quantity box ticked takes the first pair, while the full run starts from the second.
jet::Table stock(const std::vector<QVariantList>& rows) {
  return {"Stock",
          {{"Itemcode", Type::Text, 20}, {"ItemName", Type::Text}, {"Batch", Type::Text, 20}, {"perpr", Type::Double},
           {"TradePrice", Type::Double}, {"Stax", Type::Double}, {"Stock", Type::Long}, {"Bonus", Type::Long},
           {"OpStock", Type::Long}, {"OPBonus", Type::Long}, {"Disc", Type::Double}, {"Retail", Type::Double},
           {"Grop", Type::Text, 10}, {"CMP", Type::Long}, {"Pack", Type::Double}, {"Cdisc", Type::Double},
           {"STP", Type::Double}},
          rows};
}

// Balance may be negative or fractional. The import keeps it in whole units, so 120.5 becomes 121
// and -0.4 becomes 0.
jet::Table customers(const std::vector<QVariantList>& rows) {
  return {"Customer",
          {{"AccNo", Type::Long}, {"Name", Type::Text}, {"Address", Type::Text}, {"Terr", Type::Long},
           {"Balance", Type::Double}},
          rows};
}

jet::Table suppliers(const std::vector<QVariantList>& rows) {
  return {"Topay", {{"AccNo", Type::Long}, {"Name", Type::Text}, {"AMT", Type::Double}}, rows};
}

// One layout serves both Accdet and PartyDet. In the full run nbr becomes the row's SNO and
// Curramt its BillTot. Bal is not taken over for customers, whose balances are walked afresh from
// the amounts.
jet::Table ledger(const char* name, const std::vector<QVariantList>& rows) {
  return {name,
          {{"nbr", Type::Long}, {"ACCNO", Type::Long}, {"Dat", Type::Date}, {"Invno", Type::Long},
           {"Detail", Type::Text}, {"Curramt", Type::Double}, {"Credit", Type::Double}, {"debit", Type::Double},
           {"Bal", Type::Double}},
          rows};
}

// Purchase or purchase-return lines: Nbr, SNO, Dat, Party, item, quantity, total.
jet::Table stockLines(const char* name, const std::vector<QVariantList>& rows) {
  jet::Table t{name,
               {{"Nbr", Type::Long}, {"SNO", Type::Long}, {"Dat", Type::Date}, {"Party", Type::Text, 10},
                {"Name", Type::Text}, {"Itemcode", Type::Text, 20}, {"ItemName", Type::Text},
                {"Batch", Type::Text, 20}, {"TP", Type::Double}, {"STP", Type::Double}, {"Stock", Type::Long},
                {"Bonus", Type::Long}, {"Disc", Type::Double}, {"Stax", Type::Double}, {"Per", Type::Double},
                {"Total", Type::Double}, {"FST", Type::Long}, {"FCST", Type::Double}},
               {}};
  // A short row needs all seven values, r[0] to r[6]. The other columns get fixed ones: TP 10, STP
  // 12, Per 9, no bonus, discount or tax, and names made from the codes, so party "1" becomes
  // "Party 1" and item A1 becomes "Item A1".
  for (const QVariantList& r : rows)
    t.rows.push_back({r[0], r[1], r[2], r[3], "Party " + r[3].toString(), r[4], "Item " + r[4].toString(), "B1",
                      10.0, 12.0, r[5], 0, 0.0, 0.0, 9.0, r[6], 0, 0.0});
  return t;
}

// Gives the tests a fixed day, a user 1 and the machine name PC1. The opening rows carry all
// three, so the expected strings with PC1 and 2026-12-17 depend on these settings.
class ImportMaps : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
  }
  void TearDown() override {
    // The fixed time is shared by the whole process and would reach later tests if it stayed set.
    Clock::reset();
    DbTest::TearDown();
  }
};

// The rows hold the edge cases that the expected figures rely on: a customer 0, an item K2 with no
// group, no pack and a company 9 that the Company table lacks, an area without a name, and
// balances that are zero, negative, or less than half a unit. The document tables are present but
// empty.
std::vector<jet::Table> mastersFile() {
  return {info(),
          {"Company", {{"SNO", Type::Long}, {"Name", Type::Text}}, {{0, "Zero"}, {1, "Alpha Pharma"}}},
          stock({{"K2", "Panadol", "B1", 8.0, 10.0, 0.5, 12, 2, 20, 4, 5.0, 11.0, QVariant(), 9, QVariant(), 1.0, 10.5},
                 {"K1", "Brufen", "B2", 5.0, 6.0, 0.0, 3, 0, 7, 0, 0.0, 7.0, "B", 1, 10.0, 0.0, 6.5}}),
          customers({{0, "Old zero", "X", 0, 9.0},
                     {1, "Counter 1", "A", 1, 0.0},
                     {2, "Counter 2", "A", 1, 0.0},
                     {3, "Counter 3", "A", 2, -0.4},
                     {4, "Shifa Store", "Mall Road", 2, 120.5}}),
          suppliers({{1, "Alpha Distributors", 50.5}, {2, "Beta Agency", 0.0}, {3, "Gamma", -5.0}}),
          {"Terr", {{"SNO", Type::Long}, {"Area", Type::Text}}, {{1, "North"}, {2, QVariant()}}},
          {"Saleman", {{"SID", Type::Long}, {"Name", Type::Text}, {"Address", Type::Text}}, {{1, "Asif", "Town"}}},
          stockLines("STCard", {}),
          stockLines("StockReturn", {}),
          {"Invoice", {{"Itemcode", Type::Text, 20}, {"ItemName", Type::Text}}, {}}};
}

}  // namespace

// Runs the same file with the three boxes ticked and then unticked. K2 shows the defaults: its
// empty group becomes A, its empty pack 1 and its unknown company 0. When ticked, its 12 in hand
// and bonus 2 go to Qty and Bonus and also to OpQty and OpBonus, while the old opening figures 20
// and 4 are not used. SNO does not follow file order: K1 stands second in the file but gets 0.
TEST_F(ImportMaps, MastersRunFollowsTheBalanceAndQuantityBoxes) {
  struct Case {
    bool ticked;
    QStringList items, customers, custAcc, suppAcc;
  };
  // Code|SNO|Packing|CMP|GRP|Qty|Bonus|OpQty|OpBonus|Pack|Location
  const Case cases[] = {
      {true,
       {"K1|0|10|1|B|3|0|3|0|1|ABC", "K2|1|1|0|A|12|2|12|2|1|ABC"},
       {"1|0|0", "2|0|0", "3|0|0", "4|1|121"},
       {"4|1|1|Opening Balance|0|121|0|121|1|-1|PC1|2026-12-17"},
       {"1|1|1|Opening Balance|0|0|51|51|1|0|PC1|2026-12-17|1|0",
        "3|1|1|Opening Balance|0|0|-5|-5|1|0|PC1|2026-12-17|1|0"}},
      {false,
       {"K1|0|10|1|B|0|0|0|0|1|ABC", "K2|1|1|0|A|0|0|0|0|1|ABC"},
       {"1|0|0", "2|0|0", "3|0|0", "4|1|0"},
       {},
       {}},
  };
  // Both passes share one database, so the second also shows that a run replaces what an earlier
  // one left: the two ledgers must come out empty although the ticked pass filled them.
  for (const Case& c : cases) {
    Staging old;
    oldfile_test::FillStaging(old, mastersFile());
    ImportOptions o;
    o.inHandQty = o.customerBalances = o.supplierBalances = c.ticked;
    ui::Script script;
    ASSERT_EQ(RunImport(old, o), Outcome::Completed);
    EXPECT_EQ(lines({"SELECT Code, SNO, Packing, CMP, GRP, Qty, Bonus, OpQty, OpBonus, Pack, Location FROM Stock "
                     "ORDER BY Code"}),
              c.items);
    // Record 0 kept as it was; 1-3 counter sale; balances to whole units.
    EXPECT_EQ(lines({"SELECT CID, Typ, Balance FROM Customer WHERE CID > 0 ORDER BY CID"}), c.customers);
    EXPECT_EQ(ValText(GetValue("Customer", "Name", {"CID = 0"})), "General");
    // A customer's opening amount stands in Credit, with BillTot 0 and LOC -1. Customer 3's -0.4
    // rounds to 0, so it gets no row, just like the counters whose balance is 0.
    EXPECT_EQ(lines({"SELECT CID, SNO, RefNo, Details, BillTot, Credit, Debit, Balance, UID, LOC, CompN, Dat "
                     "FROM CustAcc ORDER BY CID"}),
              c.custAcc);
    // A supplier's opening amount stands in Debit, the side that raises a supplier's balance. 50.5
    // becomes 51, and -5 stays in Debit with its sign instead of moving to Credit. Supplier 2 has
    // a balance of 0 and therefore no row.
    EXPECT_EQ(lines({"SELECT SID, SNO, RefNo, Details, BillTot, Credit, Debit, Balance, UID, Loc, CompN, Dat, "
                     "EntSNO, Ret FROM SuppAcc ORDER BY SID"}),
              c.suppAcc);
    // The opening rows have keys of 20 characters, and Entry counts from 1 separately in the two
    // ledgers.
    for (auto [t, keys] : {std::pair{"CustAcc", QStringList{"20|1"}}, std::pair{"SuppAcc", QStringList{"20|1", "20|2"}}})
      EXPECT_EQ(lines(Query::trusted(QString("SELECT LENGTH(RNDT), Entry FROM %1 ORDER BY Entry").arg(t))),
                c.ticked ? keys : QStringList{})
          << t;
    EXPECT_EQ(lines({"SELECT SID, Balance FROM Supplier WHERE SID > 0 ORDER BY SID"}),
              // walked: the opening row carries whole units, owed either way
              c.ticked ? QStringList({"1|51", "2|0", "3|-5"}) : QStringList({"1|0", "2|0", "3|0"}));
    // The short name is the first three letters of the name. Area 2 has no name in the file, so it
    // is stored as Uknown and its short name stays empty.
    EXPECT_EQ(lines({"SELECT AID, Name, ShortName FROM Area WHERE AID > 0 ORDER BY AID"}),
              QStringList({"1|North|Nor", "2|Uknown|NULL"}));
    EXPECT_EQ(lines({"SELECT ID, Name, SHTName, Address FROM Company WHERE ID > 0"}),
              QStringList({"1|Alpha Pharma|Alp|Unknown"}));
    EXPECT_EQ(rows("Salesman"), 1);  // the masters run copies no salesman
  }
}

// Opening rows belong to user 1 even when user 2 is the current one, so the run throws once user 1
// is gone. The supplier box is off to show that the customer rows alone are enough for this. After
// the throw the database must be as before: customer 7, who is not in the old file, is still
// there.
TEST_F(ImportMaps, WithoutUserOneTheOpeningRowsStopTheRunAndNothingChanges) {
  db::exec({"DELETE FROM USR WHERE UID = 1"});
  build::User(2);
  App().CurUID = 2;
  build::Customer(7).add();
  const QStringList before = lines({"SELECT CID, Name FROM Customer ORDER BY CID"});
  Staging old;
  oldfile_test::FillStaging(old, mastersFile());
  ImportOptions o;
  o.supplierBalances = false;
  ui::Script script;
  EXPECT_THROW(RunImport(old, o), db::Error);
  EXPECT_EQ(lines({"SELECT CID, Name FROM Customer ORDER BY CID"}), before);
  EXPECT_EQ(rows("CustAcc"), 0);

  o.customerBalances = false;  // no opening row needs the user
  EXPECT_EQ(RunImport(old, o), Outcome::Completed);
  // Record 0 and the file's customers 1 to 4 make five. Customer 7 is gone, because a completed
  // run replaces the customers.
  EXPECT_EQ(rows("Customer"), 5);
}

namespace {

// The full run's file: invoice 5 of customer 9 with a returned line,
// purchase returns 3 and 7, a purchase number that two headers share, and
// the registers.
std::vector<jet::Table> fullFile() {
  // Stock and Bonus are 0 here and the opening quantities are set, so final quantities have to
  // come from the opening figures and the documents. Accdet lists number 2 before 1 and party 9
  // before 3, which leaves the ordering to the import. Lines of purchase 1 bear two dates, and
  // expense code 7 has two names.
  std::vector<jet::Table> t = {
      info(),
      stock({{"A1", "Panadol", "", 7.0, 10.0, 0.0, 0, 0, 50, 5, 0.0, 11.0, "A", 0, 1.0, 0.0, 10.0},
             {"B2", "Arinac", "", 5.0, 8.0, 0.0, 0, 0, 30, 0, 0.0, 9.0, "A", 0, 1.0, 0.0, 8.0},
             {"C3", "Brufen", "", 3.0, 4.0, 0.0, 0, 0, 20, 0, 0.0, 5.0, "A", 0, 1.0, 0.0, 4.0}}),
      customers({{3, "Counter 3", "A", 0, 0.0}, {9, "Shifa Store", "B", 0, 55.4}}),
      suppliers({{1, "Alpha", 10.0}, {2, "Beta", 0.0}}),
      ledger("Accdet", {{2, 9, QDate(2015, 3, 1), 5, "Sale", 36.0, 0.0, 36.0, 36.0},
                        {1, 9, QDate(2015, 2, 1), 0, "Opening", 0.0, 0.0, 10.0, 10.0},
                        {4, 3, QDate(2015, 3, 1), 5, "Other sale", 8.0, 0.0, 8.0, 8.0}}),
      ledger("PartyDet", {{3, 1, QDate(2015, 3, 1), 0, "Bill", 5.0, 5.0, 0.0, 5.0}}),
      {"Saleman", {{"SID", Type::Long}, {"Name", Type::Text}, {"Address", Type::Text}}, {{4, "Asif", "Town"}}},
      {"InvPar",
       {{"Invno", Type::Long}, {"Dat", Type::Date}, {"SID", Type::Long}, {"Accno", Type::Long}, {"Name", Type::Text},
        {"InvTime", Type::Text, 20}, {"Terr", Type::Long}},
       {{5, QDate(2015, 3, 1), 4, 9, "Shifa Store", "10:15", 2}, {6, QDate(2015, 2, 27), 0, 3, "Walk in", "9:00", 0}}},
      {"Invoice",
       {{"nbr", Type::Long}, {"Invno", Type::Long}, {"Itemcode", Type::Text, 20}, {"ItemName", Type::Text},
        {"Batch", Type::Text, 20}, {"TradePrice", Type::Double}, {"Qty", Type::Long}, {"Bonus", Type::Long},
        {"Disc", Type::Double}, {"Stax", Type::Double}, {"Per", Type::Double}, {"Ret", Type::Long},
        {"BonRet", Type::Long}},
       {{1, 5, "A1", "Panadol", "B1", 10.0, 4, 1, 10.0, 0.0, 7.0, 2, 1},
        {2, 5, "B2", "Arinac", "B1", 8.0, 1, 0, 0.0, 0.0, 5.0, 0, 0},
        {3, 5, "C3", "Brufen", "B1", 4.0, 2, 0, 0.0, 0.0, 3.0, 0, 0},
        {1, 6, "B2", "Arinac", "B1", 8.0, 3, 0, 0.0, 0.0, 5.0, 0, 0},
        {1, 8, "B2", "Arinac", "B1", 8.0, 9, 0, 0.0, 0.0, 5.0, 0, 0}}},  // no header: dropped
      stockLines("STCard", {{1, 1, QDate(2015, 1, 2), "1", "A1", 10, 90.0},
                            {1, 2, QDate(2015, 1, 3), "1", "B2", 4, 36.0},
                            {2, 1, QDate(2015, 1, 4), "2", "C3", 6, 54.0}}),
      stockLines("StockReturn", {{3, 1, QDate(2015, 4, 1), "1", "A1", 1, 9.0},
                                 {3, 2, QDate(2015, 4, 1), "1", "B2", 1, 9.0},
                                 {7, 1, QDate(2015, 4, 2), "2", "C3", 2, 18.0}}),
      {"BStat",
       {{"nbr", Type::Long}, {"BSNO", Type::Long}, {"Dat", Type::Date}, {"Amount", Type::Double},
        {"w_D", Type::Text, 20}, {"Detail", Type::Text}, {"Bal", Type::Double}},
       {{1, 1, QDate(2015, 5, 1), 100.0, "deposite", "cash in", 100.0},
        {2, 1, QDate(2015, 5, 2), 30.0, " Deposite ", "cash in", 130.0},
        {3, 1, QDate(2015, 5, 3), 40.0, "Withdraw", "cash out", 90.0}}},
      {"Exp",
       {{"SNO", Type::Long}, {"code", Type::Long}, {"Expression", Type::Text}, {"Detail", Type::Text},
        {"Dat", Type::Date}, {"Amount", Type::Double}},
       {{1, 7, "Fuel", "van", QDate(2015, 6, 1), 20.0},
        {2, 7, "Petrol", "car", QDate(2015, 6, 2), 30.0},
        {3, QVariant(), "Misc", "tea", QDate(2015, 6, 3), 5.0}}},
      {"SaleTrack",
       {{"Accno", Type::Long}, {"Itemcode", Type::Text, 20}, {"TP", Type::Double}, {"Disc", Type::Double},
        {"Dat", Type::Date}},
       {{9, "A1", 10.0, 10.0, QDate(2015, 3, 1)}}},
      {"YearRep",
       {{"Yr", Type::Long}, {"Mont", Type::Text}, {"Sale", Type::Double}, {"profit", Type::Double},
        {"CSale", Type::Double}, {"CProfit", Type::Double}, {"Assets", Type::Double}, {"Exp", Type::Double},
        {"Liab", Type::Double}},
       {{2015, "Mar", 100.0, 20.0, 50.0, 10.0, 5.0, 3.0, 1.0}}},
  };
  return t;
}

}  // namespace

namespace {
// The full run of `file`, its messages answered.
Outcome fullRun(Staging& old, const std::vector<jet::Table>& file) {
  // The caller owns the Staging, so it can still query the old tables after the run.
  oldfile_test::FillStaging(old, file);
  ImportOptions o;
  o.fullRun = true;
  ui::Script script;
  return RunImport(old, o);
}
}  // namespace

// Documents get new numbers in the target, so several checks join lines to headers on number and
// RNDT together. A line with the right number but another header's key would drop out of such a
// join and be missed from the result.
TEST_F(ImportMaps, FullRunCopiesDocumentsWithTheirHeadersKeysAndLedgers) {
  Staging old;
  oldfile_test::FillStaging(old, fullFile());
  ImportOptions o;
  o.fullRun = true;
  o.inHandQty = o.customerBalances = o.supplierBalances = false;  // the full run ignores the boxes
  ui::Script script;
  ASSERT_EQ(RunImport(old, o), Outcome::Completed);
  EXPECT_TRUE(script.shown().empty());

  // Invoices: numbered by the target in old order; keys end in the old number.
  const QStringList heads = lines({"SELECT InvNo, CID, SMID, Txt, Dat, UID FROM InvM ORDER BY InvNo"});
  EXPECT_EQ(heads, QStringList({"1|9|4|Shifa Store|2015-03-01|1", "2|3|0|Walk in|2015-02-27|1"}));
  const QString key5 = ValText(GetValue("InvM", "RNDT", {"InvNo = 1"}));
  // The key is 21 characters long because the old number 5 follows the first 20. Old invoice 5 is
  // number 1 in the target, and the checks below use this key to recognise its lines and its
  // ledger row.
  EXPECT_EQ(key5.size(), 21);
  EXPECT_TRUE(key5.endsWith("5"));
  // Net is quantity times price less the discount, and profit is Net less quantity times Per. For
  // A1 that is 4 x 10 less 10% = 36, then 36 - 4 x 7 = 8. The key is not known beforehand, so the
  // query turns the comparison into 1 or 0.
  EXPECT_EQ(lines({"SELECT SNO, Invno, CASE WHEN RNDT = ? THEN 1 ELSE 0 END, Code, Qty, Bon, Net, profit, TP, STP, Batch FROM Invoice "
                   "WHERE Invno = 1 ORDER BY SNO",
                   {key5}}),
            QStringList({"1|1|1|A1|4|1|36|8|10|10|B1", "2|1|1|B2|1|0|8|3|8|8|B1", "3|1|1|C3|2|0|8|2|4|4|B1"}));
  // Three lines of old invoice 5 and one of old invoice 6 remain.
  EXPECT_EQ(rows("Invoice"), 4);  // the line without a header is gone

  // The return: one header for invoice 5, its returned line only.
  EXPECT_EQ(lines({"SELECT InvNo, CID, SMID, LENGTH(RNDT), UID FROM InvR"}), QStringList({"1|9|4|20|1"}));
  // The row holds what came back, not what was sold: 2 of the 4 pieces and the 1 bonus piece. Net
  // is 2 x 10 less 10% = 18 and profit 18 - 2 x 7 = 4. The return header has a key of its own, 20
  // characters long.
  EXPECT_EQ(lines({"SELECT r.SNO, r.Invno, r.Code, r.Qty, r.Bon, r.Net, r.profit, r.TP, r.Batch FROM InvoiceR r "
                   "JOIN InvR h ON h.RNDT = r.RNDT AND h.InvNo = r.Invno"}),
            QStringList({"1|1|A1|2|1|18|4|10|NULL"}));

  // Ledgers per party in number order; only customer 9's row of invoice 5
  // carries its key.
  EXPECT_EQ(lines({"SELECT CID, SNO, RefNo, Details, Credit, Debit, Balance, LOC, Entry, CASE WHEN RNDT = ? THEN 1 ELSE 0 END FROM CustAcc "
                   "ORDER BY Entry",
                   {key5}}),
            // the balances walked, not the old file's
            QStringList({"3|4|5|Other sale|0|8|0|0|1|0", "9|1|0|Opening|0|10|-10|0|2|0",
                         "9|2|5|Sale|0|36|-10|0|3|1"}));
  // The old row has Invno 0, and RefNo takes the row's own number 3.
  EXPECT_EQ(lines({"SELECT SID, SNO, RefNo, Details, BillTot, Credit, Debit, Entry, LENGTH(RNDT) FROM SuppAcc"}),
            QStringList({"1|3|3|Bill|5|5|0|1|20"}));
  // These totals come from the walk, so the 55.4 in the old Customer table is not used. Customer 9
  // starts with 0 - 10 = -10, and the sale adds 36 - 36 = 0.
  EXPECT_EQ(lines({"SELECT CID, Balance FROM Customer WHERE CID > 0 ORDER BY CID"}),
            QStringList({"3|0", "9|-10"}));
  EXPECT_EQ(lines({"SELECT SMID, Name, Contact FROM Salesman ORDER BY SMID"}),
            QStringList({"0|General|000", "4|Asif|000"}));

  // Purchases: the last header of a number keeps its lines.
  EXPECT_EQ(lines({"SELECT CRD, SID, Dat, Transport FROM PurchM ORDER BY CRD"}),
            QStringList({"1|1|2015-01-02|...", "2|1|2015-01-03|...", "3|2|2015-01-04|..."}));
  // Purchase 1 has lines on two dates, which makes headers 1 and 2. Both lines go to header 2, and
  // header 1 is left without lines.
  EXPECT_EQ(lines({"SELECT p.CRD, p.Code, p.Qty, p.Net FROM Purchase p JOIN PurchM h ON h.RNDT = p.RNDT "
                   "AND h.CRD = p.CRD ORDER BY p.Code"}),
            QStringList({"2|A1|10|90", "2|B2|4|36", "3|C3|6|54"}));
  // Purchase returns 3 and 7: headers 1 and 2, each line with its header.
  EXPECT_EQ(lines({"SELECT CRD, SID, TypID FROM PRetM ORDER BY CRD"}), QStringList({"1|1|0", "2|2|0"}));
  // Retail receives the old TP of 10, not the STP of 12.
  EXPECT_EQ(lines({"SELECT p.CRD, p.Code, p.Retail, p.PQty FROM PReturn p JOIN PRetM h ON h.RNDT = p.RNDT "
                   "AND h.CRD = p.CRD ORDER BY p.Code"}),
            QStringList({"1|A1|10|0", "1|B2|10|0", "2|C3|10|0"}));
  // The copied return headers refer to type 0, so that record has to exist.
  EXPECT_EQ(ValText(GetValue("ReturnType", "TypeName", {"TypID = 0"})), "General");

  // Registers: no old bank, so no statement; a missing head added once.
  EXPECT_EQ(rows("Bank"), 0);
  // The file has three BStat rows but no Bank table. They are left out rather than stored without
  // a bank.
  EXPECT_EQ(rows("BStat"), 0);
  // Code 7 comes first as Fuel and then as Petrol. The first name becomes the head, while the
  // expense rows keep their own names. The row without a code adds no head.
  EXPECT_EQ(lines({"SELECT EHead, HName FROM ExpHead"}), QStringList({"7|Fuel"}));
  EXPECT_EQ(lines({"SELECT SNO, EHead, HName, Amount, UID FROM Exp ORDER BY SNO"}),
            QStringList({"1|7|Fuel|20|1", "2|7|Petrol|30|1", "3|NULL|Misc|5|1"}));
  EXPECT_EQ(lines({"SELECT CID, Code, TP, Disc FROM SaleTrack"}), QStringList({"9|A1|10|10"}));
  EXPECT_EQ(lines({"SELECT Yr, Mont, Sale, Profit, Liab FROM YearRep"}), QStringList({"2015|Mar|100|20|1"}));

  // Step 13 left every item at what UpdateQty gives.
  const QStringList qty = lines({"SELECT Code, Qty, Bonus FROM Stock ORDER BY Code"});
  for (const QString& code : {"A1", "B2", "C3"}) UpdateQty(code);
  // The list was read before the UpdateQty calls, so a quantity they would change shows up here as
  // a difference.
  EXPECT_EQ(lines({"SELECT Code, Qty, Bonus FROM Stock ORDER BY Code"}), qty);
  EXPECT_EQ(qty.value(0).section('|', 0, 1), "A1|57");  // 50 + 10 bought - 4 sold + 2 back - 1 returned
}

// Enough invoices that headers, lines, returns and ledger rows each go in by
// several statements: every line and ledger row still carries its own
// header's number and key.
TEST_F(ImportMaps, ManyInvoicesKeepEachLineAndLedgerRowWithItsHeader) {
  // This gives 600 invoice lines, 300 returned lines and 300 ledger rows.
  constexpr int kInvoices = 300;
  auto file = fullFile();
  // The name must be one of the file's tables. The references taken from the result stay valid
  // because no table is added to file afterwards.
  auto table = [&](const char* name) -> jet::Table& {
    return *std::find_if(file.begin(), file.end(), [&](const jet::Table& t) { return t.name == name; });
  };
  auto& heads = table("InvPar").rows;
  auto& items = table("Invoice").rows;
  auto& accounts = table("Accdet").rows;
  heads.clear();
  items.clear();
  accounts.clear();
  for (int n = 1; n <= kInvoices; ++n) {
    // Odd invoices go to customer 9 and even ones to customer 3. Neighbours thus differ in party,
    // and a key shifted by one row would fail the join on CID below.
    const int customer = n % 2 ? 9 : 3;
    heads.push_back({n, QDate(2015, 3, 1), 4, customer, "Buyer", "10:00", 0});
    // The quantity equals the invoice number, which lets the query below tell whether a line sits
    // under its own header. One piece of A1 comes back on each invoice.
    items.push_back({1, n, "A1", "Panadol", "B1", 10.0, n, 0, 0.0, 0.0, 7.0, 1, 0});
    items.push_back({2, n, "B2", "Arinac", "B1", 8.0, n, 0, 0.0, 0.0, 5.0, 0, 0});
    accounts.push_back({n, customer, QDate(2015, 3, 1), n, "Sale", 10.0, 0.0, 10.0, 10.0});
  }
  Staging old;
  ASSERT_EQ(fullRun(old, file), Outcome::Completed);

  // Old numbers 1..n come in order, so each header's number is its old one.
  QSqlQuery h = db::exec({"SELECT InvNo, RNDT FROM InvM ORDER BY InvNo"});
  int headers = 0;
  // Comparing the number with a running count also proves that the numbers start at 1 and have no
  // gaps.
  while (h.next()) {
    ++headers;
    EXPECT_EQ(h.value(0).toInt(), headers);
    EXPECT_TRUE(h.value(1).toString().endsWith(QString::number(headers))) << qPrintable(h.value(1).toString());
  }
  EXPECT_EQ(headers, kInvoices);
  auto count = [](const char* sql) {
    QSqlQuery q = db::exec(Query::trusted(sql));
    // -1 stands for a query without a result row and cannot equal an expected count.
    return q.next() ? q.value(0).toInt() : -1;
  };
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoice l JOIN InvM h ON h.InvNo = l.Invno AND h.RNDT = l.RNDT "
                  "WHERE l.Qty = h.InvNo"),
            2 * kInvoices);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT RNDT) FROM InvM"), kInvoices);
  // each ledger row's serial is its invoice's old number
  EXPECT_EQ(count("SELECT COUNT(*) FROM CustAcc a JOIN InvM h ON h.RNDT = a.RNDT AND h.CID = a.CID "
                  "WHERE a.SNO = h.InvNo"),
            kInvoices);
  EXPECT_EQ(count("SELECT COUNT(*) FROM InvoiceR l JOIN InvR h ON h.InvNo = l.Invno AND h.RNDT = l.RNDT "
                  "WHERE l.Code = 'A1'"),
            kInvoices);
  // The old lines kept the keys they were given.
  EXPECT_EQ(old.value("SELECT COUNT(*) FROM Invoice WHERE RNDT IS NULL").toInt(), 0);
  // The two lines of an invoice share its key, so 600 staged lines hold 300 different keys.
  EXPECT_EQ(old.value("SELECT COUNT(DISTINCT RNDT) FROM Invoice").toInt(), kInvoices);
}

// The old words are "deposite", "Deposite" with a space on either side, and "Withdraw". Case and
// outer spaces must not matter when the amount is put into Deposite or Withdrawal.
TEST_F(ImportMaps, StatementRowsAreDepositsWhateverTheCaseOfTheWord) {
  auto file = fullFile();
  // With this Bank table in the file the statement rows are copied; the full run above has none
  // and drops them.
  file.push_back({"Bank",
                  {{"SNO", Type::Long}, {"BSNO", Type::Long}, {"Name", Type::Text}, {"Accno", Type::Text},
                   {"PNo", Type::Text}},
                  {{1, 1, "City Bank", "0012", "042"}}});
  Staging old;
  ASSERT_EQ(fullRun(old, file), Outcome::Completed);
  EXPECT_EQ(lines({"SELECT BSNO, Name, AccNo, Contact FROM Bank"}), QStringList({"1|City Bank|0012|042"}));
  // Bal runs 100, then 100 + 30 = 130, then 130 - 40 = 90, the same figures as in the old file.
  EXPECT_EQ(lines({"SELECT Nbr, Deposite, Withdrawal, Bal, UID FROM BStat ORDER BY Nbr"}),
            QStringList({"1|100|0|100|1", "2|30|0|130|1", "3|0|40|90|1"}));
}
