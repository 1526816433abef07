#pragma once
#include "platform/db/sql.h"

// Report > Stock Report > "Month Wise Report": the sales and profit of every
// month, through the list window's month rows and the month report layout.

// The fixed month query the list window shows (month, year, Net, Profit).
db::Query MonthWiseQuery();
// True once the list window and the month report layout are there.
bool MonthWiseAvailable();
// Runs the report; errors reach the caller.
void MonthWiseReport();
