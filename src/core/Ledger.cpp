#include "core/Ledger.h"

#include <QRandomGenerator>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Rounding.h"
#include "core/SchemaCatalog.h"
#include "platform/db/transaction.h"

namespace {

double num(const QVariant& v) { return ValNum(v); }

// The running balance of one party's ledger rows; `charge` is the column
// that adds to what the party owes on a voucher row (Credit for customers,
// Debit for suppliers), `paid` the one that takes from it.
double walk(const Query& rows, const QString& table, const QString& partyCol, qint64 party, bool customer) {
  db::Transaction tx;
  QSqlQuery r = db::exec(rows);
  struct Row {
    QVariant sno;
    qint64 entry;
    double bal;
  };
  // Only the rows whose stored balance the walk changes are written: a
  // posting at the end of a long ledger rewrites one row, not all of them.
  std::vector<Row> out;
  double bal = 0;
  while (r.next()) {
    const double billTot = num(r.value(3)), credit = num(r.value(4)), debit = num(r.value(5)), ret = num(r.value(6));
    const int loc = int(num(r.value(7)));
    if (billTot > 0 && loc == 2)
      bal -= ret;
    else if (billTot > 0)
      bal += billTot - (customer ? debit : credit);
    else
      bal += customer ? credit - debit : debit - credit;
    const QVariant stored = r.value(8);
    if (stored.isNull() || stored.toDouble() != bal)
      out.push_back({r.value(0), r.value(1).isNull() ? -1 : r.value(1).toLongLong(), bal});
  }
  // Written after the read ends: PostgreSQL serves one open result at a time.
  QSqlQuery upd = db::prepare(Query::trusted("UPDATE " + table + " SET Balance = ? WHERE " + partyCol +
                                             " = ? AND SNO = ? AND COALESCE(Entry, -1) = ?"));
  for (const Row& row : out) db::execPrepared(upd, {row.bal, party, row.sno, row.entry});
  tx.commit();
  return bal;
}

}  // namespace

double CustBalance(qint64 cid) {
  db::Transaction tx;
  const double bal = walk(Query("SELECT SNO, Entry, Dat, BillTot, Credit, Debit, Ret, LOC, Balance FROM CustAcc WHERE CID = ? "
                                "ORDER BY Dat, Entry, SNO",
                                {cid}),
                          "CustAcc", "CID", cid, true);
  const double whole = RoundHalfAway(bal);
  // Unchanged balances are not written: walking every customer (the
  // balance sheet's opening) then writes only the few that moved.
  db::exec(Query("UPDATE Customer SET Balance = ? WHERE CID = ? AND (Balance IS NULL OR Balance <> ?)",
                 {whole, cid, whole}));
  tx.commit();
  return whole;
}

double SuppBalance(qint64 sid) {
  db::Transaction tx;
  const double bal = walk(Query("SELECT SNO, Entry, Dat, BillTot, Credit, Debit, Ret, Loc, Balance FROM SuppAcc WHERE SID = ? "
                                "ORDER BY Dat, Entry, SNO",
                                {sid}),
                          "SuppAcc", "SID", sid, false);
  db::exec(Query("UPDATE Supplier SET Balance = ? WHERE SID = ?", {bal, sid}));
  tx.commit();
  return RoundHalfAway(bal, 3);
}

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

void InsertLedgerRow(bool customer, const LedgerRow& r) {
  QVariantList v = {r.PartyID, r.SNO,   r.EntSNO,  r.Entry, r.Dat,  r.RefNo, r.Details, r.BillTot,
                    r.Credit,  r.Debit, r.Ret,     r.Balance, r.LOC, r.RNDT, r.UID,    r.CompN};
  if (customer) {
    v << r.SMID;
    db::exec(Query::trusted("INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, "
                            "Debit, Ret, Balance, LOC, RNDT, UID, CompN, SMID) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v));
  } else {
    db::exec(Query::trusted("INSERT INTO SuppAcc (SID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, "
                            "Debit, Ret, Balance, Loc, RNDT, UID, CompN) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v));
  }
}

QString GenRNDT(int length, const QString& firstTable, const QString& secondTable) {
  const schema::Table* first = schema::FindTable(firstTable);
  const schema::Table* second = secondTable.trimmed().isEmpty() ? nullptr : schema::FindTable(secondTable);
  if (!first || (!secondTable.trimmed().isEmpty() && !second))
    throw db::Error("No such document table: " + firstTable + " " + secondTable);
  QRandomGenerator* rng = QRandomGenerator::global();
  auto letter = [&] { return QChar('A' + rng->bounded(26)); };
  auto taken = [&](const schema::Table* t, const QString& key) {
    return HasRecords(Query::trusted("SELECT 1 FROM " + t->name + " WHERE RNDT = ?", {key}));
  };
  for (;;) {
    QString key;
    key += letter();
    for (int i = 1; i < length; ++i) key += rng->bounded(2) ? QChar('0' + rng->bounded(10)) : letter();
    if (taken(first, key)) continue;
    if (second && taken(second, key)) continue;
    return key;
  }
}
