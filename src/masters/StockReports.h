#pragma once
#include "masters/StockLists.h"
#include "platform/report/Layout.h"

// The stock card's printed stock lists. Each detail shows its query's
// columns by position; the heading label of the report header `Section4`
// is set by the caller.
report::Layout rptStock();       // full page: Code, Name, Pack, Retail, TP, Disc, Cost, Qty, Net, Bonus, TQty
report::Layout rptStockTherm();  // receipt width: Code, Name, TP (or Retail), Cost, Qty, Net
report::Layout rptStockOrder();  // Code, Name, Packing, RQty

// Shows a stock report on the thermal layout (heading in Label5, on the
// default printer's paper) or the full-page one (heading in Label14, laid
// out for a wide printer). `retailColumn` captions the thermal price column
// "Retail". Throws what the query or the report layer throws.
void ShowStockReport(const stocklists::ReportSpec& spec, bool thermal, bool retailColumn = false);
// The order list for a company (heading in Label14, wide printer).
void ShowStockOrderReport(const stocklists::ReportSpec& spec);
