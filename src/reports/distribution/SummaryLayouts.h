#pragma once
#include "platform/report/Layout.h"

// Layouts of the distribution reports' "Summary" page. Each carries the
// company header (rptSaleSmryLoc only its name), the printing date and the
// page number; the report header's heading labels take the number range,
// the period and the area: Label3, Label4, Label5, or Label10, Label11,
// Label12 on the quantity summaries.

report::Layout rptSaleStockSumm();    // Code, Name, TP, QTY, Bon, Total, TPVal; Label1 the title
report::Layout rptSaleSmry();         // Code, Name, Qty; Label9 the title
report::Layout rptSaleSmryBatch();    // parent Code, Name, Qty; child Batch, Qty (by name)
report::Layout rptInvSummary();       // InvNo, Dat, CID, CName, AreaName, Net
report::Layout rptSaleReturnSumm();   // Code, Name, TP, Qty, Bon, TIssue, Ret, NtQt, TPVal
report::Layout rptReturnStockSumm();  // as rptSaleStockSumm
report::Layout rptRetInvSummary();    // as rptInvSummary; Label1 set by the caller
report::Layout rptSaleSmryLoc();      // SNO, Des, Qty, NT, Detail; Label12 the number range
