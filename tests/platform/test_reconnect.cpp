// The connection after the server went away and came back, on a server of
// the test's own: a read runs again on a new connection, a write outside a
// transaction is refused (it may have landed), and a transaction that lost
// its connection lands nothing of what followed.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/db/database.h"
#include "platform/db/rowreader.h"
#include "platform/db/transaction.h"
#include "support/PrivateServer.h"
#include "support/TestDb.h"

namespace {

// One server for the suite; each test its own database on it.
class Reconnect : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testdb::isPostgres()) return;
    server = new testsupport::PrivateServer;
    if (!server->start(&startError)) startError += " ";
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    if (!testdb::isPostgres()) GTEST_SKIP() << "a server that can go away";
    ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
    ASSERT_TRUE(srv().start());
    static int n = 0;
    const QString name = QString("shop%1").arg(++n);
    srv().admin({"CREATE DATABASE " + name});
    db::ConnectParams p;
    p.engine = db::Engine::PostgreSQL;
    p.host = srv().socketFolder();
    p.port = srv().port();
    p.database = name;
    p.integrated = false;
    p.user = srv().superuser();
    QString error;
    ASSERT_TRUE(db::Database::open(p, &error)) << error.toStdString();
    db::exec({"CREATE TABLE t (n INTEGER)"});
    db::exec({"INSERT INTO t (n) VALUES (1)"});
  }
  void TearDown() override { db::Database::close(); }
  static qint64 rows() {
    QSqlQuery q = db::exec({"SELECT COUNT(*) FROM t"});
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  static testsupport::PrivateServer& srv() { return *server; }
  static inline testsupport::PrivateServer* server = nullptr;
  static inline QString startError;
};

}  // namespace

TEST_F(Reconnect, AReadRunsAgainOnANewConnection) {
  ASSERT_TRUE(srv().restart());
  EXPECT_EQ(rows(), 1);
  // the cache of kept statements went with the old connection
  ASSERT_TRUE(srv().restart());
  EXPECT_EQ(rows(), 1);
  // so does a read straight through the client library
  ASSERT_TRUE(srv().restart());
  db::RowReader r(db::Query("SELECT n FROM t"));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 1);
}

TEST_F(Reconnect, WhileTheServerIsDownEveryStatementSaysSoAndTheConnectionStaysWanted) {
  ASSERT_TRUE(srv().stop());
  for (int i = 0; i < 2; ++i) {
    try {
      rows();
      ADD_FAILURE() << "no error";
    } catch (const db::ConnectionLost& e) {
      EXPECT_EQ(e.message(), db::kServerUnreachableMessage);
    }
    EXPECT_TRUE(db::Database::isOpen());  // windows that need it still open
  }
  ASSERT_TRUE(srv().start());
  EXPECT_EQ(rows(), 1);
}

TEST_F(Reconnect, AWriteThatFoundTheConnectionGoneIsRefusedNotRepeated) {
  ASSERT_TRUE(srv().restart());
  EXPECT_THROW(db::exec({"INSERT INTO t (n) VALUES (2)"}), db::ConnectionLost);
  EXPECT_EQ(rows(), 1);  // the next statement connects again
  db::exec({"INSERT INTO t (n) VALUES (2)"});
  EXPECT_EQ(rows(), 2);
}

TEST_F(Reconnect, ATransactionThatLostItsConnectionLandsNothing) {
  {
    db::Transaction tx;
    db::exec({"INSERT INTO t (n) VALUES (2)"});
    ASSERT_TRUE(srv().restart());
    // the rest of the act is refused, never written on a new connection alone
    EXPECT_THROW(db::exec({"INSERT INTO t (n) VALUES (3)"}), db::ConnectionLost);
    EXPECT_THROW(db::exec({"SELECT COUNT(*) FROM t"}), db::ConnectionLost);
    EXPECT_THROW(tx.commit(), db::ConnectionLost);
  }
  EXPECT_EQ(rows(), 1);
  // a transaction started afresh is whole again
  db::Transaction tx;
  db::exec({"INSERT INTO t (n) VALUES (4)"});
  tx.commit();
  EXPECT_EQ(rows(), 2);
}

// An act whose connection is found gone at its COMMIT may have landed: the
// server is asked on a new connection by what recognises the act. Gone with
// the server's restart, it did not land and says so; with no server to
// ask, it stays in doubt.
TEST_F(Reconnect, ACommitThatFindsTheConnectionGoneAsksWhetherTheActLanded) {
  struct Case {
    const char* what;
    bool serverBack;
  } cases[] = {{"the server is back: not landed", true}, {"no server: in doubt", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool told = false;
    {
      db::Transaction tx;
      db::exec({"INSERT INTO t (n) VALUES (7)"});
      tx.recognisedBy(db::Query("SELECT n FROM t WHERE n = 7"), [&told] { told = true; });
      ASSERT_TRUE(c.serverBack ? srv().restart() : srv().stop());
      try {
        tx.commit();
        ADD_FAILURE() << "committed";
      } catch (const db::CommitInDoubt& e) {
        EXPECT_FALSE(c.serverBack);
        EXPECT_EQ(e.message(), db::kCommitInDoubtMessage);
      } catch (const db::Error& e) {
        EXPECT_TRUE(c.serverBack);
        EXPECT_EQ(e.message(), db::kCommitNotLandedMessage);
      }
    }
    EXPECT_FALSE(told);
    ASSERT_TRUE(srv().start());
    EXPECT_EQ(rows(), 1);
  }
}
