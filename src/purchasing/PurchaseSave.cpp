#include "purchasing/PurchaseSave.h"

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Rounding.h"
#include "core/TextValues.h"
#include "documents/BatchRows.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace purchasing {
namespace {

double floorCost(const PurchaseLine& l) { return l.tp * (1 - l.disc / 100); }
double lineCost(const PurchaseLine& l) { return l.cost > 0 ? l.cost : floorCost(l); }
double linePCost(const PurchaseLine& l) { return l.pcost > 0 ? l.pcost : floorCost(l); }

bool batched(const PurchaseCard& card) { return documents::Describe(card.kind).batches; }

// The prices the purchase sets on its batches and items; a new card also
// averages the item's cost with the stock it found. A loaded detailed card
// leaves the cost alone, a loaded short card sets it to the line's. Two or
// three statements a line, each kept by the connection: prepared at every
// line, a 100-line card on the server made three round trips for each.
void setPrices(const PurchaseCard& card) {
  for (const PurchaseLine& l : card.lines) {
    if (batched(card))
      db::Statement batch({"UPDATE BatchExpiry SET Retail = ?, STP = ?, Cost = ?, TP = ? WHERE Code = ? AND Batch = ?",
                           {l.retail, l.stp, lineCost(l), l.tp, l.code, l.batch}});
    db::Statement item(
        {"UPDATE Stock SET Retail = ?, Cdisc = ?, Disc = ?, TP = ?, Stax = ?, STP = ?, Batch = ? WHERE Code = ?",
         {l.retail, l.cdisc, l.disc, l.tp, l.stax, l.stp, l.batch, l.code}});
    if (card.editing && batched(card)) continue;
    const bool average = !card.editing && l.pqty > 0;
    const double cost =
        average ? (linePCost(l) * l.pqty + double(l.qty) * lineCost(l)) / (l.pqty + double(l.qty)) : lineCost(l);
    db::Statement itemCost({"UPDATE Stock SET Cost = ? WHERE Code = ?", {RoundHalfAway(cost, card.decimals), l.code}});
  }
}

}  // namespace

qint64 SavePurchase(const PurchaseCard& card) {
  documents::Document doc;
  doc.kind = card.kind;
  doc.editing = card.editing;
  doc.ownerUid = card.uid;
  doc.ownerCompN = card.compN;
  const auto orZero = [](const QString& s) { return s.trimmed().isEmpty() ? QString("0") : s; };
  doc.headerColumns = {"SID", "RefNo", "Transport", "Buillty", "AdvT", "FLRTyp", "FlrRatio", "AdvTax", "UID"};
  doc.headerValues = {card.sid,
                      orZero(card.refNo),
                      orZero(card.transport),
                      orZero(card.builty),
                      card.advanceTax ? 1 : 0,
                      card.advanceTax ? (card.filer ? 1 : 2) : 0,
                      card.advanceTax ? card.rate : 0.0,
                      card.advTax,
                      card.uid};
  if (!card.editing) {
    doc.headerColumns << "Dat";
    doc.headerValues << card.dat;
  }
  doc.rndt = card.rndt;  // an edit keeps its own
  doc.lineColumns = {"Name", "Expiry", "Retail", "CDisc", "TP", "Disc", "Stax", "Cost", "STP", "Net", "PQty", "PCost"};
  for (const PurchaseLine& l : card.lines) {
    documents::Line line;
    line.code = l.code;
    line.batch = l.batch;
    line.qty = l.qty;
    line.bon = l.bon;
    // a short card's lines have no expiry until their card is loaded
    const QVariant expiry = batched(card) ? QVariant(l.expiry) : QVariant();
    line.values = {l.name, expiry, l.retail, l.cdisc, l.tp, l.disc, l.stax, lineCost(l), l.stp, l.net,
                   l.pqty, linePCost(l)};
    doc.lines.push_back(line);
  }
  documents::LedgerPost post;
  post.party = card.sid;
  post.detailsFor = [&card](qint64 number) {
    return QString::number(number) + ": Purchase from " + card.supplierText + " (" + QString::number(card.sid) + ")";
  };
  post.dat = Clock::today();
  post.billTot = card.grandTotal;
  const double whole = RoundHalfEven(card.grandTotal);
  post.credit = card.onCash ? whole : 0;
  post.debit = card.onCash ? 0 : whole;
  doc.ledger = post;

  // A new batch is written inside the save, after its item is locked, and
  // takes its quantity like any other: a new row starts at nothing.
  if (batched(card))
    doc.addBatch = [&card](size_t i) {
      const PurchaseLine& l = card.lines[i];
      items::AddBatch({l.code, l.batch, l.expiry, l.retail, l.stp, l.tp, QVariant()});
    };

  return db::Retried([&] {
    db::Transaction tx;
    tx.lockSeries(documents::SeriesName(documents::Series::Purchase));
    const documents::Posted p = documents::Post(doc);
    setPrices(card);
    tx.commit();
    return p.number;
  });
}

linework::Table PurchaseLineTable() {
  return {"TempPurch",
          {"code", "Name", "Batch", "ExpDate", "Retail", "Cdisc", "TP", "Qty", "Bon", "Stax", "Disc", "STP", "Net",
           "PQty", "PCost", "Cost"}};
}

std::optional<LoadedPurchase> LoadPurchase(qint64 crd, const linework::Owner& owner) {
  db::Transaction tx;
  QSqlQuery h = db::exec({"SELECT SID, RNDT, RefNo, Transport, Buillty, Dat, AdvT, FLRTyp FROM PurchM WHERE CRD = ?",
                          {crd}});
  if (!h.next()) return std::nullopt;
  LoadedPurchase c;
  c.sid = qint64(ValNum(h.value(0)));
  c.rndt = h.value(1).toString();
  c.refNo = h.value(2).toString();
  c.transport = h.value(3).toString();
  c.builty = h.value(4).toString();
  c.dat = h.value(5).toDate();
  c.advanceTax = ValNum(h.value(6)) == 1;
  c.filer = ValNum(h.value(7)) == 1;
  h.finish();

  const linework::Table t = PurchaseLineTable();
  linework::Clear(t, owner);
  // Lines stored by older versions lack some values; they are filled in
  // for good, so that the card shows and saves whole.
  db::exec({"UPDATE Purchase SET CDisc = 0 WHERE CRD = ? AND CDisc IS NULL", {crd}});
  db::exec({"UPDATE Purchase SET Expiry = ? WHERE CRD = ? AND Expiry IS NULL", {Clock::today().addMonths(36), crd}});
  db::exec({"UPDATE Purchase SET Retail = STP WHERE CRD = ? AND Retail IS NULL", {crd}});
  db::exec({"UPDATE Purchase SET PQty = 0 WHERE CRD = ? AND PQty IS NULL", {crd}});

  QSqlQuery l = db::exec(
      {"SELECT p.Code, p.Name, p.Batch, p.Expiry, p.Retail, p.CDisc, p.TP, p.Qty, p.Bon, p.Stax, p.Disc, s.STP, "
       "p.Net, p.PQty, p.PCost, p.Cost FROM Purchase p LEFT JOIN Stock s ON s.Code = p.Code WHERE p.CRD = ? "
       "ORDER BY p.SNO",
       {crd}});
  while (l.next()) {
    linework::Row r;
    r.sno = qint64(c.lines.size()) + 1;
    for (int i = 0; i < t.columns.size(); ++i) r.values << l.value(i);
    c.lines.push_back(std::move(r));
  }
  l.finish();
  for (const linework::Row& r : c.lines) linework::Insert(t, owner, r.sno, r.values);
  db::exec({"UPDATE TempPurch SET SID = ?, CRD = ?, BLT = ?, PRCH = ?, TRP = ?, Dat = ? WHERE UID = ? AND compN = ?",
            {c.sid, crd, Val(c.builty), c.refNo.trimmed(), c.transport.trimmed(), c.dat, owner.uid, owner.compN}});

  QSqlQuery a = db::exec({"SELECT Entry, SNO FROM SuppAcc WHERE RefNo = ? AND LOC = 1", {crd}});
  if (a.next()) {
    c.ledgerEntry = qint64(ValNum(a.value(0)));
    c.ledgerSno = qint64(ValNum(a.value(1)));
  }
  a.finish();
  tx.commit();
  return c;
}

}  // namespace purchasing
