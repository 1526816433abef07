#pragma once
#include <QString>

// Stock quantities are derived: these recompute them from the opening
// quantities and every movement (purchases, purchase returns, sales, sale
// returns, transfers in and out). They run in the caller's transaction, one
// statement each, reading only the lines of the one item (indexed by item
// and batch). Throw db::Error.

// Stock.Qty and Stock.Bonus of the item (no Stock row: nothing changes).
void UpdateQty(const QString& code);
// BatchExpiry.Qty (opening quantity included) and Bon (no opening bonus) of
// the item's batch.
void UpdateBatchQty(const QString& code, const QString& batch);

// The item's quantity and bonus as the net-quantity view gives them, then
// its batches; returns the net quantity (0 for an unknown item).
qint64 UpdateStockQty(const QString& code);
// Every batch row of the item recomputed as UpdateBatchQty does; returns 0.
int RefreshBatchQty(const QString& code);
// UpdateBatchQty for every item and batch of BatchExpiry and of Purchase.
void UpdateAllBatchQty();
