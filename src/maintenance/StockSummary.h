#pragma once
#include <QDate>
#include <functional>

#include "platform/db/sql.h"

// The daily stock summary: a snapshot of every item's quantity and cost
// taken once a day (StockSummary), the day's movements added to it and the
// expected quantity compared with the stock card's.

// progress(i, n): step i of n.
using SummaryProgress = std::function<void(int, int)>;

// On the first call of a day (StockCopyDate not today): every item's
// quantity recomputed (see UpdateAllQty: the stale items locked a few
// hundred at a time, for a moment), then copied into a fresh StockSummary
// and the date stored, in one transaction. Every call makes sure the
// General salesman, sale representative, region and area exist. True when
// the snapshot was taken. Throws db::Error (no snapshot taken then).
bool StockQTyCopy(const SummaryProgress& progress = {});

// Each snapshot row gets the day's purchases, purchase returns, sales, sale
// returns and transfers in and out of its item (quantities without bonus,
// average costs and prices, amounts at the snapshot cost), the expected
// quantity FQty and the card's quantity STKQty as it stands. One
// transaction. Throws db::Error.
void RefreshStockSummary(const QDate& day);

// The rows the report and the list show: all ("Over All Report", by name
// for the report) or those whose expected quantity is not the card's.
db::Query StockSummarySql(bool differencesOnly, bool orderByName);
