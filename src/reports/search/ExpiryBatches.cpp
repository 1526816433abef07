/*
 * Builds the two batch lists and handles the reading and writing of one batch's prices and expiry.
 * Both list queries start from the same column text, so their rows have one shape and differ only
 * in conditions and order; they are returned unexecuted for the caller to run. ItemFirstBatch and
 * SaveBatchExpiry run their SQL at once, and only the latter writes, under a lock and in one
 * transaction.
 */
#include "reports/search/ExpiryBatches.h"

#include <QSqlQuery>

#include "accounts/NumberedRegister.h"
#include "core/DataHelpers.h"
#include "documents/BatchRows.h"
#include "documents/ReportQuery.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace expiry {
namespace {

// The inner joins drop a batch whose item or company row is absent. The text ends before any
// WHERE, so each caller can add its own conditions.
QString columns() {
  return "SELECT Stock.Code, Stock.Name, Company.Name AS Company, BatchExpiry.Batch, BatchExpiry.Qty, "
         "BatchExpiry.Bon, " +
         accounts::ListDateText("BatchExpiry.ExpDate") +
         " AS Expiry FROM BatchExpiry INNER JOIN Stock ON Stock.Code = BatchExpiry.Code "
         "INNER JOIN Company ON Company.ID = Stock.CMP";
}

}  // namespace

// With 15 March 2025 as the month, the bound is 1 April: a batch stored as 31 March 18:00 is
// listed, one of 1 April is not.
db::Query BuildExpirySql(const Criteria& c) {
  documents::ReportQuery q(db::Query::trusted(columns()));
  // The picker shows a month: every batch expiring in it counts, up to its
  // last day (a stored time of day included).
  if (c.upto) q.where({"BatchExpiry.ExpDate < ?", {QDate(c.upto->year(), c.upto->month(), 1).addMonths(1)}});
  // Exact match, and a set but blank batch still filters, unlike in BatchListQuery.
  if (c.batch) q.where({"BatchExpiry.Batch = ?", {c.batch->trimmed()}});
  if (c.company) q.where({"Stock.CMP = ?", {*c.company}});
  if (c.code) q.where({"Stock.Code = ?", {c.code->trimmed()}});
  q.orderBy("BatchExpiry.ExpDate, Stock.Name, BatchExpiry.Batch");
  return q.query();
}

db::Query BatchListQuery(const QString& code, const QString& batch) {
  documents::ReportQuery q(db::Query::trusted(columns()));
  if (!code.trimmed().isEmpty())
    q.where(db::Query::trusted(db::dialect::caselessLike("BatchExpiry.Code"), {LikeContaining(code.trimmed())}));
  if (!batch.trimmed().isEmpty())
    q.where(db::Query::trusted(db::dialect::caselessLike("BatchExpiry.Batch"), {LikeContaining(batch.trimmed())}));
  q.orderBy("BatchExpiry.Batch, Stock.Name");
  return q.query();
}

// Empty when the item has no batch or is not in Stock.
std::optional<FirstBatch> ItemFirstBatch(const QString& code) {
  QSqlQuery r = db::exec(
      {"SELECT Stock.Name, BatchExpiry.Retail, BatchExpiry.TP, BatchExpiry.STP, BatchExpiry.ExpDate FROM BatchExpiry "
       "INNER JOIN Stock ON Stock.Code = BatchExpiry.Code WHERE BatchExpiry.Code = ? ORDER BY BatchExpiry.SNO LIMIT 1",
       {code.trimmed()}});
  if (!r.next()) return std::nullopt;
  return FirstBatch{r.value(0).toString(), ValNum(r.value(1)), ValNum(r.value(2)), ValNum(r.value(3)),
                    r.value(4).toDate()};
}

Saved SaveBatchExpiry(const BatchEntry& e) {
  const QString code = e.code.trimmed(), batch = e.batch.trimmed();
  db::Transaction tx;
  // Taken before the row is looked for: a second station adding the same
  // batch meanwhile finds the first one's row.
  items::LockBatchSeries(tx);
  QSqlQuery item = db::exec({"SELECT Code, Cost FROM Stock WHERE Code = ?", {code}});
  if (!item.next()) return Saved::NoItem;
  // The code as Stock holds it, not as typed, goes into the batch row. Both values are copied out
  // before finish() ends the result set.
  const QString stored = item.value(0).toString();
  const QVariant cost = item.value(1);
  item.finish();
  Saved result = Saved::Updated;
  // An update leaves Qty and Bon alone. With an item cost of 12, a stored cost of 0 becomes 12 and
  // one of 11 stays.
  if (!HasRecords({"SELECT 1 FROM BatchExpiry WHERE Code = ? AND Batch = ?", {stored, batch}})) {
    items::AddBatch({stored, batch, e.expiry, e.retail, e.stp, e.tp, cost});
    result = Saved::Added;
  } else {
    // a batch without a cost takes the item's
    db::exec({"UPDATE BatchExpiry SET Retail = ?, TP = ?, STP = ?, ExpDate = ?, "
              "Cost = CASE WHEN Cost IS NULL OR Cost = 0 THEN ? ELSE Cost END WHERE Code = ? AND Batch = ?",
              {e.retail, e.tp, e.stp, e.expiry, cost, stored, batch}});
  }
  tx.commit();
  return result;
}

}  // namespace expiry
