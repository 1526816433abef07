#include "core/BoardLoad.h"

#include <QSqlQuery>
#include <QTimer>
#include <thread>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Sms.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace board {

void FillEmptyBatches() {
  db::Transaction tx;
  db::exec(Query("UPDATE Purchase SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE Invoice SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE PReturn SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE InvoiceR SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE TransIn SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE TransOut SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  tx.commit();
}

namespace {

// The balance of QcBal, summed in one pass over the ledger instead of the
// view's three: a sale adds BillTot - Debit, a return (LOC 2) takes off
// Ret, a voucher or opening (BillTot 0) adds Credit - Debit, other rows
// count nothing. Every customer joins the pass with one row of NULLs,
// which no SUM counts: a customer without ledger rows comes out as the
// view's 0 without a second look at the ledger. Only the balances that
// change are written. ROUND of a NUMERIC rounds halves away from zero on
// both engines.
Query refreshStatement() {
  return Query::trusted(
      "UPDATE Customer SET Balance = l.Bal FROM (SELECT K, ROUND(CAST(COALESCE(" + QcBalSum() +
      ", 0) AS NUMERIC)) AS Bal FROM (SELECT CID AS K, BillTot, LOC, Credit, Debit, Ret FROM CustAcc "
      "UNION ALL SELECT CID, NULL, NULL, NULL, NULL, NULL FROM Customer) u GROUP BY K) l "
      "WHERE Customer.CID = l.K AND (Customer.Balance IS NULL OR Customer.Balance <> l.Bal)");
}

// A posting locks the customer it moves, then writes the ledger and the
// balance. Without the table held, a posting committed while the refresh
// reads would have its new balance overwritten with the one read before it.
Query refreshLock() { return db::dialect::lockTableForWrites("Customer"); }

// The refresh the board starts: at most one at a time.
std::thread g_refresh;
// Started by the board, waiting for the login to end.
bool g_pending = false;
constexpr const char* kRefreshConnection = "BalanceRefresh";

}  // namespace

void RefreshCustomerBalances() {
  db::Transaction tx;
  tx.lockTable("Customer");
  db::exec(refreshStatement());
  tx.commit();
}

namespace {
void startRefreshNow() {
  g_pending = false;
  if (g_refresh.joinable()) g_refresh.join();
  if (!db::Database::isOpen()) return;  // logged out before it began
  // Everything the thread needs is read here: the program's state belongs
  // to this thread.
  const db::ConnectParams p = db::Database::paramsForAnother();
  const QStringList setup = db::dialect::sessionSetup();
  QStringList steps{db::dialect::beginTransaction()};
  if (const Query lock = refreshLock(); !lock.text().isEmpty()) steps << lock.text();
  steps << refreshStatement().text() << QStringLiteral("COMMIT");
  g_refresh = std::thread([p, setup, steps] {
    // A refresh that fails leaves the balances as the postings wrote them;
    // the next login refreshes them again.
    if (!db::Database::openAnother(kRefreshConnection, p, setup)) return;
    {
      QSqlQuery q(QSqlDatabase::database(kRefreshConnection, false));
      for (const QString& s : steps)
        if (!q.exec(s)) {
          q.exec(QStringLiteral("ROLLBACK"));
          break;
        }
    }
    db::Database::closeAnother(kRefreshConnection);
  });
}

}  // namespace

void StartCustomerBalanceRefresh() {
  // The login goes on writing after the board's load (options, version
  // stamps); begun at once, the refresh would hold the file against it.
  g_pending = true;
  QTimer::singleShot(0, [] {
    if (g_pending) startRefreshNow();
  });
}

void FinishCustomerBalanceRefresh() {
  if (g_pending) startRefreshNow();
  if (g_refresh.joinable()) g_refresh.join();
}

void LoadSettings() {
  ProgramState& s = App();
  options::RefreshAllowBonusNoQty();
  s.OwnerName = InfoGet(InfoCell::OwnerName);
  s.BusinessName = InfoGet(InfoCell::BusinessName);
  s.BusinessAddress1 = InfoGet(InfoCell::BusinessAddress1);
  s.BusinessAddress2 = InfoGet(InfoCell::BusinessAddress2);
  s.BusinessContact = InfoGet(InfoCell::BusinessContact);
  LoadDefaultPrinter();
  LoadSmsSettings();
}

void LoadDefaultPrinter() {
  ProgramState& s = App();
  s.DefPrinterSNO = int(ValNum(GetValue("DefaultPrinter", "SNO", {"Def = ?", {1}})));
  s.DefPrinterName = s.DefPrinterSNO != 0
                         ? ValText(GetValue("DefaultPrinter", "PrinterName", {"SNO = ?", {s.DefPrinterSNO}}))
                         : QStringLiteral("No printer");
}

void Run() {
  FinishCustomerBalanceRefresh();  // the last login's, before this one's update
  FillEmptyBatches();
  // An unset schema level counts as level 0 for the update that follows.
  db::exec(Query("UPDATE Info SET Valu2 = ? WHERE Nbr = ? AND Valu2 IS NULL", {QStringLiteral("0"), InfoPlace(InfoCell::SchemaLevel).nbr}));
  LoadSettings();
}

QString MainCaption() {
  return QStringLiteral("Tavin Korvani Distribution (V : %1)   (Printer : %2 )").arg(VersionText(), App().DefPrinterName);
}

}  // namespace board
