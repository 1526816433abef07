/*
 * Numbers and inserts batch rows; the lock comes first because AddBatch reads the serials in use
 * before it writes.
 */
#include "documents/BatchRows.h"

#include "core/DataHelpers.h"
#include "platform/db/transaction.h"

namespace items {

void LockBatchSeries(db::Transaction& tx) { tx.lockSeries(QStringLiteral("BatchExpiry.SNO")); }

qint64 AddBatch(const NewBatch& b) {
  // Serials count per code: if the item's highest is 3, this gives 4.
  const qint64 sno = NewIDWhere("BatchExpiry", "SNO", db::Query("Code = ?", {b.code}));
  db::exec({"INSERT INTO BatchExpiry (SNO, Code, Batch, ExpDate, Retail, STP, TP, Cost, Qty, Bon, OpQty, OpBon) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)",
            {sno, b.code, b.batch, b.expiry, b.retail, b.stp, b.tp, b.cost}});
  return sno;
}

}  // namespace items
