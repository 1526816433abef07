/*
 * Puts heading, balance, warranty and end note of an invoice into a report layout and shows or
 * prints it. FillInvoiceLayout() is the shared sequence, steered by the caller's FillSpec;
 * FillInvoice() adds the lines and the output, while fillers that bind their own rows call
 * FillInvoiceLayout() directly. The order of steps counts: the balance block is hidden before the
 * ledger figures may show it, and the end note comes after the warranty because it can take the
 * place of the warranty note. FillInvoiceReport() uses all this for the rptInv() designs.
 */
#include "printing/FillInvoice.h"

#include <QSqlQuery>

#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "platform/db/database.h"
#include "platform/report/Format.h"
#include "printing/rptInv.h"

namespace invoiceprint {

namespace {

QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// The gross amount (STP x Qty) and the discount amount (STP x Disc / 100 x
// Qty) of the invoice's lines, in one read.
std::pair<double, double> grossAndDiscount(qint64 invNo) {
  // A line with STP 200, Qty 3 and Disc 10 adds 600 to the gross and 200 x 10 / 100 x 3 = 60 to
  // the discount.
  QSqlQuery q = db::exec(db::Query(
      "SELECT SUM(STP * Qty), SUM(STP * Disc / 100 * Qty) FROM Invoice WHERE Invno = ?", {invNo}));
  if (!q.next()) return {0, 0};
  // For an invoice without lines both sums are Null, which reads as 0.
  return {q.value(0).toDouble(), q.value(1).toDouble()};
}

void setVisible(report::Layout& r, const QStringList& names, bool on) {
  for (const QString& name : names) r.setVisible(name, on);
}

// Fills what depends on the invoice's ledger row: gross and discount, balance block and grand
// total. It expects the block to be hidden already, as it only ever switches it on.
void fillLedgerParts(report::Layout& r, const FillSpec& spec, const InvLogRow& log,
                     const documents::PrintCall& call) {
  // A Null customer number becomes 0.
  const qint64 cid = qint64(log.CID.toDouble());
  const auto row = ReadInvoiceLedgerRow(call.number, cid, spec.anyBillTotal);
  if (!row) {
    // The grand total is not set on this path, and the balance block stays hidden.
    setVisible(r, spec.hideWithoutLedgerRow, false);
    return;
  }
  const auto customer = ReadCustomer(cid);
  // A customer that is not found counts like one of Typ 0, as a counter sale.
  const bool credit = customer && customer->Typ != 0;
  if (credit && spec.grossAndDiscount) {
    const auto [gross, disc] = grossAndDiscount(call.number);
    // The four labels are switched on only here; for a counter sale they keep the layout's own
    // visibility.
    for (const char* name : {"Label39", "Label40", "Label41", "Label42"}) r.setVisible(name, true);
    r.setCaption("Label41", Amount(gross));
    r.setCaption("Label42", Amount(disc));
  }
  // All three must hold: the design has a block, the customer is a credit customer or the design
  // shows it for counter sales too, and the option is on.
  if (spec.balanceBlock && (credit || spec.blockForCounterSale) && Opt().PrintPrevBalance()) {
    SetBalanceBlockVisible(r, true, spec.blockRules);
    // LedgerRow takes everything from the row. ByCaller also uses the customer's present balance,
    // and QcBalOf() is called only when the caller set the flag.
    const BalanceFigures figures =
        spec.balanceRule == BalanceRule::LedgerRow
            ? BalanceByLedgerRow(*row)
            : BalanceByCaller(*row, customer ? customer->Balance : 0.0, call.flag ? QcBalOf(cid) : 0.0, call.mode,
                              call.flag);
    FillBalanceBlock(r, figures);
    if (!spec.previousBalanceLabel.isEmpty()) {
      r.setCaption(spec.previousBalanceLabel, "Previous Balance : " + Amount(figures.previous));
      r.setVisible(spec.previousBalanceLabel, true);
    }
  }
  // Outside the credit test, so a counter sale gets its total too.
  if (spec.advanceTaxAndTotal) r.setCaption("GTotal", WholeAmount(row->BillTot));
}

void fillWarranty(report::Layout& r, const WarrantyParts& w) {
  if (!w.present) return;
  // 0 means no note was chosen; another number picks the text through WarrantyNote().
  const int note = Opt().WarrantyNote();
  if (note == 0) {
    setVisible(r, w.hideWithoutNote, false);
    if (w.collapsePageFooter) {
      // Hides the footer and takes away its height too.
      r.pageFooter().height = 0;
      r.pageFooter().visible = false;
    }
    return;
  }
  setVisible(r, w.showWithNote, true);
  if (!w.heading.isEmpty()) r.setCaption("LbWH", w.heading);
  r.setCaption("LbWR", WarrantyNote(note));
  r.setCaption("LBWF", ForLine());
  // Gives the picture only; whether imgSig shows is up to the layout and the two name lists.
  if (w.signature) r.control("imgSig").picture = SignatureImage();
  if (w.notePicture) r.control("ImgNote").picture = EndNoteImage();
}

void fillEndNote(report::Layout& r, EndNotePlace place) {
  if (place == EndNotePlace::None || !Opt().UseEndNote()) return;
  if (place == EndNotePlace::PageFooter) {
    r.setCaption("lblNote", EndNote());
    return;
  }
  // In place of the warranty note, also where no note was chosen.
  report::Control& c = r.control("LbWR");
  // Must run after fillWarranty(), which may have hidden LbWR or put the warranty text in it.
  c.caption = EndNote();
  c.visible = true;
  c.bold().size(8);
}

// The labels that designs 1 to 3 share; date, time and Label26 differ and are set by the callers.
void headingGeneral(report::Layout& r, const InvLogRow& log) {
  r.setCaption("Label7", CustomerLine(log));
  r.setCaption("Label25", text(log.Address) + " (" + text(log.CustContact) + ")");
  r.setCaption("Label16", WholeText(log.AID) + "--" + text(log.Area));
  r.setCaption("Label14", WholeText(log.InvNo));
  r.setCaption("Label8", WholeText(log.SMID) + "/" + text(log.SMName));
}

// Designs 1 and 2: the time of its own, CNIC and NTN.
void heading12(report::Layout& r, const InvLogRow& log) {
  headingGeneral(r, log);
  r.setCaption("Label43", text(log.InvTime));
  r.setCaption("Label15", report::formatValue(log.Dat, "dd-MMM-yyyy"));
  r.setCaption("Label26", text(log.CNIC) + " / " + text(log.NTN));
}

// Design 3: the time with the date, the reference number beside "CNIC/NTN:".
void heading3(report::Layout& r, const InvLogRow& log) {
  headingGeneral(r, log);
  r.setCaption("Label15", report::formatValue(log.Dat, "dd-MMM-yyyy") + "  (" + text(log.InvTime) + ")");
  r.setCaption("Label26", text(log.RefNo));
}

}  // namespace

// Customer 12 named "City Store" with the typed name "Branch 2" gives "12--City Store(Branch 2)";
// with the typed name empty or equal to the name it gives "12--City Store".
QString CustomerLine(const InvLogRow& log) {
  const QString name = text(log.Name), shown = text(log.Txt);
  // An invoice saved without a display name prints the customer's name.
  const QString who = shown.isEmpty() || shown == name ? name : name + "(" + shown + ")";
  return WholeText(log.CID) + "--" + who;
}

// False only when the spec needs an InvLog row and there is none; by then just the document name
// has been set. In every other case the warranty, end note and shop heading steps run, with or
// without that row.
bool FillInvoiceLayout(report::Layout& r, const FillSpec& spec, const documents::PrintCall& call) {
  r.documentName = QStringLiteral("Invoice %1").arg(call.number);
  const auto log = ReadInvLog(call.number);
  if (!log && spec.needsInvLog) return false;
  if (log) {
    // Called whenever the row exists, so each spec must have its heading set.
    spec.heading(r, *log);
    if (spec.advanceTaxAndTotal) {
      r.setCaption("AdvAmt", Amount(log->AdvTax.toDouble()));
      r.setCaption("AdvLb", "Advance Tax : ( " + report::formatValue(log->FlrRatio) + " %)");
    }
    // Starts hidden, so the block stays away unless fillLedgerParts() finds all its conditions
    // met.
    if (spec.balanceBlock) SetBalanceBlockVisible(r, false, spec.blockRules);
    fillLedgerParts(r, spec, *log, call);
  } else {
    // Without the heading row there is no customer, so no ledger row either.
    setVisible(r, spec.hideWithoutLedgerRow, false);
  }
  fillWarranty(r, spec.warranty);
  fillEndNote(r, spec.endNote);
  if (spec.alwaysShopHeading || Opt().PrintShopHeading()) SetReportHeader(r);
  return true;
}

// Takes the layout by value and moves it on to ShowOrPrint(); when the fill fails, it is dropped
// and nothing is shown.
void FillInvoice(report::Layout r, const db::Query& lines, const FillSpec& spec, const documents::PrintCall& call) {
  // The logo goes into `mono` when the picture is bound (ShowOrPrint).
  if (FillInvoiceLayout(r, spec, call)) ShowOrPrint(std::move(r), lines);
}

bool FillInvoiceReport(const DesignRow& row, const documents::PrintCall& call) {
  FillSpec spec;
  spec.heading = row.design == 3 ? heading3 : heading12;
  spec.balanceRule = BalanceRule::ByCaller;
  spec.blockRules = {"Line2", "Line3"};
  // Design 3 skips the extra query and leaves Label39 to Label42 alone.
  spec.grossAndDiscount = row.design != 3;
  spec.endNote = EndNotePlace::PageFooter;
  spec.warranty.present = true;
  // Shape4, Line1 and imgSig are hidden without a note, but a note does not switch them on; they
  // then keep the layout's own visibility.
  spec.warranty.hideWithoutNote = {"LbWH", "LbWR", "LBWF", "Shape4", "Line1", "imgSig"};
  spec.warranty.showWithNote = {"LbWH", "LbWR", "LBWF"};
  FillInvoice(rptInv(row.design), LinesQuery(row, call.number), spec, call);
  return true;
}

}  // namespace invoiceprint
