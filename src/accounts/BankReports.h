#pragma once
#include "platform/report/Layout.h"

// "BANK  LIST": the banks of bank::BankBalanceList with their balances and
// the sum of the balances.
report::Layout rptBank();
// "BANK ACCOUNT DETAILS": the statement rows of bank::QryDes under the
// captions Label11 (bank), Label15 (period and type) and Label6 (opening
// balance), which the caller sets. The report section prints it too.
report::Layout rptBankStat();
