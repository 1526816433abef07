#pragma once
#include "platform/report/Layout.h"

// The customer voucher list "CASH ACCOUNT": company header, the heading
// line Label1 (salesman and entry), the lines bound by position to id, name,
// paid, received, balance and details (the details printed between the name
// and the amounts), "TOTAL" with the sums of Paid and Rec.
report::Layout rptCashAcc();
