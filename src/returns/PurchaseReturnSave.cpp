/*
 * Turns a purchase return into the generic document that documents::Post stores, and moves return
 * lines between the stored table PReturn and the owner's work table TempPR. Both tables are read
 * with the same column order, so lineOf serves them alike. The save takes the lines it is handed,
 * while WorkLines and WriteWorkLines read and replace the work rows of one user on one computer.
 */
#include "returns/PurchaseReturnSave.h"

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Rounding.h"
#include "documents/Money.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace returns {

namespace {

using documents::Kind;

// Reads by position, so both SELECTs that feed it must list their sixteen columns in this order,
// from the serial at 0 to PCost at 15. A column slipped into the middle would shift those after it
// without an error.
PurchaseReturnLine lineOf(const QSqlQuery& q) {
  PurchaseReturnLine l;
  l.sno = q.value(0).toLongLong();
  l.code = q.value(1).toString();
  l.name = q.value(2).toString();
  l.batch = q.value(3).toString();
  l.retail = q.value(4).toDouble();
  l.cdisc = q.value(5).toDouble();
  l.tp = q.value(6).toDouble();
  l.disc = q.value(7).toDouble();
  l.stax = q.value(8).toDouble();
  l.stp = q.value(9).toDouble();
  l.qty = qint64(ValNum(q.value(10)));
  l.bon = qint64(ValNum(q.value(11)));
  l.net = q.value(12).toDouble();
  l.cost = q.value(13).toDouble();
  l.pqty = q.value(14).toDouble();
  l.pcost = q.value(15).toDouble();
  return l;
}

}  // namespace

// The discount is a percentage: TP 33.33 with discount 7 gives 33.33 * 0.93 = 30.9969, kept as
// 30.997.
double StoredCost(double tp, double disc) { return RoundHalfAway(tp * (1 - disc / 100), 3); }

documents::Posted SavePurchaseReturn(const PurchaseReturn& r) {
  documents::Document doc;
  doc.kind = Kind::PurchaseReturn;
  doc.editing = r.editing;
  doc.ownerUid = r.uid;
  doc.ownerCompN = r.compN;
  doc.rndt = r.rndt;
  // Without advance tax the rate is 0 whatever the filer flag says, and FLRTyp below is 0 as well.
  const double rate = r.advanceTax ? money::AdvanceTaxRate(r.filer) : 0.0;
  // Stored data marks a filer 1 and anything else 0.
  doc.headerColumns = {"SID", "RefNo", "TypID", "AdvT", "FLRTyp", "FlrRatio", "AdvTax", "UID"};
  doc.headerValues = {r.sid,
                      r.refNo.trimmed().isEmpty() ? QString("0") : r.refNo,
                      r.typId,
                      r.advanceTax ? 1 : 0,
                      r.advanceTax && r.filer ? 1 : 0,
                      rate,
                      r.advTax,
                      r.uid};
  // An edit leaves Dat out of the columns, which is how the stored date survives the save.
  if (!r.editing) {
    doc.headerColumns << "Dat";
    doc.headerValues << r.dat;
  }
  // These eleven names pair by position with line.values below. Cost is worked out again from TP
  // and discount, so the weighed cost in l.cost does not reach the stored line.
  doc.lineColumns = {"Name", "Retail", "Cdisc", "TP", "Disc", "Stax", "Cost", "STP", "Net", "PQty", "PCost"};
  for (const PurchaseReturnLine& l : r.lines) {
    documents::Line line;
    line.code = l.code;
    line.batch = l.batch;
    line.qty = l.qty;
    line.bon = l.bon;
    line.values = {l.name, l.retail, l.cdisc, l.tp, l.disc, l.stax, StoredCost(l.tp, l.disc),
                   l.stp,  l.net,    qint64(l.pqty), l.pcost};
    doc.lines.push_back(line);
  }
  documents::LedgerPost post;
  post.party = r.sid;
  post.dat = Clock::today();  // the day of saving, an edit's too
  post.redate = true;
  post.keepSerial = true;
  const QString supplier = r.supplierText;
  // The text is made by a function because it needs the return's number, which is passed in at
  // posting. The supplier name is captured by copy.
  post.detailsFor = [supplier](qint64 number) { return QString::number(number) + ": Stock PReturn from " + supplier; };
  post.billTot = r.grandTotal;
  // The grand total goes to one side: 1200 on cash gives credit 1200 and ret 0, otherwise credit 0
  // and ret 1200.
  post.credit = r.onCash ? r.grandTotal : 0;
  post.ret = r.onCash ? 0 : r.grandTotal;
  doc.ledger = post;
  return documents::Post(doc);
}

std::vector<PurchaseReturnLine> WorkLines(const gridwork::Owner& o) {
  QSqlQuery q =
      db::exec({"SELECT sno, code, Name, Batch, Retail, Cdisc, TP, Disc, Stax, STP, Qty, Bon, Net, Cost, PQty, PCost "
                "FROM TempPR WHERE UID = ? AND compN = ? AND Net IS NOT NULL ORDER BY sno",
                {o.uid, o.compN}});
  std::vector<PurchaseReturnLine> out;
  while (q.next()) out.push_back(lineOf(q));
  return out;
}

std::optional<StoredReturn> FindPurchaseReturn(qint64 crd) {
  // The LEFT JOIN keeps a return whose type has no row in ReturnType; its typeName is then empty.
  QSqlQuery q = db::exec({"SELECT m.CRD, m.SID, m.TypID, m.RNDT, m.RefNo, t.TypeName, m.Dat, m.AdvT, m.FLRTyp "
                          "FROM PRetM m LEFT JOIN ReturnType t ON t.TypID = m.TypID WHERE m.CRD = ?",
                          {crd}});
  if (!q.next()) return std::nullopt;
  StoredReturn s;
  s.crd = q.value(0).toLongLong();
  s.sid = q.value(1).toLongLong();
  s.typId = q.value(2).toLongLong();
  s.rndt = q.value(3).toString();
  s.refNo = q.value(4).toString();
  s.typeName = q.value(5).toString();
  s.dat = q.value(6).toDate();
  s.advanceTax = q.value(7).toLongLong() == 1;
  s.filer = q.value(8).toLongLong() == 1;
  return s;
}

std::vector<PurchaseReturnLine> StoredLines(qint64 crd) {
  QSqlQuery q =
      db::exec({"SELECT SNO, Code, Name, Batch, Retail, Cdisc, TP, Disc, Stax, STP, Qty, Bon, Net, Cost, PQty, PCost "
                "FROM PReturn WHERE CRD = ? ORDER BY SNO",
                {crd}});
  std::vector<PurchaseReturnLine> out;
  while (q.next()) out.push_back(lineOf(q));
  return out;
}

void WriteWorkLines(const gridwork::Owner& o, const std::vector<PurchaseReturnLine>& lines, qint64 crd, qint64 sid) {
  // The delete and the inserts are committed together, so a failed insert does not cost the owner
  // the earlier rows. An empty list just clears them.
  db::Transaction tx;
  db::exec({"DELETE FROM TempPR WHERE UID = ? AND compN = ?", {o.uid, o.compN}});
  QSqlQuery ins = db::prepare(
      {"INSERT INTO TempPR (sno, code, Name, Batch, Retail, Cdisc, TP, Disc, Stax, STP, Qty, Bon, Net, Cost, PQty, "
       "PCost, CRD, SID, UID, compN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"});
  for (const PurchaseReturnLine& l : lines)
    db::execPrepared(ins, {l.sno, l.code, l.name, l.batch, l.retail, l.cdisc, l.tp, l.disc, l.stax, l.stp, l.qty,
                           l.bon, l.net, l.cost, qint64(l.pqty), l.pcost, crd, sid, o.uid, o.compN});
  tx.commit();
}

}  // namespace returns
