/*
 * Brings existing lines into the work rows that the sale window edits, and reads the headers and
 * lists needed to choose them. Opening a stored invoice replaces the owner's rows of its key,
 * taking over an unsaved group changes the user on rows already there, and pulling writes
 * renumbered copies of other documents' lines. Each of these writes runs in one transaction. Work
 * rows are told apart by user, computer and document key, so these three have to agree between the
 * calls.
 */
#include "sales/InvoiceOpen.h"

#include <QLocale>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace sales {
namespace {

using db::Query;

// The owner's rows of the table's key.
const char* const kOwnRows = " WHERE UID = ? AND CompN = ? AND RNDT = ?";

// The values follow the order of the marks in kOwnRows: UID, CompN, RNDT.
QVariantList own(const linework::Table& t, const linework::Owner& o) { return {o.uid, o.compN, t.rndt}; }

}  // namespace

std::optional<StoredInvoice> ReadStoredInvoice(qint64 number) {
  QSqlQuery h = db::exec(Query("SELECT RNDT, Dat, CID, SMID, SRID, RefNo, Txt, AdvT, FLRTyp FROM InvM WHERE InvNo = ?",
                               {number}));
  if (!h.next()) return std::nullopt;
  StoredInvoice s;
  s.number = number;
  s.rndt = h.value(0).toString();
  s.dat = h.value(1).toDate();
  s.cid = h.value(2).toLongLong();
  s.smid = h.value(3).toLongLong();
  s.srid = h.value(4).toLongLong();
  s.reference = h.value(5).toString();
  s.displayName = h.value(6).toString();
  s.advanceTax = h.value(7).toInt() != 0;
  // FLRTyp 1 alone counts as a filer; 0, null and other values give false.
  s.filer = h.value(8).toInt() == 1;
  // The ledger row may be missing: the invoice is still returned, with the received amount and
  // both ledger numbers left at 0.
  QSqlQuery l = db::exec(Query("SELECT Debit, Entry, SNO FROM CustAcc WHERE RefNo = ? AND LOC = 1 LIMIT 1", {number}));
  if (l.next()) {
    s.received = ValNum(l.value(0));
    s.ledgerEntry = l.value(1).toLongLong();
    s.ledgerSno = l.value(2).toLongLong();
  }
  return s;
}

int OpenIntoWorkRows(const StoredInvoice& inv, const linework::Table& t, const linework::Owner& o,
                     const QString& dropKey) {
  db::Transaction tx;
  // Has to come before the insert, otherwise opening the same invoice twice would leave its lines
  // there twice.
  db::exec(Query::trusted("DELETE FROM " + t.name + kOwnRows, own(t, o)));
  // A dropKey equal to the table's key needs no second delete, as those rows have just gone.
  if (!dropKey.isEmpty() && dropKey != t.rndt)
    db::exec(Query::trusted("DELETE FROM " + t.name + kOwnRows, {o.uid, o.compN, dropKey}));
  // Changes the stored lines themselves, and before the copy below, so the work rows receive "0"
  // instead of null.
  db::exec(Query("UPDATE Invoice SET Batch = '0' WHERE Invno = ? AND Batch IS NULL", {inv.number}));
  // the table name is the window's own, every value is bound
  QSqlQuery ins = db::exec(Query::trusted(
      "INSERT INTO " + t.name +
          " (SNO, InvNo, Code, RNDT, Name, Batch, STP, Qty, Bon, TP, Disc, Stax, Net, Cost, Profit, UID, CompN, CID, "
          "SMID, SRID, Dat) SELECT SNO, Invno, Code, ?, Name, Batch, STP, Qty, Bon, TP, Disc, Stax, Net, Cost, Profit, "
          "?, ?, ?, ?, ?, ? FROM Invoice WHERE Invno = ?",
      {t.rndt, o.uid, o.compN, inv.cid, inv.smid, inv.srid, inv.dat, inv.number}));
  // The insert takes its rows from a select, so this is the number of lines copied; 0 means the
  // invoice has no stored lines, though the owner's earlier rows are cleared all the same.
  const int lines = ins.numRowsAffected();
  tx.commit();
  return lines;
}

QStringList UnsavedGroups() {
  QStringList out;
  QSqlQuery r = db::exec(Query("SELECT RNDT FROM AutoSaveInv GROUP BY RNDT ORDER BY RNDT"));
  while (r.next()) out << r.value(0).toString();
  return out;
}

std::optional<UnsavedGroup> TakeUnsavedGroup(const QString& rndt, const linework::Owner& o) {
  db::Transaction tx;
  QSqlQuery r = db::exec(Query(
      "SELECT COUNT(*), MAX(InvNo), MAX(CID), MAX(SMID), MAX(SRID) FROM AutoSaveInv WHERE RNDT = ? AND CompN = ?",
      {rndt, o.compN}));
  // An aggregate without GROUP BY gives one row even when nothing matches, so the count has to be
  // tested. Leaving here changes nothing.
  if (!r.next() || r.value(0).toInt() == 0) return std::nullopt;
  UnsavedGroup g;
  g.lines = r.value(0).toInt();
  g.invNo = r.value(1).toLongLong();
  g.cid = r.value(2).toLongLong();
  g.smid = r.value(3).toLongLong();
  g.srid = r.value(4).toLongLong();
  // Uses the same key and computer as the count above, so rows of this key from another computer
  // keep their user.
  db::exec(Query("UPDATE AutoSaveInv SET UID = ? WHERE RNDT = ? AND CompN = ?", {o.uid, rndt, o.compN}));
  tx.commit();
  return g;
}

QStringList PullEntries(PullKind kind) {
  QStringList out;
  // The C locale keeps the month names in English whatever the system's language.
  const auto date = [](const QVariant& v) { return QLocale::c().toString(v.toDate(), QStringLiteral("dd-MMM-yyyy")); };
  switch (kind) {
    case PullKind::Cards: {
      // The left joins here and below keep a document whose supplier or customer is missing; its
      // entry then has blanks in place of the name. The number must stay first in each entry, as
      // EntryNumber reads it back from there.
      QSqlQuery r = db::exec(Query("SELECT p.CRD, s.Name, s.Address FROM PurchM p LEFT JOIN Supplier s ON s.SID = p.SID "
                                   "ORDER BY p.CRD DESC"));
      while (r.next())
        out << r.value(0).toString() + "    " + r.value(1).toString() + "    " + r.value(2).toString();
      break;
    }
    case PullKind::Orders: {
      QSqlQuery r = db::exec(Query("SELECT o.InvNo, c.Name, c.Address FROM COM o LEFT JOIN Customer c ON c.CID = o.CID "
                                   "ORDER BY o.InvNo"));
      while (r.next())
        out << r.value(0).toString() + "      " + r.value(1).toString() + "    " + r.value(2).toString();
      break;
    }
    case PullKind::Returns: {
      QSqlQuery r = db::exec(Query("SELECT i.InvNo, c.Name, i.Dat FROM InvR i LEFT JOIN Customer c ON c.CID = i.CID "
                                   "ORDER BY i.InvNo DESC LIMIT 200"));
      while (r.next()) out << r.value(0).toString() + "      " + r.value(1).toString() + "    " + date(r.value(2));
      break;
    }
  }
  return out;
}

// "125      Name    Address" gives 125; a first part that is not a number gives 0.
qint64 EntryNumber(const QString& entry) { return ItemId(entry).toLongLong(); }

int PullIntoWorkRows(PullKind kind, const QList<qint64>& numbers, const linework::Table& t,
                     const linework::Owner& o) {
  // Without this an empty choice would build "IN ()", which is not valid in standard SQL.
  if (numbers.isEmpty()) return 0;
  QString source;
  switch (kind) {
    case PullKind::Cards:
      // The three selects name the same eleven columns in the same order, because the loop below
      // reads them by position whatever the kind.
      source = "SELECT Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, TP FROM Purchase WHERE CRD IN (%1) "
               "ORDER BY CRD, SNO";
      break;
    case PullKind::Orders:
      source = "SELECT Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, TP FROM CustomerOrder "
               "WHERE Invno IN (%1) ORDER BY Invno, SNO";
      break;
    case PullKind::Returns:
      source = "SELECT Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, TP FROM InvoiceR "
               "WHERE Invno IN (%1) ORDER BY Invno, SNO";
      break;
  }
  QVariantList args;
  for (qint64 n : numbers) args << n;
  db::Transaction tx;
  // One mark is written for each number, so three documents give "IN (?, ?, ?)". Only marks enter
  // the SQL text; the numbers themselves are bound.
  QSqlQuery r = db::exec(Query::trusted(source.arg(QStringList(int(numbers.size()), QStringLiteral("?")).join(", ")), args));
  QSqlQuery ins = db::prepare(Query::trusted(
      "INSERT INTO " + t.name +
      " (SNO, InvNo, Code, RNDT, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Cost, TP, Profit, UID, CompN) "
      "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  // Serials run on across all chosen documents, since their own serials would repeat: two
  // documents of 3 and 2 lines give 1 to 5.
  int k = 0;
  while (r.next()) {
    // These figures serve the profit alone; the row stores the values as read. Net 950 with 10
    // units at cost 80 gives 950 - 800 = 150.
    const double qty = ValNum(r.value(4)), net = ValNum(r.value(8)), cost = ValNum(r.value(9));
    db::execPrepared(ins, {++k, r.value(0), t.rndt, r.value(1), r.value(2), r.value(3), r.value(4), r.value(5),
                           r.value(6), r.value(7), r.value(8), r.value(9), r.value(10), net - qty * cost, o.uid,
                           o.compN});
  }
  tx.commit();
  return k;
}

}  // namespace sales
