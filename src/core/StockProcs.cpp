#include "core/StockProcs.h"

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/rows.h"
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

namespace {

// What the recomputation of a row of stock sums, by item (Stock) or by
// item and batch (BatchExpiry): the row's opening and every line of the six
// movement tables of its item (and batch), each table grouped once. `lines`
// narrows the lines read (a condition over their own columns, "" for all).
struct Net {
  const char* table;
  QString joins, qty, bon;
};

Net netOf(bool batches, const QString& lines) {
  struct Move {
    const char* table;
    const char* sign;
  };
  static constexpr Move kTables[] = {{"Purchase", "+"}, {"PReturn", "-"}, {"Invoice", "-"},
                                     {"InvoiceR", "+"}, {"TransIn", "+"}, {"TransOut", "-"}};
  const QString where = lines.isEmpty() ? QString() : " WHERE " + lines;
  const QString keys = batches ? "Code, Batch" : "Code";
  const QString on = batches ? "%1.Code = BatchExpiry.Code AND %1.Batch = BatchExpiry.Batch" : "%1.Code = Stock.Code";
  Net n{batches ? "BatchExpiry" : "Stock", QString(), QString(), QString()};
  if (batches) {
    // an opening of each row of the batch; no opening bonus
    n.joins = " LEFT JOIN (SELECT Code, Batch, SUM(OpQty) AS q FROM BatchExpiry" + where +
              " GROUP BY Code, Batch) o ON " + QString(on).arg("o");
    n.qty = "COALESCE(o.q, 0)";
    n.bon = "0";
  } else {
    n.qty = "COALESCE(Stock.OpQty, 0)";
    n.bon = "COALESCE(Stock.OpBonus, 0)";
  }
  int i = 0;
  for (const Move& m : kTables) {
    const QString a = QString("m%1").arg(i++);
    n.joins += QString(" LEFT JOIN (SELECT %1, SUM(Qty) AS q, SUM(Bon) AS b FROM %2%3 GROUP BY %1) %4 ON ")
                   .arg(keys, m.table, where, a) +
               QString(on).arg(a);
    n.qty += QString(" %1 COALESCE(%2.q, 0)").arg(m.sign, a);
    n.bon += QString(" %1 COALESCE(%2.b, 0)").arg(m.sign, a);
  }
  return n;
}

// "WITH k(c) AS (VALUES (?), ...) ": `rows` item codes, compared as codes are.
QString codeList(qsizetype rows) {
  return "WITH k(c) AS (VALUES " + db::tuples(rows, db::listTuple({db::dialect::ListValue::Caseless})) + ") ";
}

struct StaleItems {
  int items = 0;       // the items read
  QVariantList codes;  // those whose stored figures differ, in key order
};

// `stockCondition` (items only) narrows the items read.
StaleItems readStale(bool batches, const db::Query& stockCondition = {}) {
  const Net n = netOf(batches, {});
  const QString t = n.table;
  const QString stored = batches ? t + ".Qty, " + t + ".Bon" : t + ".Qty, " + t + ".Bonus";
  QString rows = batches ? " WHERE BatchExpiry.Code IS NOT NULL AND BatchExpiry.Batch IS NOT NULL"
                         : " WHERE Stock.Code IS NOT NULL";
  if (!stockCondition.isEmpty()) rows += " AND (" + stockCondition.text() + ")";
  StaleItems out;
  QSqlQuery r = db::exec(Query::trusted("SELECT " + t + ".Code, " + stored + ", " + n.qty + ", " + n.bon + " FROM " +
                                            t + n.joins + rows + " ORDER BY " + t + ".Code",
                                        stockCondition.args()));
  QString last;
  while (r.next()) {
    const QString code = r.value(0).toString();
    if (out.items == 0 || code.compare(last, Qt::CaseInsensitive) != 0) ++out.items;
    last = code;
    const bool same = !r.value(1).isNull() && !r.value(2).isNull() && ValNum(r.value(1)) == ValNum(r.value(3)) &&
                      ValNum(r.value(2)) == ValNum(r.value(4));
    if (same) continue;
    // an item once, however many of its batches are stale
    if (out.codes.isEmpty() || out.codes.last().toString().compare(code, Qt::CaseInsensitive) != 0) out.codes << code;
  }
  if (afterStaleItemsRead) afterStaleItemsRead();
  return out;
}

void rewriteChunk(bool batches, const QVariantList& codes) {
  // The items' rows in the order every save takes them (the list is in key
  // order, and so is each statement's part of it; a save writes an item's
  // batches only under its row); then their lines are read again, now that
  // no save can move them: a save that landed after the first read counts.
  db::runInRows(
      [](qsizetype rows) {
        return codeList(rows) + "SELECT Code FROM Stock WHERE Code IN (SELECT c FROM k) ORDER BY Code" +
               db::dialect::forUpdate();
      },
      codes, 1);
  if (whileStaleItemsLocked) whileStaleItemsLocked();
  const Net n = netOf(batches, "Code IN (SELECT c FROM k)");
  const QString t = n.table;
  const QString set = batches ? "Qty = t.q, Bon = t.b" : "Qty = t.q, Bonus = t.b";
  const QString keys = batches ? t + ".Code AS c, " + t + ".Batch AS bt" : t + ".Code AS c";
  const QString match = batches ? t + ".Code = t.c AND " + t + ".Batch = t.bt" : t + ".Code = t.c";
  db::runInRows(
      [&](qsizetype rows) {
        return codeList(rows) + "UPDATE " + t + " SET " + set + " FROM (SELECT DISTINCT " + keys + ", " + n.qty +
               " AS q, " + n.bon + " AS b FROM " + t + n.joins + " WHERE " + t + ".Code IN (SELECT c FROM k)" +
               (batches ? " AND BatchExpiry.Batch IS NOT NULL" : "") + ") t WHERE " + match;
      },
      codes, 1);
}

// Stale items rewritten per transaction: a sale at another station waits
// for the rows of one such group at most, not for every stale item's.
constexpr qsizetype kItemsPerRewrite = 250;

void rewriteStale(bool batches, const StaleItems& stale) {
  for (qsizetype from = 0; from < stale.codes.size(); from += kItemsPerRewrite) {
    db::Transaction tx;
    rewriteChunk(batches, stale.codes.mid(from, kItemsPerRewrite));
    tx.commit();
  }
}

// The read, then the stale rows rewritten in short transactions of their
// own; progress(0, items) between the two. Returns the items read.
int readThenRewrite(bool batches, const db::Query& stockCondition = {},
                    const std::function<void(int, int)>& progress = {}) {
  const db::LongAct act;
  const StaleItems stale = readStale(batches, stockCondition);
  if (progress) progress(0, stale.items);
  rewriteStale(batches, stale);
  return stale.items;
}

}  // namespace

std::function<void()> afterStaleItemsRead;
std::function<void()> whileStaleItemsLocked;


int UpdateAllQty(const std::function<void(int, int)>& progress) { return readThenRewrite(false, {}, progress); }

void UpdateAllBatchQty() { readThenRewrite(true); }

void UpdateQtyWhere(const db::Query& stockCondition) { readThenRewrite(false, stockCondition); }
