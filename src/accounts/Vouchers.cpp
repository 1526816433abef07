/*
 * Stages, loads and posts cash vouchers for both party kinds, with SQL put together from the names
 * in a VoucherKind. The work-table rows of one user and computer are laid out blank or filled from
 * a stored entry, confirmed as the user types, and read back as voucher lines. PostVoucher checks
 * the amounts and then runs the save as one transaction: parties locked first, then the ledger,
 * the old rows of an edited voucher taken out, the new ones put in, and each touched party's
 * balance walked again from the first place that changed. The staged rows are deleted in that same
 * transaction, so they go only if the ledger rows are stored.
 */
#include "accounts/Vouchers.h"

#include <QLocale>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

#include "core/ActsInDoubt.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rounding.h"
#include "core/Sms.h"
#include "core/TextValues.h"
#include "documents/Posting.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/numbers.h"

namespace vouchers {

// Called, when set, with the line's index after that line is stored and its party walked, still
// inside the open transaction. An exception thrown from it therefore leaves before the commit.
std::function<void(int)> afterVoucherLine;

namespace {

// clang-format off
const VoucherKind kCustomer{
    true, "TempAcc", "CustAcc", "Customer", "CID", "Customer", 0, +1, "InvM", "frmCustAcc", "Customer Accounts",
    {"SNO", "CID", "Name", "Details", "Dat", "PrevB", "Cash Paid", "Received", "Balance"},
    {700, 700, 4800, 1800, 0, 900, 900, 900, 900}};
// The sign decides how cash moves a balance. With a previous balance of 500, a supplier paid 200
// comes to 500 - (200 - 0) = 300, and a customer from whom 200 is received to 500 + (0 - 200) =
// 300. Captions and widths stand in the order of stagedColumns.
const VoucherKind kSupplier{
    false, "TempSupp", "SuppAcc", "Supplier", "SID", "Supplier", -1, -1, "PurchM", "frmSuppAcc", "Supplier Accounts",
    {"SNO", "SID", "Name", "Details", "Dat", "Prev.Bal", "Paid", "Received", "Balance"},
    {800, 800, 2000, 2000, 0, 1300, 1300, 1300, 1300}};
// clang-format on

using db::Query;

// Goes together with ownerArgs: the two markers stand in its order, and values for conditions
// added behind must be appended after them.
QString ownerWhere() { return QStringLiteral(" WHERE UID = ? AND CompN = ?"); }
QVariantList ownerArgs(const Owner& o) { return {o.uid, o.compN}; }

// The window addresses its grid by these positions, so a column moved here must move there too.
QString stagedColumns(const VoucherKind& k) {
  return QStringLiteral("SNO, %1, Name, Details, Dat, PrevB, Credit, Debit, Bal, UID, CompN, Loc, RID")
      .arg(k.partyColumn);
}

// The serial of the first staged row without a party: the rows above it
// are the voucher's lines (none such row: all of them).
qint64 firstWithoutParty(const VoucherKind& k, const Owner& o) {
  // Counts to the first gap: with parties in rows 1, 2 and 4 the answer is 3, and row 4 is not
  // among the confirmed lines until row 3 is filled.
  QSqlQuery r = db::exec(Query::trusted(QString("SELECT MIN(SNO) FROM %1").arg(k.workTable) + ownerWhere() +
                                            QString(" AND %1 IS NULL").arg(k.partyColumn),
                                        ownerArgs(o)));
  // MIN over no rows still returns one row holding null, hence the second test. The largest number
  // then lets "SNO < ?" take in the whole set.
  return r.next() && !r.value(0).isNull() ? r.value(0).toLongLong() : std::numeric_limits<qint64>::max();
}

QString placeholders(qsizetype n) {
  QStringList p;
  for (qsizetype i = 0; i < n; ++i) p << QStringLiteral("?");
  return p.join(", ");
}

// Locks the parties' rows in key order, as every save that posts to their
// ledger does before it takes the ledger's lock; the ids found.
QSet<qint64> lockParties(const VoucherKind& k, QList<qint64> ids) {
  QSet<qint64> found;
  // One order for everybody prevents deadlocks: of two saves with parties 7, 3 and 3, 7, both ask
  // for 3 first and one simply waits. Ids without a row are missing from the result, which the
  // caller uses to refuse the line.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (qint64 id : ids) {
    QSqlQuery r = db::exec(Query::trusted(
        QString("SELECT %1 FROM %2 WHERE %1 = ?").arg(k.partyColumn, k.partyTable) + db::dialect::forUpdate(), {id}));
    if (r.next()) found.insert(id);
  }
  return found;
}

// The parties of an entry's voucher rows.
QList<qint64> voucherParties(const VoucherKind& k, qint64 entry) {
  // RefNo 0 marks the rows posted as vouchers; other rows under the same entry number are left
  // alone.
  QList<qint64> ids;
  QSqlQuery r = db::exec(Query::trusted(
      QString("SELECT DISTINCT %1 FROM %2 WHERE Entry = ? AND RefNo = 0").arg(k.partyColumn, k.ledgerTable), {entry}));
  while (r.next()) ids << r.value(0).toLongLong();
  return ids;
}

// The first place in each party's ledger where an entry's voucher rows
// stand: the walk of a party starts there once they are taken out.
QHash<qint64, RegisterPoint> voucherPoints(const VoucherKind& k, qint64 entry) {
  QHash<qint64, RegisterPoint> first;
  QSqlQuery r = db::exec(Query::trusted(
      QString("SELECT %1, Dat, Entry, SNO FROM %2 WHERE Entry = ? AND RefNo = 0").arg(k.partyColumn, k.ledgerTable),
      {entry}));
  while (r.next()) {
    const qint64 party = r.value(0).toLongLong();
    const RegisterPoint at = {r.value(1).toDate(), r.value(2), r.value(3)};
    // A party may have several rows in one entry; the earliest counts, since each balance after it
    // depends on it.
    first[party] = first.contains(party) ? EarlierPoint(first[party], at) : at;
  }
  return first;
}

// How the clerk is told of a voucher saved over a cut link.
QString noun(const VoucherKind& k) { return k.customer ? "customer voucher" : "supplier voucher"; }

// The party's running balance from `from` on (its rows and its stored
// balance): whole units for a customer, three decimals for a supplier.
double walkFrom(const VoucherKind& k, qint64 party, const RegisterPoint& from) {
  return k.customer ? CustBalanceFrom(party, from) : SuppBalanceFrom(party, from);
}

}  // namespace

const VoucherKind& CustomerVouchers() { return kCustomer; }
const VoucherKind& SupplierVouchers() { return kSupplier; }

// ---- staged rows ------------------------------------------------------------

db::Query StagedSelect(const VoucherKind& k, const Owner& o) {
  return Query::trusted(QString("SELECT %1 FROM %2").arg(stagedColumns(k), k.workTable) + ownerWhere() +
                            " ORDER BY SNO",
                        ownerArgs(o));
}

void DeleteStaged(const VoucherKind& k, const Owner& o) {
  db::exec(Query::trusted(QString("DELETE FROM %1").arg(k.workTable) + ownerWhere(), ownerArgs(o)));
}

// The new rows carry a serial and the owner and nothing else. A null party and a null Bal are what
// mark a row as blank for the functions below. Deleting and inserting in one transaction keeps a
// failure from leaving half a grid.
void ResetStaged(const VoucherKind& k, const Owner& o) {
  db::Transaction tx;
  DeleteStaged(k, o);
  QSqlQuery ins =
      db::prepare(Query::trusted(QString("INSERT INTO %1 (SNO, UID, CompN) VALUES (?, ?, ?)").arg(k.workTable)));
  for (int i = 1; i <= kStagedRows; ++i) db::execPrepared(ins, {i, o.uid, o.compN});
  tx.commit();
}

void AppendStaged(const VoucherKind& k, const Owner& o, qint64 sno) {
  db::exec(Query::trusted(QString("INSERT INTO %1 (SNO, UID, CompN) VALUES (?, ?, ?)").arg(k.workTable),
                          {sno, o.uid, o.compN}));
}

// The row with the given serial is not compared with itself, so the same line can be entered
// again.
bool IsDoubleCode(const VoucherKind& k, const Owner& o, qint64 party, qint64 sno) {
  return HasRecords(Query::trusted(QString("SELECT 1 FROM %1").arg(k.workTable) + ownerWhere() +
                                       QString(" AND %1 = ? AND SNO <> ?").arg(k.partyColumn),
                                   ownerArgs(o) + QVariantList{party, sno}));
}

// Fills in the blanks of the lines above the first row without a party, works out their balances,
// gives them the voucher's date and returns their sums. It can be run repeatedly, as Bal is worked
// out from PrevB and not from its former value.
Totals ConfirmStaged(const VoucherKind& k, const Owner& o, const QDate& date) {
  db::Transaction tx;
  const qint64 below = firstWithoutParty(k, o);
  const QString sign = k.sign > 0 ? "+" : "-";
  // In standard SQL the right-hand sides see the values from before the update, so COALESCE has to
  // be repeated in the Bal formula. The values are bound in the order of the markers: date, owner,
  // limit.
  db::exec(Query::trusted(
      QString("UPDATE %1 SET Details = CASE WHEN TRIM(COALESCE(Details, '')) = '' THEN CASE WHEN COALESCE(PrevB, 0) "
              "= 0 THEN 'Opening Bal Adjustment' ELSE 'Cash Transaction' END ELSE Details END, "
              "PrevB = COALESCE(PrevB, 0), Credit = COALESCE(Credit, 0), Debit = COALESCE(Debit, 0), "
              "Bal = COALESCE(PrevB, 0) %2 (COALESCE(Credit, 0) - COALESCE(Debit, 0)), Dat = ?")
              .arg(k.workTable, sign) +
          ownerWhere() + " AND SNO < ?",
      QVariantList{date} + ownerArgs(o) + QVariantList{below}));
  QSqlQuery r = db::exec(Query::trusted(QString("SELECT SUM(Credit), SUM(Debit) FROM %1").arg(k.workTable) +
                                            ownerWhere() + " AND SNO < ?",
                                        ownerArgs(o) + QVariantList{below}));
  Totals t;
  if (r.next()) t = {ValNum(r.value(0)), ValNum(r.value(1))};
  tx.commit();
  return t;
}

// A row counts as a line once it has both a party and a Bal; a code typed in without the line
// being confirmed is not yet part of the voucher.
std::vector<VoucherLine> StagedLines(const VoucherKind& k, const Owner& o) {
  std::vector<VoucherLine> out;
  QSqlQuery r = db::exec(
      Query::trusted(QString("SELECT %1, Details, PrevB, Credit, Debit, Bal, Loc, CompN FROM %2")
                             .arg(k.partyColumn, k.workTable) +
                         ownerWhere() + QString(" AND Bal IS NOT NULL AND %1 IS NOT NULL ORDER BY SNO").arg(k.partyColumn),
                     ownerArgs(o)));
  while (r.next()) {
    VoucherLine l;
    l.party = r.value(0).toLongLong();
    l.details = r.value(1).toString();
    l.prevB = ValNum(r.value(2));
    l.credit = ValNum(r.value(3));
    l.debit = ValNum(r.value(4));
    l.bal = ValNum(r.value(5));
    // Left unset for a null, so that posting can tell a line without a stored LOC and fall back to
    // the kind's own.
    if (!r.value(6).isNull()) l.loc = r.value(6).toInt();
    l.compN = r.value(7).toString();
    out.push_back(l);
  }
  return out;
}

// ---- stored entries ---------------------------------------------------------

bool EntryExists(const VoucherKind& k, qint64 entry) {
  // True for any ledger row with this number, voucher or not; LoadEntry's isVoucher makes the
  // distinction.
  return HasRecords(Query::trusted(QString("SELECT 1 FROM %1 WHERE Entry = ?").arg(k.ledgerTable), {entry}));
}

// With 41 as the highest stored number this gives 42, and with an empty ledger 1. It takes no lock
// and reserves nothing.
qint64 ExpectedEntry(const VoucherKind& k) {
  QSqlQuery r = db::exec(Query::trusted(QString("SELECT MAX(Entry) FROM %1").arg(k.ledgerTable)));
  return r.next() && !r.value(0).isNull() ? r.value(0).toLongLong() + 1 : 1;
}

// Reads the whole entry into memory before it touches the staged rows, so an unknown number
// returns with them unchanged.
std::optional<LoadedEntry> LoadEntry(const VoucherKind& k, const Owner& o, qint64 entry) {
  // The supplier query selects a constant 0 in this place, which keeps the column positions the
  // same for both kinds.
  const QString smid = k.customer ? "l.SMID" : "0";
  QSqlQuery r = db::exec(Query::trusted(
      QString("SELECT l.%1, p.Name, l.Details, l.Credit, l.Debit, l.Balance, l.Dat, l.%2, l.RefNo, %3, l.RNDT "
              "FROM %4 l LEFT JOIN %5 p ON p.%1 = l.%1 WHERE l.Entry = ? ORDER BY l.EntSNO, l.SNO")
          .arg(k.partyColumn, k.customer ? "LOC" : "Loc", smid, k.ledgerTable, k.partyTable),
      {entry}));
  std::vector<QVariantList> rows;
  LoadedEntry e;
  while (r.next()) {
    // The facts of the entry as a whole are taken from its first row.
    if (rows.empty()) {
      e.isVoucher = ValNum(r.value(8)) == 0;
      e.smid = qint64(ValNum(r.value(9)));
      e.rndt = r.value(10).toString();
      e.date = r.value(6).toDate();
    }
    const double credit = ValNum(r.value(3)), debit = ValNum(r.value(4)), balance = ValNum(r.value(5));
    e.totals.paid += credit;
    e.totals.received += debit;
    // Undoes the balance formula to regain the previous balance: a customer row with balance 300,
    // credit 0 and debit 200 gives 300 - (0 - 200) = 500.
    rows.push_back({r.value(0), r.value(1), r.value(2), r.value(6), balance - k.sign * (credit - debit), credit,
                    debit, balance, r.value(7)});
  }
  r.finish();
  if (rows.empty()) return std::nullopt;
  db::Transaction tx;
  ResetStaged(k, o);
  QSqlQuery put = db::prepare(Query::trusted(
      QString("UPDATE %1 SET %2 = ?, Name = ?, Details = ?, Dat = ?, PrevB = ?, Credit = ?, Debit = ?, Bal = ?, "
              "Loc = ?")
          .arg(k.workTable, k.partyColumn) +
      ownerWhere() + " AND SNO = ?"));
  QSqlQuery add = db::prepare(Query::trusted(
      QString("INSERT INTO %1 (%2, Name, Details, Dat, PrevB, Credit, Debit, Bal, Loc, UID, CompN, SNO) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
          .arg(k.workTable, k.partyColumn)));
  for (size_t i = 0; i < rows.size(); ++i) {
    // Both statements take the same arguments: nine values, the owner, then the serial. The first
    // kStagedRows lines update the blank rows just laid out, and any beyond them have no row yet
    // and are inserted.
    const QVariantList args = rows[i] + ownerArgs(o) + QVariantList{qint64(i + 1)};
    db::execPrepared(i < size_t(kStagedRows) ? put : add, args);
  }
  // A voucher that filled the grid gets one blank row to go on with.
  if (rows.size() >= size_t(kStagedRows)) AppendStaged(k, o, qint64(rows.size()) + 1);
  if (k.customer) {
    QSqlQuery s = db::exec(Query("SELECT Name FROM Salesman WHERE SMID = ?", {e.smid}));
    // The name stays empty when the salesman is no longer on file; the id is kept all the same.
    if (s.next()) e.smName = s.value(0).toString();
  }
  tx.commit();
  e.rows = int(rows.size());
  return e;
}

// ---- parties ----------------------------------------------------------------

std::optional<PartyFacts> FindParty(const VoucherKind& k, qint64 id) {
  QSqlQuery r = db::exec(Query::trusted(
      QString("SELECT Name, Address, Contact FROM %1 WHERE %2 = ?").arg(k.partyTable, k.partyColumn), {id}));
  if (!r.next()) return std::nullopt;
  return PartyFacts{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
}

db::Query SearchQuery(const VoucherKind& k, const QString& text) {
  // Customers can be found by the beginning of the name or by code, suppliers by name alone and
  // without code 0. A text read as 12 gives customer 12 besides the names beginning with it; a
  // value of 0 or less switches the code half off.
  if (k.customer) {
    const qint64 n = WholeValue(Val(text));
    return Query(
        "SELECT Customer.CID, Customer.Name, Customer.Address, "
        "COALESCE((SELECT SUM(QC.A) - SUM(QC.B) FROM QC WHERE QC.CID = Customer.CID), 0) AS Balance "
        "FROM Customer WHERE Customer.Name LIKE ? ESCAPE '!' OR (? > 0 AND Customer.CID = ?) ORDER BY Customer.Name",
        {LikeBeginning(text), n, n});
  }
  // the stored balance as a whole number
  return Query::trusted(QString("SELECT SID, Name, Address, CAST(%1 AS INTEGER) AS Balance FROM Supplier "
                                "WHERE Name LIKE ? ESCAPE '!' AND SID <> 0 ORDER BY Name")
                            .arg(db::dialect::roundFigure("COALESCE(Balance, 0)")),
                        {LikeBeginning(text)});
}

// ---- save -------------------------------------------------------------------

namespace {

// One attempt at the save. Whatever is thrown leaves before the commit, so another attempt works
// from the tables as they were.
Saved postVoucherOnce(const VoucherKind& k, const Voucher& v) {
  db::Transaction tx;
  QList<qint64> parties;
  for (const VoucherLine& l : v.lines) parties << l.party;
  QList<qint64> old;
  // Parties of the stored voucher are locked along with the new ones, because a party dropped from
  // the voucher has its balance changed too.
  if (v.editing) old = voucherParties(k, *v.editing);
  const QSet<qint64> found = lockParties(k, parties + old);
  for (size_t i = 0; i < v.lines.size(); ++i)
    if (!found.contains(v.lines[i].party))
      throw documents::Refused(
          {QString(" %1 with code %2 does not exist.").arg(k.partyWord).arg(v.lines[i].party), k.partyWord}, int(i));
  // Must come after the party locks; the opposite order could deadlock with another save.
  LockLedger(k.customer);

  Saved out;
  // (a new voucher's key is its stamp, the same at every press of Save)
  const QString key = v.editing ? QString() : v.rndt;
  // An earlier press of Save may have stored this voucher although its answer was lost. Then its
  // number is returned, nothing is posted again, and as no lines are returned no receipts are
  // sent. This has to stand before the test for empty lines, since that earlier save also deleted
  // the staged rows.
  if (const std::optional<qint64> stored = indoubt::SavedBefore(tx, noun(k), k.ledgerTable, key)) {
    DeleteStaged(k, {v.uid, v.compN});
    tx.commit();
    out.entry = *stored;
    out.told = true;
    return out;
  }
  // An edited voucher may be saved without lines, which takes its rows out of the ledger.
  if (!v.editing && v.lines.empty()) throw documents::Refused({"Save some transactions please", "Invalid"}, 0);
  // Where each party's ledger changes: at its rows taken out, at its rows
  // put in, whichever stands first.
  QHash<qint64, RegisterPoint> changed;
  if (v.editing) {
    // Read again under the lock: the voucher must still be stored, and the
    // parties it loses are those of its rows now.
    const QList<qint64> now = voucherParties(k, *v.editing);
    if (now.isEmpty()) throw documents::Refused({"Record does not exist", "Record?"}, 0);
    // Parties that came into the entry between the first read and the lock are locked now and
    // added to those to be walked.
    for (qint64 p : now)
      if (!old.contains(p)) {
        lockParties(k, {p});
        old << p;
      }
    // The places must be noted before the delete below, as they cannot be read afterwards.
    changed = voucherPoints(k, *v.editing);
    db::exec(Query::trusted(QString("DELETE FROM %1 WHERE Entry = ? AND RefNo = 0").arg(k.ledgerTable),
                            {*v.editing}));
    out.entry = *v.editing;
  } else {
    // Drawn while the ledger is locked, so two saves cannot be given the same number.
    out.entry = NextLedgerEntry(k.customer);
  }
  const QString stamp = indoubt::StampSave(tx, noun(k), k.ledgerTable, out.entry, v.editing.has_value(), key, &out.told);

  for (size_t i = 0; i < v.lines.size(); ++i) {
    const VoucherLine& l = v.lines[i];
    LedgerRow row;
    row.PartyID = l.party;
    // SNO is the serial within the party's own ledger, EntSNO the place within this voucher, by
    // which LoadEntry restores the order of the lines.
    row.SNO = k.customer ? NextCustAccSNO(l.party) : NextSuppAccSNO(l.party);
    row.EntSNO = qint64(i + 1);
    row.Dat = v.date;
    row.RefNo = 0;
    row.Entry = out.entry;
    row.Details = l.details;
    row.BillTot = 0;
    row.Credit = l.credit;
    row.Debit = l.debit;
    row.Ret = 0;
    row.Balance = l.bal;
    row.UID = v.uid;
    row.RNDT = v.rndt;
    row.SMID = v.smid;
    row.CompN = l.compN;
    // An edited line keeps the LOC it was stored with; a line of a new voucher takes the kind's
    // own, whatever was staged.
    row.LOC = v.editing && l.loc ? *l.loc : k.loc;
    row.SaveStamp = stamp;
    InsertLedgerRow(k.customer, row);
    // The row stores the walked balance, and so does every later row of
    // the party: a voucher dated before other postings changes them all.
    const RegisterPoint at = LedgerPoint(row.Dat, row.Entry, row.SNO);
    const auto taken = changed.constFind(l.party);
    // Starts at the earlier of the old and new places. If an edit moves a voucher from the 5th to
    // the 9th, the balances between the two days have changed as well, so the walk begins at the
    // 5th.
    const double balance = walkFrom(k, l.party, taken == changed.cend() ? at : EarlierPoint(*taken, at));
    out.lines.push_back({l.party, l.prevB, l.debit, balance});
    if (afterVoucherLine) afterVoucherLine(int(i));
  }
  // A party whose line left the voucher has lost a ledger row.
  for (qint64 p : old) {
    // Parties still in the voucher were walked in the loop above; the rest are walked from the
    // place where their first row was taken out.
    if (parties.contains(p)) continue;
    walkFrom(k, p, changed.value(p));
  }
  db::exec(Query::trusted(QString("UPDATE %1 SET Ret = 0 WHERE Ret IS NULL").arg(k.ledgerTable)));
  // Within the same transaction as the ledger rows: if the save fails, the user's lines are still
  // staged.
  DeleteStaged(k, {v.uid, v.compN});
  tx.commit();
  return out;
}

}  // namespace

Saved PostVoucher(const VoucherKind& k, const Voucher& v) {
  // a staged amount changed after its line was confirmed is held to the
  // limit at the save as well
  for (size_t i = 0; i < v.lines.size(); ++i)
    for (double amount : {v.lines[i].credit, v.lines[i].debit})
      if (const QString refused = EntryNumberRefusal(amount, false); !refused.isEmpty())
        throw documents::Refused({refused, kEntryNumberTitle}, int(i));
  // vouchers of the kind left in doubt by a cut are asked about first
  indoubt::SettleBeforeSave(k.ledgerTable, v.editing ? QString() : v.rndt, v.editing.value_or(0));
  // The whole transaction is the unit that is repeated, locks and entry number included; nothing
  // from a failed attempt is carried into the next.
  return db::Retried([&] { return postVoucherOnce(k, v); });
}

// ---- receipt SMS ------------------------------------------------------------

QString ReceiptSmsText(const QString& name, const QDate& today, double previous, double paid, double balance) {
  // The C locale keeps the date in plain digits whatever the computer's regional settings are.
  return "Dear :" + name + "\r\n Dated :" + QLocale::c().toString(today, QStringLiteral("dd-MM-yyyy")) +
         "\r\n Prev Balace: " + WholeUnits(previous) + ",\r\n You Paid : " + WholeUnits(paid) + ",\r\n Net Balance: " +
         WholeUnits(balance) + "\r\n \r\n Thanks";
}

// Name and number are looked up at the time of sending; a customer no longer on file gets no
// message and raises no error.
void SendReceiptSms(qint64 cid, double previous, double paid, double balance) {
  const std::optional<PartyFacts> c = FindParty(CustomerVouchers(), cid);
  if (!c) return;
  SendSMS(c->contact.trimmed(), ReceiptSmsText(c->name, Clock::today(), previous, paid, balance));
}

}  // namespace vouchers
