#pragma once
#include "accounts/Bank.h"
#include "platform/report/Layout.h"

class FlexGrid;

// "BANK  LIST": the banks of bank::BankBalanceList with their balances and
// the sum of the balances.
report::Layout rptBank();
// "BANK ACCOUNT DETAILS": the statement rows of bank::QryDes under the
// captions Label11 (bank), Label15 (period and type) and Label6 (opening
// balance), which the caller sets. The report section prints it too.
report::Layout rptBankStat();

// The statement of the bank at the left of `bankItem` (0 for a blank box)
// over a period, as the bank window and the report section show it: its
// rows into `grid` (dates dd-mm-yy), or rptBankStat with the bank line, the
// period and type line and the opening balance, shown. Throws db::Error and
// report::Error.
void ListBankStatement(const QString& bankItem, const QDate& from, const QDate& to, bank::TransType type,
                       FlexGrid* grid);
void ShowBankStatement(const QString& bankItem, const QDate& from, const QDate& to, bank::TransType type);
