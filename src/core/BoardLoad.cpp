#include "core/BoardLoad.h"

#include <QSqlQuery>
#include <QCoreApplication>
#include <QPointer>
#include <QSqlError>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <thread>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Sms.h"
#include "platform/db/connections.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"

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

// The refresh the board starts: at most one at a time.
std::thread g_refresh;
// Started by the board, waiting for the login to end.
bool g_pending = false;
QPointer<QObject> g_shownOn;  // read on the program's thread only
std::mutex g_failureLock;
std::optional<QString> g_failure;  // of the last refresh
constexpr const char* kRefreshConnection = "BalanceRefresh";

// What a refresh runs for one ledger, in its own transaction: the party
// table held first (a posting locks its party before it writes the ledger,
// so one committed while the refresh waits is walked with the rest).
QList<Query> ledgerRefresh(bool customer) {
  QList<Query> steps;
  if (const Query lock = db::dialect::lockTableForWrites(customer ? "Customer" : "Supplier"); !lock.isEmpty())
    steps << lock;
  steps += EveryBalanceWalked(customer);
  return steps;
}

void reportFailure(const QString& error) {
  {
    std::lock_guard<std::mutex> hold(g_failureLock);
    g_failure = error;
  }
  // Shown on the program's own thread, which alone reads g_shownOn.
  if (!QCoreApplication::instance()) return;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [error] {
        if (!g_shownOn) return;
        ui::MsgBox("The balances could not be refreshed. They stay as the last saves left them; the next login "
                   "tries again.\n\n" +
                       error,
                   ui::Critical, "Balances");
      },
      Qt::QueuedConnection);
}

}  // namespace

void RefreshBalances() {
  for (bool customer : {true, false}) {
    // Read first, without a lock: nothing off, nothing held.
    QSqlQuery off = db::exec(EveryBalanceOff(customer));
    if (!off.next() || off.value(0).toInt() == 0) continue;
    off.finish();
    db::Transaction tx;
    for (const Query& q : ledgerRefresh(customer)) db::exec(q);
    tx.commit();
  }
}

namespace {
// Whether either ledger has a stored balance that its walk does not give,
// read on the station's own connection.
bool anyBalanceOff() {
  for (bool customer : {true, false}) {
    QSqlQuery q = db::exec(EveryBalanceOff(customer));
    if (q.next() && q.value(0).toInt() != 0) return true;
  }
  return false;
}

// Set by a refresh whose second connection the server refused for want of
// room (a login it lets in once): whether that matters is read on the
// station's own connection instead, on the program's thread.
std::atomic<bool> g_checkHere = false;

// What a refused second connection means: nothing when no balance is off;
// else the clerk is told, in the program's words, why none was refreshed.
void checkHereIfAsked() {
  if (!g_checkHere.exchange(false) || !db::Database::isOpen()) return;
  try {
    if (anyBalanceOff()) reportFailure(QString::fromLatin1(db::kSecondConnectionMessage));
  } catch (const db::Error& e) {
    reportFailure(e.message());
  }
}

void startRefreshNow() {
  g_pending = false;
  if (g_refresh.joinable()) g_refresh.join();
  checkHereIfAsked();
  if (!db::Database::isOpen()) return;  // logged out before it began
  {
    std::lock_guard<std::mutex> hold(g_failureLock);
    g_failure.reset();
  }
  // Everything the thread needs is read here: the program's state belongs
  // to this thread.
  const db::ConnectParams p = db::Database::paramsForAnother();
  const QStringList setup = db::dialect::sessionSetup();
  struct LedgerSteps {
    QString check;      // 1 when anything is off
    QStringList steps;  // the transaction that mends it
  };
  QList<LedgerSteps> ledgers;
  for (bool customer : {true, false}) {
    LedgerSteps l{EveryBalanceOff(customer).text(), {db::dialect::beginTransaction()}};
    for (const Query& q : ledgerRefresh(customer)) l.steps << q.text();
    l.steps << QStringLiteral("COMMIT");
    ledgers << l;
  }
  // The check, a walk of both ledgers, runs on the refresh's own connection
  // too: on the program's thread it would hold the board still.
  g_refresh = std::thread([p, setup, ledgers] {
    QString error;
    if (!db::Database::openAnother(kRefreshConnection, p, setup, &error)) {
      if (error != QLatin1String(db::kSecondConnectionMessage)) return reportFailure(error);
      g_checkHere = true;
      if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &checkHereIfAsked, Qt::QueuedConnection);
      return;
    }
    {
      QSqlQuery q(QSqlDatabase::database(kRefreshConnection, false));
      for (const LedgerSteps& l : ledgers) {
        // Read first, without a lock: a ledger with nothing off holds
        // nothing against the postings.
        if (!q.exec(l.check)) {
          error = q.lastError().text();
          break;
        }
        const bool off = q.next() && q.value(0).toInt() != 0;
        q.finish();
        if (!off) continue;
        for (const QString& s : l.steps)
          if (!q.exec(s)) {
            error = q.lastError().text();
            q.exec(QStringLiteral("ROLLBACK"));
            break;
          }
        if (!error.isEmpty()) break;
      }
    }
    db::Database::closeAnother(kRefreshConnection);
    if (!error.isEmpty()) reportFailure(error);
  });
}

}  // namespace

void StartBalanceRefresh(QObject* shownOn) {
  g_shownOn = shownOn;
  // The login goes on writing after the board's load (options, version
  // stamps); begun at once, the refresh would hold the file against it.
  g_pending = true;
  QTimer::singleShot(0, [] {
    if (g_pending) startRefreshNow();
  });
}

std::optional<QString> FinishBalanceRefresh() {
  if (g_pending) startRefreshNow();
  if (g_refresh.joinable()) g_refresh.join();
  checkHereIfAsked();
  std::lock_guard<std::mutex> hold(g_failureLock);
  return g_failure;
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
  FinishBalanceRefresh();  // the last login's, before this one's update
  FillEmptyBatches();
  // An unset schema level counts as level 0 for the update that follows.
  db::exec(Query("UPDATE Info SET Valu2 = ? WHERE Nbr = ? AND Valu2 IS NULL", {QStringLiteral("0"), InfoPlace(InfoCell::SchemaLevel).nbr}));
  LoadSettings();
}

QString MainCaption() {
  return QStringLiteral("Tavin Korvani Distribution (V : %1)   (Printer : %2 )").arg(VersionText(), App().DefPrinterName);
}

}  // namespace board
