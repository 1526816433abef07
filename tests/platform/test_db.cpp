#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/rowreader.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/TableCounts.h"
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

// An amount rounded in SQL is the figure as written, rounded as the program
// rounds it, on both engines: a sum the engine holds a hair below the half
// (679.85 + 735.79 + 0.86 is 1416.4999999999998) goes up, halves go away
// from zero, and Null stays Null.
TEST_F(DbLayer, RoundFigureRoundsTheWrittenFigureAlikeOnBothEngines) {
  struct Case {
    double a, b, c;  // summed by the engine
    int decimals;
    double rounded;
  } cases[] = {
      {679.85, 735.79, 0.86, 0, 1417},  {-679.85, -735.79, -0.86, 0, -1417},
      {0.1, 4.1, 0.3, 0, 5},            {2.5, 0, 0, 0, 3},
      {-2.5, 0, 0, 0, -3},              {0.5, 0, 0, 0, 1},
      {1416.49, 0, 0, 0, 1416},         {-0.4, 0, 0, 0, 0},
      {2.675, 0, 0, 2, 2.68},           {1.005, 0, 0, 2, 1.01},
      {0.1, 0.2, 0.2, 1, 0.5},          {-1234567890.405, 0, 0, 2, -1234567890.41},
      {12345678.5, 0, 0, 0, 12345679},
  };
  const QString sum = "CAST(? AS DOUBLE PRECISION) + CAST(? AS DOUBLE PRECISION) + CAST(? AS DOUBLE PRECISION)";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " + " << c.b << " + " << c.c << " to " << c.decimals);
    QSqlQuery r =
        db::exec(Query::trusted("SELECT " + db::dialect::roundFigure(sum, c.decimals), {c.a, c.b, c.c}));
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), c.rounded);
    EXPECT_EQ(std::signbit(r.value(0).toDouble()), c.rounded < 0);  // never a negative zero
  }
  QSqlQuery r = db::exec(Query::trusted("SELECT " + db::dialect::roundFigure("CAST(NULL AS DOUBLE PRECISION)")));
  ASSERT_TRUE(r.next());
  EXPECT_TRUE(r.value(0).isNull());
}

TEST_F(DbLayer, EmptyAndRestartNumbersFromOneAndRollsBack) {
  makeTable();
  for (int i = 0; i < 3; ++i) db::exec(Query("INSERT INTO T (Name) VALUES ('n')"));
  auto next = [] {
    QSqlQuery r = db::exec(Query("INSERT INTO T (Name) VALUES ('m') RETURNING ID"));
    return r.next() ? r.value(0).toInt() : -1;
  };
  {
    db::Transaction tx;
    db::dialect::emptyAndRestart("T");
    tx.rollback();
  }
  EXPECT_EQ(next(), 4);  // rows and numbering came back
  {
    db::Transaction tx;
    db::dialect::emptyAndRestart("T");
    tx.commit();
  }
  EXPECT_EQ(next(), 1);
  EXPECT_THROW(db::dialect::emptyAndRestart("T; DROP TABLE T"), db::Error);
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

// A date read from an empty column is written back as empty on both
// engines (PostgreSQL's driver gives it typed as a date, SQLite's as text),
// and a stored date is written back as itself.
TEST_F(DbLayer, DatesReadBackAreWrittenAsTheyWereEmptyOnesToo) {
  makeTable();
  db::exec(Query("INSERT INTO T (Name, D) VALUES (?, ?), (?, ?)", {"dated", QDate(2026, 12, 17), "undated", QVariant()}));
  std::vector<std::pair<QString, QVariant>> read;
  QSqlQuery r = db::exec(Query("SELECT Name, D FROM T ORDER BY ID"));
  while (r.next()) read.push_back({r.value(0).toString(), r.value(1)});
  ASSERT_EQ(read.size(), 2u);
  for (const auto& [name, d] : read) {
    db::exec(Query("INSERT INTO T (Name, D) VALUES (?, ?)", {name + " copy", d}));
    db::exec(Query("UPDATE T SET D = ? WHERE Name = ?", {d, name}));
  }
  EXPECT_EQ(testsupport::lines(Query("SELECT Name, D FROM T ORDER BY ID")),
            QStringList({"dated|2026-12-17", "undated|NULL", "dated copy|2026-12-17", "undated copy|NULL"}));
}

// Typed text and dates reach the engine clean: a NUL is dropped, a date
// that does not exist is refused before anything is written, and a failed
// statement's message never repeats a bound value.
TEST_F(DbLayer, BadInputNeverReachesTheEngineOrTheMessage) {
  makeTable();
  db::exec(Query::trusted("CREATE UNIQUE INDEX T_Name ON T (Name)"));
  const QString withNul = QStringLiteral("Ali") + QChar(0) + QStringLiteral(" Traders") + QChar(0);
  db::exec(Query("INSERT INTO T (Name, D) VALUES (?, ?)", {withNul, QDate(2026, 2, 28)}));
  QSqlQuery r = db::exec(Query("SELECT Name FROM T WHERE Name = ?", {withNul}));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toString(), "Ali Traders");

  // 31/02 and 30/02 do not exist: refused with a clear message, no row written
  for (const QVariant& bad : {QVariant(QDate(2026, 2, 31)), QVariant(QDate(2025, 2, 29)),
                              QVariant(QDateTime(QDate(2026, 2, 30), QTime(10, 0)))}) {
    try {
      db::exec(Query("INSERT INTO T (Name, D) VALUES (?, ?)", {"Bad date", bad}));
      ADD_FAILURE() << "stored " << bad.toString().toStdString();
    } catch (const db::Error& e) {
      EXPECT_EQ(e.message(), db::kInvalidDateMessage);
    }
  }
  r = db::exec(Query("SELECT COUNT(*) FROM T WHERE Name = ? OR D IS NULL", {"Bad date"}));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 0);
  // the empty value stays allowed
  db::exec(Query("INSERT INTO T (Name, D) VALUES (?, ?)", {"No date", QVariant()}));

  // failing statements that carry a distinctive text
  const QString secret = QStringLiteral("Zqx-Secret-7731");
  db::exec(Query("INSERT INTO T (Name) VALUES (?)", {secret}));
  const struct { const char* why; Query q; } failing[] = {
      {"text into a number", Query("INSERT INTO T (Name, Amt) VALUES (?, ?)", {"n1", secret})},
      {"a taken unique name", Query("INSERT INTO T (Name) VALUES (?)", {"Ali Traders"})},
      {"a taken unique name, secret", Query("INSERT INTO T (Name) VALUES (?)", {secret})},
      {"text into a date", Query("UPDATE T SET D = ? WHERE Name = ?", {secret, "No date"})},
      {"a bad cast of the value", Query("SELECT CAST(? AS INTEGER) + 1 FROM T", {secret + "x"})},
  };
  int failed = 0;
  for (const auto& f : failing) {
    SCOPED_TRACE(f.why);
    QString err;
    if (db::tryExec(f.q, &err)) continue;  // SQLite takes text into any column
    ++failed;
    EXPECT_FALSE(err.trimmed().isEmpty());
    EXPECT_FALSE(err.contains(secret, Qt::CaseInsensitive)) << err.toStdString();
    EXPECT_FALSE(err.contains("Zqx", Qt::CaseInsensitive)) << err.toStdString();
    EXPECT_FALSE(err.contains("7731")) << err.toStdString();
    EXPECT_FALSE(err.contains("Ali Traders", Qt::CaseInsensitive)) << err.toStdString();
    try {
      db::exec(f.q);
    } catch (const db::Error& e) {
      EXPECT_FALSE(QString::fromStdString(e.what()).contains(secret, Qt::CaseInsensitive));
    }
  }
  EXPECT_GE(failed, 1);
  if (testdb::isPostgres()) EXPECT_EQ(failed, 5);
}

// Kept statements: a text is prepared once and its later runs see their own
// bound values; the same text run again while an outer read of it is still
// going gets a statement of its own, so neither read loses or mixes rows; a
// schema change, a failed run and a re-opened connection leave nothing stale.
TEST_F(DbLayer, KeptStatementsServeNestedReadsAndGoWithTheirConnection) {
  makeTable();
  for (int i = 1; i <= 4; ++i) db::exec(Query("INSERT INTO T (Name, Amt) VALUES (?, ?)", {QString("n%1").arg(i), i}));
  const Query byAmt("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt");
  auto names = [](const Query& q) {
    QStringList out;
    db::Statement s(q);
    while (s.next()) out << s.value(0).toString();
    return out;
  };
  const int before = db::Statement::cachedCount();
  EXPECT_EQ(names(Query("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt", {3})), QStringList({"n3", "n4"}));
  EXPECT_EQ(names(Query("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt", {2})), QStringList({"n2", "n3", "n4"}));
  EXPECT_EQ(db::Statement::cachedCount(), before + 1) << "one statement for one text";

  // the outer read of a text goes on while the same text runs inside it
  QStringList outer, inner;
  {
    db::Statement s(Query("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt", {1}));
    while (s.next()) {
      outer << s.value(0).toString();
      inner << names(Query("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt", {4}));
    }
  }
  EXPECT_EQ(outer, QStringList({"n1", "n2", "n3", "n4"}));
  EXPECT_EQ(inner, QStringList({"n4", "n4", "n4", "n4"}));
  EXPECT_EQ(names(Query("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt", {4})), QStringList({"n4"}));

  // a kept statement released its read: another writer is not held back,
  // and a schema change (even during a read) drops what was kept
  db::exec(Query("UPDATE T SET Amt = Amt + 10 WHERE Name = ?", {"n1"}));
  {
    db::Statement s(Query("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt", {11}));
    db::exec(Query::trusted("CREATE TABLE T2 (ID " + db::dialect::identityPrimaryKey() + ")"));
    EXPECT_EQ(db::Statement::cachedCount(), 0);
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString(), "n1");
  }
  EXPECT_EQ(db::Statement::cachedCount(), 0);
  EXPECT_EQ(names(Query("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt", {11})), QStringList({"n1"}));

  // a failing text throws each time and is not kept
  const int kept = db::Statement::cachedCount();
  for (int i = 0; i < 2; ++i) EXPECT_THROW(db::Statement s(Query("SELECT Nope FROM T WHERE Amt = ?", {1})), db::Error);
  EXPECT_EQ(db::Statement::cachedCount(), kept);

  // a re-opened connection starts with an empty cache and works
  const db::ConnectParams p = db::Database::params();
  db::Database::close();
  EXPECT_EQ(db::Statement::cachedCount(), 0);
  EXPECT_THROW(db::Statement s(Query("SELECT Name FROM T")), db::Error);
  ASSERT_TRUE(db::Database::open(p));
  EXPECT_EQ(names(Query("SELECT Name FROM T WHERE Amt >= ? ORDER BY Amt", {11})), QStringList({"n1"}));
}

namespace {
// A row of every kind of value the schema declares, and one of Nulls.
void makeValueKinds() {
  using namespace db::dialect;
  db::exec(Query::trusted("CREATE TABLE V (ID " + identityPrimaryKey() + ", Name " + textType() + ", Amt " +
                          realType() + ", D " + dateType() + ", Stamp " + dateTimeType() + ", Qty " + wholeType() +
                          ", Flag " + flagType() + ", Bytes " + blobType() + ")"));
  const Query insert("INSERT INTO V (Name, Amt, D, Stamp, Qty, Flag, Bytes) VALUES (?, ?, ?, ?, ?, ?, ?)");
  const std::vector<QVariantList> rows = {
      {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
      {"Panadol 500mg", 12.5, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(10, 15, 30)),
       qint64(9007199254740993), 1, QByteArray("\x00\x01\xff" "ab", 5)},
      {"", -0.1, QDate(1999, 12, 31), QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59, 123)), qint64(-42), 0,
       QByteArray("x")},
      {QString::fromUtf8("Ünïcødé – ✓ O'Brien \"q\""), 1.0 / 3, QDate(2024, 2, 29), QVariant(), qint64(0), -1,
       QVariant()},
      {"1e20", 1e20, QDate(2026, 1, 1), QVariant(), qint64(7), 5, QVariant()},
  };
  for (const QVariantList& r : rows) {
    Query q = insert;
    for (const QVariant& v : r) q.bind(v);
    db::exec(q);
  }
}

struct Read {
  QStringList names;
  std::vector<QVariantList> rows;
};

Read throughDriver(const Query& q) {
  Read out;
  db::Statement s(q);
  const QSqlRecord rec = s.record();
  for (int c = 0; c < rec.count(); ++c) out.names << rec.fieldName(c);
  while (s.next()) {
    QVariantList row;
    for (int c = 0; c < rec.count(); ++c) row << s.value(c);
    out.rows.push_back(row);
  }
  return out;
}

Read throughReader(const Query& q) {
  Read out;
  db::RowReader r(q);
  for (int c = 0; c < r.columnCount(); ++c) out.names << r.columnName(c);
  while (r.next()) {
    QVariantList row;
    for (int c = 0; c < r.columnCount(); ++c) row << r.value(c);
    out.rows.push_back(row);
  }
  return out;
}
}  // namespace

// The fast reader gives, for the same statement, what the driver gives:
// the same column names, rows, types and values, Null as the same empty
// value, with values bound of every kind (and a "?" inside quoted text left
// as text).
TEST_F(DbLayer, FastReaderGivesWhatTheDriverGives) {
  makeValueKinds();
  const struct { Query q; size_t rows; } cases[] = {
      {Query("SELECT ID, Name, Amt, D, Stamp, Qty, Flag, Bytes FROM V ORDER BY ID"), 5},
      {Query("SELECT COUNT(*) AS N, SUM(Qty) AS Total, SUM(Amt), SUM(Flag), MAX(D), MIN(Name), AVG(Flag) FROM V"), 1},
      {Query("SELECT ID, COALESCE(Amt, 0) AS Amt0, Name || '!' AS Shout, CASE WHEN Flag = 1 THEN 'yes' END AS Yes, "
             "Qty + 1, Amt * 2 FROM V ORDER BY ID"),
       5},
      {Query("SELECT ID, Name FROM V WHERE Name = ? OR Qty = ? OR Amt = ? OR D = ? OR Flag = ? ORDER BY ID",
             {"PANADOL 500MG", qint64(-42), 1e20, QDate(2024, 2, 29), 7}),
       4},
      {Query("SELECT ID, 'what?' AS Q FROM V WHERE Name LIKE ? ESCAPE '!' OR Stamp = ? ORDER BY ID",
             {"pana%", QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59, 123))}),
       2},
      {Query("SELECT ID FROM V WHERE ID > ? AND Amt < ? ORDER BY ID", {1, 12.5}), 2},
      {Query("SELECT Name FROM V WHERE ID < 0"), 0},
  };
  for (const auto& [q, rows] : cases) {
    SCOPED_TRACE(q.text().toStdString());
    const Read driver = throughDriver(q), fast = throughReader(q);
    EXPECT_EQ(fast.names, driver.names);
    EXPECT_EQ(driver.rows.size(), rows);
    ASSERT_EQ(fast.rows.size(), driver.rows.size());
    for (size_t r = 0; r < driver.rows.size(); ++r)
      for (int c = 0; c < driver.rows[r].size(); ++c) {
        const QVariant& want = driver.rows[r][c];
        const QVariant& got = fast.rows[r][c];
        SCOPED_TRACE(QString("row %1 column %2: %3").arg(r).arg(driver.names.value(c), want.toString()).toStdString());
        EXPECT_EQ(got.typeId(), want.typeId()) << got.typeName() << " for " << want.typeName();
        EXPECT_EQ(got.isNull(), want.isNull());
        EXPECT_EQ(got, want);
        EXPECT_EQ(got.toString(), want.toString());
      }
  }
}

// It reads on the connection of the open transaction, sees that
// transaction's own rows, and fails as every statement fails: db::Error
// with the engine's text and never a bound value.
TEST_F(DbLayer, FastReaderReadsInTheOpenTransactionAndThrowsDbErrors) {
  makeValueKinds();
  const Query mine("SELECT Name FROM V WHERE Name = ?", {"not yet committed"});
  {
    db::Transaction tx;
    db::exec(Query("INSERT INTO V (Name) VALUES (?)", {"Not Yet Committed"}));
    db::RowReader r(mine);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), "Not Yet Committed");
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.next());
  }  // rolled back
  db::RowReader after(mine);
  EXPECT_FALSE(after.next());

  const QString secret = QStringLiteral("Zqx-Secret-7731");
  const struct { const char* why; Query q; } failing[] = {
      {"no such table", Query("SELECT Name FROM NoSuchTable WHERE Name = ?", {secret})},
      {"no such column", Query("SELECT Nope FROM V WHERE Name = ?", {secret})},
      {"fewer values than places", Query("SELECT Name FROM V WHERE Name = ? AND ID = ?", {secret})},
      {"a bad cast of the value", Query("SELECT CAST(? AS INTEGER) + CAST(Name AS INTEGER) FROM V", {secret})},
  };
  int failed = 0;
  for (const auto& f : failing) {
    SCOPED_TRACE(f.why);
    try {
      db::RowReader r(f.q);
      while (r.next()) {
      }
    } catch (const db::ConnectionLost&) {
      ADD_FAILURE() << "a failed statement is not a lost connection";
    } catch (const db::Error& e) {
      ++failed;
      EXPECT_FALSE(e.message().trimmed().isEmpty());
      EXPECT_FALSE(e.message().contains("7731")) << e.message().toStdString();
      EXPECT_FALSE(e.conflict());
    }
  }
  EXPECT_GE(failed, 3);  // SQLite casts any text
  if (testdb::isPostgres()) EXPECT_EQ(failed, 4);
  // the connection goes on
  db::RowReader r(Query("SELECT COUNT(*) FROM V"));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 5);
}
