/*
 * Reads a customer's earlier sales of an item and words them for the sale windows. Invoice lines
 * give the repeat-sale count and its question, SaleTrack gives the last rate, and PanelsFor joins
 * that rate with the item's own figures into the status bar texts.
 */
#include "documents/SaleHistory.h"

#include <QLocale>
#include <QSqlQuery>

#include "core/InfoCells.h"
#include "platform/db/database.h"
#include "platform/numbers.h"

namespace documents {

RepeatSales RecentSales(qint64 cid, const QString& code, const QDate& since) {
  RepeatSales r;
  QSqlQuery q = db::exec(db::Query(
      "SELECT InvM.Dat FROM InvM INNER JOIN Invoice ON InvM.InvNo = Invoice.Invno "
      "WHERE InvM.CID = ? AND Invoice.Code = ? AND InvM.Dat >= ? ORDER BY InvM.InvNo DESC",
      {cid, code, since}));
  while (q.next()) {
    // Rows come by falling invoice number, so the first one belongs to the newest invoice. Each
    // matching line counts: an invoice that lists the item twice adds 2.
    if (r.count == 0) r.newest = q.value(0).toDate();
    ++r.count;
  }
  return r;
}

int ShortItemWindow() { return int(InfoNum(InfoCell::ShortItemWindow)); }

QString RepeatSaleQuestion(const RepeatSales& r) {
  return "There is a sale of this item to the customer " + QString::number(r.count) + " Time(s) \nOn Date : " +
         QLocale::c().toString(r.newest, "dd-MMM-yyyy") + ". Do you want to continue?";
}

std::optional<TrackRow> NewestTrack(qint64 cid, const QString& code) {
  QSqlQuery q = db::exec(db::Query(
      "SELECT TP, Disc, Dat, Invno FROM SaleTrack WHERE CID = ? AND Code = ? ORDER BY Dat DESC LIMIT 1", {cid, code}));
  if (!q.next()) return std::nullopt;
  return TrackRow{q.value(0), q.value(1), q.value(2).toDate(), q.value(3).toLongLong()};
}

namespace {
// A NULL shows as blank, not as 0.
QString plain(const QVariant& v) { return v.isNull() ? QString() : PlainNumber(v.toDouble()); }
}  // namespace

ItemPanels PanelsFor(const items::Item& item, const PanelFlags& flags, bool profitRight,
                     const QString& selectedProfit, std::optional<qint64> cid) {
  ItemPanels p;
  if (item.found) {
    const double profit = selectedProfit.trimmed().toDouble();
    if (flags[0] && profitRight) p.sb1[0] = "Cst : " + Cents(item.cost);
    if (flags[1] && profitRight) p.sb1[1] = "Prof : " + Cents(profit);
    if (flags[2]) p.sb1[2] = "Qty : " + QString::number(item.qty + item.bonus);
    // The bracketed figure is stp less cost as a percentage of tp: stp 90, cost 80 and tp 100 give
    // 10.0. Testing tp first avoids a division by zero.
    if (item.tp > 0) {
      if (flags[3])
        p.sb1[3] = "Disc : " + plain(item.disc) + " (" +
                   FixedFigure((item.stp - item.cost) * 100 / item.tp, 1) + ")";
    } else {
      p.sb1[3] = "Disc : " + plain(item.disc);  // whatever its flag
    }
    if (flags[4]) p.sb1[4] = "Retail : " + plain(item.retailStored);
    if (flags[5]) p.sb1[5] = "Packing : " + QString::number(item.pack);
    if (flags[1] && profitRight) p.lineProfit = Cents(profit);
  }
  if (cid) {
    if (const std::optional<TrackRow> t = NewestTrack(*cid, item.found ? item.code : QString())) {
      // Set whenever a track row exists, even with flag 6 off; sb1[6] is then empty.
      p.trackSet = true;
      if (flags[6])
        p.sb1[6] = "S.T:" + plain(t->tp) + "(" + plain(t->disc) + ") - " + QLocale::c().toString(t->dat, "d-M-yy") +
                   ":Inv:" + QString::number(t->invno);
    }
  }
  return p;
}

}  // namespace documents
