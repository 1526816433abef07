#pragma once
#include <QString>

#include "platform/db/sql.h"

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

// Stock.Qty and Stock.Bonus of every item the condition selects (written
// over the columns of Stock, as "Stock.CMP = ?"), each given what UpdateQty
// gives it, in one transaction: the items' rows are locked in key order,
// then one statement reads each movement table once, grouped by item.
// Throws db::Error; nothing is changed then.
void UpdateQtyWhere(const db::Query& stockCondition);
