#pragma once
#include "platform/report/Layout.h"

// Layouts of the distribution reports' "General" page. Each carries the
// company header and logo, the title, Label4 and Label5 (the period),
// Label7 (the printing date) and "Page: %p/%P"; the detail binds to the
// statement by position.

// "CASH LEDGER": Entry, Dat, Details, Debit; Label15 the party kind
// ("Area          :" as designed), Label3 the party; count and sum of Debit.
report::Layout rptLedger();
// "SALE STATEMENT": Name, TP, Qt, Bn, SalVal, RT, Brt, RetVal, NetQty,
// NetSV; Label15 with Label3 the party, Label13 with Label26 the company;
// count and sum of NetSV.
report::Layout rptSaleStatement();
// "SALE STATEMENT" of a company's stock movement: the 21 columns of the
// company statement, the seven values at trade price on hidden boxes;
// Label3 the company; the count and the block of nine value sums.
report::Layout rptCompSaleState();
// "Item Area Sale": Dat, InvNo, CID, CName, ArName, Qty, Bon, NET; Label3
// the area, Label17 the item; count and sum of NET.
report::Layout rptAreaItemSale();
