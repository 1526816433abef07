/*
 * Keeps the customer and supplier ledgers and the balances on their master rows in step. Two
 * register descriptions say how one row moves a balance; the single-party functions walk from a
 * given point, while the bulk functions build SQL from the same descriptions. A new row takes its
 * numbers under the ledger's lock, is inserted, and then needs a walk from its place to set the
 * running balances. Those steps belong in one transaction of the caller, since the lock lasts only
 * that long.
 */
#include "core/Ledger.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "core/DataHelpers.h"
#include "core/Rounding.h"
#include "core/SchemaCatalog.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Balances this close are the same amount.
constexpr double kSameAmount = 1e-7;

// Pairs with the register of the same ledger: the register describes the rows, this the master
// that receives the final balance. The two must be passed together.
struct Ledger {
  const char* partyCol;
  const char* partyTable;
  bool customer;  // a customer's stored balance is in whole units
};
const Ledger kCustomers{"CID", "Customer", true};
const Ledger kSuppliers{"SID", "Supplier", false};

// The ledgers as running registers. A sale or purchase adds its bill less
// what was paid on it (for a customer: Debit; a supplier: Credit), a return
// row (LOC 2 of a bill) takes off Ret, any other row adds charge less paid.
const RunningRegister kCustomerRegister{
    "CustAcc", "CID", "Balance", {"Dat", "Entry", "SNO"},
    "CASE WHEN COALESCE(BillTot, 0) > 0 AND COALESCE(LOC, 0) = 2 THEN -COALESCE(Ret, 0) "
    "WHEN COALESCE(BillTot, 0) > 0 THEN BillTot - COALESCE(Debit, 0) "
    "ELSE COALESCE(Credit, 0) - COALESCE(Debit, 0) END"};
const RunningRegister kSupplierRegister{
    "SuppAcc", "SID", "Balance", {"Dat", "Entry", "SNO"},
    "CASE WHEN COALESCE(BillTot, 0) > 0 AND COALESCE(Loc, 0) = 2 THEN -COALESCE(Ret, 0) "
    "WHEN COALESCE(BillTot, 0) > 0 THEN BillTot - COALESCE(Credit, 0) "
    "ELSE COALESCE(Debit, 0) - COALESCE(Credit, 0) END"};

// Every row of the ledger and every party's balance against a walk of the
// ledger: for each of the two tables, the walked values (`from`) and the
// condition that picks what differs from them. Rows of a party without a
// master row are left as they are.
struct Walked {
  // Both texts are built from the same `from` and `off`, so the test for differences and the
  // update that mends them can't drift apart.
  QString table, set, from, off;
  QString update() const { return QString("UPDATE %1 SET %2 FROM %3 WHERE %4").arg(table, set, from, off); }
  QString anyOff() const { return QString("EXISTS (SELECT 1 FROM %1, %2 WHERE %3)").arg(table, from, off); }
};

// Builds the row part and the party part for one ledger. A customer's final balance is rounded
// inside the SQL before it is compared; otherwise a walked 100.4 against a stored 100 would count
// as different on every run.
std::pair<Walked, Walked> everyParty(const Ledger& l, const RunningRegister& r) {
  const QString partyTable = l.partyTable, same = QString::number(kSameAmount);
  const QString id = db::dialect::rowIdentity();
  // whole units as CustBalance stores them, on both engines
  const QString finals = l.customer ? QString("(SELECT K, %1 AS Bal FROM (%2) f)")
                                          .arg(db::dialect::roundFigure("Bal"), FinalBalances(r, partyTable))
                                    : "(" + FinalBalances(r, partyTable) + ")";
  // A NULL balance needs its own test, because a comparison with NULL is never true in SQL. With a
  // stored 100 and a walked 100.00000001 the gap of 1e-8 is below the tolerance, and the row is
  // not written.
  const Walked rows{r.table, QString("%1 = w.bal").arg(r.balance), EveryPartyWalked(r, partyTable) + " AS w",
                    QString("%1.%2 = w.rid AND (%1.%3 IS NULL OR ABS(%1.%3 - w.bal) > %4)")
                        .arg(r.table, id, r.balance, same)};
  const Walked parties{partyTable, "Balance = l.Bal", finals + " AS l",
                       QString("%1.%2 = l.K AND (%1.Balance IS NULL OR ABS(%1.Balance - l.Bal) > %3)")
                           .arg(partyTable, l.partyCol, same)};
  return {rows, parties};
}

QList<Query> walkEveryParty(const Ledger& l, const RunningRegister& r) {
  const auto [rows, parties] = everyParty(l, r);
  return {Query::trusted(rows.update()), Query::trusted(parties.update())};
}

Query everyPartyOff(const Ledger& l, const RunningRegister& r) {
  const auto [rows, parties] = everyParty(l, r);
  return Query::trusted(
      QString("SELECT CASE WHEN %1 OR %2 THEN 1 ELSE 0 END").arg(rows.anyOff(), parties.anyOff()));
}

// Both updates run in one transaction, so rows and master balances change together or not at all.
// The dialect may give an empty lock query, in which case no lock statement is run.
void walkAll(const Ledger& l, const RunningRegister& r) {
  db::Transaction tx;
  // A posting locks its party before it writes the ledger: holding the
  // party table waits for the postings under way, and the next wait.
  if (const Query lock = db::dialect::lockTableForWrites(l.partyTable); !lock.isEmpty()) db::exec(lock);
  for (const Query& q : walkEveryParty(l, r)) db::exec(q);
  tx.commit();
}

}  // namespace

// The empty point makes the walk start at the party's first row.
double CustBalance(qint64 cid) { return CustBalanceFrom(cid, {}); }
double SuppBalance(qint64 sid) { return SuppBalanceFrom(sid, {}); }

RegisterPoint LedgerPoint(const QDate& dat, qint64 entry, qint64 sno) { return {dat, entry, sno}; }

// The walk and the master's update share a transaction, so a failure leaves neither half behind. A
// final 1250.5 is stored and returned as 1251, and -1250.5 as -1251.
double CustBalanceFrom(qint64 cid, const RegisterPoint& from) {
  db::Transaction tx;
  const double whole = RoundHalfAway(WalkRegister(kCustomerRegister, cid, from));
  // Unchanged balances are not written: a posting then writes only the
  // customer it moved.
  db::Statement stored(Query("UPDATE Customer SET Balance = ? WHERE CID = ? AND (Balance IS NULL OR Balance <> ?)",
                             {whole, cid, whole}));
  tx.commit();
  return whole;
}

// What is stored and what is returned can differ: a walked 12.34567 goes to the master as it is
// and comes back as 12.346. Unlike the customer's update, this one also writes an unchanged
// balance.
double SuppBalanceFrom(qint64 sid, const RegisterPoint& from) {
  db::Transaction tx;
  const double bal = WalkRegister(kSupplierRegister, sid, from);
  db::Statement stored(Query("UPDATE Supplier SET Balance = ? WHERE SID = ?", {bal, sid}));
  tx.commit();
  return RoundHalfAway(bal, 3);
}

void AllCustomerBalances() { walkAll(kCustomers, kCustomerRegister); }
void AllSupplierBalances() { walkAll(kSuppliers, kSupplierRegister); }

QList<Query> EveryBalanceWalked(bool customer) {
  return customer ? walkEveryParty(kCustomers, kCustomerRegister) : walkEveryParty(kSuppliers, kSupplierRegister);
}

Query EveryBalanceOff(bool customer) {
  return customer ? everyPartyOff(kCustomers, kCustomerRegister) : everyPartyOff(kSuppliers, kSupplierRegister);
}

// Sets the master's balance alone; the running balances in CustAcc stay as they are. The id is
// bound twice, first for the sum and then for the row to update.
void CustBalFromQCBal(qint64 cid) {
  db::exec(Query::trusted("UPDATE Customer SET Balance = COALESCE((SELECT " + QcBalSum() +
                              " FROM CustAcc WHERE CustAcc.CID = ?), 0) WHERE CID = ?",
                          {cid, cid}));
}

// A sale of 500 with 200 received, a return of 50 and a voucher with Debit 100 give (500 + 0 + 0)
// - (200 + 50 + 100) = 150. A CASE that matches no branch yields NULL, which SUM skips; a row
// whose BillTot is NULL therefore adds nothing here, while the register above treats it as 0.
QString QcBalSum() {
  return QStringLiteral(
      "SUM(CASE WHEN BillTot > 0 AND LOC <> 2 THEN BillTot WHEN BillTot > 0 AND LOC = 2 THEN 0 "
      "WHEN BillTot = 0 THEN Credit END) - SUM(CASE WHEN BillTot > 0 AND LOC <> 2 THEN Debit "
      "WHEN BillTot > 0 AND LOC = 2 THEN Ret WHEN BillTot = 0 THEN Debit END)");
}

// Inside a caller's transaction this commit does not release the lock, which is what lets the
// number functions below rely on it. Each ledger has one lock for all its parties.
void LockLedger(bool customer) {
  db::Transaction tx;
  tx.lockSeries(customer ? kCustomerLedgerLock : kSupplierLedgerLock);
  tx.commit();
}

// SNO counts within one customer, so two customers may hold the same serial.
qint64 NextCustAccSNO(qint64 cid) {
  db::Transaction tx;
  LockLedger(true);
  const qint64 n = NewIDWhere("CustAcc", "SNO", {"CID = ?", {cid}});
  tx.commit();
  return n;
}

qint64 NextSuppAccSNO(qint64 sid) {
  db::Transaction tx;
  LockLedger(false);
  const qint64 n = NewIDWhere("SuppAcc", "SNO", {"SID = ?", {sid}});
  tx.commit();
  return n;
}

// Entry counts over the whole ledger, so no party is given.
qint64 NextLedgerEntry(bool customer) {
  db::Transaction tx;
  LockLedger(customer);
  const qint64 n = customer ? NewID("CustAcc", "Entry") : NewID("SuppAcc", "Entry");
  tx.commit();
  return n;
}

LedgerNumbers NextLedgerNumbers(bool customer, qint64 party) {
  db::Transaction tx;
  LockLedger(customer);
  LedgerNumbers n;
  n.entry = customer ? NewID("CustAcc", "Entry") : NewID("SuppAcc", "Entry");
  n.sno = customer ? NewIDWhere("CustAcc", "SNO", {"CID = ?", {party}}) : NewIDWhere("SuppAcc", "SNO", {"SID = ?", {party}});
  tx.commit();
  return n;
}

// The values are bound by position and must keep the order of both column lists. The first 17 are
// common; SMID comes last so that it can be appended for customers alone. An empty SaveStamp is
// stored as NULL, and Balance goes in as given until a walk replaces it.
void InsertLedgerRow(bool customer, const LedgerRow& r) {
  QVariantList v = {r.PartyID, r.SNO,   r.EntSNO,  r.Entry, r.Dat,  r.RefNo, r.Details, r.BillTot,
                    r.Credit,  r.Debit, r.Ret,     r.Balance, r.LOC, r.RNDT, r.UID,    r.CompN,
                    r.SaveStamp.isEmpty() ? QVariant() : QVariant(r.SaveStamp)};
  if (customer) {
    v << r.SMID;
    db::Statement written(Query::trusted("INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, "
                            "Debit, Ret, Balance, LOC, RNDT, UID, CompN, SaveStamp, SMID) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v));
  } else {
    db::Statement written(Query::trusted("INSERT INTO SuppAcc (SID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, "
                            "Debit, Ret, Balance, Loc, RNDT, UID, CompN, SaveStamp) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v));
  }
}

// After the first letter, a given digit has a chance of 1 in 20 and a given letter 1 in 52. A
// length below 1 still gives one letter.
QString RandomRNDT(int length) {
  QRandomGenerator* rng = QRandomGenerator::global();
  auto letter = [&] { return QChar('A' + rng->bounded(26)); };
  QString key(letter());
  for (int i = 1; i < length; ++i) key += rng->bounded(2) ? QChar('0' + rng->bounded(10)) : letter();
  return key;
}

// The table names become part of the SQL text, so each must be found in the schema first, and an
// unknown one throws. The loop ends only on a free key, so the length must leave room: length 1
// allows just 26 keys.
QString GenRNDT(int length, const QString& firstTable, const QString& secondTable) {
  const schema::Table* first = schema::FindTable(firstTable);
  const schema::Table* second = secondTable.trimmed().isEmpty() ? nullptr : schema::FindTable(secondTable);
  if (!first || (!secondTable.trimmed().isEmpty() && !second))
    throw db::Error("No such document table: " + firstTable + " " + secondTable);
  auto taken = [&](const schema::Table* t, const QString& key) {
    return HasRecords(Query::trusted("SELECT 1 FROM " + t->name + " WHERE " + schema::kByKey, {key}));
  };
  for (;;) {
    const QString key = RandomRNDT(length);
    if (taken(first, key)) continue;
    if (second && taken(second, key)) continue;
    return key;
  }
}
