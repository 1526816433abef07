#pragma once
#include <QDate>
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

namespace documents {
struct StatementText;
}
// The supplier's SuppAcc rows dated from `from` to `to` inclusive (an
// invalid date leaves that side open), in walking order, with Label6 the
// opening line, Label11 the supplier line, Label15 the period line and
// Label7 the closing line as the caller words them. Throws db::Error or
// report::Error.
report::Preview* SupplierStatement(qint64 sid, const documents::StatementText& text, const QDate& from,
                                   const QDate& to);
