#pragma once
#include "documents/PrintEntry.h"
#include "printing/InvoiceDesignTable.h"

// The fillers of the half-page and special laser designs. Each runs the
// shared fill sequence with its own heading labels, balance rule, block
// rules and warranty parts, then shows or prints its layout with the row's
// lines query. A missing InvLog row leaves the heading empty and the
// balance block hidden; the lines still print.
namespace invoiceprint {

// rptInv6: the only one whose balance block follows the caller (mode and
// flag), as the full-page designs do.
bool FillHalfPageInvoice(const DesignRow& row, const documents::PrintCall& call);
// rptInv4inch.
bool FillInvoice4x5(const DesignRow& row, const documents::PrintCall& call);
// rptInvSK (design 1: no advance tax, grand total or block), rptInvVR
// (design 2), rptInvVR2 and rptInvVR3 (design 3); no warranty block.
bool FillInvoiceVR(const DesignRow& row, const documents::PrintCall& call);
// rptInvNMR: the previous balance also in the heading.
bool FillInvoiceNMR(const DesignRow& row, const documents::PrintCall& call);
// rptInvRef: the lines with their expiry and pack, the reference number.
bool FillInvoiceRef(const DesignRow& row, const documents::PrintCall& call);

}  // namespace invoiceprint
