#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "support/TestDb.h"

using db::Query;

namespace {
void makeTable() {
  db::exec(Query::trusted("CREATE TABLE T (ID " + db::dialect::identityPrimaryKey() + ", Name " +
                          db::dialect::textType() + ", Amt " + db::dialect::realType() + ", D " +
                          db::dialect::dateType() + ")"));
}
}  // namespace

class DbLayer : public EmptyDbTest {};

TEST_F(DbLayer, BoundValuesDatesAndCaseInsensitiveText) {
  makeTable();
  db::exec(Query("INSERT INTO T (Name, Amt, D) VALUES (?, ?, ?)", {"Panadol", 12.5, QDate(2026, 3, 1)}));
  db::exec(Query("INSERT INTO T (Name, Amt, D) VALUES (?, ?, ?)", {"O'Brien; DROP TABLE T", 1.0, QDate(2026, 4, 1)}));
  QSqlQuery r = db::exec(Query("SELECT ID, Amt, D FROM T WHERE Name = ?", {"PANADOL"}));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 1);
  EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 12.5);
  EXPECT_EQ(r.value(2).toDate(), QDate(2026, 3, 1));
  r = db::exec(Query("SELECT COUNT(*) FROM T WHERE Name LIKE ? AND D >= ?", {"o'b%", QDate(2026, 3, 15)}));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 1);
}

TEST_F(DbLayer, FailedStatementThrowsWithDriverText) {
  try {
    db::exec(Query("SELECT * FROM NoSuchTable"));
    FAIL() << "no error";
  } catch (const db::Error& e) {
    EXPECT_FALSE(e.message().isEmpty());
  }
  QString err;
  EXPECT_FALSE(db::tryExec(Query("SELECT * FROM NoSuchTable"), &err));
  EXPECT_FALSE(err.isEmpty());
}

TEST_F(DbLayer, TransactionRollsBackUnlessCommitted) {
  makeTable();
  try {
    db::Transaction tx;
    db::exec(Query("INSERT INTO T (Name) VALUES (?)", {"a"}));
    throw std::runtime_error("save failed half way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(db::Transaction::active());
  QSqlQuery r = db::exec(Query("SELECT COUNT(*) FROM T"));
  r.next();
  EXPECT_EQ(r.value(0).toInt(), 0);

  {
    db::Transaction tx;
    db::exec(Query("INSERT INTO T (Name) VALUES (?)", {"b"}));
    {
      db::Transaction inner;  // joins the outer one
      db::exec(Query("INSERT INTO T (Name) VALUES (?)", {"c"}));
      inner.commit();
    }
    tx.commit();
  }
  r = db::exec(Query("SELECT COUNT(*) FROM T"));
  r.next();
  EXPECT_EQ(r.value(0).toInt(), 2);
}

TEST_F(DbLayer, InnerRollbackSpoilsTheOuterCommit) {
  makeTable();
  db::Transaction tx;
  db::exec(Query("INSERT INTO T (Name) VALUES (?)", {"b"}));
  { db::Transaction inner; }  // left without commit
  EXPECT_THROW(tx.commit(), db::Error);
  QSqlQuery r = db::exec(Query("SELECT COUNT(*) FROM T"));
  r.next();
  EXPECT_EQ(r.value(0).toInt(), 0);
}

TEST_F(DbLayer, DrawNextAndIsolatedFailureInsideTransaction) {
  makeTable();
  db::exec(Query("INSERT INTO T (ID, Name) VALUES (7, 'x')"));
  db::Transaction tx;
  EXPECT_EQ(tx.drawNext("T", "ID"), 8);
  EXPECT_EQ(tx.drawNext("T", "ID", Query("Name = ?", {"nobody"})), 1);
  // a failing schema step does not spoil the transaction
  EXPECT_FALSE(db::tryExecIsolated(Query("ALTER TABLE NoSuch ADD X INTEGER")));
  db::exec(Query("INSERT INTO T (ID, Name) VALUES (8, 'y')"));
  tx.commit();
  QSqlQuery r = db::exec(Query("SELECT COUNT(*) FROM T"));
  r.next();
  EXPECT_EQ(r.value(0).toInt(), 2);
}

TEST_F(DbLayer, DialectCatalogAndDates) {
  makeTable();
  db::exec(Query::trusted(db::dialect::renameColumn("T", "Amt", "Amount")));
  QStringList cols;
  QSqlQuery r = db::exec(db::dialect::listColumns("T"));
  while (r.next()) cols << r.value(0).toString().toLower();
  EXPECT_EQ(cols, QStringList({"id", "name", "amount", "d"}));
  QStringList tables;
  r = db::exec(db::dialect::listTables());
  while (r.next()) tables << r.value(0).toString().toLower();
  EXPECT_TRUE(tables.contains("t"));

  db::exec(Query("INSERT INTO T (Name, D) VALUES (?, ?)", {"a", QDate(2024, 2, 27)}));
  const QString expr = QString("SELECT %1, %2, %3, %4, %5 FROM T")
                           .arg(db::dialect::year("D"), db::dialect::month("D"), db::dialect::day("D"),
                                db::dialect::daysBetween("D", db::dialect::addDays("D", "3")),
                                db::dialect::monthName("D"));
  r = db::exec(Query::trusted(expr));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 2024);
  EXPECT_EQ(r.value(1).toInt(), 2);
  EXPECT_EQ(r.value(2).toInt(), 27);
  EXPECT_EQ(r.value(3).toInt(), 3);
  EXPECT_EQ(r.value(4).toString(), "February");
}

TEST_F(DbLayer, ReseedSetsTheNextIdentity) {
  makeTable();
  for (const Query& q : db::dialect::reseed("T", "ID", 100)) db::exec(q);
  db::exec(Query("INSERT INTO T (Name) VALUES ('n')"));
  QSqlQuery r = db::exec(Query("SELECT MAX(ID) FROM T"));
  r.next();
  EXPECT_EQ(r.value(0).toInt(), 100);
}

TEST(DbConnect, WrongServerGivesAnError) {
  db::ConnectParams p;
  p.engine = db::Engine::PostgreSQL;
  p.host = "/nonexistent-socket-dir";
  p.database = "x";
  QString err;
  EXPECT_FALSE(db::Database::open(p, &err));
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(db::Database::isOpen());
}

TEST_F(DbLayer, ReadingOneResultWhileRunningAnotherLosesNoRows) {
  makeTable();
  for (int i = 0; i < 5; ++i) db::exec(Query("INSERT INTO T (Name, Amt) VALUES (?, ?)", {QString("n%1").arg(i), i}));
  QSqlQuery rows = db::exec(Query("SELECT ID FROM T ORDER BY ID"));
  int seen = 0;
  while (rows.next()) {
    ++seen;
    db::exec(Query("UPDATE T SET Amt = Amt + 10 WHERE ID = ?", {rows.value(0)}));
  }
  EXPECT_EQ(seen, 5);
  QSqlQuery r = db::exec(Query("SELECT MIN(Amt) FROM T"));
  ASSERT_TRUE(r.next());
  EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 10.0);
}
