#pragma once
#include <QStringList>

#include "documents/PrintEntry.h"
#include "platform/db/sql.h"
#include "platform/report/Layout.h"
#include "printing/InvoiceDesignTable.h"
#include "printing/InvoiceParts.h"

// The fill sequence of the laser and thermal invoice designs: heading from
// InvLog, advance tax, the invoice's ledger row with the gross and discount
// labels and the previous-balance block, the grand total, warranty block,
// end note, company heading, then shown or printed. What differs between
// the designs is told by a FillSpec.
namespace invoiceprint {

enum class BalanceRule { ByCaller, LedgerRow };
// Where the end note ("Use" of the invoice end note) goes: lblNote of the
// page footer, or the warranty note label LbWR, shown bold in 8 points.
enum class EndNotePlace { None, PageFooter, NoteLabel };

// The warranty block's parts: hidden with "&Do Not Print Note", shown when a
// note prints. The note goes into LbWR, the "For" line into LBWF, the
// signature (when `signature`) into imgSig.
struct WarrantyParts {
  bool present = false;
  QStringList hideWithoutNote;
  QStringList showWithNote;
  QString heading;                  // LbWH when a note prints; empty: as designed
  bool signature = true;
  bool collapsePageFooter = false;  // no note: nothing of the page footer prints
  bool notePicture = false;         // a note prints with the end-note picture in ImgNote
};

struct FillSpec {
  // The heading labels from the invoice's InvLog row.
  void (*heading)(report::Layout& layout, const InvLogRow& log) = nullptr;
  bool needsInvLog = false;         // no InvLog row: nothing is printed
  bool advanceTaxAndTotal = true;   // AdvAmt, AdvLb and GTotal
  bool balanceBlock = true;         // the layout has BalanceBlock
  BalanceRule balanceRule = BalanceRule::ByCaller;
  bool blockForCounterSale = false;  // the block prints for counter-sale customers too
  bool anyBillTotal = false;        // the ledger row is read whatever its bill total
  QStringList blockRules;           // rules shown and hidden with BalanceBlock
  // A heading label shown with the block: "Previous Balance : " and the
  // block's previous balance. Empty: none.
  QString previousBalanceLabel;
  QStringList hideWithoutLedgerRow;  // hidden when the invoice has no ledger row
  bool grossAndDiscount = false;    // Label39..Label42
  EndNotePlace endNote = EndNotePlace::None;
  bool alwaysShopHeading = false;   // the company heading whatever PrintShopHeading says
  WarrantyParts warranty;
};

// Fills a freshly built layout for the call's invoice. False, with nothing
// filled, when the fill needs the InvLog row and there is none.
bool FillInvoiceLayout(report::Layout& layout, const FillSpec& spec, const documents::PrintCall& call);
// Fills the layout and shows or prints it with the lines query bound by
// position. Throws what the database or the report layer throws.
void FillInvoice(report::Layout layout, const db::Query& lines, const FillSpec& spec,
                 const documents::PrintCall& call);

// "CID--Name(Txt)", or "CID--Name" when the display name is the customer's
// name (or blank).
QString CustomerLine(const InvLogRow& log);

// The filler of the general full-page designs rptInv1, rptInv2, rptInv3.
bool FillInvoiceReport(const DesignRow& row, const documents::PrintCall& call);

}  // namespace invoiceprint
