#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Transaction;
}

// New BatchExpiry rows. An item's batches are numbered by SNO within the
// item (its highest serial plus one); every writer that may add a batch row
// takes the one batch series lock first, inside its transaction, and only
// then looks whether the row is there. So two stations never give an item's
// batches the same serial, nor store one batch of an item twice.
namespace items {

void LockBatchSeries(db::Transaction& tx);

// A batch row to add: quantities and opening quantities start at 0; the
// other values are written as given (a null QVariant writes NULL).
struct NewBatch {
  QString code, batch;
  QVariant expiry, retail, stp, tp, cost;
};
// Adds the row with the item's next serial and gives that serial. The
// caller holds LockBatchSeries and has found no row of that code and batch.
qint64 AddBatch(const NewBatch& b);

}  // namespace items
