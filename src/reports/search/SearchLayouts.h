#pragma once
#include "platform/report/Layout.h"

// Layouts of the search window and of the expiry report. Each carries the
// company header and logo; the detail binds to its query by position.

// "Sale Search": an item's documents. Label9 the title, Label1 the item,
// Label3 the period, Label7 the party heading ("Customer details"); Dated,
// number, party id, party name, Qty, Bon, TQty; "Total:" with the sum of
// TQTY.
report::Layout rptSaleSRCH();
// "Sale Search": a customer's invoices, returns or ledger. Label9, Label1,
// Label3 as above; headings Head1 to Head6 ("Date", "Details", "SMID",
// "Inv#", "Profit", "Net") over six columns; no totals. The ledger renames
// Head3 to Head6 and shows their columns with two decimals (LedgerColumns).
report::Layout rptSRCHCust();
// "Expiry Report": Code, name, company, batch, quantity, bonus, expiry;
// Label1 the company line; "TOTAL:" with the number of rows.
report::Layout rptExpiry();

// rptSRCHCust for a ledger: "Bill Tot.", "Credit", "Debit", "Balance" in
// place of "SMID", "Inv#", "Profit", "Net", all four with two decimals.
void LedgerColumns(report::Layout& r);
