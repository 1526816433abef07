#pragma once
#include <QString>

#include "documents/WorkRows.h"
#include "platform/report/Layout.h"

namespace report {
class Preview;
}

// The printed sale return. Each call builds the layout afresh.
//
// Report header: the company header, Label7 (customer code / name), Label14
// (return number), Label15 (date), Label8 (salesman), Label25 (CNIC and
// NTN). Detail text boxes, in the order the lines query binds them: SNO,
// Code, Name, STP, qty, Bon, Disc, STax, Net (the discount stands under
// "Disc", the tax under "STax"). Report footer: the sum of Net in whole
// units with ".00" after it, Label22 (advance tax), Label24 (grand total).
report::Layout rptInvR1();

// What the print puts beside the lines.
struct SaleReturnPrint {
  qint64 number = 0;  // the number shown
  // The lines: those stored under `number` when stored, else the owner's
  // work rows.
  bool stored = false;
  gridwork::Owner owner;
  QString customer;  // "code / name"
  QString date;      // "dd-MMM-yyyy"
  QString salesman;  // "id/name"
  QString cnicNtn;   // "CNIC / NTN : ..."
  QString advTax, grandTotal;
};
// The preview of rptInvR1. Throws db::Error or report::Error.
report::Preview* PrintSaleReturn(const SaleReturnPrint& p);
