#pragma once
#include "platform/report/Layout.h"

// Layouts of the report section and of the month-wise summary. Each carries
// the company header and logo; the detail binds to its query by position.

// "Invoice Details": Dat, InvNo, CName, Name, STP, Qty, Disc, Total, Bon,
// Stax, ArName; Label7 the criteria line; "Total:" and the sum of Total.
report::Layout rptInvDet();
// "Purchase Details": Dat, CRD, Name, Product, TP, Qty, Bon, Net, Stax,
// Disc; Label7 the criteria line; the sum of Net.
report::Layout rptPurchDet();
// "Posting and Return": Invno, Code, Name, Qty, QR, NQS, CQty, NetAmt;
// Label1 the range line; the row count and the sum of NetAmt.
report::Layout postingReturn();
// "PRS": InvNo, txt, Address, CID, prevBal, invtotal, Rec, CBal, Balance;
// Label11 the range line, Label13 the date line; the sums.
report::Layout PRS();
// "Month wise Sale ": SNO, Detail, RefNo, A1 .. F1 and their sums.
report::Layout rptMonthRep();
