/*
 * Saves sale returns, posts amounts paid back on them, and reads the rows the return window works
 * with. SaveSaleReturn maps a return to the generic document and hands it to documents::Post,
 * whereas PostPaidBack changes the ledger row directly and walks the balance from there. Stored
 * returns, work rows and sale invoices all come back as the same line type through lineOf. The
 * list of source invoices has no column of its own here: it travels inside the ledger text and is
 * parsed back out of it.
 */
#include "returns/SaleReturnSave.h"

#include <QLocale>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "documents/Money.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/numbers.h"

namespace returns {

namespace {

using documents::Kind;

// Shared by the writer and the reader of the ledger text. If it changes, SourceInvoicesOf no
// longer finds the invoices in rows already stored with the old marker.
const QString kSourcesOpen = QStringLiteral(" (S.Inv:");

// sno, code, Name, Batch, STP, Qty, Bon, TP, Disc, Stax, Net, Cost, Profit
SaleReturnLine lineOf(const QSqlQuery& q) {
  // Columns are taken by position, so each SELECT feeding this must keep the order listed above.
  // Qty and Bon are cut to whole numbers.
  SaleReturnLine l;
  l.sno = q.value(0).toLongLong();
  l.code = q.value(1).toString();
  l.name = q.value(2).toString();
  l.batch = q.value(3).toString();
  l.stp = ValNum(q.value(4));
  l.qty = qint64(ValNum(q.value(5)));
  l.bon = qint64(ValNum(q.value(6)));
  l.tp = ValNum(q.value(7));
  l.disc = ValNum(q.value(8));
  l.stax = ValNum(q.value(9));
  l.net = ValNum(q.value(10));
  l.cost = ValNum(q.value(11));
  l.profit = ValNum(q.value(12));
  return l;
}

QStringList entries(QSqlQuery q) {
  QStringList out;
  // The number comes first and is followed by blanks because InvoiceEntryNumber takes it back from
  // the text. The C locale keeps the month names English on any computer.
  while (q.next())
    out << q.value(0).toString() + QString(6, ' ') + q.value(1).toString() + QString(4, ' ') +
               QLocale::c().toString(q.value(2).toDate(), QStringLiteral("dd-MMM-yyyy"));
  return out;
}

// The inner join leaves out an invoice whose customer has no row. The trailing blank is needed,
// since callers append WHERE or ORDER BY directly.
const char* const kEntrySelect = "SELECT m.InvNo, c.Name, m.Dat FROM InvM m INNER JOIN Customer c ON c.CID = m.CID ";

// What a return leaves owed once an amount is paid back: the grand total
// less it, to the cent as written.
double ReturnedAfterPaid(double grandTotal, double paid) { return CleanFigure(grandTotal - paid); }

}  // namespace

QString SaleReturnDetails(qint64 number, const QString& sourceInvoices) {
  QString d = "R.Inv: " + QString::number(number);
  if (!sourceInvoices.isEmpty()) d += kSourcesOpen + sourceInvoices + ")";
  return d;
}

QString SourceInvoicesOf(const QString& details) {
  const qsizetype at = details.indexOf(kSourcesOpen);
  // Both the marker and the closing bracket must be there; otherwise the text counts as naming no
  // invoices.
  if (at < 0 || !details.endsWith(')')) return {};
  const qsizetype from = at + kSourcesOpen.size();
  // In "R.Inv: 57 (S.Inv:120,118)" the marker is at 9 and 8 long, so the list starts at 17. The
  // text has 25 characters, and 25 - 1 - 17 = 7 of them are "120,118".
  return details.mid(from, details.size() - 1 - from);
}

ReturnAmounts ReturnLedgerAmounts(double grandTotal, double paid) {
  ReturnAmounts a;
  a.billTot = money::RoundBillTotal(Kind::SaleReturn, grandTotal);
  a.debit = paid;
  // A payment switches Ret from the rounded to the unrounded total: 99.40 with nothing paid keeps
  // 99, while 99.40 with 20 paid keeps 79.40 beside a bill total of 99.
  a.ret = paid == 0 ? a.billTot : ReturnedAfterPaid(grandTotal, paid);
  return a;
}

documents::Posted SaveSaleReturn(const SaleReturn& r) {
  documents::Document doc;
  doc.kind = Kind::SaleReturn;
  doc.editing = r.editing;
  doc.ownerUid = r.uid;
  doc.ownerCompN = r.compN;
  doc.rndt = r.rndt;
  doc.headerColumns = {"CID", "SMID", "SRID", "RefNo", "AdvT", "FLRTyp", "FlrRatio", "AdvTax", "UID"};
  // FLRTyp takes three values here: 0 without advance tax, 1 for a filer, 2 for a non-filer. The
  // values follow the order of headerColumns, and Dat is appended to both lists for a new return.
  doc.headerValues = {r.cid,
                      r.smid,
                      r.srid,
                      r.refNo.trimmed().isEmpty() ? QString("0") : r.refNo.trimmed(),
                      r.advanceTax ? 1 : 0,
                      r.advanceTax ? (r.filer ? 1 : 2) : 0,
                      r.advanceTax ? money::AdvanceTaxRate(r.filer) : 0.0,
                      r.advTax,
                      r.uid};
  if (!r.editing) {
    doc.headerColumns << "Dat";
    doc.headerValues << r.dat;
  }
  // Paired by position with line.values below; code, batch and the two quantities travel in the
  // line's own fields.
  doc.lineColumns = {"Name", "STP", "Stax", "Disc", "Net", "Cost", "TP", "Profit"};
  doc.lines.reserve(r.lines.size());
  for (const SaleReturnLine& l : r.lines) {
    documents::Line line;
    line.code = l.code;
    line.batch = l.batch;
    line.qty = l.qty;
    line.bon = l.bon;
    line.values = {l.name, l.stp, l.stax, l.disc, l.net, l.cost, l.tp, l.profit};
    doc.lines.push_back(std::move(line));
  }
  const ReturnAmounts a = ReturnLedgerAmounts(r.grandTotal, r.paid);
  documents::LedgerPost post;
  post.party = r.cid;
  post.smid = r.smid;
  post.dat = Clock::today();  // the day of saving, an edit's too
  post.redate = true;
  post.keepSerial = true;
  const QString sources = r.sourceInvoices;
  // The number is passed in at posting, so the text is built then. The invoice list is captured by
  // copy and does not depend on r.
  post.detailsFor = [sources](qint64 number) { return SaleReturnDetails(number, sources); };
  post.billTot = a.billTot;
  post.debit = a.debit;
  post.ret = a.ret;
  doc.ledger = post;
  return documents::Post(doc);
}

std::optional<qint64> PostPaidBack(qint64 number, double grandTotal, double amount, qint64 smid, qint64 uid,
                                   const QString& compN) {
  db::Transaction tx;
  QSqlQuery row = db::exec({"SELECT CID, Dat, Entry, SNO FROM CustAcc WHERE RefNo = ? AND LOC = 2", {number}});
  // Leaving here drops the transaction before a write has been made.
  if (!row.next()) return std::nullopt;
  const qint64 cid = row.value(0).toLongLong();
  // the ledger changes from this row on
  const RegisterPoint from = {row.value(1).toDate(), row.value(2), row.value(3)};
  row.finish();
  // the customer's row first, as every save of his ledger takes it
  db::exec(db::Query::trusted("SELECT 1 FROM Customer WHERE CID = ?" + db::dialect::forUpdate(), {cid}));
  // Credit is reset to 0 so that the row carries the payment in Debit and the rest in Ret.
  db::exec({"UPDATE CustAcc SET Debit = ?, Ret = ?, Credit = 0, SMID = ?, CompN = ?, UID = ? "
            "WHERE RefNo = ? AND LOC = 2",
            {amount, ReturnedAfterPaid(grandTotal, amount), smid, compN, uid, number}});
  // Walked after the update and before the commit, so the changed row and the balances that follow
  // from it become visible together.
  CustBalanceFrom(cid, from);
  tx.commit();
  return cid;
}

std::vector<SaleReturnLine> SaleWorkLines(const gridwork::Owner& o) {
  QSqlQuery q = db::exec({"SELECT sno, code, Name, Batch, STP, Qty, Bon, TP, Disc, Stax, Net, Cost, Profit "
                          "FROM TempSR WHERE UID = ? AND compN = ? AND Net IS NOT NULL ORDER BY sno",
                          {o.uid, o.compN}});
  std::vector<SaleReturnLine> out;
  while (q.next()) out.push_back(lineOf(q));
  return out;
}

std::optional<StoredSaleReturn> FindSaleReturn(qint64 number) {
  QSqlQuery q = db::exec(
      {"SELECT InvNo, CID, SMID, SRID, RNDT, RefNo, Dat, AdvT, FLRTyp FROM InvR WHERE InvNo = ?", {number}});
  if (!q.next()) return std::nullopt;
  StoredSaleReturn s;
  s.number = q.value(0).toLongLong();
  s.cid = q.value(1).toLongLong();
  s.smid = q.value(2).toLongLong();
  s.srid = q.value(3).toLongLong();
  s.rndt = q.value(4).toString();
  s.refNo = q.value(5).toString();
  s.dat = q.value(6).toDate();
  s.advanceTax = q.value(7).toLongLong() == 1;
  s.flrTyp = q.value(8).toInt();
  q.finish();
  QSqlQuery a = db::exec({"SELECT Debit, Details FROM CustAcc WHERE RefNo = ? AND LOC = 2", {number}});
  // A return without a ledger row still loads, with nothing paid and no source invoices.
  if (a.next()) {
    s.debit = ValNum(a.value(0));
    s.sourceInvoices = SourceInvoicesOf(a.value(1).toString());
  }
  return s;
}

std::vector<SaleReturnLine> StoredSaleReturnLines(qint64 number) {
  QSqlQuery q = db::exec({"SELECT SNO, Code, Name, Batch, STP, Qty, Bon, TP, Disc, Stax, Net, Cost, Profit "
                          "FROM InvoiceR WHERE Invno = ? ORDER BY SNO",
                          {number}});
  std::vector<SaleReturnLine> out;
  while (q.next()) {
    out.push_back(lineOf(q));
    // Serials are counted afresh, so stored numbers 1, 3, 4 are shown as 1, 2, 3.
    out.back().sno = qint64(out.size());
  }
  return out;
}

void WriteSaleWorkLines(const gridwork::Owner& o, const std::vector<SaleReturnLine>& lines, const WorkHeader& h) {
  // One transaction covers the delete and the inserts; if a line fails, the owner keeps the
  // previous work rows.
  db::Transaction tx;
  db::exec({"DELETE FROM TempSR WHERE UID = ? AND compN = ?", {o.uid, o.compN}});
  QSqlQuery ins = db::prepare(
      {"INSERT INTO TempSR (sno, code, RNDT, Name, Batch, STP, Qty, Bon, TP, Disc, Stax, Net, Cost, Profit, UID, "
       "compN, CID, SMID, SRID, Dat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"});
  for (const SaleReturnLine& l : lines)
    db::execPrepared(ins, {l.sno, l.code, h.rndt, l.name, l.batch, l.stp, l.qty, l.bon, l.tp, l.disc, l.stax, l.net,
                           l.cost, l.profit, o.uid, o.compN, h.cid, h.smid, h.srid, h.dat});
  tx.commit();
}

QStringList NewestInvoiceEntries() {
  return entries(db::exec(db::Query::trusted(QString(kEntrySelect) + "ORDER BY m.InvNo DESC LIMIT 200")));
}

QStringList InvoiceEntriesUpTo(qint64 atMost) {
  if (atMost <= 0) return {};
  return entries(
      db::exec(db::Query::trusted(QString(kEntrySelect) + "WHERE m.InvNo <= ? ORDER BY m.InvNo DESC LIMIT 10", {atMost})));
}

qint64 InvoiceEntryNumber(const QString& entry) { return ItemId(entry).toLongLong(); }

std::optional<InvoiceHead> FindInvoiceHead(qint64 number) {
  QSqlQuery q = db::exec({"SELECT CID, SMID, SRID FROM InvM WHERE InvNo = ?", {number}});
  if (!q.next()) return std::nullopt;
  return InvoiceHead{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

std::vector<SaleReturnLine> InvoiceLines(const QList<qint64>& numbers) {
  // An empty list would build "IN ()", which is not valid SQL.
  if (numbers.isEmpty()) return {};
  QVariantList args;
  for (qint64 n : numbers) args << n;
  // One placeholder is made per number, so three invoices give "?, ?, ?" and the numbers
  // themselves are bound as arguments.
  QSqlQuery q = db::exec(db::Query::trusted(
      "SELECT SNO, Code, Name, Batch, STP, Qty, Bon, TP, Disc, Stax, Net, Cost, Profit FROM Invoice WHERE Invno IN (" +
          QStringList(numbers.size(), QStringLiteral("?")).join(", ") + ") ORDER BY SNO, Invno",
      args));
  std::vector<SaleReturnLine> out;
  while (q.next()) {
    out.push_back(lineOf(q));
    // The lines of several invoices interleave: 118 and 120 with two lines each come as 118/1,
    // 120/1, 118/2, 120/2 and are renumbered 1 to 4.
    out.back().sno = qint64(out.size());
  }
  return out;
}

}  // namespace returns
