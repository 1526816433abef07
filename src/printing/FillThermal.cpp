/*
 * Describes a thermal receipt as a FillSpec and hands it to FillInvoice, together with the layout
 * named by the design row and that row's lines query. The heading functions are passed as a
 * pointer in the spec and take their values from the InvLog row they are given, so no query is run
 * here.
 */
#include "printing/FillThermal.h"

#include "platform/clock.h"
#include "platform/report/Format.h"
#include "printing/FillInvoice.h"
#include "printing/rptInvTherm.h"

namespace invoiceprint {

namespace {

QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

void heading(report::Layout& r, const InvLogRow& log) {
  // CID 12 with Txt "Cash" reads "12:Cash"; a Null on either side leaves that part empty but keeps
  // the colon.
  r.setCaption("Label7", WholeText(log.CID) + ":" + text(log.Txt));
  r.setCaption("Label25", text(log.Address));
  r.setCaption("LbCNIC", text(log.CNIC));
  r.setCaption("Label14", WholeText(log.InvNo));
  r.setCaption("Label15", report::formatValue(log.Dat, "dd-MMM-yyyy"));
  // The time of printing: a re-print shows the invoice's date but its own time.
  r.setCaption("Label2", Clock::timeText());
  r.setCaption("Label8", WholeText(log.SMID) + "/" + text(log.SMName));
  r.setCaption("Label26", WholeText(log.SRID) + "/" + text(log.SRName));
}

// Design 3 adds the reference number.
void headingWithRef(report::Layout& r, const InvLogRow& log) {
  heading(r, log);
  r.setCaption("Label18", text(log.RefNo));
}

}  // namespace

bool FillThermalReceipt(const DesignRow& row, const documents::PrintCall& call) {
  FillSpec spec;
  spec.heading = row.design == 3 ? headingWithRef : heading;
  // rptInvThermGS keeps its advance tax, grand total and balance hidden.
  spec.balanceBlock = row.design != 1;
  spec.balanceRule = BalanceRule::ByCaller;
  spec.blockRules = {"Line2", "Line4"};
  if (row.design != 1) spec.hideWithoutLedgerRow = {"Line1", "Line2", "Line3"};
  spec.endNote = EndNotePlace::NoteLabel;
  spec.alwaysShopHeading = true;
  spec.warranty.present = true;
  // Shape4 and Line1 are in the hide list only, so a printed note does not switch them on along
  // with its labels.
  spec.warranty.hideWithoutNote = {"LbWH", "LbWR", "LBWF", "Shape4", "Line1"};
  spec.warranty.showWithNote = {"LbWH", "LbWR", "LBWF"};
  spec.warranty.heading = "Note:";
  spec.warranty.signature = false;
  FillInvoice(rptInvTherm(QString::fromLatin1(row.layout)), LinesQuery(row, call.number), spec, call);
  return true;
}

}  // namespace invoiceprint
