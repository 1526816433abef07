#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QToolBar>
#include <cmath>
#include <QPushButton>
#include <QSqlQuery>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimer>
#include <atomic>
#include <thread>

#include "StandInWindows.h"
#include "core/AppState.h"
#include "core/BoardLoad.h"
#include "core/Options.h"
#include "core/DataHelpers.h"
#include "platform/clock.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "shell/frmMain.h"
#include "support/Builders.h"
#include "support/Fixtures.h"

namespace {

struct ButtonCase {
  int n;
  const char* caption;
  const char* window;  // nullptr: Close
  int tab;
  std::vector<Right> gate;
};

const std::vector<ButtonCase> kButtons = {
    {1, "Invoice", "frmInv", -1, {SectInvoice.SV}},
    {2, "Invoice View", "frmInvVw", -1, {SectInvoice.Rpt, SectInvoice.Edt}},
    {3, "Stock Purchase", "frmPurch", -1, {SectPurchStock.SV}},
    {4, "Purchase View", "frmPurchVw", -1, {SectPurchStock.Rpt, SectPurchStock.Edt}},
    {5, "Invoice Return", "frmInvR", -1, {SectInvoice.SV}},
    {6, "Invoice Return View", "frmInvRView", -1, {SectInvoice.Rpt, SectInvoice.Edt}},
    {7, "Purchase Return", "frmPReturn", -1, {SectPurchStock.SV}},
    {8, "Purchase Return View", "frmPurchRetVw", -1, {SectPurchStock.Rpt, SectPurchStock.Edt}},
    {9, "Stock Card", "frmStockCard", -1, {SectPurchStock.Rpt, SectPurchStock.SV}},
    {10, "Reports", "frmReport", -1, {SectTitleBarReports.SV}},
    {11, "Adding", "frmAdd", -1, {}},
    {12, "Distribution", "frmDist", 0, {SectDistribution.SV}},
    {13, "Banking", "frmBank", -1, {SectBank.Rpt, SectBank.SV}},
    {14, "Expenses", "frmExp", -1, {SectOtherAccounts.Rpt, SectOtherAccounts.SV}},
    {15, "Customer Accounts", "frmCustAcc", -1, {SectCreditDebit.Rpt, SectCreditDebit.SV}},
    {16, "Supplier Accounts", "frmSuppAcc", -1, {SectCreditDebit.Rpt, SectCreditDebit.SV}},
    {17, "Staff", "frmEmp", -1, {SectEmployee.Rpt, SectEmployee.SV}},
    {18, "Daily Sale", "DSale", -1, {SectOtherAccounts.Rpt, SectOtherAccounts.SV}},
    {19, "Cash Transactions", "frmCashTr", -1, {SectCashTrans.SV}},
    {20, "Balance Sheet", "frmBSheet", -1, {SectBalanceSheet.SV}},
    {21, "Close", nullptr, -1, {}},
};

}  // namespace

using BoardTest = StandInTest<EmptyDbTest>;

// Each button: nothing at all (no message) without any one of its rights,
// its window with all of them; "Adding" and "Close" need none.
TEST_F(BoardTest, ButtonsAndTheirGates) {
  frmMain board;
  md->ShowChild(&board);
  int ending = 0;
  QObject::connect(md, &frmMD::programEnding, [&] { ++ending; });
  ui::Script s;
  for (const ButtonCase& k : kButtons) {
    SCOPED_TRACE(k.n);
    QPushButton* b = board.button(k.n);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), k.caption);
    ASSERT_TRUE(b->isEnabled());
    for (size_t missing = 0; missing < k.gate.size(); ++missing) {
      ClearRights();
      for (size_t i = 0; i < k.gate.size(); ++i) SetRight(k.gate[i], i != missing);
      opened.clear();
      b->click();
      EXPECT_TRUE(opened.empty());
    }
    ClearRights();
    for (Right r : k.gate) SetRight(r, true);
    opened.clear();
    const int endedBefore = ending;
    b->click();
    if (!k.window) {
      EXPECT_EQ(ending, endedBefore + 1);
      continue;
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, k.window);
    EXPECT_EQ(opened[0].tab, k.tab);
  }
  EXPECT_TRUE(s.shown().empty());
}

TEST_F(BoardTest, ClockTicksEverySecond) {
  frmMain board;
  EXPECT_EQ(board.LbDate()->text(), "Dec 16,2026");
  EXPECT_EQ(board.LbTime()->text(), "10:00:00 AM");
  EXPECT_EQ(board.Timer1()->interval(), 1000);
  EXPECT_TRUE(board.Timer1()->isActive());
  Clock::advance(3 * 3600 + 5);
  board.Timer1_Timer();
  EXPECT_EQ(board.LbTime()->text(), "1:00:05 PM");
  EXPECT_EQ(board.LbDate()->text(), "Dec 16,2026");
}

TEST_F(BoardTest, ButtonsWaitForTheirWindows) {
  windows::clear();
  frmMain board;
  EXPECT_FALSE(board.button(1)->isEnabled());
  EXPECT_TRUE(board.button(21)->isEnabled());
}

namespace {

// The board as the login opens it, on a database with the program's schema.
class BoardLoadTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ClearRights();
    md = new frmMD();
    md->resize(1280, 800);
    md->show();
    QObject::connect(md, &frmMD::programEnding, [this] { ++ending; });
  }
  void TearDown() override {
    delete md;
    DbTest::TearDown();
  }
  // Month Wise Report needs the list window and its layout.
  static void registerMonthWiseParts() {
    windows::add("frmGrid", [](const OpenRequest&) -> QWidget* { return nullptr; });
    procedures::add("rptMonthRep", [] {});
  }
  frmMain* openBoard() { return qobject_cast<frmMain*>(windows::open("frmMain")); }

  // The load reads the balance view, which the database update creates.
  static bool hasBalanceView() { return ObjectType("QcBal") == 2; }

  ui::Script script;  // every box of the load is answered
  frmMD* md = nullptr;
  int ending = 0;
};

QString text(const db::Query& q) {
  QSqlQuery r = db::exec(q);
  return r.next() ? r.value(0).toString() : QStringLiteral("<none>");
}

}  // namespace

TEST_F(BoardLoadTest, LoadFillsSettingsBatchesBalancesAndCaption) {
  if (!hasBalanceView()) GTEST_SKIP() << "no balance view QcBal in this database";
  for (const auto& [nbr, value] : std::vector<std::pair<int, const char*>>{
           {1, "Shifa Medicos"}, {2, "12 Mall Road"}, {3, "Lahore"}, {4, "042-111"}, {5, "Dr. Amna"}})
    db::exec(db::Query("UPDATE Info SET Vallu = ? WHERE NBR = ?", {value, nbr}));
  // options loaded before the cell changes take it again at the board's load
  EXPECT_FALSE(Opt().AllowBonusNoQty());
  db::exec(db::Query("UPDATE Info SET Valu3 = ? WHERE NBR = ?", {"1", 23}));
  db::exec(db::Query("UPDATE Info SET Valu2 = NULL WHERE NBR = ?", {7}));
  db::exec(db::Query("INSERT INTO DefaultPrinter (SNO, PrinterName, Def) VALUES (?, ?, ?), (?, ?, ?)",
                     {1, "HP LaserJet", 0, 2, "EPSON TM-T88", 1}));
  for (const char* table : {"Purchase", "Invoice", "PReturn", "InvoiceR", "TransIn", "TransOut"})
    db::exec(db::Query::trusted(QStringLiteral("INSERT INTO %1 (SNO, Code, Batch) VALUES (1, 'A1', NULL), "
                                               "(2, 'A1', ''), (3, 'A1', 'B7')")
                                    .arg(table)));
  // customer 1 has ledger rows (a half to round), customer 2 none
  build::Customer(1).name("Al-Noor").balance(7).add();
  build::Customer(2).name("Bismillah").balance(500).add();
  db::exec(db::Query("INSERT INTO CustAcc (SNO, CID, Entry, Dat, BillTot, Debit, Credit, LOC) "
                     "VALUES (1, 1, 1, ?, 1000.5, 1000.5, 0, 1), (2, 1, 2, ?, 0, 0, 250.5, 0)",
                     {QDate(2026, 12, 1), QDate(2026, 12, 2)}));
  SetRight(SectProfitCost.SV, true);
  registerMonthWiseParts();

  frmMain* board = openBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(script.shown().empty());
  EXPECT_EQ(ending, 0);
  EXPECT_EQ(md->windowTitle().toStdString(), "Tavin Korvani Distribution (V : 5.28)   (Printer : EPSON TM-T88 )");
  EXPECT_EQ(App().DefPrinterSNO, 2);
  EXPECT_EQ(App().BusinessName, "Shifa Medicos");
  EXPECT_EQ(App().BusinessAddress1, "12 Mall Road");
  EXPECT_EQ(App().BusinessAddress2, "Lahore");
  EXPECT_EQ(App().BusinessContact, "042-111");
  EXPECT_EQ(App().OwnerName, "Dr. Amna");
  EXPECT_TRUE(Opt().AllowBonusNoQty());
  // the update the board runs brings the database to the last level
  EXPECT_EQ(text(db::Query("SELECT Valu2 FROM Info WHERE NBR = ?", {7})), "8");
  for (const char* table : {"Purchase", "Invoice", "PReturn", "InvoiceR", "TransIn", "TransOut"}) {
    QSqlQuery r = db::exec(db::Query::trusted(QStringLiteral("SELECT Batch FROM %1 ORDER BY SNO").arg(table)));
    QStringList batches;
    while (r.next()) batches << r.value(0).toString();
    EXPECT_EQ(batches, QStringList({"0", "0", "B7"})) << table;
  }
  EXPECT_TRUE(md->commandAction("mnuMonthwise")->isEnabled());
  // the balances are refreshed on a connection of the refresh's own, after the load
  board::FinishBalanceRefresh();
  const double viewBal = text(db::Query("SELECT Bal FROM QcBal WHERE CID = ?", {1})).toDouble();
  EXPECT_EQ(text(db::Query("SELECT Balance FROM Customer WHERE CID = ?", {1})).toDouble(), std::round(viewBal));
  EXPECT_NE(std::round(viewBal), viewBal);
  // a customer without ledger rows has the view's balance 0
  EXPECT_EQ(text(db::Query("SELECT Balance FROM Customer WHERE CID = ?", {2})).toDouble(), 0.0);

  // after the login the main window shows its menus, toolbar and the board
  App().ServerMode = true;
  SetRight(SectDataMenu.SV, true);
  md->ActMenu();
  md->TbMain()->setEnabled(true);
  QApplication::processEvents();
  const QImage shot = testsupport::grabToPng(md, "frmMD-board-after-login");
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(board->isVisible());

  // the board stays loaded: opening it again runs no second load
  App().BusinessName.clear();
  EXPECT_EQ(openBoard(), board);
  EXPECT_TRUE(App().BusinessName.isEmpty());
}

// The board shows before the balances are refreshed; the refresh runs once
// the event loop turns, on a connection of its own, and waits for a posting
// this station holds open: the balance the posting wrote stays.
TEST_F(BoardLoadTest, BalanceRefreshRunsAfterTheBoardOnItsOwnConnection) {
  if (!hasBalanceView()) GTEST_SKIP() << "no balance view QcBal in this database";
  build::Customer(1).name("Al-Noor").balance(0).add();
  db::exec(db::Query("INSERT INTO CustAcc (SNO, CID, Entry, Dat, BillTot, Debit, Credit, LOC) "
                     "VALUES (1, 1, 1, ?, 0, 0, 100, 0)",
                     {QDate(2026, 12, 1)}));
  ASSERT_NE(openBoard(), nullptr);
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = ?", {1}})), 0.0);

  db::Transaction posting;
  db::exec(db::Query::trusted("SELECT CID FROM Customer WHERE CID = 1" + db::dialect::forUpdate()));
  db::exec(db::Query("INSERT INTO CustAcc (SNO, CID, Entry, Dat, BillTot, Debit, Credit, LOC) "
                     "VALUES (2, 1, 2, ?, 0, 0, 50, 0)",
                     {QDate(2026, 12, 2)}));
  db::exec(db::Query("UPDATE Customer SET Balance = 150 WHERE CID = 1"));
  QCoreApplication::processEvents();  // the refresh begins
  if (testdb::isPostgres()) {
    // the refresh's own connection waits for the customer this one holds
    bool waiting = false;
    QElapsedTimer t;
    t.start();
    while (!waiting && t.elapsed() < 20000) {
      db::exec(db::Query("SELECT pg_stat_clear_snapshot()"));
      QSqlQuery r = db::exec(db::Query(
          "SELECT COUNT(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND datname = current_database() "
          "AND wait_event_type = 'Lock'"));
      waiting = r.next() && r.value(0).toInt() > 0;
      if (!waiting) std::this_thread::yield();
    }
    EXPECT_TRUE(waiting) << "the refresh never waited for the posting";
  }
  posting.commit();
  board::FinishBalanceRefresh();
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = ?", {1}})), 150.0);
}

TEST_F(BoardLoadTest, EmptyPrinterQueueAndMissingRows) {
  if (!hasBalanceView()) GTEST_SKIP() << "no balance view QcBal in this database";
  db::exec(db::Query("DELETE FROM Info WHERE NBR IN (?, ?)", {1, 23}));
  registerMonthWiseParts();
  ASSERT_NE(openBoard(), nullptr);
  // without the profit right the month report stays disabled for the run
  EXPECT_FALSE(md->commandAction("mnuMonthwise")->isEnabled());
  SetRight(SectProfitCost.SV, true);
  md->ActMenu();
  EXPECT_FALSE(md->commandAction("mnuMonthwise")->isEnabled());
  EXPECT_EQ(md->windowTitle().toStdString(), "Tavin Korvani Distribution (V : 5.28)   (Printer : No printer )");
  EXPECT_EQ(App().DefPrinterSNO, 0);
  EXPECT_EQ(App().BusinessName, "0");
  EXPECT_FALSE(Opt().AllowBonusNoQty());
}

TEST_F(BoardLoadTest, LoadErrorShowsItAndEndsTheProgram) {
  // views depend on the table on PostgreSQL
  db::exec(testdb::isPostgres() ? db::Query("DROP TABLE TransOut CASCADE") : db::Query("DROP TABLE TransOut"));
  EXPECT_EQ(openBoard(), nullptr);
  ASSERT_EQ(script.shown().size(), 1u);
  EXPECT_EQ(script.last()->title, "Data Error");
  EXPECT_EQ(script.last()->icon(), unsigned(ui::Critical));
  EXPECT_TRUE(script.last()->text.contains("TransOut", Qt::CaseInsensitive)) << script.last()->text.toStdString();
  EXPECT_EQ(ending, 1);
  EXPECT_EQ(windows::find("frmMain"), nullptr);
}

// Another station's posting, committed while the refresh waits for it: the
// balance it wrote is the ledger's and stays. Customer 5's stored balance is
// stale before (0 for a ledger of 100), so the refresh has it to write.
TEST_F(DbTest, BalanceRefreshKeepsAPostingCommittedMeanwhile) {
  if (!testdb::isPostgres()) GTEST_SKIP() << "SQLite serialises writers";
  build::Customer(5).name("Al-Shifa").balance(0).add();
  db::exec(db::Query("INSERT INTO CustAcc (SNO, CID, Entry, Dat, BillTot, Debit, Credit, LOC) "
                     "VALUES (1, 5, 1, ?, 0, 0, 100, 0)",
                     {QDate(2026, 12, 1)}));
  QSqlQuery me = db::exec(db::Query("SELECT pg_backend_pid()"));
  ASSERT_TRUE(me.next());
  const qint64 mainPid = me.value(0).toLongLong();

  const db::ConnectParams p = db::Database::params();
  std::atomic<int> stage{0};  // 1: the posting holds its customer; 2: done
  QString failure;
  std::thread station([&] {
    {
      QSqlDatabase c = QSqlDatabase::addDatabase("QPSQL", "otherStation");
      c.setHostName(p.host);
      if (p.port > 0) c.setPort(p.port);
      c.setDatabaseName(p.database);
      c.setUserName(p.user);
      c.setPassword(p.password);
      QSqlQuery q(c);
      auto run = [&](const QString& sql, const QVariantList& args = {}) {
        q.prepare(sql);
        for (const QVariant& a : args) q.addBindValue(a);
        if (!q.exec() && failure.isEmpty()) failure = q.lastError().text();
      };
      if (!c.open()) failure = c.lastError().text();
      run("BEGIN");
      run("SELECT 1 FROM Customer WHERE CID = 5 FOR UPDATE");
      run("INSERT INTO CustAcc (SNO, CID, Entry, Dat, BillTot, Debit, Credit, LOC) VALUES (2, 5, 2, ?, 0, 0, 50, 0)",
          {QDate(2026, 12, 2)});
      run("UPDATE Customer SET Balance = 150 WHERE CID = 5");
      stage = 1;
      // Commits once the refresh is seen waiting on a lock.
      QElapsedTimer t;
      t.start();
      bool waiting = false;
      while (!waiting && failure.isEmpty() && t.elapsed() < 20000) {
        // the activity view keeps what it read until told to read again
        run("SELECT pg_stat_clear_snapshot()");
        run("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?", {mainPid});
        waiting = q.next() && q.value(0).toString() == "Lock";
        if (!waiting) std::this_thread::yield();
      }
      if (!waiting && failure.isEmpty()) failure = "the refresh never waited for the posting";
      run("COMMIT");
      c.close();
    }
    QSqlDatabase::removeDatabase("otherStation");
    stage = 2;
  });
  while (stage == 0) std::this_thread::yield();
  board::RefreshBalances();
  station.join();
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = ?", {5}})), 150.0);
}
