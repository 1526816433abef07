#pragma once
#include "platform/report/Layout.h"

// The printed layouts of the sale report, advance tax, sale-by-category and
// daily sale windows. Their captions are filled by the windows.
report::Layout rptSale();         // detailed sale report
report::Layout rptSale2();        // summarized sale report
report::Layout rptAdvTax();       // advance tax on sale
report::Layout rptAdvTaxPurch();  // advance tax on purchase
report::Layout rptSaleMod();      // units per category, with the chart picture Image1
report::Layout rptDsale();        // sale summary per invoice
