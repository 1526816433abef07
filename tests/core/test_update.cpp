#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/DatabaseUpdate.h"
#include "core/InfoCells.h"
#include "core/MachineFiles.h"
#include "core/Passwords.h"
#include "core/PrinterType.h"
#include "core/Schema.h"
#include "core/SchemaCatalog.h"
#include "core/StationSettings.h"
#include "core/Users.h"
#include "core/Views.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "support/TestDb.h"

namespace {

void sql(const QString& text, const QVariantList& args = {}) { db::exec(Query::trusted(text, args)); }

QStringList columnsOf(const QString& table) {
  QStringList out;
  QSqlQuery r = db::exec(db::dialect::listColumns(table));
  while (r.next()) out << r.value(0).toString().toLower();
  return out;
}

// A database as an older version left it: the tables every database had,
// without what the update steps add, users recorded by name, Info rows 1 to
// 20 only, schema level 0.
void buildLevelZero() {
  for (const QString& s : db::dialect::databaseSetup()) sql(s);
  for (const schema::Table& t : schema::Tables())
    if (t.createdAtStep < 0) sql(schema::CreateTableSql(t, false));
  for (const char* t : {"InvM", "CustAcc", "Advance"}) sql(db::dialect::addColumn(t, "USR", db::dialect::textType()));
  for (int nbr = 1; nbr <= 20; ++nbr) sql("INSERT INTO Info (NBR) VALUES (?)", {nbr});
  sql("INSERT INTO GenericNames (GID, GName) VALUES (0, 'General')");
  sql("INSERT INTO USR (UID, Name) VALUES (4, 'asad'), (9, 'bilal')");
  sql("INSERT INTO InvM (RNDT, USR) VALUES ('K1', 'bilal'), ('K2', 'asad'), ('K3', 'nobody')");
  sql("INSERT INTO Stock (Code, Name) VALUES ('1', 'A-B/C''D%'), ('2', ''), ('3', 'X-Y')");
  sql("INSERT INTO PRetM (RNDT) VALUES ('P1')");
  sql("INSERT INTO SuppAcc (SNO, SID, RefNo, Details, Loc) VALUES (1, 1, 5, 'Stock return', 2), "
      "(2, 1, 6, 'Stock in', 1)");
}

}  // namespace

using UpdateTest = DbTest;
using OldDatabaseTest = EmptyDbTest;

TEST_F(UpdateTest, NewDatabaseIsAtTheLastLevelAndASecondUpdateChangesNothing) {
  EXPECT_EQ(InfoGet(InfoCell::SchemaLevel), "8");
  for (int nbr = 21; nbr <= 26; ++nbr) EXPECT_EQ(ValText(GetValue("Info", "Valu2", {"NBR = ?", {nbr}})), "0") << nbr;
  EXPECT_EQ(RecCount("ReturnType", {"TypID = 0 AND TypeName = 'General'"}), 1);
  for (const char* s : {"InvM", "Purch", "InvR", "PRet"}) EXPECT_EQ(RecCount("CThemes", {"UID = 0 AND Frm = ?", {s}}), 19) << s;
  EXPECT_EQ(RecCount("CThemes"), 76);
  for (const QString& v : ViewNames()) EXPECT_EQ(ObjectType(v), 2) << v.toStdString();
  EXPECT_EQ(ValText(GetValue("Info", "Valu2", {"NBR = ?", {1}})), "");  // closing folder left empty
  EXPECT_EQ(InfoGet(InfoCell::LabelShowCode), "1");

  auto snapshot = [] {
    QStringList out;
    for (const char* q : {"SELECT NBR, Details, Vallu, Valu2, Valu3 FROM Info ORDER BY NBR",
                          "SELECT SNO, UID, Frm, ITM, Styl FROM CThemes ORDER BY SNO"}) {
      QSqlQuery r = db::exec(Query::trusted(q));
      while (r.next())
        for (int i = 0; i < 5; ++i) out << r.value(i).toString();
    }
    return out;
  };
  const QStringList before = snapshot();
  RunDatabaseUpdate();
  EXPECT_EQ(snapshot(), before);
}

TEST_F(OldDatabaseTest, LevelZeroReachesTheLastLevelInOneUpdate) {
  buildLevelZero();
  RunDatabaseUpdate();
  EXPECT_EQ(InfoGet(InfoCell::SchemaLevel), "8");
  for (const char* t : {"BatchExpiry", "ReturnType", "SuppComp", "MonthSalary", "AutoSaveInv", "InvTempSave",
                        "DefaultPrinter"}) {
    QStringList want;
    for (const schema::Column& c : schema::FindTable(t)->columns) want << c.name.toLower();
    EXPECT_EQ(columnsOf(t), want) << t;
  }
  EXPECT_EQ(ValText(GetValue("ReturnType", "TypeName", {"TypID = ?", {0}})), "General");
  for (const char* s : {"InvM", "Purch", "InvR", "PRet"}) EXPECT_EQ(RecCount("CThemes", {"UID = 0 AND Frm = ?", {s}}), 19);
  for (int nbr = 21; nbr <= 26; ++nbr)
    if (nbr != 23) EXPECT_EQ(ValText(GetValue("Info", "Vallu", {"NBR = ?", {nbr}})), "0");
  // the profit password's default "0" is kept as its hash
  EXPECT_TRUE(IsPasswordHash(ValText(GetValue("Info", "Vallu", {"NBR = ?", {23}}))));
  EXPECT_TRUE(VerifyProfitPassword("0"));
  // a row created by the update exists, so its own default does not apply
  EXPECT_EQ(InfoGet(InfoCell::ApplyAdvTaxDefault), "0");

  // item names cleaned past an empty one
  EXPECT_EQ(ValText(GetValue("Stock", "Name", {"Code = '1'"})), "A_B C,D");
  EXPECT_EQ(ValText(GetValue("Stock", "Name", {"Code = '3'"})), "X_Y");
  // users by id
  EXPECT_EQ(ValNum(GetValue("InvM", "UID", {"RNDT = 'K1'"})), 9);
  EXPECT_EQ(ValNum(GetValue("InvM", "UID", {"RNDT = 'K2'"})), 4);
  EXPECT_TRUE(GetValue("InvM", "UID", {"RNDT = 'K3'"}).isNull());
  for (const char* t : {"InvM", "CustAcc", "Advance"}) EXPECT_FALSE(columnsOf(t).contains("usr")) << t;
  // return type 0, and the key added to the existing table nulls on delete
  EXPECT_EQ(ValNum(GetValue("PRetM", "TypID")), 0);
  sql("INSERT INTO ReturnType (TypID, TypeName) VALUES (2, 'Damaged')");
  sql("UPDATE PRetM SET TypID = 2");
  sql("DELETE FROM ReturnType WHERE TypID = 2");
  EXPECT_TRUE(GetValue("PRetM", "TypID").isNull());
  // the user key added by the update follows an id change
  sql("UPDATE USR SET UID = 19 WHERE UID = 9");
  EXPECT_EQ(ValNum(GetValue("InvM", "UID", {"RNDT = 'K1'"})), 19);
  // stock return rows of the supplier ledger numbered once
  EXPECT_EQ(ValText(GetValue("SuppAcc", "Details", {"SNO = 1"})), "5: Stock return");
  EXPECT_EQ(ValText(GetValue("SuppAcc", "Details", {"SNO = 2"})), "Stock in");
  RunDatabaseUpdate();
  EXPECT_EQ(ValText(GetValue("SuppAcc", "Details", {"SNO = 1"})), "5: Stock return");
  for (const QString& v : ViewNames()) EXPECT_EQ(ObjectType(v), 2) << v.toStdString();
}

// The default administrator password reaches the database only as a hash:
// in the new database's seed and where the login fills an emptied cell.
TEST_F(UpdateTest, DefaultAdministratorPasswordIsStoredHashed) {
  const QString fallback = station::get(station::kDefaultAdminPassword);
  ASSERT_FALSE(fallback.isEmpty());
  auto noReadableCopy = [&] {
    QSqlQuery r = db::exec({"SELECT NBR, Details, Vallu, Valu2, Valu3 FROM Info"});
    while (r.next())
      for (int i = 1; i < 5; ++i) {
        const QString v = r.value(i).toString();
        EXPECT_FALSE(v.contains(fallback, Qt::CaseInsensitive)) << r.value(0).toInt() << ": " << v.toStdString();
        EXPECT_NE(v, EncodeBase64Text(fallback)) << r.value(0).toInt();
        EXPECT_NE(DecodeBase64Text(v).trimmed(), fallback) << r.value(0).toInt();
      }
  };
  for (const char* step : {"new database", "cell emptied, login fills it"}) {
    SCOPED_TRACE(step);
    const QString stored = InfoGet(InfoCell::AdminPassword);
    EXPECT_TRUE(IsPasswordHash(stored)) << stored.toStdString();
    EXPECT_TRUE(VerifyPassword(stored, fallback));
    noReadableCopy();
    InfoSet(InfoCell::AdminPassword, QVariant());
    EnsureAdminPassword();
  }
  EXPECT_TRUE(VerifyAdminPassword(fallback));
}

// A step that fails is not passed over: the level stays at it, later steps
// wait, and the next update runs it again and ends where a clean run ends.
TEST_F(OldDatabaseTest, AFailedStepRunsAgainAtTheNextUpdate) {
  buildLevelZero();
  int failures = 0;
  beforeUpdateStep = [&](int step) {
    if (step == 3 && failures++ == 0) throw db::Error("the server went away");
  };
  RunDatabaseUpdate();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(InfoGet(InfoCell::SchemaLevel), "3");
  EXPECT_FALSE(columnsOf("InvM").contains("uid"));  // step 6 waited
  EXPECT_TRUE(columnsOf("InvM").contains("usr"));

  RunDatabaseUpdate();
  beforeUpdateStep = nullptr;
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(InfoGet(InfoCell::SchemaLevel), "8");
  EXPECT_EQ(ValNum(GetValue("InvM", "UID", {"RNDT = 'K1'"})), 9);
  auto layout = [] {
    QStringList out;
    for (const schema::Table& t : schema::Tables()) out << t.name + ": " + columnsOf(t.name).join(',');
    return out;
  };
  const QStringList afterRetry = layout();

  // the same database updated once without a failure
  testdb::dropCurrent();
  testdb::openFresh(false);
  buildLevelZero();
  RunDatabaseUpdate();
  EXPECT_EQ(InfoGet(InfoCell::SchemaLevel), "8");
  EXPECT_EQ(afterRetry, layout());
}

// Step 0 runs every statement although one of them fails: here the item-name
// cleaning meets a unique name index ("X-Y" would become the taken "X_Y").
TEST_F(OldDatabaseTest, LevelZeroGoesOnPastAFailingStatement) {
  buildLevelZero();
  sql("INSERT INTO Stock (Code, Name) VALUES ('4', 'X_Y')");
  sql("CREATE UNIQUE INDEX Stock_Name_Once ON Stock (Name)");
  RunDatabaseUpdate();
  EXPECT_EQ(ValText(GetValue("Stock", "Name", {"Code = '3'"})), "X-Y");  // that statement failed
  for (const char* c : {"h1", "v1", "t10"}) EXPECT_TRUE(columnsOf("General").contains(c)) << c;
  for (const char* c : {"licno", "licexp"}) EXPECT_TRUE(columnsOf("Customer").contains(c)) << c;
  EXPECT_EQ(ValText(GetValue("ReturnType", "TypeName", {"TypID = ?", {0}})), "General");
  EXPECT_TRUE(IsPasswordHash(InfoGet(InfoCell::AdminPassword)));
  EXPECT_EQ(RecCount("CThemes", {"UID = 0 AND Frm = ?", {"InvM"}}), 19);
  EXPECT_EQ(InfoGet(InfoCell::SchemaLevel), "8");
}

TEST_F(UpdateTest, VersionStampIsWrittenWhenMissingOrUnreadable) {
  App().AppVersionNo = VersionNumber();
  for (const char* stored : {"", "0", "not base64 at all"}) {
    InfoSet(InfoCell::DbVersionStamp, stored);
    RunDatabaseUpdate();
    EXPECT_EQ(DecodeBase64Text(InfoGet(InfoCell::DbVersionStamp)), VersionText()) << stored;
  }
  InfoSet(InfoCell::DbVersionStamp, EncodeBase64Text("9.99"));
  RunDatabaseUpdate();
  EXPECT_EQ(DecodeBase64Text(InfoGet(InfoCell::DbVersionStamp)), "9.99");
}

TEST_F(UpdateTest, ValueFixesAndReAdjustingCustomerAccounts) {
  sql("INSERT INTO Stock (Code, Name, TP, Cost) VALUES ('A', 'a', 40, 0), ('B', 'b', 40, 30)");
  sql("INSERT INTO Customer (CID, Name) VALUES (1, 'c1'), (2, 'c2')");
  sql("INSERT INTO CustAcc (SNO, CID, Dat, Entry, BillTot, Credit, Debit, LOC) VALUES "
      "(1, 1, '2026-01-01', 1, 1000, 0, 0, 1), (2, 1, '2026-01-02', 2, 300, 0, 100, 2)");
  RunDatabaseUpdate();
  EXPECT_EQ(ValNum(GetValue("Stock", "Cost", {"Code = 'A'"})), 40);
  EXPECT_EQ(ValNum(GetValue("Stock", "Cost", {"Code = 'B'"})), 30);
  QList<std::pair<int, int>> seen;
  ReAdjustCustomerAccounts([&](int i, int n) { seen.append({i, n}); });
  EXPECT_EQ(ValNum(GetValue("CustAcc", "Ret", {"SNO = 2"})), 200);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 1"})), 800);
  ASSERT_EQ(seen.size(), RecCount("Customer"));
  EXPECT_EQ(seen.first(), std::make_pair(0, int(RecCount("Customer"))));
}

TEST(PrinterType, NameGroups) {
  const std::pair<const char*, int> cases[] = {
      {"EPSON TM-T20", 2},        {"EPSON LQ-310", 0},         {"HP LaserJet 1020", 1},
      {"Microsoft Print to PDF", 3}, {"Microsoft XPS Document Writer", 4}, {"OneNote", 4},
      {"Generic / Text Only", 5}, {"Canon iR-ADV", 6},          {"Brother HL-L2300", 1},
      {"abc POS printer", 2},     {"STAR SP700", 2},           {"Office BC dotmatrix", 2},
      {"Epson FX-890", 0},        {"Xprinter 80mm", 2},        {"Canon PIXMA", 1}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(GetPrinterType(name), kind) << name;
}

// The update of the login and the board: nothing pending after a full
// update, so a view dropped since stays dropped (the skipped run did not
// even look); a lower schema level, an unreadable version stamp or a stamp
// of another program makes it a full update again.
TEST_F(UpdateTest, LoginUpdateRunsOnlyWhatIsPending) {
  App().AppVersionNo = VersionNumber();
  RunDatabaseUpdate();
  EXPECT_FALSE(DatabaseUpdatePending());
  sql(db::dialect::dropView("QcBal"));
  RunDatabaseUpdateIfPending();
  EXPECT_EQ(ObjectType("QcBal"), 0);

  const std::vector<std::function<void()>> makePending = {
      [] { InfoSet(InfoCell::SchemaLevel, "7"); },
      [] { InfoSet(InfoCell::DbVersionStamp, "0"); },
      [] { InfoSet(InfoCell::UpdateStamp, "5.27;8;1;abc"); },
  };
  for (size_t i = 0; i < makePending.size(); ++i) {
    sql(db::dialect::dropView("QcBal"));
    makePending[i]();
    EXPECT_TRUE(DatabaseUpdatePending()) << i;
    RunDatabaseUpdateIfPending();
    EXPECT_EQ(ObjectType("QcBal"), 2) << i;
    EXPECT_EQ(InfoGet(InfoCell::SchemaLevel), "8") << i;
    EXPECT_FALSE(DatabaseUpdatePending()) << i;
  }

  // a step that fails leaves the update pending
  InfoSet(InfoCell::SchemaLevel, "8");
  InfoSet(InfoCell::UpdateStamp, "0");
  beforeUpdateStep = [](int) { throw db::Error("the server went away"); };
  RunDatabaseUpdateIfPending();
  beforeUpdateStep = nullptr;
  EXPECT_TRUE(DatabaseUpdatePending());
}

namespace {
// A header row under a document key (its number drawn by the table); false
// when the database refuses it.
bool addHeader(const char* table, const QVariant& key) {
  return db::tryExec(Query::trusted(QString("INSERT INTO %1 (RNDT) VALUES (?)").arg(table), {key}));
}
}  // namespace

TEST_F(UpdateTest, EveryDocumentHeaderHoldsAKeyOnce) {
  for (const char* t : schema::kKeyedHeaderTables) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(addHeader(t, "K1"));
    EXPECT_FALSE(addHeader(t, "K1"));
    EXPECT_FALSE(addHeader(t, "k1"));  // keys compare as every text does
    // rows without a key (older ones, the import's) repeat freely
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(addHeader(t, ""));
      EXPECT_TRUE(addHeader(t, QVariant()));
    }
  }
}

TEST_F(OldDatabaseTest, AnOlderDatabaseWhoseRowsRepeatAKeyIsUpdatedAndNewKeysAreHeldOnce) {
  buildLevelZero();
  // saved twice by an earlier version
  for (int i = 0; i < 2; ++i) {
    sql("INSERT INTO InvM (RNDT) VALUES ('K1')");
    sql("INSERT INTO PurchM (RNDT) VALUES ('P7')");
  }
  RunDatabaseUpdate();
  EXPECT_EQ(InfoGet(InfoCell::SchemaLevel), "8");
  EXPECT_EQ(RecCount("InvM", {"RNDT = 'K1'"}), 3);
  EXPECT_EQ(RecCount("PurchM", {"RNDT = 'P7'"}), 2);
  for (const char* t : schema::kKeyedHeaderTables) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(addHeader(t, "NEW"));
    EXPECT_FALSE(addHeader(t, "NEW"));
  }
  // the next update leaves it so
  RunDatabaseUpdate();
  EXPECT_FALSE(addHeader("InvM", "NEW"));
  EXPECT_EQ(RecCount("InvM", {"RNDT = 'K1'"}), 3);
}

namespace {
// The indexes of a table that hold its document key.
QStringList keyIndexes(const char* table) {
  QSqlQuery r = db::exec(
      testdb::isPostgres()
          ? Query("SELECT indexname FROM pg_indexes WHERE tablename = ? AND indexdef ILIKE '%rndt%'",
                  {QString(table).toLower()})
          : Query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE AND sql LIKE "
                  "'%RNDT%'",
                  {table}));
  QStringList out;
  while (r.next()) out << r.value(0).toString().toUpper();
  out.sort();
  return out;
}

// The look-up of a header by its key walks an index (the server told to
// scan a table only when nothing else serves); the plan is shown when not.
void expectKeyLookUpWalksAnIndex(const char* table) {
  // the key written into the text: a plan cannot be asked for with a bound value
  const QString lookUp =
      QString("SELECT 1 FROM %1 WHERE %2").arg(table, QString(schema::kByKey).replace("?", "'K1'"));
  QString plan;
  if (testdb::isPostgres()) {
    // the setting and the plan in one transaction: both are the same session's
    db::Transaction t;
    db::exec(Query("SET LOCAL enable_seqscan = off"));
    QSqlQuery r = db::exec(Query::trusted("EXPLAIN " + lookUp));
    while (r.next()) plan += r.value(0).toString() + '\n';
    t.rollback();
    if (plan.contains("Index")) return;
    // An index built over rows the update had just rewritten is held back
    // from snapshots older than itself (a transaction of another database on
    // the same server is enough): then it must at least be whole and waiting
    // only for them.
    QSqlQuery w = db::exec(
        Query("SELECT COUNT(*), COUNT(*) FILTER (WHERE i.indisvalid AND i.indisready AND i.indcheckxmin) "
              "FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid JOIN pg_indexes x ON x.indexname = c.relname "
              "WHERE x.tablename = ? AND x.indexdef ILIKE '%rndt%'",
              {QString(table).toLower()}));
    ASSERT_TRUE(w.next());
    EXPECT_TRUE(w.value(0).toInt() > 0 && w.value(0).toInt() == w.value(1).toInt()) << table << '\n'
                                                                                     << plan.toStdString();
    return;
  }
  QSqlQuery r = db::exec(Query::trusted("EXPLAIN QUERY PLAN " + lookUp));
  while (r.next()) plan += r.value(3).toString() + '\n';
  EXPECT_TRUE(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX")) << table << '\n'
                                                                                    << plan.toStdString();
}
}  // namespace

TEST_F(UpdateTest, AHeaderKeepsOneIndexOnItsKeyAndItsLookUpWalksIt) {
  for (const char* t : schema::kKeyedHeaderTables) {
    SCOPED_TRACE(t);
    EXPECT_EQ(keyIndexes(t), QStringList{QString("UX_%1_RNDT").arg(t).toUpper()});
    expectKeyLookUpWalksAnIndex(t);
  }
  // the ledgers' keys keep theirs
  for (const char* t : {"CustAcc", "SuppAcc"}) EXPECT_EQ(keyIndexes(t).size(), 1) << t;
}

TEST_F(OldDatabaseTest, AHeaderWhoseOlderRowsRepeatAKeyKeepsItsPlainIndexBesideTheUniqueOne) {
  buildLevelZero();
  // K1 is held once already: saved twice more by an earlier version
  for (int i = 0; i < 2; ++i) sql("INSERT INTO InvM (RNDT) VALUES ('K1')");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    RunDatabaseUpdate();
    // the unique index covers the later rows only: the plain one still finds the earlier
    EXPECT_EQ(keyIndexes("InvM"), (QStringList{"IX_INVM_RNDT", "UX_INVM_RNDT"}));
    expectKeyLookUpWalksAnIndex("InvM");
    EXPECT_EQ(RecCount("InvM", {schema::kByKey, {"K1"}}), 3);
    // a header whose keys never repeated has the unique one alone
    EXPECT_EQ(keyIndexes("PurchM"), QStringList{"UX_PURCHM_RNDT"});
    expectKeyLookUpWalksAnIndex("PurchM");
  }
}
