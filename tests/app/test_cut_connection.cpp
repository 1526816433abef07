// A Client station whose connection to the server is cut in the middle of a
// save, on a server of the test's own: a link that goes silent (a relay that
// stops forwarding while its kernel still acknowledges) is told within
// seconds with nothing written, and the next save after it lands, for a
// document, a voucher and a look-up of the line entry alike; a save whose
// connection is ended while the server holds its COMMIT is found stored by
// its key and never stored twice; a save behind a number series another
// session holds is refused within the lock-wait limit.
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

namespace {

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

Ms since(std::chrono::steady_clock::time_point t) {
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

}  // namespace

TEST_F(CutConnection, ALinkThatGoesSilentMidSaveIsToldWithinSecondsAndTheNextSaveLands) {
  frmPurch w;
  typePurchase(w);
  ASSERT_EQ(RecCount("TempPurch"), 2);
  std::chrono::steady_clock::time_point cutAt;
  documents::afterLinesWritten = [&] {
    relay->pause();
    cutAt = std::chrono::steady_clock::now();
  };
  ui::Script s;
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  const auto told = std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - cutAt);
  documents::afterLinesWritten = nullptr;
  std::printf("cut to message: %lld ms\n", static_cast<long long>(told.count()));
  EXPECT_LT(told, Ms(15000));
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, db::kServerUnreachableMessage);

  // the link is back: nothing of the save landed, what was typed is kept,
  // and the next save connects again and lands whole
  relay->resume();
  EXPECT_EQ(RecCount("PurchM"), 0);
  EXPECT_EQ(RecCount("Purchase"), 0);
  EXPECT_EQ(RecCount("SuppAcc"), 0);
  EXPECT_EQ(stock("A1"), 20);
  EXPECT_EQ(RecCount("TempPurch"), 2);
  s.answer(ui::Yes);
  press(box(w, "txtCode"), Qt::Key_F5);
  EXPECT_EQ(RecCount("PurchM"), 1);
  EXPECT_EQ(RecCount("Purchase"), 2);
  EXPECT_EQ(RecCount("SuppAcc"), 1);
  EXPECT_EQ(stock("A1"), 30);
  EXPECT_EQ(stock("B2"), 30);
}

namespace {
// When the program learns that the save whose COMMIT was cut off landed:
// asked at once on a new connection, or (no connection then) at the next F5.
struct Asked {
  const char* what;
  bool closeDoors;
};
const Asked kAsked[] = {{"asked at once", false}, {"asked at the next F5", true}};
const QString kSavedAtCommit = "The connection to the Data Server was lost while the save was being completed. ";
const QString kSavedBefore = "Before the connection to the Data Server was lost, ";
}  // namespace

TEST_F(CutConnection, APurchaseWhoseCommitWasCutOffIsFoundByItsKeyAndNeverStoredTwice) {
  for (const Asked& c : kAsked) {
    SCOPED_TRACE(c.what);
    const qint64 before = RecCount("PurchM");
    frmPurch w;
    typePurchase(w);
    ui::Script s;
    ASSERT_TRUE(saveWithTheCommitCut(w, s, c.closeDoors));
    if (c.closeDoors) {
      s.answer(ui::Yes);
      press(box(w, "txtCode"), Qt::Key_F5);
      ASSERT_TRUE(s.last());
    }
    const qint64 crd = qint64(ValNum(GetValue("PurchM", "MAX(CRD)")));
    EXPECT_EQ(s.last()->text, (c.closeDoors ? kSavedBefore : kSavedAtCommit) +
                                  (c.closeDoors ? QString("the purchase was saved as No. %1. It is not saved a "
                                                          "second time.")
                                                : QString("The server holds it: the purchase was saved as No. %1."))
                                      .arg(crd))
        << s.last()->text.toStdString();
    EXPECT_EQ(s.last()->title, "Saved");
    EXPECT_EQ(box(w, "Text4")->text(), QString::number(crd));
    EXPECT_EQ(RecCount("PurchM"), before + 1);
    EXPECT_EQ(RecCount("Purchase", {"CRD = ?", {crd}}), 2);
    EXPECT_EQ(RecCount("SuppAcc"), before + 1);
    // F5 once more stores nothing
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(RecCount("PurchM"), before + 1);
  }
  EXPECT_EQ(stock("A1"), 40);  // moved once by each purchase
}

TEST_F(CutConnection, ASaleWhoseCommitWasCutOffIsFoundByItsKeyNotCalledEmpty) {
  for (const Asked& c : kAsked) {
    SCOPED_TRACE(c.what);
    const qint64 before = RecCount("InvM");
    frmInv w;
    w.resize(1280, 760);
    w.show();
    typeSale(w);
    ASSERT_EQ(RecCount("AutoSaveInv"), 2);
    ui::Script s;
    ASSERT_TRUE(saveWithTheCommitCut(w, s, c.closeDoors));
    if (c.closeDoors) {
      // the landed save took the work rows with it
      EXPECT_EQ(RecCount("AutoSaveInv"), 0);
      s.answer(ui::Yes);
      press(box(w, "txtCode"), Qt::Key_F5);
      ASSERT_TRUE(s.last());
      EXPECT_FALSE(s.sawText("There is no line to save."));
    }
    const qint64 no = qint64(ValNum(GetValue("InvM", "MAX(InvNo)")));
    EXPECT_TRUE(s.last()->text.endsWith(QString("the sale invoice was saved as No. %1.").arg(no) +
                                        (c.closeDoors ? " It is not saved a second time." : "")))
        << s.last()->text.toStdString();
    EXPECT_EQ(box(w, "Text4")->text(), QString::number(no));
    EXPECT_EQ(RecCount("InvM"), before + 1);
    EXPECT_EQ(RecCount("Invoice", {"Invno = ?", {no}}), 2);
    EXPECT_EQ(RecCount("CustAcc", {"RefNo = ?", {no}}), 1);
  }
  EXPECT_EQ(stock("A1"), 16);
}

TEST_F(CutConnection, EveryKindWithAKeyIsAskedByItThroughTheOneSavePath) {
  build::Batch("A1", "B1").opening(20).add();
  ui::Script s;
  for (const documents::DocumentKind& k : documents::AllKinds()) {
    if (!*k.headerTable) continue;  // transfers carry no key
    SCOPED_TRACE(k.name);
    const documents::Document doc = oneLine(k);
    // cut off with no server to ask: in doubt
    ASSERT_TRUE(postedInDoubt(doc));
    const db::Query byKey("RNDT = ?", {doc.rndt});
    EXPECT_EQ(rows(k.headerTable, byKey), 1);
    // the same save again (the clerk's next F5) finds it and stores nothing more
    const qint64 number = documents::Post(doc).number;
    ASSERT_TRUE(s.last());
    EXPECT_TRUE(s.last()->text.startsWith(kSavedBefore)) << s.last()->text.toStdString();
    EXPECT_EQ(rows(k.headerTable, byKey), 1);
    EXPECT_EQ(rows(k.linesTable, db::Query::trusted(QString(k.lineNumberColumn) + " = ?", {number})), 1);
  }
}

std::vector<Typed> CutConnection::typedWindows() {
  return {{"purchase", "PurchM",
           [] {
             auto w = std::make_unique<frmPurch>();
             typePurchase(*w);
             return std::unique_ptr<QWidget>(std::move(w));
           }},
          {"sale", "InvM", [] {
             auto w = std::make_unique<frmInv>();
             w->resize(1280, 760);
             w->show();
             typeSale(*w);
             return std::unique_ptr<QWidget>(std::move(w));
           }}};
}

void CutConnection::cutMidSaveThenSaveAgain() {
  for (const Typed& k : typedWindows()) {
    SCOPED_TRACE(k.what);
    std::unique_ptr<QWidget> w = k.open();
    // the route goes mid-save: the server's session stays, holding the
    // save's locks, and hears nothing more
    std::chrono::steady_clock::time_point cutAt;
    documents::afterLinesWritten = [this, &cutAt] {
      relay->cut();
      cutAt = std::chrono::steady_clock::now();
    };
    ui::Script s;
    s.answer(ui::Yes);
    press(box(*w, "txtCode"), Qt::Key_F5);
    documents::afterLinesWritten = nullptr;
    std::printf("%s: cut to message: %lld ms\n", k.what, static_cast<long long>(since(cutAt).count()));
    ASSERT_TRUE(s.last());
    EXPECT_EQ(s.last()->text, db::kServerUnreachableMessage);

    relay->resume();
    const auto back = std::chrono::steady_clock::now();
    s.answer(ui::Yes);
    press(box(*w, "txtCode"), Qt::Key_F5);
    const auto stored = since(back);
    std::printf("%s: link back to stored: %lld ms\n", k.what, static_cast<long long>(stored.count()));
    EXPECT_FALSE(s.sawText(db::kConflictMessage));
    EXPECT_EQ(rows(k.header, db::Query("1 = 1")), 1);
    // it never waited for a lock of the session the cut left
    EXPECT_LT(stored, Ms(db::kLockWaitMs));
    EXPECT_EQ(otherSessions(), 0);
  }
  EXPECT_EQ(stock("A1"), 28);  // +10 bought, -2 sold
}

TEST_F(CutConnection, ALinkCutMidSaveLeavesNoSessionBehindAndTheFirstSaveAfterItLandsAtOnce) {
  cutMidSaveThenSaveAgain();
}

namespace {
// A COMMIT that outlasts the answer deadline: held for a standby that is
// not there (it lands once its session is ended), or held by a check at
// commit that never ends, run by the server past the deadline until its
// session is ended (which rolls it back).
struct Held {
  const char* what;
  bool lands;
};
const Held kHeld[] = {{"waits for a standby", true}, {"runs a check that never ends", false}};
}  // namespace

TEST_F(CutConnection, ACommitHeldPastTheAnswerDeadlineIsToldAsItEndsNeverNotSavedWhenItLands) {
  srv().admin({"CREATE FUNCTION endless() RETURNS trigger LANGUAGE plpgsql AS "
               "'BEGIN IF NEW.Buillty = ''endless'' THEN PERFORM pg_sleep(600); END IF; RETURN NULL; END'",
               "CREATE CONSTRAINT TRIGGER endless AFTER INSERT ON PurchM DEFERRABLE INITIALLY DEFERRED "
               "FOR EACH ROW EXECUTE FUNCTION endless()"},
              shop);
  for (const Held& c : kHeld) {
    SCOPED_TRACE(c.what);
    const qint64 before = RecCount("PurchM");
    frmPurch w;
    typePurchase(w);
    if (c.lands)
      holdCommits();
    else
      box(w, "Text8")->setText("endless");  // its builty number
    ui::Script s;
    s.answer(ui::Yes);
    {
      // a check the server is still running is waited for: it fails only
      // when its session is ended
      std::optional<CommitCutter> ended;
      if (!c.lands) ended.emplace(srv(), shop, false, kChecksPastTheDeadline);
      press(box(w, "txtCode"), Qt::Key_F5);
      if (ended) {
        ended->join();
        EXPECT_TRUE(ended->cut());
      }
    }
    ASSERT_TRUE(s.last());
    const qint64 crd = qint64(ValNum(GetValue("PurchM", "MAX(CRD)")));
    if (c.lands) {
      EXPECT_FALSE(s.sawText(db::kCommitNotLandedMessage));
      EXPECT_EQ(s.last()->text,
                kSavedAtCommit + QString("The server holds it: the purchase was saved as No. %1.").arg(crd));
      EXPECT_EQ(RecCount("PurchM"), before + 1);
      EXPECT_EQ(RecCount("Purchase", {"CRD = ?", {crd}}), 2);
    } else {
      EXPECT_EQ(s.last()->text, db::kCommitNotLandedMessage);
      EXPECT_EQ(RecCount("PurchM"), before);
      EXPECT_EQ(RecCount("TempPurch"), 2);  // what was typed is kept
    }
    EXPECT_EQ(otherSessions(), 0);
  }
  EXPECT_EQ(stock("A1"), 30);  // the purchase that landed, once
}

namespace {
// This station started again (a process of its own, with the station's
// folder): a Client login through the network.
int restartedStation(int) {
  db::Database::close();
  App().LocalPCName = "PC1";
  ShowLoginWindow();
  auto* w = qobject_cast<frmLogin*>(windows::find("frmLogin"));
  if (!w) return 1;
  App().CatalogName = qEnvironmentVariable("KORVANI_SHOP");
  w->txtServer()->setText(qEnvironmentVariable("KORVANI_SHOP_SERVER"));
  w->txtUser()->setText("asad");
  w->txtPassword()->setText("abc");
  ui::Script s;
  w->Command1_Click();
  std::fprintf(stderr, "restarted station was told: %s\n", qPrintable(s.texts().join(" | ")));
  if (windows::find("frmLogin")) return 2;
  const int told = int(s.texts().count(qEnvironmentVariable("KORVANI_TOLD")));
  if (told != 1) return 10 + told;
  return indoubt::Kept().empty() ? 0 : 3;
}
const testsupport::RegisterWorker kRestarted("restarted-station", restartedStation);
}  // namespace

TEST_F(CutConnection, ASaveInDoubtIsToldWithItsNumberAtTheFirstLoginAfterARestart) {
  db::exec({"UPDATE USR SET PW = 'abc' WHERE UID = 3"});
  {
    frmPurch w;
    typePurchase(w);
    ui::Script s;
    ASSERT_TRUE(saveWithTheCommitCut(w, s, true));
  }
  ASSERT_EQ(indoubt::Kept().size(), 1u);
  // the station stops: what it held in memory goes with it
  db::Database::close();
  ASSERT_TRUE(db::Database::open(params(shop, srv().socketFolder(), srv().port())));
  const qint64 crd = qint64(ValNum(GetValue("PurchM", "MAX(CRD)")));
  ASSERT_GT(crd, 0);
  station::set(station::kStationKind, "Client");
  station::set(station::kSqlLoginName, srv().superuser());
  station::set(station::kSqlLoginPassword, kPassword);
  qputenv("KORVANI_SHOP", shop.toUtf8());
  qputenv("KORVANI_SHOP_SERVER", QString("127.0.0.1:%1").arg(srv().port()).toUtf8());
  qputenv("KORVANI_TOLD", indoubt::SavedText("purchase", crd, false).toUtf8());
  EXPECT_EQ(testsupport::runWorkers("restarted-station", 1, true), std::vector<int>({0}));
  // told once: the station's folder no longer holds it (as this station
  // reads at its next login), and it is stored once
  indoubt::Load();
  EXPECT_TRUE(indoubt::Kept().empty());
  EXPECT_EQ(RecCount("PurchM"), 1);
  EXPECT_EQ(stock("A1"), 30);
}

namespace {
// A look-up made on Enter in a code box of an entry window: how the window
// is opened and brought to the box, and the box with what is typed into it.
struct LookUp {
  const char* what;
  std::function<std::unique_ptr<QWidget>()> open;
  const char* box;
  const char* typed;
};
}  // namespace

TEST_F(CutConnection, ALookUpOverASilentLinkIsToldWithinSecondsAndKeepsWhatWasTyped) {
  const LookUp cases[] = {
      {"the supplier code of a purchase", [] { return std::make_unique<frmPurch>(); }, "Text1", "5"},
      {"the item code of a purchase line",
       [] {
         auto w = std::make_unique<frmPurch>();
         box(*w, "Text1")->setText("5");
         press(box(*w, "Text1"), Qt::Key_Return);
         w->findChild<QRadioButton*>("Option2")->click();
         return std::unique_ptr<QWidget>(std::move(w));
       },
       "txtCode", "A1"},
      {"the item code of a sale line",
       [] {
         auto w = std::make_unique<frmInv>();
         w->resize(1280, 760);
         w->show();
         box(*w, "Text1")->setText("12");
         press(box(*w, "Text1"), Qt::Key_Return);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       "txtCode", "A1"},
  };
  for (const LookUp& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> w = c.open();
    ui::Script s;
    QLineEdit* typed = box(*w, c.box);
    ASSERT_NE(typed, nullptr);
    typed->setText(c.typed);
    relay->pause();
    const auto cutAt = std::chrono::steady_clock::now();
    {
      Deadline resume(30000, [this] { relay->resume(); });
      press(typed, Qt::Key_Return);
    }
    const Ms told = since(cutAt);
    std::printf("%s: cut to message %lld ms\n", c.what, static_cast<long long>(told.count()));
    relay->resume();
    EXPECT_LT(told, Ms(15000));
    EXPECT_TRUE(s.sawText(db::kServerUnreachableMessage)) << s.texts().join('|').toStdString();
    EXPECT_EQ(typed->text(), c.typed);
    // the link is back: the same Enter is answered
    s.clear();
    press(typed, Qt::Key_Return);
    EXPECT_FALSE(s.sawText(db::kServerUnreachableMessage));
  }
}

TEST_F(CutConnection, ASupplierVoucherSaveOverASilentLinkIsToldWithinSecondsAndNothingIsHalfWritten) {
  frmSuppAcc* w = openSupplierVouchers();
  ASSERT_NE(w, nullptr);
  DataGrid* g = w->grid();
  // two payments typed into the grid, as a clerk types them
  build::Supplier(6).name("Hilton Pharma").add();
  for (int row : {0, 1}) typePayment(g, row, 5 + row, "2000");
  const db::Query typedLines("SID > 0");
  ASSERT_EQ(RecCount("TempSupp", typedLines), 2);
  // the link goes silent once the first ledger row is written
  std::chrono::steady_clock::time_point cutAt;
  vouchers::afterVoucherLine = [&](int line) {
    if (line != 0) return;
    relay->pause();
    cutAt = std::chrono::steady_clock::now();
  };
  ui::Script s;
  s.answer(ui::Yes);
  {
    Deadline resume(30000, [this] { relay->resume(); });
    w->findChild<QPushButton*>("Command2")->click();
  }
  vouchers::afterVoucherLine = nullptr;
  const Ms told = since(cutAt);
  std::printf("voucher: cut to message %lld ms\n", static_cast<long long>(told.count()));
  relay->resume();
  EXPECT_LT(told, Ms(15000));
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, db::kServerUnreachableMessage);
  EXPECT_FALSE(s.sawText("Record Saved"));

  // nothing of it landed, the typed lines are kept, and Save again lands
  EXPECT_EQ(RecCount("SuppAcc", {"RefNo = 0"}), 0);
  EXPECT_EQ(RecCount("TempSupp", typedLines), 2);
  EXPECT_EQ(g->text(1, vouchers::Credit), "2000");
  s.clear();
  s.answer(ui::Yes);
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(s.texts(), (QStringList{"Do you want to save these records?", "Record Saved"}));
  EXPECT_EQ(RecCount("SuppAcc", {"RefNo = 0"}), 2);
  ui::CloseWindow(w);
}

namespace {
// An act with a statement the server takes longer over than the answer
// deadline (a trigger on `table` that sleeps once per statement), and
// whether the link goes silent while the server runs it.
struct Slow {
  const char* what;
  const char* table;
  const char* event;
  bool silent;
};
const Slow kSlow[] = {
    {"a supplier voucher's save", "SuppAcc", "INSERT", false},
    {"the balance sheet's opening", "Customer", "UPDATE", false},
    {"a supplier voucher's save over a link gone silent", "SuppAcc", "INSERT", true},
};
constexpr int kSlowMs = 12000;
}  // namespace

TEST_F(CutConnection, AStatementALiveServerRunsPastTheDeadlineIsWaitedForAndLandsWhileASilentLinkIsTold) {
  logInAsTheShopsCounter();
  srv().admin({QString("CREATE FUNCTION slow() RETURNS trigger LANGUAGE plpgsql AS "
                       "'BEGIN PERFORM pg_sleep(%1); RETURN NULL; END'")
                   .arg(kSlowMs / 1000)},
              shop);
  // a customer whose stored balance was never walked: his bill of 1000
  db::exec({"INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Ret, LOC, UID) "
            "VALUES (12, 1, 1, 1, ?, 0, 'Inv 1', 1000, 1000, 0, 0, 1, 3)",
            {testsupport::kFixedNow.date()}});
  for (const Slow& c : kSlow) {
    SCOPED_TRACE(c.what);
    srv().admin({QString("CREATE TRIGGER slow AFTER %1 ON %2 FOR EACH STATEMENT EXECUTE FUNCTION slow()")
                     .arg(c.event, c.table)},
                shop);
    const bool sheet = QString(c.table) == "Customer";
    frmSuppAcc* w = nullptr;
    if (!sheet) {
      w = openSupplierVouchers();
      ASSERT_NE(w, nullptr);
      typePayment(w->grid(), 0, 5, "2000");
    }
    ui::Script s;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point cutAt = start;
    {
      // the route goes while the server is at work on the statement
      std::optional<Deadline> cut;
      if (c.silent) cut.emplace(2000, [&] {
        cutAt = std::chrono::steady_clock::now();
        relay->cut();
      });
      Deadline resume(60000, [this] { relay->resume(); });
      if (sheet) {
        s.answer(ui::No);  // "Are you sure to calculate from start?"
        frmBSheet b;
      } else {
        s.answer(ui::Yes);
        w->findChild<QPushButton*>("Command2")->click();
      }
    }
    const Ms took = since(start), told = since(cutAt);
    std::printf("%s: %lld ms\n", c.what, static_cast<long long>(took.count()));
    relay->resume();
    // (a session the cut left, still asleep in the trigger, holds its table)
    srv().admin({"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event = 'PgSleep'",
                 QString("DROP TRIGGER slow ON %1").arg(c.table)},
                shop);
    if (w) {
      // closed for good: the next case opens a window of its own
      QPointer<QWidget> closed(w);
      ui::CloseWindow(w);
      delete closed.data();
    }
    if (c.silent) {
      EXPECT_LT(told, Ms(15000));
      EXPECT_TRUE(s.sawText(db::kServerUnreachableMessage)) << s.texts().join('|').toStdString();
      EXPECT_FALSE(s.sawText("Record Saved"));
      continue;
    }
    EXPECT_GE(took, Ms(kSlowMs));
    EXPECT_FALSE(s.sawText(db::kServerUnreachableMessage)) << s.texts().join('|').toStdString();
    if (sheet) {
      EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 12"})), 1000);
      EXPECT_EQ(ValNum(GetValue("General", "A1", {"CompN = 'PC1' AND Detail = 'Account Receivable'"})), 1000);
    } else {
      EXPECT_TRUE(s.sawText("Record Saved")) << s.texts().join('|').toStdString();
      EXPECT_EQ(RecCount("SuppAcc", {"RefNo = 0 AND SID = 5 AND Credit = 2000"}), 1);
    }
  }
}

namespace {
// A document window whose save draws from a number series.
struct HeldSeries {
  const char* what;
  documents::Series series;
  const char* header;
  const char* workRows;
};
const HeldSeries kHeldSeries[] = {
    {"purchase", documents::Series::Purchase, "PurchM", "TempPurch"},
    {"sale", documents::Series::SaleInvoice, "InvM", "AutoSaveInv"},
};
}  // namespace

TEST_F(CutConnection, ASaveBehindANumberSeriesAnotherSessionHoldsIsRefusedWithinTheLimit) {
  for (const HeldSeries& c : kHeldSeries) {
    SCOPED_TRACE(c.what);
    const bool purchase = c.series == documents::Series::Purchase;
    std::unique_ptr<QWidget> w;
    if (purchase) {
      auto p = std::make_unique<frmPurch>();
      typePurchase(*p);
      w = std::move(p);
    } else {
      auto i = std::make_unique<frmInv>();
      i->resize(1280, 760);
      i->show();
      typeSale(*i);
      w = std::move(i);
    }
    const db::Query all = db::Query::trusted("1 = 1");
    ASSERT_EQ(rows(c.workRows, all), 2);
    const qint64 before = rows(c.header, all);
    ui::Script s;
    Ms refused{};
    {
      SeriesHolder holder(srv(), shop, documents::SeriesName(c.series));
      ASSERT_TRUE(holder.held());
      s.answer(ui::Yes);
      const auto start = std::chrono::steady_clock::now();
      press(box(*w, "txtCode"), Qt::Key_F5);
      refused = since(start);
    }
    std::printf("%s behind a held series: refused after %lld ms\n", c.what, static_cast<long long>(refused.count()));
    // the limit, and the one retry of a conflict
    EXPECT_LT(refused, Ms(2 * db::kLockWaitMs + 4000));
    ASSERT_TRUE(s.last());
    EXPECT_EQ(s.last()->text, db::kConflictMessage);
    EXPECT_EQ(rows(c.header, all), before);
    EXPECT_EQ(rows(c.workRows, all), 2);
    // the lock released, the next F5 stores it
    s.answer(ui::Yes);
    press(box(*w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(rows(c.header, all), before + 1);
  }
}

namespace {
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
}  // namespace

TEST_F(CutConnectionUnderShopLogins, ACommitHeldPastTheAnswerDeadlineIsToldSavedWithItsNumberWhenItLands) {
  for (const Typed& k : typedWindows()) {
    SCOPED_TRACE(k.what);
    std::unique_ptr<QWidget> w = k.open();
    const db::Query all("1 = 1");
    const qint64 before = rows(k.header, all);
    holdCommits();
    ui::Script s;
    s.answer(ui::Yes);
    const auto start = std::chrono::steady_clock::now();
    press(box(*w, "txtCode"), Qt::Key_F5);
    std::printf("%s: F5 to message, its COMMIT held: %lld ms\n", k.what,
                static_cast<long long>(since(start).count()));
    ASSERT_TRUE(s.last());
    EXPECT_FALSE(s.sawText(db::kCommitNotLandedMessage));
    QSqlQuery last = db::exec(db::Query::trusted(
        QString("SELECT MAX(%1) FROM %2").arg(k.header == QString("PurchM") ? "CRD" : "InvNo", k.header)));
    const qint64 no = last.next() ? last.value(0).toLongLong() : -1;
    EXPECT_TRUE(s.last()->text.startsWith(kSavedAtCommit)) << s.last()->text.toStdString();
    EXPECT_TRUE(s.last()->text.endsWith(QString(" was saved as No. %1.").arg(no))) << s.last()->text.toStdString();
    EXPECT_EQ(rows(k.header, all), before + 1);
    EXPECT_EQ(otherSessions(), 0);
  }
}

TEST_F(CutConnectionUnderShopLogins, TheStationsOwnSessionIsFoundAndEndedAfterACut) {
  cutMidSaveThenSaveAgain();
}

// (and one naming a session whose start the login cannot see: a server
// administrator's)
TEST_F(CutConnectionUnderShopLogins, AKeptActNamingAnotherStationsSessionLeavesThatSessionRunning) {
  // another station: the same login and program, another address (here the
  // server's own socket)
  QSqlDatabase other = QSqlDatabase::addDatabase("QPSQL", "other station");
  other.setHostName(srv().socketFolder());
  other.setPort(srv().port());
  other.setDatabaseName(shop);
  other.setUserName(testsupport::PrivateServer::kShopClient);
  other.setConnectOptions(QString("application_name=") + db::kApplicationName);
  ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
  QSqlQuery q(other);
  ASSERT_TRUE(q.exec("SET ROLE NONE"));
  ASSERT_TRUE(q.exec("SELECT pid, CAST(EXTRACT(EPOCH FROM backend_start) * 1000000 AS BIGINT) FROM pg_stat_activity "
                     "WHERE pid = pg_backend_pid()") &&
              q.next());
  const db::Session its{q.value(0).toLongLong(), q.value(1).toLongLong()};
  ASSERT_GT(its.started, 0);
  q.finish();
  indoubt::Keep({"purchase", "PurchM", "CRD", "SOMEONE ELSES", its, QString()});
  QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "administrator");
  admin.setHostName(srv().socketFolder());
  admin.setPort(srv().port());
  admin.setDatabaseName(shop);
  admin.setUserName(srv().superuser());
  ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
  QSqlQuery a(admin);
  ASSERT_TRUE(a.exec("SELECT pg_backend_pid(), CAST(EXTRACT(EPOCH FROM backend_start) * 1000000 AS BIGINT) FROM "
                     "pg_stat_activity WHERE pid = pg_backend_pid()") &&
              a.next());
  const db::Session hidden{a.value(0).toLongLong(), a.value(1).toLongLong()};
  a.finish();
  const indoubt::Act hiddenAct{"purchase", "PurchM", "CRD", "HIDDEN START", hidden, QString()};
  indoubt::Keep(hiddenAct);
  // at this station's next login and F5
  {
    ui::Script s;
    indoubt::TellKept();
    frmPurch w;
    typePurchase(w);
    s.answer(ui::Yes);
    press(box(w, "txtCode"), Qt::Key_F5);
    EXPECT_EQ(RecCount("PurchM"), 1);
    EXPECT_FALSE(s.sawText(indoubt::NotSavedText("purchase")));
  }
  // Neither is waited for nor taken among this run's own lost sessions: a
  // COMMIT of this run cut off later can still be told.
  EXPECT_TRUE(db::detail::earlierSessionsEnded());
  QElapsedTimer asked;
  asked.start();
  EXPECT_EQ(indoubt::Settle(hiddenAct).outcome, indoubt::Outcome::InDoubt);
  EXPECT_LT(asked.elapsed(), db::kSessionEndWaitMs);
  // those sessions live on, and the acts stay in doubt
  EXPECT_TRUE(q.exec("SELECT 1") && q.next()) << q.lastError().text().toStdString();
  EXPECT_TRUE(a.exec("SELECT 1") && a.next()) << a.lastError().text().toStdString();
  EXPECT_EQ(indoubt::Kept().size(), 2u);
  a = QSqlQuery();
  admin.close();
  admin = QSqlDatabase();
  QSqlDatabase::removeDatabase("administrator");
  q = QSqlQuery();
  other.close();
  other = QSqlDatabase();
  QSqlDatabase::removeDatabase("other station");
}

namespace {
// How the COMMIT of an edit ends: it lands once its session is ended (the
// program asks at once or, let in nowhere then, at the next F5), or a check
// at commit sleeps until its session is ended and it never lands.
struct EditCut {
  const char* what;
  bool lands;
  bool closeDoors;
};
const EditCut kEditCuts[] = {{"lands, asked at once", true, false},
                             {"lands, asked at the next F5", true, true},
                             {"does not land", false, false}};
// A document saved in its window and opened there again as an edit: what
// the clerk is told it is, where it is stored, and how a line is added.
struct Reopened {
  const char* what;
  const char* header;
  const char* number;
  const char* lines;
  std::function<std::unique_ptr<QWidget>(ui::Script&)> open;
  std::function<void(QWidget&)> addLine;
  int moves;  // what the added line does to the stock
  // The window's next F5 after an edit that landed unseen finds its lines
  // gone from the work rows (the save cleared them) and tells it saved; a
  // window that keeps its lines saves them once more.
  bool toldAtNextF5;
};
}  // namespace

TEST_F(CutConnection, AnEditWhoseCommitIsCutIsToldSavedWhenItLandedAndSavedAgainWhenItDidNot) {
  build::Item("C3").name("Calpol").tp(30).cost(25).stp(40).opening(20).add();
  srv().admin({"CREATE FUNCTION sleepy() RETURNS trigger LANGUAGE plpgsql AS "
               "'BEGIN PERFORM pg_sleep(600); RETURN NULL; END'"},
              shop);
  const Reopened kinds[] = {
      {"sale invoice", "InvM", "InvNo", "Invoice",
       [](ui::Script& s) {
         auto w = std::make_unique<frmInv>();
         w->resize(1280, 760);
         w->show();
         typeSale(*w);
         s.answer(ui::Yes);
         press(box(*w, "txtCode"), Qt::Key_F5);
         box(*w, "Text4")->setText(box(*w, "Text4")->text());
         press(box(*w, "Text4"), Qt::Key_Return);
         EXPECT_TRUE(w->IsEditing);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       [](QWidget& w) { typeSaleLine(static_cast<frmInv&>(w), "C3"); }, -2, true},
      {"purchase", "PurchM", "CRD", "Purchase",
       [](ui::Script& s) {
         auto w = std::make_unique<frmPurch>();
         typePurchase(*w);
         s.answer(ui::Yes);
         press(box(*w, "txtCode"), Qt::Key_F5);
         const QString crd = box(*w, "Text4")->text();
         w->findChild<QPushButton*>("Command4")->click();
         box(*w, "Text4")->setText(crd);
         press(box(*w, "Text4"), Qt::Key_Return);
         EXPECT_TRUE(w->EditMode);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       [](QWidget& w) { typePurchaseLine(static_cast<frmPurch&>(w), "C3", "45"); }, 10, false},
  };
  for (const Reopened& k : kinds) {
    for (const EditCut& c : kEditCuts) {
      SCOPED_TRACE(std::string(k.what) + ": " + c.what);
      ui::Script s;
      std::unique_ptr<QWidget> w = k.open(s);
      const qint64 headers = rows(k.header, db::Query("1 = 1"));
      QSqlQuery last = db::exec(db::Query::trusted(QString("SELECT MAX(%1) FROM %2").arg(k.number, k.header)));
      const qint64 no = last.next() ? last.value(0).toLongLong() : 0;
      last.finish();
      const db::Query ofIt = db::Query::trusted(QString(k.lines) + "." + k.number + " = ?", {no});
      ASSERT_EQ(rows(k.lines, ofIt), 2);
      const qint64 before = stock("C3");
      k.addLine(*w);
      const QString trigger = QString("CREATE CONSTRAINT TRIGGER sleepy AFTER UPDATE ON %1 DEFERRABLE INITIALLY "
                                      "DEFERRED FOR EACH ROW EXECUTE FUNCTION sleepy()")
                                  .arg(k.header);
      if (!c.lands) srv().admin({trigger}, shop);
      s.clear();
      ASSERT_TRUE(saveWithTheCommitCut(*w, s, c.closeDoors, c.lands ? kWaitsForTheStandby : kSleepsAtCommit));
      ASSERT_TRUE(s.last());
      const QString saved = QString("the %1 was saved as No. %2.").arg(k.what).arg(no);
      if (!c.lands) {
        EXPECT_EQ(s.last()->text, db::kCommitNotLandedMessage);
        EXPECT_EQ(rows(k.lines, ofIt), 2);
        EXPECT_EQ(stock("C3"), before);
        srv().admin({QString("DROP TRIGGER sleepy ON %1").arg(k.header)}, shop);
      } else if (!c.closeDoors) {
        EXPECT_EQ(s.last()->text, kSavedAtCommit + "The server holds it: " + saved);
      }
      // the next F5: told what became of the edit, or the same edit saved
      // again, never "nothing to save" beside the lines the window shows
      if (!c.lands || c.closeDoors) {
        s.clear();
        s.answer(ui::Yes);
        press(box(*w, "txtCode"), Qt::Key_F5);
        ASSERT_TRUE(s.last());
        if (c.lands && k.toldAtNextF5) {
          EXPECT_EQ(s.last()->text, kSavedBefore + saved + " It is not saved a second time.");
          EXPECT_EQ(s.last()->title, "Saved");
        }
      }
      EXPECT_EQ(box(*w, "Text4")->text(), QString::number(no));
      // one more F5 stores nothing more
      s.answer(ui::Yes);
      press(box(*w, "txtCode"), Qt::Key_F5);
      EXPECT_FALSE(s.sawText("There is no line to save.")) << s.texts().join('|').toStdString();
      EXPECT_EQ(rows(k.header, db::Query("1 = 1")), headers);
      EXPECT_EQ(rows(k.lines, ofIt), 3);
      EXPECT_EQ(stock("C3"), before + k.moves);  // moved once
      EXPECT_TRUE(indoubt::Kept().empty());
    }
  }
}

TEST_F(CutConnection, EveryKindsEditIsAskedByTheStampOfItsSaveThroughTheOneSavePath) {
  build::Batch("A1", "B1").opening(20).add();
  build::Item("B3").name("Panadol").tp(50).cost(40).stp(60).opening(100).add();
  ui::Script s;
  for (const documents::DocumentKind& k : documents::AllKinds()) {
    if (!*k.headerTable) continue;  // transfers carry no key
    SCOPED_TRACE(k.name);
    documents::Document doc = oneLine(k);
    doc.editing = documents::Post(doc).number;
    doc.lines.push_back({"B2", "", 3, 0, {}, 0});
    const db::Query ofIt = db::Query::trusted(QString(k.lineNumberColumn) + " = ?", {*doc.editing});
    // the edit cut off with no server to ask: in doubt, and kept
    ASSERT_TRUE(postedInDoubt(doc));
    ASSERT_EQ(indoubt::Kept(k.headerTable).size(), 1u);
    EXPECT_EQ(indoubt::Kept(k.headerTable)[0].edited, *doc.editing);
    // the same edit again (the clerk's next F5) replaces it: stored once
    s.clear();
    EXPECT_EQ(documents::Post(doc).number, *doc.editing);
    EXPECT_EQ(rows(k.linesTable, ofIt), 2);
    EXPECT_EQ(rows(k.headerTable, db::Query("RNDT = ?", {doc.rndt})), 1);
    EXPECT_TRUE(indoubt::Kept().empty());
    // an edit cut off, then the document opened anew and a line added: what
    // is typed now is stored, not taken for the earlier edit
    ASSERT_TRUE(postedInDoubt(doc));
    doc.lines.push_back({"B3", "", 4, 0, {}, 0});
    EXPECT_EQ(documents::Post(doc).number, *doc.editing);
    EXPECT_EQ(rows(k.linesTable, ofIt), 3);
    EXPECT_EQ(rows(k.headerTable, db::Query("RNDT = ?", {doc.rndt})), 1);
    EXPECT_TRUE(indoubt::Kept().empty());
  }
}
