/*
 * Saves, loads and prints orders to suppliers. SaveOrder turns the owner's work rows into a
 * document and posts it in one transaction, with a callback that reprices the items whose terms
 * changed. LoadOrder reads a stored order back in serial order. PrintOrder fills the captions of
 * rptSuppO and runs OrderPrintQuery for its lines. Values are matched to columns by position in
 * both saving and loading, so the two lists must change together.
 */
#include "purchasing/SupplierOrders.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

#include "core/AppState.h"
#include "core/ReportDisplay.h"
#include "core/StockProcs.h"
#include "core/TextValues.h"
#include "documents/Money.h"
#include "documents/Posting.h"
#include "masters/MastersReports.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace suppliers {
namespace {

using documents::Kind;

// What a stored line set of its item; a line that sets the same again
// leaves the item as it is now.
struct Terms {
  double tp = 0, disc = 0, qty = 0, bon = 0, stp = 0;
  // The tolerance absorbs rounding of stored decimals: 10 and 10.0000001 count as the same, 10 and
  // 10.01 do not.
  bool operator==(const Terms& o) const {
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    return same(tp, o.tp) && same(disc, o.disc) && same(qty, o.qty) && same(bon, o.bon) && same(stp, o.stp);
  }
};

// Keys are lower case so that codes match whatever their case. Each holds a list because an item
// may stand on several lines: "A1" at TP 10 and "a1" at TP 12 both land under "a1".
QHash<QString, QList<Terms>> storedTerms(qint64 crd) {
  QHash<QString, QList<Terms>> out;
  QSqlQuery r = db::exec(db::Query("SELECT Code, TP, Disc, Qty, Bon, STP FROM SuppOrder WHERE CRD = ?", {crd}));
  while (r.next())
    out[r.value(0).toString().toLower()] << Terms{r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble(),
                                                  r.value(4).toDouble(), r.value(5).toDouble()};
  return out;
}

// The item's cost and sale price as the line sets them. The item row is
// locked by the save; a quantity never computed is computed first.
void priceItem(const gridwork::Line& l, double unitCost) {
  QSqlQuery s = db::exec(db::Query("SELECT Qty FROM Stock WHERE Code = ?", {l.code}));
  // A code without a stock row has nothing to price, and the order line is still saved.
  if (!s.next()) return;
  QVariant qty = s.value(0);
  // NULL differs from a stored 0, which is used as it is. UpdateQty works on the table, so the
  // quantity has to be read again; if it is still NULL it counts as 0.
  if (qty.isNull()) {
    UpdateQty(l.code);
    QSqlQuery again = db::exec(db::Query("SELECT Qty FROM Stock WHERE Code = ?", {l.code}));
    qty = again.next() ? again.value(0) : QVariant();
  }
  const double cost = money::OrderedCost(unitCost, l.qty, l.pcost, l.pqty, qty.toDouble());
  db::exec(db::Query("UPDATE Stock SET Cost = ?, STP = ? WHERE Code = ?", {cost, l.stp, l.code}));
}

}  // namespace

gridwork::Kind OrderWorkKind() {
  const documents::DocumentKind& k = documents::Describe(Kind::SupplierOrder);
  gridwork::Kind g;
  g.workTable = k.workTable;
  g.autoSaveTable = k.autoSaveTable;
  g.priced = true;
  g.profit = false;
  g.net = gridwork::NetRule::TradePrice;
  g.copyParty = "SID";
  return g;
}

qint64 SaveOrder(const OrderHeader& h, const gridwork::Owner& owner) {
  const gridwork::Kind work = OrderWorkKind();
  // Read once, before the transaction, so a repeated attempt posts the same lines.
  const std::vector<gridwork::Line> rows = gridwork::ReadLines(work, owner);

  documents::Document doc;
  doc.kind = Kind::SupplierOrder;
  doc.editing = h.editing;
  doc.rndt = h.rndt;
  doc.headerColumns = {"DAT", "SID", "RefNo", "UID"};
  doc.headerValues = {h.dat, h.sid, h.refNo, owner.uid};
  doc.lineColumns = {"Name", "TP", "Disc", "Stax", "Cost", "STP", "Net", "PQty", "PCost"};
  doc.ownerUid = owner.uid;
  doc.ownerCompN = owner.compN;
  std::vector<double> unitCosts;
  for (const gridwork::Line& l : rows) {
    // Kept in step with rows by index: the value goes into the line's Cost column and later into
    // priceItem as unitCosts[i].
    const double unit = money::OrderUnitCost(l.tp, l.disc, l.qty, l.bon);
    unitCosts.push_back(unit);
    documents::Line d;
    d.code = l.code;
    d.batch = l.batch;
    d.qty = WholeValue(l.qty);
    d.bon = WholeValue(l.bon);
    d.sno = l.sno;
    // The order must follow lineColumns exactly. The cast drops any fraction of the earlier stock,
    // so 7.9 is stored as 7.
    d.values = {l.name, l.tp, l.disc, l.stax, unit, l.stp, l.net, qint64(l.pqty), l.pcost};
    doc.lines.push_back(std::move(d));
  }

  // The body may run more than once, so each attempt makes its own map of replaced lines and sets
  // the callback again, which holds that map by reference.
  return db::Retried([&] {
    db::Transaction tx;
    // The order's series first, as the save takes it: the replaced lines read
    // here are the ones the save replaces.
    tx.lockSeries(documents::SeriesName(documents::Describe(Kind::SupplierOrder).series));
    QHash<QString, QList<Terms>> before;
    if (h.editing) {
      // The NULL test leaves a key that is already there untouched.
      db::exec(db::Query("UPDATE SuppOM SET rndt = ? WHERE CRD = ? AND rndt IS NULL", {h.rndt, *h.editing}));
      // Must come before Post replaces the lines; read afterwards, each line would match itself
      // and no item would be repriced. A new order leaves the map empty, so all its lines are
      // priced.
      before = storedTerms(*h.editing);
    }
    doc.writeOwnRows = [&](qint64) {
      for (size_t i = 0; i < rows.size(); ++i) {
        const gridwork::Line& l = rows[i];
        const Terms now{l.tp, l.disc, l.qty, l.bon, l.stp};
        // Without this, saving an unchanged order again would average its cost in a second time. A
        // stored line with TP 100, Disc 10, Qty 5 is skipped when it comes back the same, but
        // repriced when Qty becomes 6. If two changed lines share a code, both are applied in turn
        // and the later STP stays.
        if (before.value(l.code.toLower()).contains(now)) continue;
        priceItem(l, unitCosts[i]);
      }
    };
    const qint64 number = documents::Post(doc).number;
    tx.commit();
    return number;
  });
}

std::optional<StoredOrder> LoadOrder(qint64 crd) {
  // The left join keeps an order readable when its supplier's row is gone; the name is then empty.
  QSqlQuery h = db::exec(db::Query("SELECT o.CRD, o.rndt, o.DAT, o.SID, s.Name, o.RefNo FROM SuppOM o "
                                   "LEFT JOIN Supplier s ON s.SID = o.SID WHERE o.CRD = ?",
                                   {crd}));
  if (!h.next()) return std::nullopt;
  StoredOrder o;
  o.crd = h.value(0).toLongLong();
  o.rndt = h.value(1).toString();
  o.dat = h.value(2).toDate();
  o.sid = h.value(3).toLongLong();
  o.supplierName = h.value(4).toString();
  o.refNo = h.value(5).toString();
  QSqlQuery r = db::exec(db::Query("SELECT Code, Name, Batch, TP, Disc, Stax, STP, Qty, Bon, Net, PQty, PCost "
                                   "FROM SuppOrder WHERE CRD = ? ORDER BY SNO",
                                   {crd}));
  // The indexes follow the SELECT list. The serial is not read: a line's place in the vector
  // carries the order.
  while (r.next()) {
    gridwork::Line l;
    l.code = r.value(0).toString();
    l.name = r.value(1).toString();
    l.batch = r.value(2).toString();
    l.tp = r.value(3).toDouble();
    l.disc = r.value(4).toDouble();
    l.stax = r.value(5).toDouble();
    l.stp = r.value(6).toDouble();
    l.qty = r.value(7).toDouble();
    l.bon = r.value(8).toDouble();
    l.net = r.value(9).toDouble();
    l.pqty = r.value(10).toDouble();
    l.pcost = r.value(11).toDouble();
    o.lines.push_back(std::move(l));
  }
  return o;
}

// The inner join leaves out orders whose supplier no longer exists, although LoadOrder can still
// open them by number.
db::Query NewestOrdersQuery() {
  return db::Query("SELECT o.CRD, s.Name, s.Address FROM SuppOM o JOIN Supplier s ON s.SID = o.SID "
                   "ORDER BY o.CRD DESC LIMIT 50");
}

report::Layout rptSuppO() {
  report::Layout r("rptSuppO");
  r.caption = "Purchase Report";
  r.leftMargin = 600;
  r.rightMargin = 200;
  r.topMargin = 200;
  r.bottomMargin = 500;
  auto& h = r.reportHeader();
  h.name = "Section4";
  h.height = 2300;
  AddCompanyHeader(h);
  h.label("Label1", {0, 1180, 9000, 320}, "PURCHASE ORDER").size(12).bold().center();
  h.label("Label2", {0, 1560, 1200, 240}, "SUPPLIER:").bold();
  // Label7, Label14 and Label15 start empty and are filled by PrintOrder under these names, so a
  // rename must be made in both places.
  h.label("Label7", {0, 1820, 5600, 240}, QString()).grow();
  h.label("Label3", {5800, 1560, 1000, 240}, "Card No:").bold();
  h.label("Label14", {6800, 1560, 2000, 240}, QString());
  h.label("Label4", {5800, 1820, 1000, 240}, "Date:").bold();
  h.label("Label15", {6800, 1820, 2000, 240}, QString());

  auto& ph = r.pageHeader();
  ph.height = 340;
  auto& det = r.detail();
  det.height = 260;
  const int x = addListColumns(ph, det,
                               {{"S.No", 600},
                                {"Code", 1000},
                                {"Item Name", 3000},
                                {"TP", 900, true, "0.00"},
                                {"Qty", 700, true},
                                {"Bon", 600, true},
                                {"Disc", 600, true},
                                {"Net", 1300, true, "#,##0.00"}},
                               {.headTop = 40, .grow = false});
  ph.hline("Line1", 320, 0, x);
  auto& f = r.reportFooter();
  f.height = 400;
  f.hline("Line2", 40, 0, x);
  f.label("Label5", {4000, 100, 2000, 260}, "T O T A L :").bold();
  // The total ends at x, where the ruled lines end too: with x at 8700 its box runs from 7340 to
  // 8700.
  f.sum("Function1", {x - 1360, 100, 1360, 260}, "Net").right().bold().fmt("#,##0.00");
  return r;
}

// The columns stand in the order of rptSuppO's list, and Net must keep its name for the footer's
// sum.
db::Query OrderPrintQuery(qint64 crd) {
  return db::Query("SELECT SNO, Code, Name, TP, Qty, Bon, Disc, Net FROM SuppOrder WHERE CRD = ? ORDER BY SNO",
                   {crd});
}

// Each call builds a new layout, so captions set for one print do not carry into the next.
report::Preview* PrintOrder(qint64 crd, const QString& supplier, const QString& number, const QString& date) {
  report::Layout r = rptSuppO();
  r.setCaption("Label7", supplier);
  r.setCaption("Label14", number);
  r.setCaption("Label15", date);
  return ShowReport(std::move(r), OrderPrintQuery(crd), true, false, false);
}

}  // namespace suppliers
