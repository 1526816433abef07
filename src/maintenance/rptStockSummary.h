#pragma once
#include "platform/report/Layout.h"

// "Stock Summary": company header, "S T O C K   S U M M A R Y", the 19
// columns of StockSummarySql by position (the day's movements in pairs of
// quantity and amount), the seven amounts summed and the present stock's
// value in Label25.
report::Layout rptStockSummary();
