#pragma once
#include <QStringList>

// The views that reports, ledgers and stock recomputation read, in the order
// they are made (every view after the views it reads).
QStringList ViewNames();
// Drops and re-creates every view, each statement's failure ignored (a view
// whose tables are missing stays absent until the next run). Without force,
// a database whose views already have exactly these definitions is left
// alone, so the update that runs at every login costs next to nothing.
void RecreateViews(bool force = false);
// One text that changes whenever a view definition does (for this engine).
QString ViewsFingerprint();
// One half of the StockSale view (sales, or returns with their amounts
// negated), for reports that sum each half on its own: a union view cannot
// be merged into the grouping query, so each of its rows is built first.
QString StockSaleHalf(bool returns);
// The same for StockPurchase (purchases, or purchase returns).
QString StockPurchaseHalf(bool returns);
// The same for SaleAndReturn (sale lines, or sale-return lines negated).
QString SaleAndReturnHalf(bool returns);
// Data > "SQL Views Update": the defaults of Info, then every view anew.
void mnuViewUpdate_Click();
