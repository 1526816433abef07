#pragma once
#include "platform/report/Layout.h"

// Layouts of the salesman, representative, debtor, recovery and company
// pages of "Distribution Reports". Each carries the company header and
// logo; the detail text boxes take the statement's columns in order unless
// said otherwise.

// "SALESMAN REPORT": Dat, InvNo, CID, Cname, Name, Qty, NetVal; page header
// Label1 (salesman), Label13 (company), Label3 (period), Label4 (areas),
// Label14 (basis and scope); "TOTAL:", the row count and the sum of NetVal.
report::Layout rptSalemanSale();
// "SALE REPRESENTATIVE REPORT": as rptSalemanSale, the last column Net.
report::Layout rptSaleRepSale();
// "SALESMAN CASH DEPOSITE": Dat, CID, Name, ArName, Details, UID, Net; page
// header Label3 (salesman) and Label14 (period).
report::Layout rptSMCash();
// "D E B I T E R ' S   L I S T ": SNO, Des, Detail, Balance and two empty
// columns; Label34 the selected areas.
report::Layout rptAreaDebit();
// The general recovery list: CID, Name, Address, BillTot, Rec, PrevB, TotB.
report::Layout rptAreaDebitGen();
// "DAILY RECOVERY SLIP": parent rows Profit, AreaName; child rows of
// SaleSummary by name, grouped by area; Label2 (invoice run), Label3 (date).
report::Layout rptRecovery();
// "COMPANY WAISE SALE": parent rows CID, CName, Address; child rows L2
// (SaleType, Dat, InvNo, Code, Name, STP, Qty, Bon, NET) by name.
report::Layout rptCompSale();
// "Company wise Summary :": SNO, Detail, prch, PR, NP, NS, profit, closing;
// Label21 the period, report footer Label2 (expenses) and Label3 (net
// profit).
report::Layout cmpDet();
