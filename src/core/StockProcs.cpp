#include "core/StockProcs.h"

#include <QSet>
#include <QSqlQuery>

#include "core/DataHelpers.h"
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

qint64 UpdateStockQty(const QString& code) {
  db::Transaction tx;
  qint64 qty = 0, bon = 0;
  QSqlQuery r = db::exec(Query("SELECT NetQty, NetBon FROM QNetQty WHERE Code = ?", {code}));
  if (r.next()) {
    qty = qint64(ValNum(r.value(0)));
    bon = qint64(ValNum(r.value(1)));
  }
  db::exec(Query("UPDATE Stock SET Qty = ?, Bonus = ? WHERE Code = ?", {qty, bon, code}));
  RefreshBatchQty(code);
  tx.commit();
  return qty;
}

int RefreshBatchQty(const QString& code) {
  QSqlQuery r = db::exec(Query("SELECT DISTINCT Batch FROM BatchExpiry WHERE Code = ? AND Batch IS NOT NULL", {code}));
  QStringList batches;
  while (r.next()) batches << r.value(0).toString();
  for (const QString& b : batches) UpdateBatchQty(code, b);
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
