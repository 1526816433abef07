#pragma once
// The cut-connection fixture: a private server of the test's own, a Client
// station reaching it over TCP through a relay that can go silent, and the
// means to hold or end a COMMIT, to hold a number series, and to bound a wait.
// Shared by the test files of saves and reads over a cut link.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QKeyEvent>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include "accounts/RegisterAccounts.h"
#include "accounts/VoucherWindow.h"
#include "accounts/frmBSheet.h"
#include "accounts/Vouchers.h"
#include "core/ActsInDoubt.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/Rights.h"
#include "core/Schema.h"
#include "core/StationSettings.h"
#include "core/WindowRegistry.h"
#include "documents/DocumentKind.h"
#include "documents/Posting.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/detail.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "purchasing/frmPurch.h"
#include "sales/frmInv.h"
#include "shell/Main.h"
#include "shell/frmLogin.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/PrivateServer.h"
#include "support/TcpRelay.h"
#include "support/TestDb.h"
#include "support/Workers.h"

using testsupport::press;
using Ms = std::chrono::milliseconds;

namespace cutlink {


const char* const kPassword = "station-secret";

// What a session whose COMMIT the server holds is doing: waiting for a
// standby that is not there, or running a check at commit that has been
// running for longer than the answer deadline.
const char* const kWaitsForTheStandby = "wait_event = 'SyncRep'";
// a check at commit that sleeps, so that the save never lands
const char* const kSleepsAtCommit = "wait_event = 'PgSleep'";
const char* const kChecksPastTheDeadline =
    "wait_event = 'PgSleep' AND clock_timestamp() - query_start > interval '10 s'";

// Ends, from a connection of its own, the session whose COMMIT the server
// holds (`holding`); with `closeDoors`, first lets no new connection into
// the shop's database, so that the program cannot ask at once whether the
// save landed.
class CommitCutter {
 public:
  CommitCutter(const testsupport::PrivateServer& srv, const QString& shop, bool closeDoors,
               const char* holding = kWaitsForTheStandby)
      : thread_([this, &srv, shop, closeDoors, holding] { run(srv, shop, closeDoors, holding); }) {}
  ~CommitCutter() { join(); }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  bool cut() const { return cut_; }

 private:
  void run(const testsupport::PrivateServer& srv, const QString& shop, bool closeDoors, const char* holding) {
    {
      QSqlDatabase d = QSqlDatabase::addDatabase("QPSQL", "cutter");
      d.setHostName(srv.socketFolder());
      d.setPort(srv.port());
      d.setDatabaseName("postgres");
      d.setUserName(srv.superuser());
      if (d.open()) {
        QSqlQuery q(d);
        if (closeDoors) q.exec(QString("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(shop));
        // the save is on its way to its COMMIT: bounded, 20 s at most
        for (int i = 0; i < 1000 && !cut_; ++i) {
          q.exec(QString("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE %1").arg(holding));
          cut_ = q.next() && q.value(0).toBool();
          if (!cut_) QThread::msleep(20);
        }
        d.close();
      }
    }
    QSqlDatabase::removeDatabase("cutter");
  }
  bool cut_ = false;
  std::thread thread_;
};

// Runs `then` on a thread of its own once `ms` have passed, unless the
// scope ends first: the bound on a wait that the code under test might
// otherwise never end (a link that stays silent, a lock that stays held).
class Deadline {
 public:
  Deadline(int ms, std::function<void()> then)
      : thread_([this, ms, then = std::move(then)] {
          std::unique_lock l(m_);
          if (!cv_.wait_for(l, Ms(ms), [this] { return over_; })) then();
        }) {}
  ~Deadline() {
    {
      std::lock_guard l(m_);
      over_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool over_ = false;
  std::thread thread_;
};

// Another session that holds the lock of a number series in an open
// transaction, as a station in the middle of its own save does, until
// released (at the latest after 30 s).
class SeriesHolder {
 public:
  SeriesHolder(const testsupport::PrivateServer& srv, const QString& shop, const QString& series)
      : thread_([this, &srv, shop, series] { run(srv, shop, series); }) {}
  ~SeriesHolder() {
    release();
    thread_.join();
  }
  // Waits (10 s at most) until the lock is held.
  bool held() {
    std::unique_lock l(m_);
    cv_.wait_for(l, Ms(10000), [this] { return state_ != State::Starting; });
    return state_ == State::Held;
  }
  void release() {
    {
      std::lock_guard l(m_);
      released_ = true;
    }
    cv_.notify_all();
  }

 private:
  enum class State { Starting, Held, Failed };
  void run(const testsupport::PrivateServer& srv, const QString& shop, const QString& series) {
    {
      QSqlDatabase d = QSqlDatabase::addDatabase("QPSQL", "holder");
      d.setHostName(srv.socketFolder());
      d.setPort(srv.port());
      d.setDatabaseName(shop);
      d.setUserName(srv.superuser());
      bool ok = d.open();
      if (ok) {
        QSqlQuery q(d);
        ok = q.exec("BEGIN");
        q.prepare("SELECT pg_advisory_xact_lock(hashtext(?))");
        q.addBindValue(series);
        ok = ok && q.exec();
      }
      {
        std::unique_lock l(m_);
        state_ = ok ? State::Held : State::Failed;
        cv_.notify_all();
        cv_.wait_for(l, Ms(30000), [this] { return released_; });
      }
      if (ok) QSqlQuery(d).exec("ROLLBACK");
      d.close();
    }
    QSqlDatabase::removeDatabase("holder");
  }
  std::mutex m_;
  std::condition_variable cv_;
  State state_ = State::Starting;
  bool released_ = false;
  std::thread thread_;
};

inline Ms since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - t);
}

// A document typed into its window, ready for F5: the window and the
// header table its save writes.
struct Typed {
  const char* what;
  const char* header;
  std::function<std::unique_ptr<QWidget>()> open;
};

class CutConnection : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testdb::isPostgres()) return;
    server = new testsupport::PrivateServer;
    if (!server->start(&startError)) return;
    try {
      // a standby that never answers holds every COMMIT of a session that
      // asks for it (the others commit at once)
      srv().admin({QString("ALTER ROLE \"%1\" PASSWORD '%2'").arg(srv().superuser(), kPassword),
                   "ALTER SYSTEM SET synchronous_standby_names = 'absent_standby'", "SELECT pg_reload_conf()",
                   "CREATE DATABASE shop0"});
      srv().admin({"CREATE EXTENSION IF NOT EXISTS citext"}, "shop0");
    } catch (const std::exception& e) {
      startError = e.what();
      return;
    }
    // the schema once, copied for each test
    db::ConnectParams p = params("shop0", srv().socketFolder(), srv().port());
    if (!db::Database::open(p, &startError)) return;
    schema::CreateSchema();
    db::Database::close();
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  static db::ConnectParams params(const QString& database, const QString& host, int port) {
    db::ConnectParams p;
    p.engine = db::Engine::PostgreSQL;
    p.host = host;
    p.port = port;
    p.database = database;
    p.integrated = false;
    p.user = srv().superuser();
    p.password = kPassword;
    return p;
  }
  void SetUp() override {
    if (!testdb::isPostgres()) GTEST_SKIP() << "a server on the network";
    ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
    static int n = 0;
    shop = QString("shop%1").arg(++n);
    makeShop();
    relay = std::make_unique<testsupport::TcpRelay>(srv().port());
    ASSERT_TRUE(relay->start());
    // a Client station: through the network, here through the relay
    QString error;
    ASSERT_TRUE(db::Database::open(station(relay->port()), &error)) << error.toStdString();
    schema::RegisterSchemaNames();
    Clock::setFixed(testsupport::kFixedNow);
    ClearRights();
    for (Right r : {SectPurchStock.SV, SectPurchStock.Edt, SectInvoice.SV, SectInvoice.Edt}) SetRight(r, true);
    build::User(3, "asad");
    App().CurUID = 3;
    App().LocalPCName = "PC1";
    testsupport::prepareCounterEntry();
    if (RecCount("Customer", {"CID = 0"}) == 0) build::Customer(0).add();
    db::exec({"UPDATE Customer SET Name = 'Counter Sale', Typ = 0 WHERE CID = 0"});
    build::Supplier(5).name("Getz Pharma").add();
    build::Customer(12).name("Rehman").type(2).add();
    build::Item("A1").name("Amoxil").tp(100).cost(80).stp(120).opening(20).add();
    build::Item("B2").name("Brufen").tp(50).cost(40).stp(60).opening(20).add();
  }
  // The shop's database of the test, and how its Client station logs in.
  virtual void makeShop() const { srv().admin({QString("CREATE DATABASE %1 TEMPLATE shop0").arg(shop)}); }
  virtual db::ConnectParams station(int port) const { return params(shop, "127.0.0.1", port); }
  void TearDown() override {
    documents::afterLinesWritten = nullptr;
    db::Database::close();
    relay.reset();
    if (!shop.isEmpty() && server) {
      try {
        srv().admin({QString("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(shop)});
      } catch (const std::exception&) {
      }
    }
  }

  // The held COMMIT: this session's commits wait for the absent standby.
  static void holdCommits() { db::exec({"SET synchronous_commit = on"}); }
  void openDoors() const { srv().admin({QString("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(shop)}); }

  // F5 and Yes in a window, the session ended while the server holds the
  // save's COMMIT; false when no COMMIT was cut. With the doors closed the
  // program could not ask and said the server cannot be reached.
  bool saveWithTheCommitCut(QWidget& w, ui::Script& s, bool closeDoors, const char* holding = kWaitsForTheStandby) const {
    holdCommits();
    s.answer(ui::Yes);
    bool cut = false;
    {
      CommitCutter cutter(srv(), shop, closeDoors, holding);
      press(box(w, "txtCode"), Qt::Key_F5);
      cutter.join();
      cut = cutter.cut();
    }
    openDoors();
    if (!s.last()) return false;
    if (closeDoors) EXPECT_EQ(s.last()->text, db::kCommitInDoubtMessage);
    return cut;
  }

  static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
  // A purchase and a sale typed into their windows.
  static std::vector<Typed> typedWindows();
  // Each of them: the route goes mid-save, the link comes back, F5 again.
  void cutMidSaveThenSaveAgain();
  static frmSuppAcc* openSupplierVouchers() {
    for (Right r : {SectOtherAccounts.SV, SectCreditDebit.SV}) SetRight(r, true);
    registerAccountsWindows();
    return qobject_cast<frmSuppAcc*>(windows::open("frmSuppAcc"));
  }
  // A payment to a supplier typed into a voucher's grid, as a clerk types it.
  static void typePayment(DataGrid* g, int row, qint64 sid, const QString& credit) {
    auto typeCell = [g](int row, int col, const QString& text) {
      g->setCell(row, col);
      for (QChar ch : text) {
        QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(g, &ev);
      }
      press(g, Qt::Key_Return);
    };
    typeCell(row, vouchers::Party, QString::number(sid));
    typeCell(row, vouchers::Details, QString());
    typeCell(row, vouchers::Credit, credit);
    typeCell(row, vouchers::Debit, QString());
  }
  // The logins as a shop makes them: `counter`, a member of the role `shop`
  // that uses the shop's tables, is set to act as it. The station's
  // connection is made again as `counter`.
  void logInAsTheShopsCounter() {
    srv().makeShopLogins(kPassword);
    srv().admin({"GRANT ALL ON SCHEMA public TO shop", "GRANT ALL ON ALL TABLES IN SCHEMA public TO shop",
                 "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO shop"},
                shop);
    db::Database::close();
    const db::ConnectParams p = srv().shopClient(shop, relay->port());
    QString error;
    ASSERT_TRUE(db::Database::open(p, &error)) << error.toStdString();
    // acting as the shop, the station's login does not see what its own
    // session is doing
    QSqlQuery q = db::exec({"SELECT current_user, state IS NULL FROM pg_stat_activity WHERE pid = pg_backend_pid()"});
    ASSERT_TRUE(q.next());
    ASSERT_EQ(q.value(0).toString(), "shop");
    ASSERT_TRUE(q.value(1).toBool());
  }
  // A purchase of A1 and B2 typed as a clerk does.
  static void typePurchase(frmPurch& w) {
    box(w, "Text1")->setText("5");
    press(box(w, "Text1"), Qt::Key_Return);
    w.findChild<QRadioButton*>("Option2")->click();
    typePurchaseLine(w, "A1", "130");
    typePurchaseLine(w, "B2", "70");
  }
  // A line of 10 at the sale price `stp`.
  static void typePurchaseLine(frmPurch& w, const char* code, const char* stp) {
    box(w, "txtCode")->setText(code);
    press(box(w, "txtCode"), Qt::Key_Return);
    box(w, "txtQty")->setText("10");
    box(w, "txtBonus")->setText("0");
    box(w, "txtSTP")->setText(stp);
    press(box(w, "txtSTP"), Qt::Key_Return);
  }
  // A sale of A1 and B2 typed into the sale window.
  static void typeSale(frmInv& w) {
    box(w, "Text1")->setText("12");
    press(box(w, "Text1"), Qt::Key_Return);
    for (const char* code : {"A1", "B2"}) typeSaleLine(w, code);
  }
  // A line of 2 at 100.
  static void typeSaleLine(frmInv& w, const char* code) {
    box(w, "txtCode")->setText(code);
    press(box(w, "txtCode"), Qt::Key_Return);
    for (auto [name, text] : {std::pair{"txtSTP", "100"}, std::pair{"txtQty", "2"}, std::pair{"txtBonus", "0"},
                              std::pair{"txtDisc", "0"}}) {
      box(w, name)->setText(text);
      press(box(w, name), Qt::Key_Return);
    }
  }
  // Posts `doc` with its COMMIT cut off and no server to ask: it throws in
  // doubt. False when no COMMIT was cut.
  bool postedInDoubt(const documents::Document& doc) const {
    holdCommits();
    bool cut = false;
    {
      CommitCutter cutter(srv(), shop, true);
      EXPECT_THROW(documents::Post(doc), db::CommitInDoubt);
      cutter.join();
      cut = cutter.cut();
    }
    openDoors();
    return cut;
  }
  // A new document of the kind with one line of A1, batch B1.
  static documents::Document oneLine(const documents::DocumentKind& k) {
    documents::Document doc;
    doc.kind = k.kind;
    doc.rndt = QString("KEY-%1").arg(int(k.kind));
    doc.lines.push_back({"A1", "B1", 1, 0, {}, 0});
    doc.ownerUid = 3;
    doc.ownerCompN = "PC1";
    return doc;
  }
  static qint64 rows(const QString& table, const db::Query& where) {
    QSqlQuery q = db::exec(db::Query::trusted("SELECT COUNT(*) FROM " + table + " WHERE ").append(where));
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  // Sessions on the shop's database other than the station's own.
  static qint64 otherSessions() {
    QSqlQuery q = db::exec(
        {"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()"});
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  static qint64 stock(const char* code) { return qint64(ValNum(GetValue("Stock", "Qty", {"Code = ?", {code}}))); }

  static testsupport::PrivateServer& srv() { return *server; }
  static inline testsupport::PrivateServer* server = nullptr;
  static inline QString startError;
  QString shop;
  std::unique_ptr<testsupport::TcpRelay> relay;
};


const char* const kCounterPassword = "counter-secret";

// The server set up as the README says: the database owned by the shop's
// role, and the Client station logged in as counter, a member of it that
// acts as it, over the network with its password.
class CutConnectionUnderShopLogins : public CutConnection {
 protected:
  static void SetUpTestSuite() {
    CutConnection::SetUpTestSuite();
    if (!server || !startError.isEmpty()) return;
    try {
      srv().makeShopLogins(kCounterPassword);
      srv().makeShopDatabase("shopr0");
    } catch (const std::exception& e) {
      startError = e.what();
      return;
    }
    // the schema made by the first login, as the shop's role
    if (!db::Database::open(srv().shopClient("shopr0", srv().port()), &startError)) return;
    schema::CreateSchema();
    db::Database::close();
  }
  void makeShop() const override { srv().makeShopDatabase(shop, "shopr0"); }
  db::ConnectParams station(int port) const override { return srv().shopClient(shop, port); }
};

}  // namespace cutlink
