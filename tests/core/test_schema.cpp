/*
 * Checks what the tables themselves promise: columns, starting rows, numbering, text comparison,
 * defaults, and what a changed or deleted key does to the rows that refer to it. The tests write
 * with plain SQL and read back through helpers such as GetValue and RecCount, so the key rules
 * have to be kept by the database. The last test works through the named cells of the Info table
 * instead.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Schema.h"
#include "core/SchemaCatalog.h"
#include "platform/db/dialect.h"
#include "support/TestDb.h"

namespace {

// Names are lowered here and in the expected list, because engines differ in the case they report
// for unquoted names.
QStringList columnsOf(const QString& table) {
  QStringList out;
  QSqlQuery r = db::exec(db::dialect::listColumns(table));
  while (r.next()) out << r.value(0).toString().toLower();
  return out;
}

}  // namespace

using SchemaTest = DbTest;

TEST_F(SchemaTest, EveryTableHasItsColumnsInOrder) {
  for (const schema::Table& t : schema::Tables()) {
    QStringList want;
    for (const schema::Column& c : t.columns) want << c.name.toLower();
    EXPECT_EQ(columnsOf(t.name), want) << t.name.toStdString();
  }
  EXPECT_EQ(ObjectType("Stock"), 1);
  EXPECT_EQ(ObjectType("InvTempSave"), 1);
}

// Each table listed here has a row keyed 0, so a 0 in a referring column means General and still
// finds a record.
TEST_F(SchemaTest, RowZeroRecordsAreGeneral) {
  struct Case {
    Sql table, idCol, nameCol;
  };
  const Case cases[] = {{"Company", "ID", "Name"},       {"Supplier", "SID", "Name"}, {"Regn", "RID", "Name"},
                        {"Area", "AID", "Name"},         {"Customer", "CID", "Name"}, {"Salesman", "SMID", "Name"},
                        {"SRep", "SRID", "Name"},        {"Category", "CTID", "CName"},
                        {"GenericNames", "GID", "GName"}, {"ReturnType", "TypID", "TypeName"}};
  for (const Case& c : cases) {
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come from the fixed list above.
    QSqlQuery r = db::exec(Query::trusted(QString("SELECT %1 FROM %2 WHERE %3 = 0")
                                              .arg(c.nameCol.str(), c.table.str(), c.idCol.str())));
    ASSERT_TRUE(r.next()) << c.table.c_str();
    EXPECT_EQ(r.value(0).toString(), "General") << c.table.c_str();
  }
  EXPECT_EQ(ValNum(GetValue("Customer", "Typ", {"CID = ?", {0}})), 0);
  EXPECT_EQ(ValText(GetValue("Area", "ShortName", {"AID = ?", {0}})), "GEN");
}

TEST_F(SchemaTest, IdentityColumnsNumberNewDocuments) {
  struct Case {
    const char* table;
    const char* key;
  };
  for (const Case c : {Case{"InvM", "InvNo"}, {"InvR", "InvNo"}, {"PurchM", "CRD"}, {"PRetM", "CRD"},
                       {"InvDM", "InvNo"}, {"COM", "InvNo"}, {"SuppOM", "CRD"}}) {
    const QString t = c.table;
    // RNDT is the sole column given, which leaves the key to the database. Two inserts in a row
    // must get neighbouring numbers, and the first must be at least 1, so a new document does not
    // take key 0.
    db::exec(Query::trusted("INSERT INTO " + t + " (RNDT) VALUES ('A')"));
    db::exec(Query::trusted("INSERT INTO " + t + " (RNDT) VALUES ('B')"));
    QSqlQuery r = db::exec(Query::trusted(QString("SELECT %1 FROM %2 ORDER BY %1").arg(c.key, t)));
    ASSERT_TRUE(r.next());
    const qint64 first = r.value(0).toLongLong();
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toLongLong(), first + 1) << c.table;
    EXPECT_GE(first, 1) << c.table;
  }
}

TEST_F(SchemaTest, TextComparesWithoutCaseAndAmountsKeepCents) {
  // Stored as ab1 and looked up as AB1 below. The price has ten significant digits, more than a
  // single-precision column could hold, so it shows that cents survive.
  db::exec(Query("INSERT INTO Stock (Code, Name, TP, CtID) VALUES ('ab1', 'Panadol', ?, 0)", {12345678.91}));
  // the category column is an ordinary column on every engine
  EXPECT_EQ(ValText(GetValue("Stock", "Stock.CTID", {"CtID = ? AND Code = ?", {0, "AB1"}})), "0");
  EXPECT_EQ(ValText(GetValue("Stock", "Name", {"Code = ?", {"AB1"}})), "Panadol");
  EXPECT_EQ(RecCount("Stock", {"Name = ?", {"PANADOL"}}), 1);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "TP", {"Code = ?", {"AB1"}})), 12345678.91);
  // defaults of a new item
  EXPECT_EQ(ValText(GetValue("Stock", "GRP", {"Code = ?", {"AB1"}})), "A");
  EXPECT_EQ(ValText(GetValue("Stock", "Location", {"Code = ?", {"AB1"}})), "Not Specified");
  EXPECT_EQ(ValNum(GetValue("Stock", "Pack", {"Code = ?", {"AB1"}})), 1);
}

TEST_F(SchemaTest, ItemCodeChangeFollowsIntoExactlyTheKeyedTables) {
  db::exec(Query("INSERT INTO Stock (Code, Name) VALUES ('X1', 'Item')"));
  db::exec(Query("INSERT INTO BatchExpiry (Code, Batch) VALUES ('X1', 'B1')"));
  db::exec(Query("INSERT INTO SaleTrack (CID, Code) VALUES (0, 'X1')"));
  db::exec(Query("INSERT INTO InvTempSave (Code) VALUES ('X1')"));
  // Invoice and Purchase rows keep the code they were written with: both still say X1 after the
  // rename, and the invoice row outlasts the item as well.
  db::exec(Query("INSERT INTO Invoice (Code, Invno) VALUES ('X1', 1)"));
  db::exec(Query("INSERT INTO Purchase (Code, CRD) VALUES ('X1', 1)"));
  db::exec(Query("UPDATE Stock SET Code = 'X2' WHERE Code = 'X1'"));
  for (Sql t : {Sql("BatchExpiry"), Sql("SaleTrack"), Sql("InvTempSave")})
    EXPECT_EQ(RecCount(t, {"Code = ?", {"X2"}}), 1) << t.c_str();
  for (Sql t : {Sql("Invoice"), Sql("Purchase")}) EXPECT_EQ(RecCount(t, {"Code = ?", {"X1"}}), 1) << t.c_str();
  // deleting the item takes its batches with it
  db::exec(Query("DELETE FROM Stock WHERE Code = 'X2'"));
  EXPECT_EQ(RecCount("BatchExpiry"), 0);
  EXPECT_EQ(RecCount("Invoice"), 1);
}

TEST_F(SchemaTest, DeletesFollowTheirKeys) {
  db::exec(Query("INSERT INTO ReturnType (TypID, TypeName) VALUES (3, 'Expired')"));
  db::exec(Query("INSERT INTO PRetM (RNDT, TypID) VALUES ('K', 3)"));
  // The return document stays and its TypID becomes NULL, whereas the employee's rows further down
  // are removed with their parent.
  db::exec(Query("DELETE FROM ReturnType WHERE TypID = 3"));
  EXPECT_EQ(RecCount("PRetM"), 1);
  EXPECT_TRUE(GetValue("PRetM", "TypID").isNull());

  db::exec(Query("INSERT INTO Emp (EID, Name) VALUES (5, 'Ali')"));
  db::exec(Query("INSERT INTO MonthCrt (SNO, Mont) VALUES (1, 'Jan-2026')"));
  db::exec(Query("INSERT INTO MonthSalary (SNO, EID, Mont) VALUES (1, 5, 'Jan-2026')"));
  db::exec(Query("INSERT INTO BalSheet (EID) VALUES (5)"));
  db::exec(Query("DELETE FROM Emp WHERE EID = 5"));
  EXPECT_EQ(RecCount("MonthSalary"), 0);
  EXPECT_EQ(RecCount("BalSheet"), 0);

  // a user id change follows into the documents; a used user cannot go
  db::exec(Query("INSERT INTO USR (UID, Name) VALUES (1, 'admin')"));
  db::exec(Query("INSERT INTO InvM (RNDT, UID) VALUES ('R', 1)"));
  db::exec(Query("UPDATE USR SET UID = 7 WHERE UID = 1"));
  EXPECT_EQ(ValNum(GetValue("InvM", "UID")), 7);
  // The InvM row still refers to user 7, so the delete is refused; tryExec reports that as false
  // instead of throwing.
  EXPECT_FALSE(db::tryExec(Query("DELETE FROM USR WHERE UID = 7")));
}

TEST_F(SchemaTest, InfoCellsReadAndWriteByName) {
  // InfoSet does not create rows, so each cell's row must be there from the start, exactly once.
  for (int nbr = 1; nbr <= 26; ++nbr) EXPECT_EQ(RecCount("Info", {"NBR = ?", {nbr}}), 1) << nbr;
  InfoSet(InfoCell::BusinessName, "Korvani Traders");
  InfoSet(InfoCell::BackTileNo, "3");
  InfoSet(InfoCell::LabelColumns, "2");
  EXPECT_EQ(InfoGet(InfoCell::BusinessName), "Korvani Traders");
  EXPECT_EQ(InfoNum(InfoCell::BackTileNo), 3);
  EXPECT_EQ(InfoNum(InfoCell::LabelColumns), 2);  // its own cell: the tile is untouched
  EXPECT_EQ(InfoGet(InfoCell::ApplyAdvTaxDefault), "0");
  EXPECT_TRUE(InfoIsEmpty(InfoCell::ClosingFolder));
  InfoSetDefault(InfoCell::ClosingFolder, "/backup/");
  // A default goes in just while the cell is empty, so this second call changes nothing.
  InfoSetDefault(InfoCell::ClosingFolder, "/other/");
  EXPECT_EQ(InfoGet(InfoCell::ClosingFolder), "/backup/");
  InfoSet(InfoCell::ShortItemWindow, "12 days");
  EXPECT_EQ(InfoNum(InfoCell::ShortItemWindow), 12);
  // The length is passed because the bytes include a zero, where a plain string constructor would
  // stop after 4 of the 7.
  const QByteArray logo("\x89PNG\0\1\2", 7);
  InfoSetPicture(InfoCell::LogoImage, logo);
  EXPECT_EQ(InfoPicture(InfoCell::LogoImage), logo);
  EXPECT_EQ(ValNum(GetValue("Info", "FileLength", {"NBR = ?", {24}})), 7);
  // a missing row reads 0 and swallows writes
  db::exec(Query("DELETE FROM Info WHERE NBR = 22"));
  InfoSet(InfoCell::FilerTaxRate, "0.5");
  EXPECT_EQ(InfoGet(InfoCell::FilerTaxRate), "0");
}
