#include "purchasing/PurchaseSave.h"

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Rounding.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"

namespace purchasing {
namespace {

double floorCost(const PurchaseLine& l) { return l.tp * (1 - l.disc / 100); }
double lineCost(const PurchaseLine& l) { return l.cost > 0 ? l.cost : floorCost(l); }
double linePCost(const PurchaseLine& l) { return l.pcost > 0 ? l.pcost : floorCost(l); }

// The batch of each line is stored before the stock moves, so that a new
// batch takes its quantity like any other: a new row starts at nothing.
void addMissingBatches(const PurchaseCard& card) {
  for (const PurchaseLine& l : card.lines) {
    if (RecCount("BatchExpiry", db::Query("Code = ? AND Batch = ?", {l.code, l.batch})) > 0) continue;
    const qint64 sno = NewIDWhere("BatchExpiry", "SNO", db::Query("Code = ?", {l.code}));
    db::exec({"INSERT INTO BatchExpiry (SNO, Code, Batch, ExpDate, Retail, STP, Qty, Bon, TP, OpQty, OpBon) "
              "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, 0, 0)",
              {sno, l.code, l.batch, l.expiry, l.retail, l.stp, l.tp}});
  }
}

// The prices the purchase sets on its batches and items; a new card also
// averages the item's cost with the stock it found.
void setPrices(const PurchaseCard& card) {
  for (const PurchaseLine& l : card.lines) {
    db::exec({"UPDATE BatchExpiry SET Retail = ?, STP = ?, Cost = ?, TP = ? WHERE Code = ? AND Batch = ?",
              {l.retail, l.stp, lineCost(l), l.tp, l.code, l.batch}});
    db::exec({"UPDATE Stock SET Retail = ?, Cdisc = ?, Disc = ?, TP = ?, Stax = ?, STP = ?, Batch = ? WHERE Code = ?",
              {l.retail, l.cdisc, l.disc, l.tp, l.stax, l.stp, l.batch, l.code}});
    if (card.editing) continue;
    const double cost = l.pqty > 0 ? (linePCost(l) * l.pqty + double(l.qty) * lineCost(l)) / (l.pqty + double(l.qty))
                                   : lineCost(l);
    db::exec({"UPDATE Stock SET Cost = ? WHERE Code = ?", {RoundHalfAway(cost, card.decimals), l.code}});
  }
}

}  // namespace

qint64 SavePurchase(const PurchaseCard& card) {
  documents::Document doc;
  doc.kind = documents::Kind::Purchase;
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
    line.values = {l.name, l.expiry, l.retail, l.cdisc, l.tp, l.disc, l.stax, lineCost(l), l.stp, l.net,
                   l.pqty, linePCost(l)};
    doc.lines.push_back(line);
  }
  documents::LedgerPost post;
  post.party = card.sid;
  post.dat = Clock::today();
  post.billTot = card.grandTotal;
  const double whole = RoundHalfEven(card.grandTotal);
  post.credit = card.onCash ? whole : 0;
  post.debit = card.onCash ? 0 : whole;
  doc.ledger = post;

  db::Transaction tx;
  tx.lockSeries(documents::SeriesName(documents::Series::Purchase));
  addMissingBatches(card);
  // The ledger text names the card, known once the header is written: the
  // row is posted with it and its text set in the same transaction.
  const documents::Posted p = documents::Post(doc);
  db::exec({"UPDATE SuppAcc SET Details = ? WHERE RefNo = ? AND LOC = 1",
            {QString::number(p.number) + ": Purchase from " + card.supplierText + " (" + QString::number(card.sid) +
                 ")",
             p.number}});
  setPrices(card);
  tx.commit();
  return p.number;
}

}  // namespace purchasing
