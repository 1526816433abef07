#pragma once
#include <QString>
#include <QVariantList>
#include <functional>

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
// Every batch row of BatchExpiry given what UpdateBatchQty gives it, as
// UpdateAllQty does for the items: read first, no row locked; then the items
// of the stale batches locked in key order and their batches recomputed
// from their lines, in short transactions.
void UpdateAllBatchQty();

// Stock.Qty and Stock.Bonus of every item the condition selects (written
// over the columns of Stock, as "Stock.CMP = ?"), each given what UpdateQty
// gives it, as UpdateAllQty does for every item. Throws db::Error; the
// items rewritten before it keep their recomputed figures.
void UpdateQtyWhere(const db::Query& stockCondition);

// Every item's Stock.Qty and Stock.Bonus brought to what UpdateQty gives
// them while other stations go on saving. First one statement reads every
// item's figures from the lines, no row locked (outside any transaction);
// then only the items whose stored figures differ are locked in key order
// and recomputed from their own lines, a few hundred items to a short
// transaction (the caller's, when one is open). A save between the two
// moves its items' stored figures and lines alike; an item found stale is
// read again under its lock. progress(0, items) once the items are read.
// Returns the items read. Throws db::Error; the items rewritten before it
// keep their recomputed figures.
int UpdateAllQty(const std::function<void(int, int)>& progress = {});

// Called, when set, at the end of the read, and inside the rewrite each time
// a group of stale rows is locked.
extern std::function<void()> afterStaleItemsRead;
extern std::function<void()> whileStaleItemsLocked;
