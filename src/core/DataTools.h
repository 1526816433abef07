#pragma once
#include <QString>

#include "platform/db/sql.h"

// The maintenance commands of the settings window (Data > "General "),
// callable without the window. Each write command is one transaction; a
// failure rolls it back and throws db::Error.

// Queries the settings window shows in the list window.
db::Query CardsWithoutLinesSql();     // purchase cards without lines, newest first
db::Query InvoicesWithoutLinesSql();  // invoices without lines, newest first
db::Query ItemCountConflictSql();     // invoices whose Total differs from their line count

// Stock.SNO := 1, 2, 3 ... over the items in order of name.
void SetItemsSerial();
// Per company (in id order), its items by name: CmpSNO from 1 within the
// company, SNO running on across companies.
void SetCompanySerial();

// Sale rows of the customer ledger: BillTot := the invoice's lines plus its
// advance tax, as the sale save stores it (rounded to whole units); the
// balances of the customers whose rows changed are then walked.
void BillTotalUpdate();

// The older upgrade set: tables and columns an old database may lack, the
// row-0 records, and the lines of invoices that were lost while their header
// and their saved copy in InvTempSave remain. Schema statements ignore their
// own failure; repeating it adds nothing.
void DataUpdateAll();
