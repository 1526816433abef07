/*
 * Builds the daily stock summary and the query that shows it. StockQTyCopy refills StockSummary
 * from Stock once a day, and the day stored in InfoCell::StockCopyDate tells whether that has been
 * done. RefreshStockSummary then works on those rows: it gathers the day's movements per item with
 * grouped queries, computes the expected quantity and writes it beside the card's present one.
 * StockSummarySql reads the result back, so the order is copy, refresh, then query.
 */
#include "maintenance/StockSummary.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/GeneralRows.h"
#include "core/InfoCells.h"
#include "core/StockProcs.h"
#include "maintenance/StartOfDayCleanup.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/db/database.h"

bool StockQTyCopy(const SummaryProgress& progress) {
  const QDate today = Clock::today();
  // Reads the cell afresh at each call, because it is asked once before the quantities are
  // recomputed and again under the lock, when another station may have stored today's date.
  const auto copiedToday = [&] { return ParseDayCell(ValText(InfoValue(InfoCell::StockCopyDate))) == today; };
  const db::LongAct copy;
  // Every item's quantity is read with no row locked, and the stale ones
  // rewritten a few at a time: other stations go on saving meanwhile. A
  // sale between the rewrite and the copy moves an item's stored figures
  // and its lines alike.
  int items = 0;
  const bool due = !copiedToday();
  if (due) {
    if (progress) progress(0, 10);
    items = UpdateAllQty([&](int, int read) {
      if (progress) progress(read / 2, read + 10);
    });
  }
  const int n = items + 10;
  bool taken = false;
  db::Transaction tx;
  // One station takes the day's copy: another that began with it waits
  // here and then finds it taken.
  if (due) tx.lockSeries("StockSummary");
  // Clearing, copying and storing the date share one transaction, so the date can't be stored
  // without its rows.
  if (due && !copiedToday()) {  // not taken by another station meanwhile
    if (progress) progress(items, n);
    // Rows without a code go first: the refresh matches its updates by Code and could never reach
    // them.
    db::exec({"DELETE FROM Stock WHERE Code IS NULL"});
    db::exec({"DELETE FROM StockSummary"});
    db::exec({"INSERT INTO StockSummary (SNO, Code, Name, CMP, Qty, Bonus, Cost) "
              "SELECT SNO, Code, Name, CMP, Qty, Bonus, Cost FROM Stock"});
    // Written last: a snapshot that fails is taken again at the next opening.
    InfoSet(InfoCell::StockCopyDate, today.toString(App().ShortDateFormat));
    if (progress) progress(n, n);
    taken = true;
  }
  // Runs whether or not a copy was due, which is why the transaction is opened and committed on
  // every call.
  EnsureGeneralRows({GeneralRow::Salesman, GeneralRow::SRep, GeneralRow::Region, GeneralRow::Area});
  tx.commit();
  return taken;
}

namespace {

// The zeros matter: QHash::value hands out a default Moves for an item that had no movement of a
// kind that day.
struct Moves {
  double qty = 0, cost = 0, stp = 0;
};

// One grouped query per kind of movement over every item: code, quantity,
// average cost (and sale price).
QHash<QString, Moves> dayMoves(const Query& q) {
  QHash<QString, Moves> out;
  QSqlQuery r = db::exec(q);
  // Sales and sale returns select a fourth column, the sale price; the other kinds select three,
  // and their stp stays 0.
  const bool withStp = r.record().count() > 3;
  while (r.next())
    out.insert(r.value(0).toString(),
               {r.value(1).toDouble(), r.value(2).toDouble(), withStp ? r.value(3).toDouble() : 0.0});
  return out;
}

}  // namespace

// May be run again for the same day: it starts from the snapshot's Qty, which it never changes,
// and overwrites the movement columns instead of adding to them.
void RefreshStockSummary(const QDate& day) {
  const db::LongAct refresh;
  db::Transaction tx;
  const auto purch = dayMoves({"SELECT l.Code, SUM(l.Qty), AVG(l.Cost) FROM Purchase l JOIN PurchM h ON h.CRD = l.CRD "
                               "WHERE h.Dat = ? GROUP BY l.Code", {day}});
  // AVG(DISTINCT) counts each different cost once: lines at 10, 10 and 16 give 13, where the plain
  // AVG used for purchases gives 12. Neither is weighted by quantity.
  const auto pret = dayMoves({"SELECT l.Code, SUM(l.Qty), AVG(DISTINCT l.Cost) FROM PReturn l "
                              "JOIN PRetM h ON h.CRD = l.CRD WHERE h.Dat = ? GROUP BY l.Code", {day}});
  const auto sale = dayMoves({"SELECT l.Code, SUM(l.Qty), AVG(DISTINCT l.Cost), AVG(DISTINCT l.STP) FROM Invoice l "
                              "JOIN InvM h ON h.InvNo = l.Invno WHERE h.Dat = ? GROUP BY l.Code", {day}});
  const auto sret = dayMoves({"SELECT l.Code, SUM(l.Qty), AVG(DISTINCT l.Cost), AVG(DISTINCT l.STP) FROM InvoiceR l "
                              "JOIN InvR h ON h.InvNo = l.Invno WHERE h.Dat = ? GROUP BY l.Code", {day}});
  // Transfers carry their own date, so no header is joined; their cost comes from the stock card.
  const auto tin = dayMoves({"SELECT t.Code, SUM(t.Qty), AVG(DISTINCT s.Cost) FROM TransIn t "
                             "JOIN Stock s ON s.Code = t.Code WHERE t.Dat = ? GROUP BY t.Code", {day}});
  const auto tout = dayMoves({"SELECT t.Code, SUM(t.Qty), AVG(DISTINCT s.Cost) FROM TransOut t "
                              "JOIN Stock s ON s.Code = t.Code WHERE t.Dat = ? GROUP BY t.Code", {day}});

  // The LEFT JOIN keeps a snapshot row whose item is no longer in Stock; its card quantity then
  // counts as 0.
  QSqlQuery rows = db::exec({"SELECT ss.Code, COALESCE(ss.Qty, 0), COALESCE(ss.Cost, 0), COALESCE(s.Qty, 0) "
                             "FROM StockSummary ss LEFT JOIN Stock s ON s.Code = ss.Code ORDER BY ss.SNO"});
  QSqlQuery write = db::prepare(
      {"UPDATE StockSummary SET Pqty = ?, Pcost = ?, PNet = ?, PRqty = ?, PRcost = ?, PRNet = ?, Sqty = ?, "
       "Scost = ?, SSTP = ?, SNet = ?, SRqty = ?, SRcost = ?, SRSTP = ?, SRNet = ?, TRqty = ?, TRcost = ?, "
       "TRNet = ?, TROqty = ?, TRocost = ?, TRONet = ?, FQty = ?, STKQty = ? WHERE Code = ?"});
  struct Row {
    QString code;
    double qty, cost, card;
  };
  std::vector<Row> all;
  while (rows.next())
    all.push_back({rows.value(0).toString(), rows.value(1).toDouble(), rows.value(2).toDouble(),
                   rows.value(3).toDouble()});
  for (const Row& r : all) {
    const Moves p = purch.value(r.code), pr = pret.value(r.code), s = sale.value(r.code), sr = sret.value(r.code),
                ti = tin.value(r.code), to = tout.value(r.code);
    // Snapshot 100, purchased 20, returned to suppliers 2, sold 30, returned by customers 1,
    // transferred in 5 and out 4 give 90.
    const double f = r.qty + p.qty - pr.qty - s.qty + sr.qty + ti.qty - to.qty;
    // The values must follow the order of the placeholders in the UPDATE, with the code last. The
    // net amounts use the snapshot cost, not the day's average: 20 bought against a snapshot cost
    // of 5 give 100 even if they were bought at 6.
    db::execPrepared(write, {p.qty, p.cost, p.qty * r.cost, pr.qty, pr.cost, pr.qty * r.cost, s.qty, s.cost, s.stp,
                             s.qty * r.cost, sr.qty, sr.cost, sr.stp, sr.qty * r.cost, ti.qty, ti.cost,
                             ti.qty * r.cost, to.qty, to.cost, to.qty * r.cost, f, r.card, r.code});
  }
  tx.commit();
}

db::Query StockSummarySql(bool differencesOnly, bool orderByName) {
  Query q("SELECT Code, Name, Qty, Cost, Cost * Qty AS Net, PQty, PNet, PRQty, PRNet, Sqty, SNet, SRQty, SRNet, "
          "TRQty, TRNet, TROQty, TRONet, FQty, STKQty FROM StockSummary");
  // The differences filter wins over the name order: with both flags set the rows come unsorted. A
  // row with a NULL on either side of the comparison is left out.
  if (differencesOnly)
    q.append(" WHERE FQty <> STKQty");
  else if (orderByName)
    q.append(" ORDER BY Name");
  return q;
}
