#pragma once
#include <QString>

#include "platform/report/Layout.h"

namespace report {
class Preview;
}

// A supplier's account statement: the layout PartyDetail and the one way the
// purchase, purchase return, supplier voucher and ledger windows show it.
//
// Report header: the company header, Label6 (opening balance line), Label11
// (supplier line), Label15 (period line). Detail, bound by position to
// dat, Details, BillTot, Credit, Balance, Debit, Entry, Ret. Report footer:
// Label7 (closing balance line).
report::Layout PartyDetail();

// The whole ledger of supplier `sid` in PartyDetail, with the supplier line
// "Supplier : <sid> / <name>" and the closing balance of its last row by
// Entry, to whole units, after `closingPrefix`. The preview shown; throws
// db::Error or report::Error.
report::Preview* SupplierStatement(qint64 sid, const QString& name,
                                   const QString& closingPrefix = QStringLiteral("Rs : "));
