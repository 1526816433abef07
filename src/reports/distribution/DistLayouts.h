#pragma once
#include "platform/report/Layout.h"

// Layouts of the distribution reports' first page. Each carries the company
// header and logo, "Reporting Date :    %D", "Page No: %p" and the three
// heading lines Label13 (period), Label14 (company), Label6 (group).

// "Unit wise Sale Report": the unit-wise statement's 25 columns by
// position, the fourth (OpVal) hidden; Label21 heads the price column; the
// footer labels OpVal, PurchVal, PRVal, SalVal, SRVal, TRNVal, TROVal take
// totals worked out by the caller; the "Summary:" box.
report::Layout rptUnitWise();
// "Report of Company Groups": parent rows of groups (B2), child rows of this
// computer's General rows bound by name; "Count:" and the sums of S1 and V1
// per group and in all.
report::Layout rptUnitWiseGr();
// "Report of Company Groups": the statement with current closing, 24
// columns by position, the fourth hidden; "Totals:" and the "Summary:" box.
report::Layout rptUnitWiseB();
// "Group Sale": parent rows (cmp, CompName, Grp), child rows (Code, Name,
// NetSale, Net, Closing, ClVal) by name; Label13, Label14, Label15 the
// heading lines; "0.00" sums of Net and ClVal per group and in all.
report::Layout Groupsale();
