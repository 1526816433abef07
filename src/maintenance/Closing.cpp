#include "maintenance/Closing.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/Backup.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/SchemaCatalog.h"
#include "documents/DocumentKind.h"
#include "platform/clock.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/paths.h"
#include "platform/db/database.h"

QString ClosingStepText(int step) {
  switch (step) {
    case 1: return "Copying Database............";
    case 6: return "Closing............";
    case 7:
    case 8:
    case 9: return "Accounts............";
    case 10:
    case 11: return "Supplier Accounts............";
    case 12: return "Stock Setting............";
    case 13: return "Sale Track Setting............";
    case 14: return "Cash Transactions Setting............";
    case 15: return "Cash Setting............";
    case 16: return "Deleting Invoices............";
    case 17: return "Deleting Purchase............";
    case 18: return "Deleting Invoice Return............";
    case 19: return "Deleting Puurchase Return............";
    case 20: return "Setting Main Tables............";
    case 21: return "Cash Account Setting............";
    case 22: return "Employees Setting............";
    case 23: return "Setting Auto Saving............";
    case 24: return "Deleteing Extra Tables............";
    case 25: return "Setting Idenitites............";
    case 26: return "Closing Completed";
    default: return QString();
  }
}

QString ClosingFolderOrDefault() {
  if (InfoIsEmpty(InfoCell::ClosingFolder)) InfoSet(InfoCell::ClosingFolder, paths::sysFile("Closing/"));
  return ValText(InfoValue(InfoCell::ClosingFolder)).trimmed();
}

namespace {

// The numbered header tables, whose numbers restart at 1 (no other table
// refers to them by a key, so they can be emptied on their own).
constexpr const char* kHeaders[] = {"InvM", "InvR", "PurchM", "PRetM", "InvDM", "COM", "SuppOM"};

QDate firstPeriodStart() {
  for (int number : {1, 2}) {
    QSqlQuery q = db::exec({"SELECT COUNT(*), MIN(Dat) FROM InvM WHERE InvNo = ?", {number}});
    if (q.next() && q.value(0).toLongLong() == 1) {
      const QDate d = q.value(1).toDate();
      if (d.isValid()) return d;
    }
  }
  return Clock::today();
}

std::vector<CarriedBalance> storedBalances(bool customers) {
  QSqlQuery q = db::exec(customers ? Query("SELECT CID, Balance FROM Customer WHERE Balance <> 0 ORDER BY CID")
                                   : Query("SELECT SID, Balance FROM Supplier WHERE Balance <> 0 ORDER BY SID"));
  std::vector<CarriedBalance> out;
  while (q.next()) out.push_back({q.value(0).toLongLong(), q.value(1).toDouble()});
  return out;
}

// One "Opening Balance" row per party whose balance is above 1 either way,
// numbered 1, 2, 3 ... (SNO, RefNo and Entry) in id order. The customer
// ledger counts Credit up on rows without a bill, the supplier ledger Debit.
// The row stores the carried amount as its balance, the one a walk of the
// new ledger gives it: the next posting walks on from there. A party whose
// balance is too small to carry has no row, and so a balance of 0.
void carryForward(bool customer, const std::vector<CarriedBalance>& parties) {
  const QString ledger = customer ? "CustAcc" : "SuppAcc";
  qint64 n = 0;
  for (const CarriedBalance& p : parties) {
    if (!(p.balance > 1 || p.balance < -1)) continue;
    LedgerRow r;
    r.PartyID = p.party;
    r.SNO = r.RefNo = r.Entry = ++n;
    r.Dat = Clock::today();
    r.Details = "Opening Balance";
    r.LOC = 0;
    r.UID = App().CurUID;
    r.CompN = App().LocalPCName;
    r.RNDT = GenRNDT(20, ledger, QString());
    const double up = p.balance > 1 ? p.balance : 0;
    const double down = p.balance < -1 ? -p.balance : 0;
    r.Credit = customer ? up : down;
    r.Debit = customer ? down : up;
    r.Balance = up - down;
    InsertLedgerRow(customer, r);
  }
  db::exec(customer ? Query("UPDATE Customer SET Balance = 0 WHERE Balance IS NULL OR "
                            "(Balance <> 0 AND Balance >= -1 AND Balance <= 1)")
                    : Query("UPDATE Supplier SET Balance = 0 WHERE Balance IS NULL OR "
                            "(Balance <> 0 AND Balance >= -1 AND Balance <= 1)"));
}

void emptyTables(std::initializer_list<const char*> tables) {
  for (const char* t : tables) db::exec(Query::trusted(QString("DELETE FROM ") + t));
}

}  // namespace

void LockAllWriters(db::Transaction& tx) {
  // Every save takes its number series first: holding them all, in their
  // fixed order, waits for the saves under way and the next ones wait. The
  // ledgers' locks come after, as in a save.
  for (const documents::DocumentKind& k : documents::AllKinds()) tx.lockSeries(documents::SeriesName(k.series));
  // A posting locks its party next, the balance refresh a party table.
  tx.lockTable("Customer");
  tx.lockTable("Supplier");
  tx.lockSeries(kCustomerLedgerLock);
  tx.lockSeries(kSupplierLedgerLock);
}

void EnsureOpenPeriod() {
  if (ObjectType("Closing") == 0)
    db::exec(Query::trusted(schema::CreateTableSql(*schema::FindTable("Closing"), true)));
  if (RecCount("Closing", {"SNO IS NOT NULL"}) == 0)
    db::exec({"INSERT INTO Closing (SNO, DateStart) VALUES (1, ?)", {firstPeriodStart()}});
}

ClosingOutcome ClosePeriod(const QString& folder, bool zeroStock, const ClosingProgress& progress) {
  const db::LongAct closing;
  auto step = [&](int n) {
    if (progress) progress(n, ClosingStepText(n));
  };
  ClosingOutcome out;
  if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) {
    out.folderMissing = true;
    return out;
  }
  step(1);
  // The copy is compact by itself; the live database is not shrunk.
  out.backupFile = FreeFileName(ClosingBackupFileName(folder, Clock::today()));
  WriteBackup(out.backupFile);

  db::Transaction tx;
  LockAllWriters(tx);

  step(6);
  EnsureOpenPeriod();
  const QDate today = Clock::today();
  QSqlQuery open = db::exec({"SELECT SNO, DateStart FROM Closing WHERE SNO IS NOT NULL ORDER BY SNO DESC LIMIT 1"});
  if (!open.next()) throw db::Error("The period table has no open period.");
  out.closedPeriod = open.value(0).toLongLong();
  const QDate start = open.value(1).toDate();
  const qint64 invoices = RecCount("InvM", {"InvNo IS NOT NULL"});
  double profit = 0;
  {
    QSqlQuery p = db::exec({"SELECT COALESCE(SUM(Profit), 0) FROM Invoice"});
    if (p.next()) profit = p.value(0).toDouble();
  }
  db::exec({"UPDATE Closing SET DateEnd = ?, Dys = ?, Inv = ?, Profit = ? WHERE SNO = ?",
            {today, start.isValid() ? start.daysTo(today) : 0, invoices, profit, out.closedPeriod}});
  db::exec({"INSERT INTO Closing (SNO, DateStart) VALUES (?, ?)", {out.closedPeriod + 1, today}});
  // Headers first: on PostgreSQL this also waits for any writer of them.
  for (const char* t : kHeaders) db::dialect::emptyAndRestart(t);

  step(7);
  out.customers = storedBalances(true);
  step(8);
  emptyTables({"CustAcc"});
  step(9);
  carryForward(true, out.customers);
  step(10);
  out.suppliers = storedBalances(false);
  emptyTables({"SuppAcc"});
  step(11);
  carryForward(false, out.suppliers);

  step(12);
  if (zeroStock) {
    db::exec({"UPDATE Stock SET OpQty = 0, Qty = 0, OpBonus = 0, Bonus = 0"});
    db::exec({"UPDATE BatchExpiry SET OpQty = 0, Qty = 0, Bon = 0"});
  } else {
    // A Null quantity counts 0: the sum must not lose the other part.
    db::exec({"UPDATE Stock SET OpQty = COALESCE(Qty, 0) + COALESCE(Bonus, 0), OpBonus = 0, Bonus = 0"});
    db::exec({"UPDATE BatchExpiry SET OpQty = COALESCE(Qty, 0) + COALESCE(Bon, 0), "
              "Qty = COALESCE(Qty, 0) + COALESCE(Bon, 0), Bon = 0"});
  }
  step(13);  // the last rates (SaleTrack) stay
  step(14);
  emptyTables({"CashTransaction"});
  step(15);
  emptyTables({"Cash"});
  step(16);
  emptyTables({"Invoice"});
  step(17);
  emptyTables({"Purchase"});
  step(18);
  emptyTables({"InvoiceR"});
  step(19);
  emptyTables({"PReturn"});
  step(20);
  // The orders' lines go with their headers, whose numbers restart.
  emptyTables({"CustomerOrder", "SuppOrder"});
  step(21);
  emptyTables({"General"});
  step(22);
  emptyTables({"MonthSalary", "MonthCrt", "AutoSaveCO", "AutoSaveDM"});
  step(23);
  emptyTables({"AutoSaveSO"});
  step(24);
  emptyTables({"InvoiceDM", "TransIn", "TransOut"});
  step(25);  // the numbers restarted with their headers
  tx.commit();
  step(26);
  return out;
}
