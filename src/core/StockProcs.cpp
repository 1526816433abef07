#include "core/StockProcs.h"

#include <QSet>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace {

// The six movement tables with the sign each gives to stock.
const char* const kMoves =
    " + (SELECT COALESCE(SUM(%1), 0) FROM Purchase WHERE %2)"
    " - (SELECT COALESCE(SUM(%1), 0) FROM PReturn WHERE %2)"
    " - (SELECT COALESCE(SUM(%1), 0) FROM Invoice WHERE %2)"
    " + (SELECT COALESCE(SUM(%1), 0) FROM InvoiceR WHERE %2)"
    " + (SELECT COALESCE(SUM(%1), 0) FROM TransIn WHERE %2)"
    " - (SELECT COALESCE(SUM(%1), 0) FROM TransOut WHERE %2)";

QString moves(const char* column, const char* where) { return QString(kMoves).arg(column, where); }

}  // namespace

void UpdateQty(const QString& code) {
  const QString sql = "UPDATE Stock SET Qty = (SELECT COALESCE(SUM(o.OpQty), 0) FROM Stock o WHERE o.Code = ?)" +
                      moves("Qty", "Code = ?") +
                      ", Bonus = (SELECT COALESCE(SUM(o.OpBonus), 0) FROM Stock o WHERE o.Code = ?)" +
                      moves("Bon", "Code = ?") + " WHERE Code = ?";
  QVariantList args;
  for (int i = 0; i < 15; ++i) args << code;
  db::exec(Query::trusted(sql, args));
}

void UpdateBatchQty(const QString& code, const QString& batch) {
  const QString sql =
      "UPDATE BatchExpiry SET Qty = (SELECT COALESCE(SUM(o.OpQty), 0) FROM BatchExpiry o WHERE o.Code = ? AND "
      "o.Batch = ?)" +
      moves("Qty", "Code = ? AND Batch = ?") + ", Bon = 0" + moves("Bon", "Code = ? AND Batch = ?") +
      " WHERE Code = ? AND Batch = ?";
  QVariantList args;
  for (int i = 0; i < 14; ++i) args << code << batch;
  db::exec(Query::trusted(sql, args));
}

// The net quantity and bonus of one item as the net-quantity view gives
// them, each movement table read once for both sums (the view reads each
// twice, and a counter recomputes its item on every Enter). Lines count
// only under their saved header, as in the view; the third column tells
// whether the item exists.
const char* const kNetOfItem =
    "SELECT COALESCE(SUM(q), 0), COALESCE(SUM(b), 0), COALESCE(SUM(n), 0) FROM ("
    "SELECT COALESCE(OpQty, 0) AS q, COALESCE(OpBonus, 0) AS b, 1 AS n FROM Stock WHERE Code = ?"
    " UNION ALL SELECT -SUM(l.Qty), -SUM(l.Bon), 0 FROM Invoice l INNER JOIN InvM h ON h.InvNo = l.Invno "
    "WHERE l.Code = ?"
    " UNION ALL SELECT SUM(l.Qty), SUM(l.Bon), 0 FROM InvoiceR l INNER JOIN InvR h ON h.InvNo = l.InvNo "
    "WHERE l.Code = ?"
    " UNION ALL SELECT SUM(l.Qty), SUM(l.Bon), 0 FROM Purchase l INNER JOIN PurchM h ON h.CRD = l.CRD "
    "WHERE l.Code = ?"
    " UNION ALL SELECT -SUM(l.Qty), -SUM(l.Bon), 0 FROM PReturn l INNER JOIN PRetM h ON h.CRD = l.CRD "
    "WHERE l.Code = ?"
    " UNION ALL SELECT SUM(Qty), SUM(Bon), 0 FROM TransIn WHERE Code = ?"
    " UNION ALL SELECT -SUM(Qty), -SUM(Bon), 0 FROM TransOut WHERE Code = ?) t";

qint64 UpdateStockQty(const QString& code) {
  db::Transaction tx;
  qint64 qty = 0, bon = 0;
  QVariantList args;
  for (int i = 0; i < 7; ++i) args << code;
  QSqlQuery r = db::exec(Query::trusted(kNetOfItem, args));
  if (r.next() && ValNum(r.value(2)) > 0) {
    qty = qint64(ValNum(r.value(0)));
    bon = qint64(ValNum(r.value(1)));
  }
  db::exec(Query("UPDATE Stock SET Qty = ?, Bonus = ? WHERE Code = ?", {qty, bon, code}));
  RefreshBatchQty(code);
  tx.commit();
  return qty;
}

int RefreshBatchQty(const QString& code) {
  // One statement for all the item's batches, each row summed by its own
  // batch: the same result as UpdateBatchQty batch by batch, planned once.
  const char* const same = "Code = BatchExpiry.Code AND Batch = BatchExpiry.Batch";
  const QString sql =
      QString("UPDATE BatchExpiry SET Qty = (SELECT COALESCE(SUM(o.OpQty), 0) FROM BatchExpiry o "
              "WHERE o.Code = BatchExpiry.Code AND o.Batch = BatchExpiry.Batch)") +
      moves("Qty", same) + ", Bon = 0" + moves("Bon", same) + " WHERE Code = ? AND Batch IS NOT NULL";
  db::exec(Query::trusted(sql, {code}));
  return 0;
}

void UpdateAllBatchQty() {
  // A pair present in both tables is recomputed once: the result is the same.
  QList<QPair<QString, QString>> pairs;
  QSet<QString> seen;
  for (const char* sql : {"SELECT DISTINCT Code, Batch FROM BatchExpiry WHERE Code IS NOT NULL AND Batch IS NOT NULL",
                          "SELECT DISTINCT Code, Batch FROM Purchase WHERE Code IS NOT NULL AND Batch IS NOT NULL"}) {
    QSqlQuery r = db::exec(Query::trusted(sql));
    while (r.next()) {
      const QString c = r.value(0).toString(), b = r.value(1).toString();
      const QString key = c.toLower() + QChar(0) + b.toLower();
      if (seen.contains(key)) continue;
      seen.insert(key);
      pairs.append({c, b});
    }
  }
  db::Transaction tx;
  for (const auto& [c, b] : pairs) UpdateBatchQty(c, b);
  tx.commit();
}

void UpdateQtyWhere(const db::Query& stockCondition) {
  // Each movement table grouped once by item, with the sign it gives to
  // stock; every line counts, as in UpdateQty.
  struct Move {
    const char* table;
    const char* sign;
  };
  static constexpr Move kTables[] = {{"Purchase", "+"}, {"PReturn", "-"}, {"Invoice", "-"},
                                     {"InvoiceR", "+"}, {"TransIn", "+"}, {"TransOut", "-"}};
  QString joins, qty = "COALESCE(Stock.OpQty, 0)", bon = "COALESCE(Stock.OpBonus, 0)";
  int n = 0;
  for (const Move& m : kTables) {
    const QString a = QString("m%1").arg(n++);
    joins += QString(" LEFT JOIN (SELECT Code, SUM(Qty) AS q, SUM(Bon) AS b FROM %1 GROUP BY Code) %2 "
                     "ON %2.Code = Stock.Code")
                 .arg(m.table, a);
    qty += QString(" %1 COALESCE(%2.q, 0)").arg(m.sign, a);
    bon += QString(" %1 COALESCE(%2.b, 0)").arg(m.sign, a);
  }
  const QString where = stockCondition.isEmpty() ? QString() : " WHERE " + stockCondition.text();
  db::Transaction tx;
  // The rows first, in the order every save takes them; then the statement
  // that reads the movements, which a save can no longer change under it.
  db::exec(Query::trusted("SELECT Stock.Code FROM Stock" + where + " ORDER BY Stock.Code" +
                              db::dialect::forUpdate(),
                          stockCondition.args()));
  db::exec(Query::trusted("UPDATE Stock SET Qty = t.q, Bonus = t.b FROM (SELECT Stock.Code AS c, " + qty + " AS q, " +
                              bon + " AS b FROM Stock" + joins + where + ") t WHERE Stock.Code = t.c",
                          stockCondition.args()));
  tx.commit();
}
