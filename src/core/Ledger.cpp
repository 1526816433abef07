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

double num(const QVariant& v) { return ValNum(v); }

// Balances this close are the same amount.
constexpr double kSameAmount = 1e-7;

struct Ledger {
  const char* table;
  const char* partyCol;
  const char* partyTable;
  const char* loc;
  bool customer;  // `charge` below is Credit for customers, Debit for suppliers
};
const Ledger kCustomers{"CustAcc", "CID", "Customer", "LOC", true};
const Ledger kSuppliers{"SuppAcc", "SID", "Supplier", "Loc", false};

// The running balance of the ledger rows `where` selects, party by party in
// date, posting number, serial order; the final balance of each party met.
// A sale or purchase adds its bill less what was paid on it (for a
// customer: Debit; a supplier: Credit), a return row (LOC 2 of a bill)
// takes off Ret, any other row adds charge less paid.
std::unordered_map<qint64, double> walk(const Ledger& l, const QString& where, const QVariantList& args,
                                         const std::unordered_map<qint64, QVariant>* parties = nullptr) {
  QSqlQuery r = db::exec(Query::trusted(QString("SELECT %1, SNO, Entry, BillTot, Credit, Debit, Ret, %2, Balance FROM %3 %4"
                                                " ORDER BY %1, Dat, Entry, SNO")
                                            .arg(l.partyCol, l.loc, l.table, where),
                                        args));
  struct Row {
    qint64 party;
    QVariant sno;
    qint64 entry;
    double bal;
  };
  // Only the rows whose stored balance the walk changes are written: a
  // posting at the end of a long ledger rewrites one row, not all of them.
  std::vector<Row> out;
  std::unordered_map<qint64, double> finals;
  qint64 party = 0;
  bool any = false, known = true;
  double bal = 0;
  while (r.next()) {
    const qint64 p = r.value(0).toLongLong();
    if (!any || p != party) {
      if (any) finals[party] = bal;
      party = p;
      any = true;
      bal = 0;
      // Rows of a party that has no master row are left as they are.
      known = !parties || parties->count(p) != 0;
    }
    if (!known) continue;
    const double billTot = num(r.value(3)), credit = num(r.value(4)), debit = num(r.value(5)), ret = num(r.value(6));
    const int loc = int(num(r.value(7)));
    if (billTot > 0 && loc == 2)
      bal -= ret;
    else if (billTot > 0)
      bal += billTot - (l.customer ? debit : credit);
    else
      bal += l.customer ? credit - debit : debit - credit;
    // A running sum written by a save adds in another order and may differ
    // in the last bits: such a row is not rewritten.
    const QVariant stored = r.value(8);
    if (stored.isNull() || std::abs(stored.toDouble() - bal) > kSameAmount)
      out.push_back({p, r.value(1), r.value(2).isNull() ? -1 : r.value(2).toLongLong(), bal});
  }
  if (any && known) finals[party] = bal;
  // Written after the read ends: PostgreSQL serves one open result at a time.
  QSqlQuery upd = db::prepare(Query::trusted(QString("UPDATE %1 SET Balance = ? WHERE %2 = ? AND SNO = ? AND COALESCE(Entry, -1) = ?")
                                                 .arg(l.table, l.partyCol)));
  for (const Row& row : out) db::execPrepared(upd, {row.bal, row.party, row.sno, row.entry});
  return finals;
}

// The ledgers as running registers, with the change of one row as the
// walk above counts it.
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

// Every party's ledger in one ordered read, instead of one read per party:
// the parties are locked first, in key order as a posting locks them, so no
// posting lands between the read and the writes. Each party's balance is
// written only where it changes; a party without rows gets 0.
void walkAll(const Ledger& l, const std::function<QVariant(double)>& stored) {
  db::Transaction tx;
  std::unordered_map<qint64, QVariant> parties;
  QSqlQuery p = db::exec(Query::trusted(
      QString("SELECT %1, Balance FROM %2 ORDER BY %1").arg(l.partyCol, l.partyTable) + db::dialect::forUpdate()));
  while (p.next()) parties.emplace(p.value(0).toLongLong(), p.value(1));
  const auto finals = walk(l, QString(), {}, &parties);
  QSqlQuery upd = db::prepare(
      Query::trusted(QString("UPDATE %1 SET Balance = ? WHERE %2 = ?").arg(l.partyTable, l.partyCol)));
  for (const auto& [id, old] : parties) {
    const auto it = finals.find(id);
    const QVariant bal = stored(it == finals.end() ? 0 : it->second);
    if (old.isNull() || std::abs(old.toDouble() - bal.toDouble()) > kSameAmount) db::execPrepared(upd, {bal, id});
  }
  tx.commit();
}

QVariant wholeUnits(double bal) { return RoundHalfAway(bal); }
QVariant asWalked(double bal) { return bal; }

}  // namespace

double CustBalance(qint64 cid) { return CustBalanceFrom(cid, {}); }
double SuppBalance(qint64 sid) { return SuppBalanceFrom(sid, {}); }

RegisterPoint LedgerPoint(const QDate& dat, qint64 entry, qint64 sno) { return {dat, entry, sno}; }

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

double SuppBalanceFrom(qint64 sid, const RegisterPoint& from) {
  db::Transaction tx;
  const double bal = WalkRegister(kSupplierRegister, sid, from);
  db::Statement stored(Query("UPDATE Supplier SET Balance = ? WHERE SID = ?", {bal, sid}));
  tx.commit();
  return RoundHalfAway(bal, 3);
}

void AllCustomerBalances() { walkAll(kCustomers, wholeUnits); }
void AllSupplierBalances() { walkAll(kSuppliers, asWalked); }

void CustBalFromQCBal(qint64 cid) {
  db::exec(Query::trusted("UPDATE Customer SET Balance = COALESCE((SELECT " + QcBalSum() +
                              " FROM CustAcc WHERE CustAcc.CID = ?), 0) WHERE CID = ?",
                          {cid, cid}));
}

QString QcBalSum() {
  return QStringLiteral(
      "SUM(CASE WHEN BillTot > 0 AND LOC <> 2 THEN BillTot WHEN BillTot > 0 AND LOC = 2 THEN 0 "
      "WHEN BillTot = 0 THEN Credit END) - SUM(CASE WHEN BillTot > 0 AND LOC <> 2 THEN Debit "
      "WHEN BillTot > 0 AND LOC = 2 THEN Ret WHEN BillTot = 0 THEN Debit END)");
}

void LockLedger(bool customer) {
  db::Transaction tx;
  tx.lockSeries(customer ? kCustomerLedgerLock : kSupplierLedgerLock);
  tx.commit();
}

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

void InsertLedgerRow(bool customer, const LedgerRow& r) {
  QVariantList v = {r.PartyID, r.SNO,   r.EntSNO,  r.Entry, r.Dat,  r.RefNo, r.Details, r.BillTot,
                    r.Credit,  r.Debit, r.Ret,     r.Balance, r.LOC, r.RNDT, r.UID,    r.CompN};
  if (customer) {
    v << r.SMID;
    db::Statement written(Query::trusted("INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, "
                            "Debit, Ret, Balance, LOC, RNDT, UID, CompN, SMID) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v));
  } else {
    db::Statement written(Query::trusted("INSERT INTO SuppAcc (SID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, "
                            "Debit, Ret, Balance, Loc, RNDT, UID, CompN) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v));
  }
}

QString RandomRNDT(int length) {
  QRandomGenerator* rng = QRandomGenerator::global();
  auto letter = [&] { return QChar('A' + rng->bounded(26)); };
  QString key(letter());
  for (int i = 1; i < length; ++i) key += rng->bounded(2) ? QChar('0' + rng->bounded(10)) : letter();
  return key;
}

QString GenRNDT(int length, const QString& firstTable, const QString& secondTable) {
  const schema::Table* first = schema::FindTable(firstTable);
  const schema::Table* second = secondTable.trimmed().isEmpty() ? nullptr : schema::FindTable(secondTable);
  if (!first || (!secondTable.trimmed().isEmpty() && !second))
    throw db::Error("No such document table: " + firstTable + " " + secondTable);
  auto taken = [&](const schema::Table* t, const QString& key) {
    return HasRecords(Query::trusted("SELECT 1 FROM " + t->name + " WHERE RNDT = ?", {key}));
  };
  for (;;) {
    const QString key = RandomRNDT(length);
    if (taken(first, key)) continue;
    if (second && taken(second, key)) continue;
    return key;
  }
}
