// A station that comes back to many saves left in doubt, and a login the
// server lets in only once: what the clerk is told, and how soon.
#include "core/BoardLoad.h"
#include "core/Ledger.h"
#include "core/MachineFiles.h"
#include "platform/db/connections.h"
#include "support/CutConnection.h"

using namespace cutlink;

namespace {

// A session that is gone: no server runs a process of that id (above the
// highest a Linux system gives).
db::Session goneSession(int i) { return {5000000 + i, 1700000000000000 + i}; }

// A purchase of one A1 from the supplier, by the station's clerk.
build::Document purchase() {
  build::Document d(documents::Kind::Purchase);
  d.line("A1", "B1", 1).party(5);
  d.doc().ownerUid = 3;
  d.doc().ownerCompN = "PC1";
  return d;
}

// Sets, for the scope, how often the server lets the Client stations'
// login in.
class ConnectionLimit {
 public:
  ConnectionLimit(const testsupport::PrivateServer& srv, int limit) : srv_(srv) { set(limit); }
  ~ConnectionLimit() { set(-1); }

 private:
  void set(int limit) const {
    srv_.admin({QString("ALTER ROLE %1 CONNECTION LIMIT %2").arg(testsupport::PrivateServer::kShopClient).arg(limit)});
  }
  const testsupport::PrivateServer& srv_;
};

}  // namespace

TEST_F(CutConnectionUnderShopLogins, ManyKeptActsAreSettledTogetherAtLoginAndToldInOneMessage) {
  // what landed before the cuts: two new purchases (by their key), an edit
  // of a third (by the stamp its save wrote on the header) and a supplier
  // voucher (by the stamp on its ledger rows)
  std::vector<qint64> crd;
  for (int i = 1; i <= 3; ++i) {
    build::Document d = purchase();
    d.doc().rndt = QString("LANDED-%1").arg(i);
    crd.push_back(d.post().number);
  }
  db::exec({"UPDATE PurchM SET SaveStamp = 'EDIT-LANDED' WHERE CRD = ?", {crd[2]}});
  ASSERT_EQ(crd[2], crd[0] + 2);
  const qint64 entry = qint64(ValNum(GetValue("SuppAcc", "MAX(Entry)")));
  ASSERT_GT(entry, 0);
  db::exec({"UPDATE SuppAcc SET SaveStamp = 'VOUCHER-LANDED' WHERE Entry = ?", {entry}});
  const qint64 purchases = RecCount("PurchM"), transfers = RecCount("TransOut");

  std::vector<indoubt::Act> kept = {
      {"purchase", "PurchM", "CRD", "LANDED-1", {}, {}},
      {"purchase", "PurchM", "CRD", "LANDED-2", {}, {}},
      {"purchase", "PurchM", "CRD", "EDIT-LANDED", {}, {}, crd[2]},
      {"supplier voucher", "SuppAcc", "Entry", "VOUCHER-LANDED", {}, {}, 0, true},
      // an edit whose stamp is not the one stored: it did not land
      {"purchase", "PurchM", "CRD", "EDIT-LOST", {}, {}, crd[0]},
  };
  for (int i = 0; i < 285; ++i) kept.push_back({"purchase", "PurchM", "CRD", QString("NEVER-%1").arg(i), {}, {}});
  for (int i = 0; i < 10; ++i)
    kept.push_back({"transfer out", "TransOut", "RefNo", QString("NO-STAMP-%1").arg(i), {}, {}, 0, true});
  ASSERT_EQ(kept.size(), 300u);
  for (size_t i = 0; i < kept.size(); ++i) {
    kept[i].session = goneSession(int(i));
    indoubt::Keep(kept[i]);
  }
  ASSERT_EQ(machinefiles::read(indoubt::kKeptFile).size(), 300);

  ui::Script s;
  QElapsedTimer took;
  took.start();
  indoubt::TellKept();  // as the login does
  std::printf("300 kept acts settled at login in %lld ms\n", static_cast<long long>(took.elapsed()));
  EXPECT_LT(took.elapsed(), 10000);
  ASSERT_EQ(s.shown().size(), 1u) << s.texts().join(" | ").toStdString();
  EXPECT_EQ(s.last()->title, "Saves in Doubt");
  const QString told = s.last()->text;
  EXPECT_TRUE(told.contains(QString("Saved: 4 (purchase No. %1-%2; supplier voucher No. %3).").arg(crd[0]).arg(crd[2]).arg(entry)))
      << told.toStdString();
  EXPECT_TRUE(told.contains("Not saved: 296 (purchase: 286; transfer out: 10). Nothing of them was stored."))
      << told.toStdString();
  EXPECT_TRUE(told.contains("300 saves")) << told.toStdString();
  // none is kept, in memory or in the file; nothing was stored meanwhile
  EXPECT_TRUE(indoubt::Kept().empty());
  EXPECT_EQ(machinefiles::read(indoubt::kKeptFile), QStringList());
  EXPECT_EQ(RecCount("PurchM"), purchases);
  EXPECT_EQ(RecCount("TransOut"), transfers);
}

namespace {
// Waits (5 s at most) until the server has let the station's last session
// go: a login let in once is refused while it is there.
void waitUntilLoggedOut(const testsupport::PrivateServer& srv) {
  srv.admin({QString("DO $$ BEGIN FOR i IN 1..500 LOOP EXIT WHEN NOT EXISTS (SELECT 1 FROM pg_stat_activity "
                     "WHERE usename = '%1'); PERFORM pg_sleep(0.01); END LOOP; END $$")
                 .arg(testsupport::PrivateServer::kShopClient)});
}

// Logs in through the login window as this station's Client, at the
// server through the relay: the messages it showed, the balance refresh
// the board began waited for.
QStringList logInAsClient(const testsupport::PrivateServer& srv, const QString& shop, int port,
                          std::optional<QString>* refreshed) {
  db::Database::close();
  waitUntilLoggedOut(srv);
  station::set(station::kStationKind, "Client");
  station::set(station::kSqlLoginName, testsupport::PrivateServer::kShopClient);
  station::set(station::kSqlLoginPassword, kCounterPassword);
  ShowLoginWindow();
  auto* w = qobject_cast<frmLogin*>(windows::find("frmLogin"));
  if (!w) return {"no login window"};
  App().CatalogName = shop;
  w->txtServer()->setText(QString("127.0.0.1:%1").arg(port));
  w->txtUser()->setText("asad");
  w->txtPassword()->setText("abc");
  ui::Script s;
  w->Command1_Click();
  if (windows::find("frmLogin")) {
    windows::unload("frmLogin");
    return s.texts() << "not logged in";
  }
  *refreshed = board::FinishBalanceRefresh();
  QCoreApplication::processEvents();  // a failure is told on the board
  windows::unload("frmMain");
  return s.texts();
}
}  // namespace

TEST_F(CutConnectionUnderShopLogins, ALoginLetInOnceShowsNoEngineTextAndIsToldWhatItMeans) {
  db::exec({"UPDATE USR SET PW = 'abc' WHERE UID = 3"});
  purchase().post();
  board::RefreshBalances();  // nothing is off
  const auto offNow = [] {
    QSqlQuery q = db::exec(EveryBalanceOff(false));
    return q.next() && q.value(0).toInt() != 0;
  };
  ASSERT_FALSE(offNow());
  const ConnectionLimit once(srv(), 1);
  // what a login told of the balances (the first login of the station also
  // says its settings are saved); never the server's words
  const auto ofBalances = [](const QStringList& told) {
    for (const QString& t : told)
      for (const char* engine : {"FATAL", "too many", "counter\""}) EXPECT_FALSE(t.contains(engine)) << t.toStdString();
    return told.filter("balances");
  };

  std::optional<QString> refreshed;
  QStringList told = logInAsClient(srv(), shop, relay->port(), &refreshed);
  EXPECT_FALSE(told.contains("not logged in")) << told.join(" | ").toStdString();
  EXPECT_EQ(ofBalances(told), QStringList());
  EXPECT_EQ(refreshed, std::nullopt);

  // a balance off: the refresh needs a second connection, which the server
  // refuses; the clerk is told what that means
  db::exec({"UPDATE Supplier SET Balance = 7 WHERE SID = 5"});
  ASSERT_TRUE(offNow());
  told = ofBalances(logInAsClient(srv(), shop, relay->port(), &refreshed));
  ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
  EXPECT_TRUE(told[0].startsWith("The balances could not be refreshed.")) << told[0].toStdString();
  EXPECT_TRUE(told[0].endsWith(db::kSecondConnectionMessage)) << told[0].toStdString();
  EXPECT_EQ(refreshed, QString(db::kSecondConnectionMessage));

  // let in twice, as the README asks, the next login mends it
  {
    const ConnectionLimit twice(srv(), 2);
    told = logInAsClient(srv(), shop, relay->port(), &refreshed);
    EXPECT_FALSE(told.contains("not logged in")) << told.join(" | ").toStdString();
    EXPECT_EQ(ofBalances(told), QStringList());
    EXPECT_EQ(refreshed, std::nullopt);
  }
  EXPECT_FALSE(offNow());
}

TEST_F(CutConnectionUnderShopLogins, TheAnswerWatchsConnectionNamesItselfAsTheProgram) {
  srv().admin({"ALTER SYSTEM SET log_connections = on", "SELECT pg_reload_conf()"});
  struct Reset {
    const testsupport::PrivateServer& srv;
    ~Reset() { srv.admin({"ALTER SYSTEM RESET log_connections", "SELECT pg_reload_conf()"}); }
  } reset{srv()};
  const qsizetype before = srv().log().size();
  // the station's connection made anew, then a statement the server runs
  // past the answer deadline: the watch asks about it on its own connection
  db::Database::close();
  QString error;
  ASSERT_TRUE(db::Database::open(station(relay->port()), &error)) << error.toStdString();
  db::exec({"SELECT pg_sleep(9)"});
  QStringList made;
  for (const QString& line : srv().log().mid(before).split('\n'))
    if (line.contains(QString("connection authorized: user=%1").arg(testsupport::PrivateServer::kShopClient)))
      made << line;
  // the station's own and at least one of the watch
  ASSERT_GE(made.size(), 2) << made.join('\n').toStdString();
  for (const QString& line : made)
    EXPECT_TRUE(line.contains(QString("application_name=") + db::kApplicationName)) << line.toStdString();
}
