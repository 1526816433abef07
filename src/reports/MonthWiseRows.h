#pragma once
#include "documents/ScratchRows.h"

class FlexGrid;

// The month-wise sale summary: this computer's rows of General, one per
// month with sales or sale returns (SNO, Detail month name, RefNo year,
// A1 sales, B1 their profit, C1 returns, D1 their profit, E1 net sale,
// F1 net profit).
documents::ScratchRows MonthWiseRows();

// Turns the month list of the list window (month, year, Net, Profit from
// column 1) into the summary: the returns of every month from one grouped
// query, months with returns only added in their place, the columns SRet,
// ProfRet, NetSale and NetProfit added, amounts as "0.00", and this
// computer's General rows replaced in one transaction. Throws db::Error; the
// rows are then as they were.
void MonthWiseSummary(FlexGrid* grid);
