#pragma once
#include "documents/PrintEntry.h"
#include "printing/InvoiceDesignTable.h"

namespace invoiceprint {

// The filler of the thermal receipts rptInvThermGS (design 1),
// rptInvThermGS15 (2), rptInvTherm1 and rptInvTherm3 (3): heading, advance
// tax, the previous-balance block of designs 2 and 3, grand total, warranty
// or end note and the company heading, then shown or printed on its roll.
bool FillThermalReceipt(const DesignRow& row, const documents::PrintCall& call);

}  // namespace invoiceprint
