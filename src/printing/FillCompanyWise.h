#pragma once
#include "documents/PrintEntry.h"
#include "platform/db/sql.h"
#include "printing/InvoiceDesignTable.h"

namespace invoiceprint {

// The filler of the company-wise designs, by the row's design mode:
// 1 rptInvComp (lines grouped by the item's company), 2 rptInvCompAdj,
// 3 rptInvCompAdj2 and rptInvCompAdj3 (no expiry), 4 rptInvCmpNew (boxed
// totals). It reads the invoice's lines as a parent and a child rowset,
// binds the detail boxes by name and shows or prints the report. False,
// with nothing shown, when the invoice has no InvLog row.
bool FillCompanyWiseInvoice(const DesignRow& row, const documents::PrintCall& call);

// The parent and child queries of a mode for one invoice. Mode 1's parent
// rows are the companies of the lines in company-id order, with the lines of
// items without a company row last; the child rows are only this invoice's
// lines.
db::Query CompanyWiseParentQuery(int mode, qint64 invNo);
db::Query CompanyWiseLinesQuery(int mode, qint64 invNo);

}  // namespace invoiceprint
