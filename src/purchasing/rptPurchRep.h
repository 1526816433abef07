#pragma once
#include "platform/report/Layout.h"

// The purchase report of frmPurchRep, line by line (rptPurchRep) or summed
// per item (rptPurchRep2). Each call builds the layout afresh.
//
// Report header: the company header, the title, Label6 (the kind of lines)
// beside it, the criteria labels Label10 (dates), Label14 (supplier and
// return type), Label16 (item) on the left and Label11 (cards), Label13
// (company), Label17 (reporting date) on the right. Detail text boxes, in
// the order the list query binds them: rptPurchRep Dated, Crd, Code, Name,
// Purch, Disc, NetAmt; rptPurchRep2 Code, Name, Purch, NetAmt. Report
// footer: "Amount Total :", Label18 (the net total) and the units label
// (Label22 in rptPurchRep, Label20 in rptPurchRep2).
report::Layout rptPurchRep();
report::Layout rptPurchRep2();
