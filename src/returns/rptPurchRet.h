#pragma once
#include <QString>

#include "platform/report/Layout.h"

namespace report {
class Preview;
}

// The printed purchase return. Each call builds the layout afresh.
//
// Report header: the company header, Label7 (supplier code / name), Label14
// (card number), Label15 (date). Detail text boxes, in the order the lines
// query binds them: SNO, Code, Name, TP, qty, Bon, Disc, STax, Net. Report
// footer: the sum of Net, Label24 (advance tax), Label26 (grand total).
report::Layout rptPurchRet();

// What the print puts beside the stored lines of return `crd`.
struct PurchaseReturnPrint {
  qint64 crd = 0;
  QString supplier;  // "code / name"
  QString date;      // "dd-MMM-yyyy"
  QString advTax, grandTotal;
};
// The stored lines of the return shown in rptPurchRet's preview. Throws
// db::Error or report::Error.
report::Preview* PrintPurchaseReturn(const PurchaseReturnPrint& p);
