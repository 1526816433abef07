#pragma once
#include "platform/report/Layout.h"

// Layouts of the claims: company header, logo and "Reporting Date" in the
// report header with the heading labels the caller fills; the detail text
// boxes take the claim statement's columns in order.

// "DISCOUNT CLAIM REPORT": Label11 period, Label15 company, Label16 limits;
// "Claim Total :" the sum of Total.
report::Layout rptDiscClaim();
// "BONUS SALE REPORT": Label12 period, Label13 company; sums of Qty, Bon,
// TPVal.
report::Layout rptBonClaim();
// "T P  C L A I M S U M M A R Y": Label12, Label13; "Total:" the sum of
// Total.
report::Layout rptTPS();
