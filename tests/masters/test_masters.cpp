// The masters' writes and checks without the window, on both engines.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "masters/Masters.h"
#include "support/TestDb.h"

using namespace masters;

// Both checks are plain functions of the typed text and need no database, so this test does
// without the fixture.
TEST(MastersRules, MobileAndCnic) {
  struct Mobile { const char* text; bool ok; };
  // The accepted number has 11 digits and begins with 03. The others miss by one digit either way,
  // by the second digit, or by a dash: "0300-123456" also has 11 characters, so its length alone
  // would pass.
  for (const Mobile& m : std::vector<Mobile>{{"03001234567", true}, {"0300123456", false}, {"030012345678", false},
                                             {"04001234567", false}, {"0300-123456", false}, {"", false}})
    EXPECT_EQ(IsMobileForSMS(m.text), m.ok) << m.text;
  struct Id { const char* text; Cnic kind; };
  // Fewer than five digits count as nothing entered, as do the bare dashes of an empty mask. From
  // five digits on the number is incomplete until the last group is filled: "35202-1234567-" lacks
  // just the final digit.
  for (const Id& c : std::vector<Id>{{"", Cnic::None}, {"--", Cnic::None}, {"1234", Cnic::None},
                                     {"12345", Cnic::Incomplete}, {"35202-1234", Cnic::Incomplete},
                                     {"35202-1234567-", Cnic::Incomplete}, {"35202-1234567-1", Cnic::Complete}})
    EXPECT_EQ(CheckCnic(c.text), c.kind) << c.text;
}

namespace {
class Masters : public DbTest {
 protected:
  // Lets a test bind values to the ? marks of a statement without building the db::Query itself.
  static void exec(db::Sql text, std::initializer_list<QVariant> args) { db::exec(db::Query(text, args)); }
};
}  // namespace

// A balance belongs to the accounts and not to the edited fields, so replacing a master's details
// must leave it as it is.
TEST_F(Masters, InsertAndReplaceKeepBalance) {
  // NextCode only proposes a number; it is taken once InsertMaster has stored the row.
  const qint64 sid = NextCode(TabSupplier);
  InsertMaster(TabSupplier, sid, {{"Name", "Ali Traders"}, {"Address", "Lahore"}, {"Contact", " "}});
  EXPECT_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = ?", {sid}})), 0);
  // A balance other than the initial 0 is needed here, or a replace that reset it would go
  // unnoticed.
  exec("UPDATE Supplier SET Balance = ? WHERE SID = ?", {750.5, sid});
  EXPECT_TRUE(Exists(TabSupplier, sid));
  // The question shows the stored name in capitals, while the row itself keeps its spelling.
  EXPECT_EQ(ReplaceQuestion(TabSupplier, sid), "Supplier exists with the name ALI TRADERS. Do you want to replace?");
  UpdateMaster(TabSupplier, sid, {{"Name", "Ali Bros"}, {"Address", "Multan"}, {"Contact", "042"}});
  EXPECT_EQ(ValText(GetValue("Supplier", "Name", {"SID = ?", {sid}})), "Ali Bros");
  EXPECT_EQ(ValText(GetValue("Supplier", "Address", {"SID = ?", {sid}})), "Multan");
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = ?", {sid}})), 750.5);
  // The update reused the row, so exactly one number has been taken since the start.
  EXPECT_EQ(NextCode(TabSupplier), sid + 1);

  const qint64 rid = NextCode(TabRegion);
  InsertMaster(TabRegion, rid, {{"Name", "North"}, {"Details", "Upper belt"}});
  // For a region the details follow the name, and they keep their own case.
  EXPECT_EQ(ReplaceQuestion(TabRegion, rid), "Region exists with the name NORTH Upper belt. Do you want to replace?");
}

TEST_F(Masters, DeleteIsRefusedWhileReferenced) {
  // One referencing row per rule; each master is refused with its own text
  // and deleted once the row is gone.
  struct Case {
    // refer makes one row point at the master, unrefer takes that away again, and refusal is the
    // exact text expected in between.
    Tab tab;
    db::Sql refer;
    db::Sql unrefer;
    const char* refusal;
  };
  // All masters share this number because the statements below have 901 written into them.
  const qint64 id = 901;
  InsertMaster(TabCompany, id, {{"Name", "C"}});
  InsertMaster(TabSupplier, id, {{"Name", "S"}, {"Address", "A"}});
  InsertMaster(TabRegion, id, {{"Name", "R"}});
  // Area and customer start with parent 0, so no master refers to another until a case sets it up.
  InsertMaster(TabArea, id, {{"Name", "A"}, {"RID", 0}});
  InsertMaster(TabCustomer, id, {{"Name", "Cu"}, {"AID", 0}});
  InsertMaster(TabSalesman, id, {{"Name", "Sm"}});
  InsertMaster(TabSRep, id, {{"Name", "Sr"}});
  // Supplier and customer appear twice, once for each table that can hold them. The invoice rows
  // set the other numbers to 0, so that only the master under test is referenced.
  const std::vector<Case> cases = {
      {TabCompany, "INSERT INTO Stock (Code, Name, CMP) VALUES ('X1', 'Item', 901)", "DELETE FROM Stock",
       "There are some records attached to the company. Can not delete"},
      {TabSupplier, "INSERT INTO SuppAcc (SNO, SID, Details) VALUES (1, 901, 'x')", "DELETE FROM SuppAcc",
       "There are some purchase invoices attached to the Supplier. Can not delete"},
      {TabSupplier, "INSERT INTO PRetM (SID, RefNo) VALUES (901, 'x')", "DELETE FROM PRetM",
       "There are some purchase invoices attached to the Supplier. Can not delete"},
      {TabRegion, "UPDATE Area SET RID = 901 WHERE AID = 901", "UPDATE Area SET RID = 0 WHERE AID = 901",
       "There are some Areas attached to the Region. Can not delete"},
      {TabArea, "UPDATE Customer SET AID = 901 WHERE CID = 901", "UPDATE Customer SET AID = 0 WHERE CID = 901",
       "There are some Customers attached to the Area. Can not delete"},
      {TabCustomer, "INSERT INTO InvM (CID, SMID, SRID) VALUES (901, 0, 0)", "DELETE FROM InvM",
       "There are some records attached to the customer. Can not delete"},
      {TabCustomer, "INSERT INTO CustAcc (SNO, CID, Details) VALUES (1, 901, 'x')", "DELETE FROM CustAcc",
       "There are some records attached to the customer. Can not delete"},
      {TabSalesman, "INSERT INTO InvR (CID, SMID, SRID) VALUES (0, 901, 0)", "DELETE FROM InvR",
       "There are some records attached to the Salesman. Can not delete"},
      {TabSRep, "INSERT INTO InvM (CID, SMID, SRID) VALUES (0, 0, 901)", "DELETE FROM InvM",
       "There are some records attached to the SaleRep. Can not delete"},
  };
  for (const Case& c : cases) {
    db::exec(db::Query(c.refer));
    // Asking for the refusal and trying to delete must give the same text, and the row must
    // survive the attempt.
    EXPECT_EQ(DeleteRefusal(c.tab, id), c.refusal) << c.tab;
    EXPECT_EQ(DeleteMaster(c.tab, id), c.refusal) << c.tab;
    EXPECT_TRUE(Exists(c.tab, id)) << c.tab;
    // The reference has to go before the next case; otherwise the second supplier case would be
    // refused because of the SuppAcc row and prove nothing about PRetM.
    db::exec(db::Query(c.unrefer));
  }
  for (Tab t : {TabArea, TabCompany, TabSupplier, TabRegion, TabCustomer, TabSalesman, TabSRep}) {
    // An empty text from DeleteMaster means that the row was deleted.
    EXPECT_EQ(DeleteMaster(t, id), "") << t;
    EXPECT_FALSE(Exists(t, id)) << t;
  }
}

TEST_F(Masters, CopyCompaniesAddsEachSupplierOnce) {
  // Starts with no suppliers, so the one inserted next is the only name that a company can clash
  // with.
  exec("DELETE FROM Supplier", {});
  // Written in capitals while the company is "Getz Pharma": the comparison has to ignore case to
  // find them equal.
  InsertMaster(TabSupplier, 5, {{"Name", "GETZ PHARMA"}, {"Address", "Karachi"}});
  for (const auto& [id, name] : std::vector<std::pair<int, QString>>{{1, "Getz Pharma"}, {2, "Abbott"}, {3, "Hilton"}})
    InsertMaster(TabCompany, 1000 + id, {{"Name", name}, {"Address", "Addr " + name}, {"Contact", "042"}});
  // Counted rather than taken as three, so companies already in the database are allowed for.
  const qint64 companiesBefore = RecCount("Company");
  const int first = CopyCompaniesToSuppliers();
  // every company but the one whose name a supplier had, plus "General" 0
  const qint64 copied = companiesBefore - RecCount("Company", {"UPPER(Name) = ?", {"GETZ PHARMA"}});
  // With just the three companies above this would be 3 - 1 = 2 copied, and 3 with "General".
  EXPECT_EQ(first, copied + 1);
  EXPECT_EQ(RecCount("Supplier", {"UPPER(Name) = ?", {"ABBOTT"}}), 1);
  EXPECT_EQ(ValText(GetValue("Supplier", "Address", {"UPPER(Name) = ?", {"ABBOTT"}})), "Addr Abbott");
  EXPECT_EQ(RecCount("Supplier", {"UPPER(Name) = ?", {"GETZ PHARMA"}}), 1);
  EXPECT_EQ(ValText(GetValue("Supplier", "Name", {"SID = ?", {0}})), "General");
  EXPECT_GT(RecCount("Supplier", {"SID > ?", {5}}), 0);  // numbered after the highest
  const qint64 suppliers = RecCount("Supplier");
  // On a second run each name is found among the suppliers, "General" included, so nothing is
  // added.
  EXPECT_EQ(CopyCompaniesToSuppliers(), 0);
  EXPECT_EQ(RecCount("Supplier"), suppliers);
}

// The list searches of the masters window take the typed beginning as text:
// "%" and "_" are characters of a name, not wildcards.
TEST_F(Masters, ListSearchesTakeWildcardsAsText) {
  const QStringList names{"%Off", "_Line", "Abc", "A_c", "A%c", "Zed"};
  // The same six names go into three tables under the same numbers, so one set of expected results
  // serves all three lists.
  qint64 id = 801;
  for (const QString& n : names) {
    InsertMaster(TabCompany, id, {{"Name", n}});
    InsertMaster(TabSupplier, id, {{"Name", n}, {"Address", "x"}});
    InsertMaster(TabCustomer, id, {{"Name", n}, {"Address", "x"}, {"AID", 0}, {"RID", 0}});
    ++id;
  }
  // Takes the name from column 1 of the result and sorts, so the order that each list uses doesn't
  // matter to the comparison.
  auto listed = [](const db::Query& q) {
    QStringList out;
    QSqlQuery r = db::exec(q);
    while (r.next()) out << r.value(1).toString();
    out.sort();
    return out;
  };
  // As a wildcard "A_" would also find "A%c" and "Abc"; as text it finds "A_c" alone. A small "a"
  // finds all three, since case is ignored. No name begins with "!", so it must find nothing.
  const struct { const char* typed; QStringList found; } cases[] = {
      {"%", {"%Off"}}, {"_", {"_Line"}}, {"A_", {"A_c"}}, {"A%", {"A%c"}}, {"a", {"A%c", "A_c", "Abc"}},
      {"!", {}},
  };
  for (const auto& c : cases) {
    // Names the typed text in a failure message, which would otherwise look the same for each
    // round.
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(listed(CompanyList(c.typed, CompanyOrder::ID)), c.found);
    EXPECT_EQ(listed(SupplierList(c.typed)), c.found);
    EXPECT_EQ(listed(CustomerList(c.typed, kAllAreas, CustomerOrder::CID)), c.found);
  }
}

TEST_F(Masters, NulTypedIntoANameIsDropped) {
  // A QString carries its own length, so the NUL is a character in the middle and does not end the
  // text: 11 characters go in and 10 are stored. Both halves must survive, not just "Ali".
  const QString typed = QStringLiteral("Ali") + QChar(0) + QStringLiteral("Traders");
  InsertMaster(TabCompany, 950, {{"Name", typed}});
  InsertMaster(TabSupplier, 950, {{"Name", typed}, {"Address", "x"}});
  InsertMaster(TabCustomer, 950, {{"Name", typed}, {"Address", "x"}, {"AID", 0}, {"RID", 0}});
  EXPECT_EQ(ValText(GetValue("Company", "Name", {"ID = ?", {950}})), "AliTraders");
  EXPECT_EQ(ValText(GetValue("Supplier", "Name", {"SID = ?", {950}})), "AliTraders");
  EXPECT_EQ(ValText(GetValue("Customer", "Name", {"CID = ?", {950}})), "AliTraders");
}
