/*
 * Fills the half-page and special invoice designs. Each public filler describes its design as a
 * FillSpec and passes it to fill(), which hands layout, lines query and spec to FillInvoice(). The
 * heading functions are called back from there once the InvLog row is read, and not at all when
 * there is none. The same label name holds different things in different layouts, so a heading
 * function fits only the layouts it is paired with.
 */
#include "printing/FillHalfPage.h"

#include "platform/report/Format.h"
#include "printing/FillInvoice.h"
#include "printing/rptInvHalf.h"

namespace invoiceprint {

namespace {

// Null and invalid values both give an empty text, so a missing field leaves its part of a caption
// blank.
QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// "CID--Txt": the customer's number and the name typed on the invoice.
QString customer(const InvLogRow& log) { return WholeText(log.CID) + "--" + text(log.Txt); }
QString salesman(const InvLogRow& log) { return WholeText(log.SMID) + "/" + text(log.SMName); }
QString cnicNtn(const InvLogRow& log) { return text(log.CNIC) + " / " + text(log.NTN); }

// The part that all headings here share: Label14 and Label15 mean the same in each of these
// layouts.
void numberAndDate(report::Layout& r, const InvLogRow& log) {
  r.setCaption("Label14", WholeText(log.InvNo));
  r.setCaption("Label15", report::formatValue(log.Dat, "dd-MMM-yyyy"));
}

// Label16 is the area and Label8 the salesman here; headingRef() puts the address and the
// reference number in them.
void headingHalfPage(report::Layout& r, const InvLogRow& log) {
  numberAndDate(r, log);
  r.setCaption("Label7", customer(log));
  r.setCaption("Label25", text(log.Address));
  r.setCaption("Label16", WholeText(log.AID) + "--" + text(log.Area));
  r.setCaption("Label28", text(log.CNIC));
  r.setCaption("Label8", salesman(log));
  r.setCaption("Label26", WholeText(log.SRID) + "/" + text(log.SRName));
}

// Label8, the salesman on the half page, holds CNIC and NTN here.
void heading4x5(report::Layout& r, const InvLogRow& log) {
  numberAndDate(r, log);
  r.setCaption("Label7", customer(log));
  r.setCaption("Label25", text(log.Address));
  r.setCaption("Label8", cnicNtn(log));
}

// Complete by itself for design 1; designs 2 and 3 add CNIC and NTN in a label of their own.
void headingVR(report::Layout& r, const InvLogRow& log) {
  numberAndDate(r, log);
  r.setCaption("Label7", customer(log));
  r.setCaption("Label25", text(log.Address));
  r.setCaption("Label17", text(log.CustContact));
  r.setCaption("Label18", salesman(log));
  r.setCaption("Label23", text(log.InvTime));
  r.setCaption("Label26", text(log.SMContact));
}

// rptInvVR: CNIC and NTN in Label24; rptInvVR2 and VR3: in Label39.
void headingDesign2(report::Layout& r, const InvLogRow& log) {
  headingVR(r, log);
  r.setCaption("Label24", cnicNtn(log));
}

void headingDesign3(report::Layout& r, const InvLogRow& log) {
  headingVR(r, log);
  r.setCaption("Label39", cnicNtn(log));
}

// CNIC and NTN join the customer's caption, and the contact joins the address; the contact is
// log.Contact, where headingVR() uses log.CustContact.
void headingNMR(report::Layout& r, const InvLogRow& log) {
  numberAndDate(r, log);
  r.setCaption("Label7", customer(log) + " ( CNIC : " + text(log.CNIC) + "  NTN: " + text(log.NTN) + ")");
  r.setCaption("Label25", text(log.Address) + " (" + text(log.Contact) + ")");
  r.setCaption("Label18", salesman(log));
  r.setCaption("Label23", text(log.InvTime));
}

// Label25 takes the typed name alone, so the address moves to Label16.
void headingRef(report::Layout& r, const InvLogRow& log) {
  numberAndDate(r, log);
  r.setCaption("Label7", customer(log) + "  (CNIC: " + text(log.CNIC) + " / NTN : " + text(log.NTN) + ")");
  r.setCaption("Label25", text(log.Txt));
  r.setCaption("Label16", text(log.Address));
  r.setCaption("Label8", text(log.RefNo));
}

// The warranty block of a report footer, framed by `frame`: with no note the
// heading, the note, the "For" line, the frame, the signature rule and the
// signature go; with a note the texts show.
WarrantyParts footerWarranty(const QString& frame) {
  // The hide list is longer than the show list: a note does not switch on the frame, Line1 or
  // imgSig, which keep the visibility the layout gives them unless a filler adds them to
  // showWithNote.
  WarrantyParts w;
  w.present = true;
  w.hideWithoutNote = {"LbWH", "LbWR", "LBWF", frame, "Line1", "imgSig"};
  w.showWithNote = {"LbWH", "LbWR", "LBWF"};
  return w;
}

// The block from the invoice's ledger row, whoever prints.
FillSpec ledgerRowSpec(void (*heading)(report::Layout&, const InvLogRow&), const QStringList& blockRules) {
  FillSpec spec;
  spec.heading = heading;
  spec.balanceRule = BalanceRule::LedgerRow;
  spec.blockRules = blockRules;
  return spec;
}

bool fill(const DesignRow& row, const FillSpec& spec, const documents::PrintCall& call) {
  // FillInvoice() returns nothing, so the result is true whether or not an InvLog row was found.
  FillInvoice(rptInvHalf(QString::fromLatin1(row.layout)), LinesQuery(row, call.number), spec, call);
  return true;
}

}  // namespace

bool FillHalfPageInvoice(const DesignRow& row, const documents::PrintCall& call) {
  FillSpec spec;
  spec.heading = headingHalfPage;
  // The figures depend on the customer's balance and on call.mode and call.flag, which the
  // LedgerRow rule of the other fillers does not use.
  spec.balanceRule = BalanceRule::ByCaller;
  spec.blockRules = {"Line2", "Line3"};
  spec.warranty = footerWarranty("Shape4");
  return fill(row, spec, call);
}

bool FillInvoice4x5(const DesignRow& row, const documents::PrintCall& call) {
  FillSpec spec = ledgerRowSpec(heading4x5, {"Line2", "Line3"});
  spec.warranty = footerWarranty("Shape4");
  // Adds to the list from footerWarranty(), so the note also switches on the frame and the rule.
  spec.warranty.showWithNote << "Shape4" << "Line1";
  return fill(row, spec, call);
}

bool FillInvoiceVR(const DesignRow& row, const documents::PrintCall& call) {
  // Any design other than 2 and 3 gets the plain heading, without CNIC and NTN.
  FillSpec spec = ledgerRowSpec(row.design == 3 ? headingDesign3 : row.design == 2 ? headingDesign2 : headingVR, {"Line1"});
  // rptInvSK has neither advance tax nor grand total, and no block to show.
  spec.advanceTaxAndTotal = row.design != 1;
  // With this off the block is neither hidden nor filled, so the block rule given above is not
  // used for design 1; the tax and total captions are likewise left alone.
  spec.balanceBlock = row.design != 1;
  return fill(row, spec, call);
}

bool FillInvoiceNMR(const DesignRow& row, const documents::PrintCall& call) {
  FillSpec spec = ledgerRowSpec(headingNMR, {"Line3", "Line4", "Line5", "Line6", "Line7", "Line8", "Shape13",
                                             "Shape14", "Shape15"});
  // Set and shown only together with the balance block, so it follows the same conditions.
  spec.previousBalanceLabel = "Label24";
  spec.warranty = footerWarranty("Shape16");
  // The frame is hidden without a note and must be named again to be switched on with one.
  spec.warranty.showWithNote << "Shape16";
  return fill(row, spec, call);
}

bool FillInvoiceRef(const DesignRow& row, const documents::PrintCall& call) {
  FillSpec spec = ledgerRowSpec(headingRef, {"Line37", "Line38"});
  // The note closes every page, without heading or signature.
  spec.warranty.present = true;
  // LbWH is in neither list and imgSig is not named, as this design has no heading or signature to
  // switch.
  spec.warranty.hideWithoutNote = {"LbWR", "LBWF", "Line1"};
  spec.warranty.showWithNote = {"LbWR", "LBWF", "Line1"};
  // Keeps fillWarranty() from looking up imgSig to give it a picture.
  spec.warranty.signature = false;
  return fill(row, spec, call);
}

}  // namespace invoiceprint
