/*
 * Fills and shows the company-wise invoice designs. FillCompanyWiseInvoice() describes the design
 * in a FillSpec, lets FillInvoiceLayout() put in heading, balance and notes, then gives the report
 * a parent and a child rowset and binds its boxes to their columns. The design mode steers the
 * queries, the relation and the bindings, so a column renamed in one must be renamed in the
 * others.
 */
#include "printing/FillCompanyWise.h"

#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "platform/report/Format.h"
#include "printing/FillInvoice.h"
#include "printing/rptInvComp.h"

namespace invoiceprint {

namespace {

QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// Called back by FillInvoiceLayout() once the InvLog row is read. Null fields print as nothing,
// but fixed words such as "CNIC:" stay.
void heading(report::Layout& r, const InvLogRow& log) {
  r.setCaption("Label17", WholeText(log.CID));
  r.setCaption("Label18", text(log.Name) + "   (CNIC: " + text(log.CNIC) + " NTN#: " + text(log.NTN) + ")");
  r.setCaption("Label19", text(log.Address) + " Contact#: " + text(log.Contact));
  r.setCaption("Label22", "Licence : " + text(log.LicNo) + "  /  " + text(log.LicExp));
  r.setCaption("Label14", WholeText(log.InvNo));
  r.setCaption("Label20", report::formatValue(log.Dat, "dd-MMM-yyyy") + "   " + text(log.InvTime));
  r.setCaption("Label21", text(log.SMName));
}

// The detail boxes and the columns of the child rows they show.
constexpr const char* kBoxes[][2] = {
    {"txtItemCode", "Code"}, {"txtItemName", "Name"},   {"txtBatch", "Batch"},         {"txtExpDate", "ExpDate"},
    {"txtQty", "Qty"},       {"txtBonus", "Bon"},       {"txtTradePrice", "STP"},      {"txtGross", "Gross"},
    {"txtStax", "stax"},     {"txtDisc", "Disc"},       {"txtDisT", "DiscVal"},        {"txtNet", "Net"},
};

// Only mode 1 has CompName in its parent rows, so only there are the company boxes bound.
void bindByName(report::Layout& r, int mode) {
  if (mode == 1) {
    r.control("Text1").field = "CompName";
    r.control("Text12").field = "CompName";
    r.control("txtNBR").field = "SNO";
  }
  for (const auto& [box, field] : kBoxes) {
    if (mode == 3 && QLatin1String(box) == QLatin1String("txtExpDate")) continue;
    // A layout may lack some of the boxes; those are passed over.
    if (report::Control* c = r.find(box)) c->field = field;
  }
}

}  // namespace

// Outside mode 1, DISTINCT gives one parent row however many lines the invoice has; a row per line
// would repeat the whole child list each time.
db::Query CompanyWiseParentQuery(int mode, qint64 invNo) {
  if (mode != 1) return db::Query("SELECT DISTINCT InvNo FROM InvoiceDet WHERE InvNo = ?", {invNo});
  // Lines of items without a company row (cmp Null) make the last group on
  // both engines, whatever each sorts Nulls as.
  return db::Query(
      "SELECT cmp, InvNo, CompName FROM InvoiceDet WHERE InvNo = ? GROUP BY cmp, InvNo, CompName "
      "ORDER BY CASE WHEN cmp IS NULL THEN 1 ELSE 0 END, cmp",
      {invNo});
}

db::Query CompanyWiseLinesQuery(int mode, qint64 invNo) {
  // Mode 1 sorts by company first, to go with its parent groups. This text is joined into the SQL,
  // so it must stay a literal; the invoice number is passed as a bound value.
  const QString order = mode == 1 ? "d.cmp, d.Name, d.SNO" : "d.SNO";
  // The LEFT JOIN keeps lines whose batch has no BatchExpiry row, with a Null expiry. It counts on
  // at most one such row per code and batch, as a second would repeat the line.
  return db::Query::trusted(
      "SELECT d.InvNo, d.SNO, d.Code, d.Name, d.Batch, d.STP, d.Qty, d.Gross, d.Bon, d.Disc, d.DiscVal, d.Stax, "
      "d.NET, d.cmp, BatchExpiry.ExpDate FROM InvoiceDet d LEFT JOIN BatchExpiry ON BatchExpiry.Code = d.Code "
      "AND BatchExpiry.Batch = d.Batch WHERE d.InvNo = ? ORDER BY " + order,
      {invNo});
}

bool FillCompanyWiseInvoice(const DesignRow& row, const documents::PrintCall& call) {
  const int mode = row.design;
  FillSpec spec;
  spec.heading = heading;
  spec.needsInvLog = true;
  spec.balanceRule = BalanceRule::LedgerRow;
  // Lets the balance block show for customers of Typ 0 too.
  spec.blockForCounterSale = true;
  spec.anyBillTotal = true;
  // rptInvCmpNew keeps Line32 and Line35 and frames the block when it shows.
  spec.blockRules = mode == 4 ? QStringList{"Shape2", "Line36", "Line22", "Line34", "Line9", "Line33"}
                              : QStringList{"Line32"};
  spec.endNote = EndNotePlace::PageFooter;
  spec.warranty.present = true;
  spec.warranty.hideWithoutNote = {"LbWH", "LbWR", "LBWF", "Shape10", "Line31", "Line1", "imgSig"};
  spec.warranty.showWithNote = {"LbWH", "LbWR", "LBWF", "Shape10", "Line31", "Line1"};
  spec.warranty.heading = "Warranty:";
  spec.warranty.collapsePageFooter = true;
  spec.warranty.notePicture = true;

  report::Layout r = rptInvCompanyWise(QString::fromLatin1(row.layout));
  // Leaves before the line queries run and before anything is shown.
  if (!FillInvoiceLayout(r, spec, call)) return false;
  // Set here because this filler ends in ShowOrPrintBound() and does not pass through
  // FillInvoice().
  if (Opt().PrintShopHeading()) SetReportLogo(r);
  report::Relation relation{{"InvNo", "InvNo"}};
  // Without the company in the relation, each company group would list all lines of the invoice.
  if (mode == 1) relation.push_back({"cmp", "cmp"});
  r.setData(report::Rowset::fromQuery(CompanyWiseParentQuery(mode, call.number)),
            report::Rowset::fromQuery(CompanyWiseLinesQuery(mode, call.number)), relation);
  bindByName(r, mode);
  ShowOrPrintBound(std::move(r));
  return true;
}

}  // namespace invoiceprint
