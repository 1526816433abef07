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
  QSqlQuery q = db::exec(db::Query(
      "SELECT SUM(STP * Qty), SUM(STP * Disc / 100 * Qty) FROM Invoice WHERE Invno = ?", {invNo}));
  if (!q.next()) return {0, 0};
  return {q.value(0).toDouble(), q.value(1).toDouble()};
}

void fillLedgerParts(report::Layout& r, const FillSpec& spec, const InvLogRow& log,
                     const documents::PrintCall& call) {
  const qint64 cid = qint64(log.CID.toDouble());
  const auto row = ReadInvoiceLedgerRow(call.number, cid);
  if (!row) return;
  const auto customer = ReadCustomer(cid);
  if (customer && customer->Typ != 0) {
    if (spec.grossAndDiscount) {
      const auto [gross, disc] = grossAndDiscount(call.number);
      for (const char* name : {"Label39", "Label40", "Label41", "Label42"}) r.setVisible(name, true);
      r.setCaption("Label41", Amount(gross));
      r.setCaption("Label42", Amount(disc));
    }
    if (Opt().PrintPrevBalance()) {
      SetBalanceBlockVisible(r, true, spec.blockRules);
      const bool needsQcBal = spec.balanceRule == BalanceRule::ByCaller && call.flag;
      FillBalanceBlock(r, spec.balanceRule == BalanceRule::LedgerRow
                              ? BalanceByLedgerRow(*row)
                              : BalanceByCaller(*row, customer->Balance, needsQcBal ? QcBalOf(cid) : 0.0,
                                                call.mode, call.flag));
    }
  }
  if (spec.advanceTaxAndTotal) r.setCaption("GTotal", WholeAmount(row->BillTot));
}

void fillWarranty(report::Layout& r, const WarrantyParts& w) {
  if (!w.present) return;
  const int note = Opt().WarrantyNote();
  if (note == 0) {
    for (const QString& name : w.hideWithoutNote) r.setVisible(name, false);
    return;
  }
  for (const QString& name : w.showWithNote) r.setVisible(name, true);
  r.setCaption("LbWR", WarrantyNote(note));
  r.setCaption("LBWF", ForLine());
  if (w.signature) r.control("imgSig").picture = SignatureImage();
}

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

QString CustomerLine(const InvLogRow& log) {
  const QString name = text(log.Name), shown = text(log.Txt);
  // An invoice saved without a display name prints the customer's name.
  const QString who = shown.isEmpty() || shown == name ? name : name + "(" + shown + ")";
  return WholeText(log.CID) + "--" + who;
}

void FillInvoice(report::Layout r, const db::Query& lines, const FillSpec& spec, const documents::PrintCall& call) {
  // The logo goes into `mono` when the picture is bound (ShowOrPrint).
  if (const auto log = ReadInvLog(call.number)) {
    spec.heading(r, *log);
    if (spec.advanceTaxAndTotal) {
      r.setCaption("AdvAmt", Amount(log->AdvTax.toDouble()));
      r.setCaption("AdvLb", "Advance Tax : ( " + report::formatValue(log->FlrRatio) + " %)");
    }
    SetBalanceBlockVisible(r, false, spec.blockRules);
    fillLedgerParts(r, spec, *log, call);
  }
  if (spec.endNote && Opt().UseEndNote()) r.setCaption("lblNote", EndNote());
  fillWarranty(r, spec.warranty);
  if (Opt().PrintShopHeading()) SetReportHeader(r);
  ShowOrPrint(std::move(r), lines);
}

bool FillInvoiceReport(const DesignRow& row, const documents::PrintCall& call) {
  FillSpec spec;
  spec.heading = row.design == 3 ? heading3 : heading12;
  spec.balanceRule = BalanceRule::ByCaller;
  spec.blockRules = {"Line2", "Line3"};
  spec.grossAndDiscount = row.design != 3;
  spec.endNote = true;
  spec.warranty.present = true;
  spec.warranty.hideWithoutNote = {"LbWH", "LbWR", "LBWF", "Shape4", "Line1", "imgSig"};
  spec.warranty.showWithNote = {"LbWH", "LbWR", "LBWF"};
  FillInvoice(rptInv(row.design), LinesQuery(row, call.number), spec, call);
  return true;
}

}  // namespace invoiceprint
