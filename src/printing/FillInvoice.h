#pragma once
#include <QStringList>

#include "documents/PrintEntry.h"
#include "platform/db/sql.h"
#include "platform/report/Layout.h"
#include "printing/InvoiceDesignTable.h"
#include "printing/InvoiceParts.h"

// The fill sequence of the laser invoice designs: heading from InvLog,
// advance tax, the invoice's ledger row with the gross and discount labels
// and the previous-balance block, the grand total, end note, warranty
// block, company heading, then shown or printed. What differs between the
// designs is told by a FillSpec.
namespace invoiceprint {

enum class BalanceRule { ByCaller, LedgerRow };

// The warranty block's parts: hidden with "&Do Not Print Note", shown when a
// note prints. The note goes into LbWR, the "For" line into LBWF, the
// signature (when `signature`) into imgSig.
struct WarrantyParts {
  bool present = false;
  QStringList hideWithoutNote;
  QStringList showWithNote;
  bool signature = true;
};

struct FillSpec {
  // The heading labels from the invoice's InvLog row.
  void (*heading)(report::Layout& layout, const InvLogRow& log) = nullptr;
  bool advanceTaxAndTotal = true;   // AdvAmt, AdvLb and GTotal
  BalanceRule balanceRule = BalanceRule::ByCaller;
  QStringList blockRules;           // rules shown and hidden with BalanceBlock
  bool grossAndDiscount = false;    // Label39..Label42
  bool endNote = false;             // lblNote of the page footer
  WarrantyParts warranty;
};

// Fills a freshly built layout for the call's invoice and shows or prints
// it with the lines query. Throws what the database or the report layer
// throws.
void FillInvoice(report::Layout layout, const db::Query& lines, const FillSpec& spec,
                 const documents::PrintCall& call);

// "CID--Name(Txt)", or "CID--Name" when the display name is the customer's
// name (or blank).
QString CustomerLine(const InvLogRow& log);

// The filler of the general full-page designs rptInv1, rptInv2, rptInv3.
bool FillInvoiceReport(const DesignRow& row, const documents::PrintCall& call);

}  // namespace invoiceprint
